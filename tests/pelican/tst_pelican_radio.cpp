/*
 * Drives Pelican's Read and Write menus against a simulated family A radio that is started with
 * each window. It checks the dialogs shown, the resulting editor state, the grid width, the model
 * byte, and the exact frames and memory the radio records. filledState builds editor states that
 * read back unchanged, and framesOf turns a memory image into the frames the radio should record.
 * Each test opens its window through make, which answers the startup modal by picking a combo
 * position, then triggers menu actions and compares the results.
 */
#include "FakeUserDialogs.h"
#include "GridInput.h"
#include "RadioWindow.h"
#include "TestSupport.h"
#include "WhenModal.h"
#include "core/ChpFile.h"
#include "core/FamilyA.h"
#include "editor/ChannelGrid.h"
#include "editor/mainFrm.h"
#include "pelican/PelicanFamily.h"

#include <QComboBox>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

using namespace core;

namespace {

using testsupport::bytesOf;
using testsupport::trigger;
using testsupport::whenModal;
using testsupport::writeFile;

// Every channel filled, so that a read gives the same texts back.
EditorState filledState(const QString &model)
{
    EditorState s = familyA::StartupState();
    s.model = model;
    s.variant = 1;
    s.group = familyA::GroupOf(model);
    const bool one = s.group == "1";
    // The last three values depend on the group: a group 0 state gets 0, 1, 0 and a group 1 state
    // gets 1, 0, 13.
    s.lists = {1, 0, 4, 2, 1, 1, one ? 1 : 0, one ? 0 : 1, one ? 13 : 0};
    s.band.sPower = 8;
    s.channels.clear();
    for (int ch = 0; ch < 16; ++ch) {
        // Each channel gets its own receive frequency, so channel 0 gives 410.12500 and channel 15
        // gives 425.12500.
        QStringList row{QStringLiteral("4%1.12500").arg(ch + 10), "462.56250", "67.0", "D754I", "Yes", "N"};
        // Only group 1 rows take three more cells, so rows hold 10 cells instead of 7. For
        // example, channel 3 gets Yes, Yes, 3 and channel 9 gets Yes, Yes, OFF.
        if (one)
            row << (ch % 2 ? "Yes" : "No") << (ch % 3 ? "No" : "Yes") << (ch % 9 ? QString::number(ch % 9) : "OFF");
        row << "Middle";
        s.channels << row;
    }
    return s;
}

QStringList framesOf(const MemoryImage &image)
{
    QStringList frames;
    for (int k = 0; k < kBlockCount; ++k)
        frames << QStringLiteral("57 ") + chp::FormatLine(k, image.block(k)).mid(3);
    return frames;
}

} // namespace

// Pelican's Read and Write against a simulated family A radio of each group.
class TstPelicanRadio : public QObject, testsupport::RadioWindows {
    Q_OBJECT

    mainFrm *make(int position, const QStringList &simArguments, const QByteArray &memory = {})
    {
        openWindow(PelicanFamily(), QStringList{"--family", "A", "--no-pace"} + simArguments, memory);
        // The handler is set up before Form_Activate, so it is ready when a modal dialog opens
        // during activation and the call does not wait on a user.
        whenModal([position](QWidget *d) {
            d->findChild<QComboBox *>("cmbJX")->setCurrentIndex(position);
            d->findChild<QPushButton *>("cmdOK")->click();
        });
        m_window->Form_Activate();
        return m_window.get();
    }

private slots:
    void readOfEachGroup_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("model");
        QTest::newRow("group 0 radio") << 0 << "QZ71";
        QTest::newRow("group 1 radio") << 3 << "QZ510";
        QTest::newRow("group 1 radio, group 0 shown") << 1 << "QZ410";
        QTest::newRow("group 0 radio, group 1 shown") << 5 << "QZ236";
    }
    void readOfEachGroup()
    {
        QFETCH(int, shown);
        QFETCH(QString, model);
        const EditorState radio = filledState(model);
        // The simulated radio starts with the memory image that the editor itself would write for
        // this state.
        mainFrm *w = make(shown, {}, bytesOf(*familyA::BuildImage(radio, Target::Radio)));
        QVERIFY(trigger(w, "mnuRead"));
        // Only the read confirmation may appear; any error or extra prompt would change this list.
        QCOMPARE(m_dialogs.texts(), QStringList{"Do you want to read the data from the transceiver?"});
        QVERIFY(!w->port()->isOpen());
        QCOMPARE(w->currentState(), radio);
        QCOMPARE(w->modelGroup(), radio.group);
        // The grid width follows the group of the radio that was read, not the position chosen at
        // startup.
        QCOMPARE(w->grid()->cols(), radio.group == "1" ? 11 : 8);
        QCOMPARE(w->modelHex(), HexByte(familyA::ModelCode(model, 1)));
    }

    void writeOfEachGroup_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("group 0") << "QZ70";
        QTest::newRow("group 1") << "QZ236star";
    }
    void writeOfEachGroup()
    {
        QFETCH(QString, model);
        mainFrm *w = make(0, {});
        EditorState s = filledState(model);
        for (int ch = 9; ch < 16; ++ch)
            s.channels[ch] = QStringList(s.channels[ch].size());
        w->applyState(s);
        QVERIFY(trigger(w, "mnuWrite"));
        QCOMPARE(m_dialogs.shown.size(), 1);
        const MemoryImage image = *familyA::BuildImage(s, Target::Radio);
        QCOMPARE(image.block(1)[7], Byte(0x09)); // the last used channel
        // QTRY_COMPARE polls because the radio records frames while the write is still running.
        QTRY_COMPARE(m_radio->recordedFrames(), framesOf(image));
        QCOMPARE(m_radio->memory(), bytesOf(image));

        // And read back into a window that shows the other group.
        w->applyState(familyA::StartupState());
        QVERIFY(trigger(w, "mnuRead"));
        const EditorState back = w->currentState();
        QCOMPARE(back.group, s.group);
        QCOMPARE(back.lists, s.lists);
        QCOMPARE(back.channels.mid(0, 9), s.channels.mid(0, 9));
        // A blank channel's first cell comes back as OFF after the read.
        QCOMPARE(back.channels.at(12).at(0), QString("OFF"));
    }

    void emptyGridWritesTheWholeRadio()
    {
        mainFrm *w = make(4, {});
        QVERIFY(trigger(w, "mnuWrite"));
        const MemoryImage image = *familyA::BuildImage(w->currentState(), Target::Radio);
        // With every channel blank, the same byte holds 0x10, which is 16, instead of 0x09 when
        // nine channels are used.
        QCOMPARE(image.block(1)[7], Byte(0x10));
        QTRY_COMPARE(m_radio->recordedFrames().size(), kBlockCount);
        QCOMPARE(m_radio->recordedFrames(), framesOf(image));
        QCOMPARE(m_dialogs.shown.size(), 1);
    }

    void failedReadKeepsTheWindow()
    {
        // The window starts at position 0, while the radio holds a group 1 model and is given the
        // fault argument nak:12.
        mainFrm *w = make(0, {"--fault", "nak:12"}, bytesOf(*familyA::BuildImage(filledState("QZ510"), Target::Radio)));
        w->grid()->setCellText(1, 1, "440.00000");
        const EditorState before = w->currentState();
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the edit above is dropped by the read
        QVERIFY(trigger(w, "mnuRead"));
        QVERIFY2(m_dialogs.texts().join('|').contains("Communication Error"), qPrintable(m_dialogs.texts().join('|')));
        // A failed read leaves the edited state and the 8-column layout, even though the radio's
        // model is group 1.
        QCOMPARE(w->currentState(), before);
        QCOMPARE(w->grid()->cols(), 8);
    }

    // A read radio's unused channel shows what the radio makes of its flags
    // byte FF; a flag changed alone goes back to the radio whatever the other
    // two hold, and an untouched byte with bits 3-7 set goes back as it came.
    void readFlagsGoBackChangedOrAsTheyCame_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("flags");
        // Each row sets one flag column to a new item and gives the flags byte the radio must then
        // hold.
        QTest::newRow("Busy") << 5 << "Yes" << 0x06;
        QTest::newRow("Scan Add") << 7 << "No" << 0x05;
        QTest::newRow("Compandor") << 8 << "No" << 0x03;
    }
    void readFlagsGoBackChangedOrAsTheyCame()
    {
        QFETCH(int, col);
        QFETCH(QString, item);
        QFETCH(int, flags);
        EditorState s = familyA::StartupState();
        s.model = "QZ510";
        s.variant = 1;
        s.group = "1";
        s.channels = QList<QStringList>(16, QStringList(10));
        s.channels[2] = QStringList{"150.00000", "150.00000", "OFF", "OFF", "No", "W", "No", "No", "OFF", "High"};
        MemoryImage radio = *familyA::BuildImage(s, Target::Radio);
        const int flags3 = 7 * kBlockSize + 4, flags7 = 15 * kBlockSize + 4; // d4 of the tone blocks
        // The byte 0xF9 has bits 0 and 3 to 7 set, and it must come back unchanged after the
        // write.
        radio.bytes[flags3] = 0xF9;
        // The band file lists 136 to 174 MHz, which holds the 150.00000 typed into row 7 later.
        writeFile(m_dir.filePath("Sfc.ini"), "[Frequent]\r\nPL1=400MHz---470MHz\r\nPL2=136MHz---174MHz\r\n");
        mainFrm *w = make(0, {}, bytesOf(radio));
        // The window is shown and exposed before typeRx and pickItem work on its grid.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(trigger(w, "mnuRead"));
        const auto shown = [w](int row) {
            return QStringList{w->grid()->cellText(row, 5), w->grid()->cellText(row, 7), w->grid()->cellText(row, 8)};
        };
        // The unused channel in row 7 shows the radio's reading of flags byte FF.
        QCOMPARE(shown(7), (QStringList{"No", "Yes", "Yes"}));
        // Row 3 shows No, No, No for the 0xF9 byte set above.
        QCOMPARE(shown(3), (QStringList{"No", "No", "No"}));
        // Typing a frequency makes row 7 a used channel, so its flags are written.
        testsupport::typeRx(w, 7, "150.00000");
        QVERIFY(testsupport::pickItem(w, 7, col, item));
        QVERIFY(trigger(w, "mnuWrite"));
        QTRY_COMPARE(m_radio->recordedFrames().size(), kBlockCount);
        const QByteArray memory = m_radio->memory();
        // Only the picked flag differs from the defaults. For example, Busy set to Yes must give
        // 0x06, whatever the other two flags showed.
        QCOMPARE(Byte(memory.at(flags7)), Byte(flags));
        QCOMPARE(Byte(memory.at(flags3)), Byte(0xF9));
        w->hide();
    }
};

QTEST_MAIN(TstPelicanRadio)
#include "tst_pelican_radio.moc"
