/*
 * Tests the chp text file and family B's memory image in both directions. familyB::BuildImage
 * turns an EditorState into 128 blocks of eight bytes. chp::FormatImage writes each block as a
 * line of twelve hex values, a four-value address header and then the block, and chp::Save writes
 * those lines with CR LF endings. chp::Parse or chp::Read turns text back into lines, and
 * familyB::DecodeImage turns them into a state, given a current one. Fixtures start from
 * startupFile's lines through crlf; tests that expect an error call Parse and DecodeImage
 * themselves, since load ends the run on any failure.
 */
#include "core/ChpFile.h"
#include "core/FamilyB.h"
#include "core/ToneLists.h"
#include "TestSupport.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace core;
using testsupport::crlf;
using testsupport::hex;
using testsupport::readBytes;
using testsupport::startupFile;

namespace {

// Parses text of the given source, then decodes it against current. Any failure calls qFatal,
// which ends every remaining test, so it is used only on text that must load.
EditorState load(const QByteArray &text, const EditorState &current = familyB::StartupState(),
                 Source source = Source::File)
{
    const auto lines = chp::Parse(text, chp::kLinesRead, source);
    if (!lines)
        qFatal("%s", qPrintable(lines.error()));
    const auto s = familyB::DecodeImage(*lines, current);
    if (!s)
        qFatal("%s", qPrintable(s.error()));
    return *s;
}

// An image with a channel in row 1, so a shifted line shows.
MemoryImage sample()
{
    // A row holds two frequencies, two tones, busy, wide/narrow and power; channel 1 fills blocks
    // 2 and 3.
    EditorState s = familyB::StartupState();
    s.channels[0] = {"462.56250", "462.56250", "67.0", "D023N", "No", "W", "High"};
    return *familyB::BuildImage(s, familyB::Target::File);
}


} // namespace

class TstChpFile : public QObject {
    Q_OBJECT
private slots:
    // The saved bytes must be exactly the formatted lines, each ending CR LF, so FormatImage and
    // Save agree line for line.
    void startupStateSavesLineForLine()
    {
        const auto image = familyB::BuildImage(familyB::StartupState(), familyB::Target::File);
        QVERIFY(image.ok());
        QCOMPARE(chp::FormatImage(*image), startupFile());

        QTemporaryDir dir;
        const QString path = dir.filePath("start.chp");
        QVERIFY(chp::Save(path, *image).ok());
        QCOMPARE(readBytes(path), crlf(startupFile()));
    }

    void functionBlocks_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("moni");
        QTest::addColumn<bool>("crystal14");
        QTest::addColumn<int>("timeOut");
        QTest::addColumn<int>("sPower");
        QTest::addColumn<QString>("block1");
        // Block 0's fifth value is the model code: 53 for QZ70 variant 0, 54 for variant 1 and 52
        // for QZ236 variant 1, as loadsModelFromCode reads them back. The sixth is three times the
        // time-out index in hex, so 5 gives 0F and 10 gives 1E. An unknown model gets QZ70's
        // codes.
        QTest::newRow("QZ70 (U), start-up") << "QZ70" << 0 << 0 << false << 0 << 5 << "53 FF FF FF 00 00 04 19";
        QTest::newRow("QZ236 (V), 150s, top power") << "QZ236" << 1 << 0 << false << 5 << 10 << "52 FF FF FF 00 0F 04 32";
        QTest::newRow("Moni Disable, 14.4MHz: A0") << "QZ70" << 1 << 1 << true << 10 << 0 << "54 FF FF FF A0 1E 04 00";
        QTest::newRow("unknown model takes QZ70 codes") << "QZ99" << 0 << 0 << false << 1 << 11 << "53 FF FF FF 00 03 04 00";
    }
    void functionBlocks()
    {
        QFETCH(QString, model);
        QFETCH(int, variant);
        QFETCH(int, moni);
        QFETCH(bool, crystal14);
        QFETCH(int, timeOut);
        QFETCH(int, sPower);
        QFETCH(QString, block1);
        EditorState s = familyB::StartupState();
        s.model = model;
        s.variant = variant;
        s.lists.moni = moni;
        s.lists.timeOut = timeOut;
        s.band.crystal14MHz = crystal14;
        s.band.sPower = sPower;
        QCOMPARE(hex(familyB::BuildImage(s, familyB::Target::File)->block(0)), block1);
    }

    void optionByteRules()
    {
        // Set against the function-block rows, moni 1 with the 14.4 MHz crystal gives A0, and with
        // ifNegative 90; all three together give B0 in loadsSettings.
        EditorState s = familyB::StartupState();
        s.lists.moni = 1;
        s.band.crystal14MHz = false;
        s.band.ifNegative = true;
        QCOMPARE(*familyB::OptionByte(s), Byte(0x90));
    }

    void voiceAndScanBlock()
    {
        EditorState s = familyB::StartupState();
        s.lists.voice = 2;
        s.lists.scan = 1;
        // loadsSettings reads this same pair, 01 00, back as voice 2 and scan 1.
        QCOMPARE(hex(familyB::BuildImage(s, familyB::Target::File)->block(1)), QString("01 00 FF FF FF FF FF FF"));
    }

    void channelLines()
    {
        EditorState s = familyB::StartupState();
        // Each channel takes two blocks from block 2 on: the two frequencies, then the two tones,
        // busy, wide/narrow, power and one FF. Channel 2 shows OFF as FF bytes, Yes as 00, N as FC
        // and Middle as 55.
        s.channels[0] = {"462.56250", "462.56250", "67.0", "D023N", "No", "W", "High"};
        s.channels[1] = {"136.00000", "OFF", "OFF", "OFF", "Yes", "N", "Middle"};
        const auto image = familyB::BuildImage(s, familyB::Target::File);
        QVERIFY(image.ok());
        const QStringList lines = chp::FormatImage(*image);
        QCOMPARE(lines[2], QString("52 00 10 08 50 62 25 46 50 62 25 46"));
        QCOMPARE(lines[3], QString("52 00 18 08 70 06 23 80 FF FF FF FF"));
        QCOMPARE(lines[4], QString("52 00 20 08 00 00 60 13 FF FF FF FF"));
        QCOMPARE(lines[5], QString("52 00 28 08 FF FF FF FF 00 FC 55 FF"));
    }

    void powerTextCaseDependsOnTarget()
    {
        EditorState s = familyB::StartupState();
        // Byte 6 of block 3 is channel 1's power. For the radio, high matches High without case
        // and gives FF; for a file it is matched exactly and gives 00, as Low does.
        s.channels[0][6] = "high";
        QCOMPARE(familyB::BuildImage(s, familyB::Target::Radio)->block(3)[6], Byte(0xFF));
        QCOMPARE(familyB::BuildImage(s, familyB::Target::File)->block(3)[6], Byte(0x00));
    }

    void cellThatDoesNotFitFailsTheImage()
    {
        EditorState s = familyB::StartupState();
        // Row index 4 appears as Channel 5: channels are counted from 1 in messages.
        s.channels[4][0] = "1234.00000";
        const auto image = familyB::BuildImage(s, familyB::Target::File);
        QVERIFY(!image.ok());
        QVERIFY2(image.error().contains("Channel 5"), qPrintable(image.error()));
    }

    void loadsModelFromCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("variant");
        QTest::newRow("52") << "52" << "QZ236" << 1;
        QTest::newRow("51") << "51" << "QZ236" << 0;
        QTest::newRow("54") << "54" << "QZ70" << 1;
        QTest::newRow("53") << "53" << "QZ70" << 0;
    }
    void loadsModelFromCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, model);
        QFETCH(int, variant);
        QStringList lines = startupFile();
        lines[0].replace(12, 2, code);
        const EditorState s = load(crlf(lines));
        QCOMPARE(s.model, model);
        QCOMPARE(s.variant, variant);
    }

    void loadsSettings()
    {
        QStringList lines = startupFile();
        // The one-digit F is read as 0F, which gives time-out 5; squelch 07 gives 7. The
        // lower-case power step 2d gives 9 and replaces the 3 set in current.
        lines[0] = "52 00 00 08 53 FF FF FF B0 F 07 2d"; // one-digit time-out, lower-case power step
        lines[1] = "52 00 08 08 01 00 FF FF FF FF FF FF";
        EditorState current = familyB::StartupState();
        current.band.sPower = 3;
        const EditorState s = load(crlf(lines), current);
        QCOMPARE(s.lists.moni, 1);
        QCOMPARE(s.lists.batterySave, 0);
        QVERIFY(s.band.crystal14MHz);
        QVERIFY(s.band.ifNegative);
        QCOMPARE(s.lists.timeOut, 5);        // "150s"
        QCOMPARE(s.lists.squelch, 7);
        QCOMPARE(s.band.sPower, 9);
        QCOMPARE(s.lists.voice, 2);
        QCOMPARE(s.lists.scan, 1);
    }

    void scratchFileLoadsLikeSavedFile()
    {
        EditorState s = familyB::StartupState();
        s.channels[3] = {"440.00625", "445.00000", "D754I", "254.1", "Yes", "N", "Low"};
        const QStringList lines = chp::FormatImage(*familyB::BuildImage(s, familyB::Target::File));
        QByteArray scratch;
        for (const QString &l : lines)
            scratch += "AA BB CC DD " + l.mid(12).toLatin1() + " \n"; // radio header, trailing blank, LF
        const EditorState received = load(scratch, familyB::StartupState(), Source::Radio);
        QCOMPARE(received, load(crlf(lines)));
        QCOMPARE(received.channels[3], s.channels[3]);
    }

    void randomStatesRoundTrip()
    {
        auto *rng = QRandomGenerator::global();
        const QStringList tones = QtDqtList();
        const QStringList busy{"Yes", "No"}, wn{"W", "N"}, power{"High", "Middle", "Low"};
        // Each round draws every field within its list's range. About one row in four is the blank
        // row of OFF, No, W and High; the others get frequencies from 100 to 499 with five
        // zero-padded decimals and any of the 261 tones, OFF included. The whole decoded state
        // must equal the saved one.
        for (int round = 0; round < 200; ++round) {
            EditorState s = familyB::StartupState();
            s.model = familyB::Models().at(rng->bounded(2));
            s.variant = rng->bounded(2);
            s.lists = {rng->bounded(2), rng->bounded(2), rng->bounded(11), rng->bounded(10), rng->bounded(2), rng->bounded(3)};
            s.band.sPower = rng->bounded(11);
            s.band.crystal14MHz = rng->bounded(2);
            s.band.ifNegative = rng->bounded(2);
            for (QStringList &row : s.channels) {
                if (rng->bounded(4) == 0) {
                    row = QStringList{"OFF", "OFF", "OFF", "OFF", "No", "W", "High"};
                    continue;
                }
                const auto freq = [&] { return QStringLiteral("%1").arg(100 + rng->bounded(400)) + "." +
                                               QStringLiteral("%1").arg(rng->bounded(100000), 5, 10, QLatin1Char('0')); };
                row = QStringList{freq(), freq(), tones.at(rng->bounded(261)), tones.at(rng->bounded(261)),
                                  busy.at(rng->bounded(2)), wn.at(rng->bounded(2)), power.at(rng->bounded(3))};
            }
            QTemporaryDir dir;
            const QString path = dir.filePath("r.chp");
            QVERIFY(chp::Save(path, *familyB::BuildImage(s, familyB::Target::File)).ok());
            const auto lines = chp::Read(path);
            QVERIFY(lines.ok());
            QCOMPARE(*familyB::DecodeImage(*lines, familyB::StartupState()), s);
        }
    }

    void everyToneSurvivesSaveAndLoad()
    {
        const QStringList tones = QtDqtList();
        QTemporaryDir dir;
        // One file holds 32 tones, two for each of 16 channels, so first steps 0, 32 up to 256:
        // nine files. The last has only 261 - 256 = 5 tones, and value() fills the rest with OFF.
        for (int first = 0; first < tones.size(); first += 32) {
            EditorState s = familyB::StartupState();
            for (int ch = 0; ch < 16; ++ch)
                s.channels[ch] = {"146.52000", "146.52000", tones.value(first + 2 * ch, "OFF"),
                                  tones.value(first + 2 * ch + 1, "OFF"), "No", "W", "High"};
            const QString path = dir.filePath(QStringLiteral("tones%1.chp").arg(first));
            QVERIFY(chp::Save(path, *familyB::BuildImage(s, familyB::Target::File)).ok());
            QCOMPARE(familyB::DecodeImage(*chp::Read(path), familyB::StartupState())->channels, s.channels);
        }
    }

    void badFilesGiveErrorsThatNameTheLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        QStringList good = startupFile();
        QStringList elevenTokens = good;
        elevenTokens[6] = "52 00 30 08 FF FF FF FF FF FF FF";
        QStringList badToken = good;
        badToken[2] = "52 00 10 08 G1 FF FF FF FF FF FF FF";
        QStringList badTimeOut = good;
        badTimeOut[0] = "52 00 00 08 53 FF FF FF 00 FF 04 19";
        QStringList badSquelch = good;
        badSquelch[0] = "52 00 00 08 53 FF FF FF 00 00 0A 19";
        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("binary") << QByteArray("\x00\x01\xFF\xFE binary\n", 12) << "The file is no chp text file";
        QTest::newRow("33 lines") << crlf(good.mid(0, 33)) << "Line 34";
        QTest::newRow("eleven tokens") << crlf(elevenTokens) << "Line 7";
        QTest::newRow("token G1") << crlf(badToken) << "Line 3";
        QTest::newRow("time-out out of range") << crlf(badTimeOut) << "Line 1";
        QTest::newRow("squelch not decimal") << crlf(badSquelch) << "Line 1";
        QStringList badPower = good;
        badPower[0] = "52 00 00 08 53 FF FF FF 00 00 04 99";
        QTest::newRow("power step not in the table") << crlf(badPower) << "Line 1";
        // 100000 bytes with no line end make one line far past the 4096 character limit.
        QTest::newRow("endless line") << QByteArray(100000, 'F') << "Line 1";
    }
    void badFilesGiveErrorsThatNameTheLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        // The error may come from Parse or, for text that parses, from DecodeImage; either way its
        // message must name the line.
        const auto lines = chp::Parse(content);
        QString error = lines.ok() ? QString() : lines.error();
        if (lines.ok()) {
            const auto s = familyB::DecodeImage(*lines, familyB::StartupState());
            QVERIFY(!s.ok());
            error = s.error();
        }
        QVERIFY2(error.contains(says), qPrintable(error));
    }

    // Lines are read whole: a long first line with a note, a byte-order mark,
    // blanks or tabs at the ends load as the plain file does.
    void linesAreReadWhole_data()
    {
        QTest::addColumn<QByteArray>("content");
        QStringList lines;
        for (int k = 0; k < 128; ++k)
            lines << chp::FormatLine(k, sample().block(k));
        // Values stand apart by any number of blanks, before the first too.
        QStringList spread = lines;
        // Twelve values with 25 blanks in each of the 11 gaps and 3 in front make 3 + 275 + 24 =
        // 302 characters, past 256.
        spread[0] = QString(3, ' ') + spread[0].split(' ').join(QString(25, ' '));
        QCOMPARE(spread[0].size() > 256, true);
        QStringList doubled = lines;
        for (QString &line : doubled)
            line = ' ' + line.replace(' ', "  ");
        QStringList padded = lines;
        // Odd lines end in two blanks, even lines in a blank and a tab; tabs at the end are taken,
        // while a tab between values is refused in the next test.
        for (int i = 0; i < padded.size(); ++i)
            padded[i] += i % 2 ? "  " : " \t";
        QStringList tabbed = lines;
        tabbed[1] += "\t";
        QTest::newRow("300 characters, 25 blanks apart") << crlf(spread);
        QTest::newRow("a blank in front, doubled blanks") << crlf(doubled);
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + crlf(lines);
        QTest::newRow("mark, LF and trailing blanks") << "\xEF\xBB\xBF" + crlf(padded).replace("\r\n", "\n");
        QTest::newRow("trailing tab") << crlf(tabbed);
        // A line padded to exactly 4096 characters still loads; 4097 is refused in the next test.
        QTest::newRow("line of 4096") << crlf(QStringList{lines[0] + QString(4096 - lines[0].size(), ' ')} + lines.mid(1));
    }
    void linesAreReadWhole()
    {
        QFETCH(QByteArray, content);
        QStringList lines;
        for (int k = 0; k < 128; ++k)
            lines << chp::FormatLine(k, sample().block(k));
        // Each form must load to the same state as the plain lines, with channel 1 intact, so no
        // value was lost or shifted.
        QCOMPARE(load(content), load(crlf(lines)));
        QCOMPARE(load(content).channels[0][0], QString("462.56250"));
    }

    void tooLongOrStrangeLinesAreErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        QStringList lines = startupFile();
        QStringList longSecond = lines;
        longSecond[1] += QString(4097 - longSecond[1].size(), ' ');
        QStringList tabInside = lines;
        // Character 11 is the blank between the address header and the data.
        tabInside[2].replace(11, 1, "\t");
        QTest::newRow("line 2 of 4097") << crlf(longSecond) << "Line 2 is longer than 4096";
        QTest::newRow("tab between tokens") << crlf(tabInside) << "Line 3";
        QTest::newRow("mark on line 4") << crlf(lines.mid(0, 3)) + "\xEF\xBB\xBF" + crlf(lines.mid(3)) << "Line 4";
        QStringList noted = lines;
        noted[0] += QString(250, ' ') + "a note that runs on";
        // The five words of the note follow the twelve values, so the line has 17.
        QTest::newRow("a note after the twelfth value") << crlf(noted) << "Line 1 has 17 values where a line has 12.";
    }
    void tooLongOrStrangeLinesAreErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        const auto lines = chp::Parse(content);
        QVERIFY(!lines.ok());
        QVERIFY2(lines.error().contains(says), qPrintable(lines.error()));
    }

    // A refused line is named with what is wrong with it, in the operator's terms.
    void refusalsSayWhatIsWrong_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        const QStringList lines = startupFile();
        const auto with = [&lines](int line, const QString &text) {
            QStringList l = lines;
            l[line - 1] = text;
            return crlf(l);
        };
        QStringList swapped = lines;
        swapped.swapItemsAt(2, 3);
        QTest::newRow("CR alone") << lines.join('\r').toLatin1() + '\r'
                                  << "Line 1: the lines end in CR alone; a chp file's lines end in CR LF or LF.";
        QTest::newRow("tabs for blanks") << crlf(QStringList{QString(lines[0]).replace(' ', '\t')} + lines.mid(1))
                                         << "Line 1 holds a tab where a blank belongs.";
        QTest::newRow("tab in front") << with(2, '\t' + lines[1]) << "Line 2 holds a tab where a blank belongs.";
        QTest::newRow("one value") << with(1, "52") << "Line 1 has 1 value of the 12 a line needs.";
        QTest::newRow("empty line") << with(4, "") << "Line 4 has 0 values of the 12 a line needs.";
        QTest::newRow("eleven values") << with(7, "52 00 30 08 FF FF FF FF FF FF FF")
                                       << "Line 7 has 11 values of the 12 a line needs.";
        QTest::newRow("thirteen values") << with(3, "52 00 10 08 08 50 62 25 46 50 62 25 46")
                                         << "Line 3 has 13 values where a line has 12.";
        QTest::newRow("%2 for 52") << with(5, "%2 00 20 08 FF FF FF FF FF FF FF FF")
                                   << "Line 5 does not start with the block's address: it starts \"%2 00 20 08\" where "
                                      "\"52 00 20 08\" belongs.";
        QTest::newRow("p0") << with(21, "52 p0 A0 08 FF FF FF FF FF FF FF FF")
                            << "Line 21 does not start with the block's address: it starts \"52 p0 A0 08\" where "
                               "\"52 00 A0 08\" belongs.";
        QTest::newRow("D:") << with(27, "52 00 D: 08 FF FF FF FF FF FF FF FF")
                            << "Line 27 does not start with the block's address: it starts \"52 00 D: 08\" where "
                               "\"52 00 D0 08\" belongs.";
        QTest::newRow("lines swapped") << crlf(swapped)
                                       << "Line 3 does not start with the block's address: it starts \"52 00 18 08\" "
                                          "where \"52 00 10 08\" belongs.";
        // The blank in front is allowed, so the fault named is the header 53 where 52 belongs.
        QTest::newRow("blank in front, header 53") << with(1, " 53 00 00 08 53 FF FF FF 00 00 04 19")
                                                     << "Line 1 does not start with the block's address: it starts "
                                                        "\"53 00 00 08\" where \"52 00 00 08\" belongs.";
    }
    void refusalsSayWhatIsWrong()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        const auto lines = chp::Parse(content);
        QVERIFY(!lines.ok());
        QCOMPARE(lines.error(), says);
    }

    // A file that is no text is refused as such, not for the first line fault
    // its bytes happen to make; whatever the file's lines would have been.
    void filesThatAreNoTextSaySo_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        // Each kind encodes the start-up file's lines, yet the message may only say that the file
        // is no text.
        for (const auto &[kind, why] : testsupport::noTextKinds())
            QTest::newRow(qPrintable(kind)) << testsupport::noTextFile(kind, startupFile())
                                            << QString("The file is no chp text file: %1.").arg(why);
        QByteArray latin1 = crlf(startupFile());
        // The Latin-1 é bytes put before the first CR are not valid UTF-8.
        latin1.insert(latin1.indexOf('\r'), " \xE9t\xE9");
        QTest::newRow("Latin-1 first line") << latin1 << "The file is no chp text file: its first line holds bytes that are "
                                               "not text.";
    }
    void filesThatAreNoTextSaySo()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QCOMPARE(chp::Parse(content).error(), says);
        // A file and a radio reply are refused with the same message.
        QCOMPARE(chp::Parse(content, chp::kLinesRead, Source::Radio).error(), says);
    }

    // The radio's reply headers are its own; its lines still hold twelve values.
    void receivedHeadersAreNotChecked()
    {
        QStringList lines = startupFile();
        // The odd header passes from the radio but not from a file; a line short of a value is
        // refused either way.
        lines[4] = "57 AA 20 07 FF FF FF FF FF FF FF FF ";
        QVERIFY(chp::Parse(crlf(lines), chp::kLinesRead, Source::Radio).ok());
        QVERIFY(!chp::Parse(crlf(lines), chp::kLinesRead, Source::File).ok());
        lines[4] = "52 00 20 08 FF FF FF FF FF FF FF";
        QCOMPARE(chp::Parse(crlf(lines), chp::kLinesRead, Source::Radio).error(),
                 QString("Line 5 has 11 values of the 12 a line needs."));
    }

    // The address's high byte is written in hex, as its low byte is.
    void addressIsWrittenInHex()
    {
        const Block erased{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        // The address is the block index times 8 in four hex digits: 127 gives 0x3F8, written 03
        // F8; 0x140 gives 0xA00 and 0x1FFF gives 0xFFF8.
        QCOMPARE(chp::FormatLine(127, erased), QString("52 03 F8 08 FF FF FF FF FF FF FF FF"));
        QCOMPARE(chp::FormatLine(0x140, erased).left(11), QString("52 0A 00 08"));
        QCOMPARE(chp::FormatLine(0x1FFF, erased).left(11), QString("52 FF F8 08"));
    }

    void hugeFileReadsOnlyWhatItNeeds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("huge.chp");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(crlf(startupFile()));
        // The file grows to 200 MiB of zero bytes after its lines, and the read must still finish
        // within 2000 ms. A folder and a missing file must fail to read.
        QVERIFY(f.resize(200 * 1024 * 1024)); // sparse tail of zero bytes
        f.close();
        QElapsedTimer t;
        t.start();
        QVERIFY(chp::Read(path).ok());
        QVERIFY(t.elapsed() < 2000);
        QVERIFY(!chp::Read(dir.path()).ok());
        QVERIFY(!chp::Read(dir.filePath("missing.chp")).ok());
    }

    void failedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.chp");
        QVERIFY(chp::Save(path, *familyB::BuildImage(familyB::StartupState(), familyB::Target::File)).ok());
        const QByteArray before = readBytes(path);
        // With read and execute but no write on the folder, no new file can be made there, so the
        // second save must fail and the first file's bytes must stay.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        EditorState s = familyB::StartupState();
        s.lists.squelch = 9;
        const Status st = chp::Save(path, *familyB::BuildImage(s, familyB::Target::File));
        // Write permission comes back before the later checks, so the temporary folder can be
        // removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!chp::Save(dir.path(), *familyB::BuildImage(s, familyB::Target::File)).ok());
        // A process run as root can write despite the permissions, so a save that worked there
        // skips the test instead of failing it.
        if (st.ok() && geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QVERIFY(!st.ok());
        QCOMPARE(readBytes(path), before);
    }
};

QTEST_GUILESS_MAIN(TstChpFile)
#include "tst_chpfile.moc"
