/*
 * Runs frmWAIT read and write transfers through a real QSerialPort against a SimulatedRadio on a
 * pseudo-terminal. Each test checks the result, the messages FakeUserDialogs records, whether the
 * port is closed, the scratch file a read leaves and the frames the simulator recorded for a
 * write. Session holds one simulator, port, fake dialogs and scratch directory. open must come
 * first, and each read or write builds a fresh dialog and runs it under a watchdog. A finished
 * transfer leaves the port closed, so a second transfer in the same Session needs reopen first.
 * Fault rows pass a --fault spec to the simulator, and cancel rows press cancel at progress 10 and
 * answer a question queued in advance.
 */
#include "FakeUserDialogs.h"
#include "SimulatedRadio.h"
#include "TestSupport.h"
#include "common/PortList.h"
#include "common/frmWAIT.h"
#include "core/ChpFile.h"
#include "core/FamilyB.h"

#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

using namespace core;
using Icon = UserDialogs::Icon;
using Transfer = frmWAIT::Result;

namespace {

// Transfer time-out of FastTiming and also the yardstick for waits: a failure must end within it
// plus 2000 ms, and the cancel test waits 200 ms and 100 ms past it so that a running time-out
// would have fired.
constexpr int kTimeoutMs = 800;
// Expected tail of a failure message after a write that sent any frame, and the whole second
// message after a confirmed cancel of a write.
const QString kWrittenInPart = QStringLiteral("The radio was written only in part. Please write it again.");

// Short waits, so a fault costs a second rather than a minute.
TransferTiming FastTiming()
{
    TransferTiming t;
    t.startDelayMs = 10;
    t.timeoutMs = kTimeoutMs;
    t.wakeIntervalMs = 5;
    return t;
}

// Draws kImageSize bytes from the global generator, so each run reads different memory and a read
// that dropped, repeated or shifted a block would not match.
QByteArray RandomMemory()
{
    QByteArray m(kImageSize, 0);
    for (char &c : m)
        c = char(QRandomGenerator::global()->bounded(256));
    return m;
}

// The read tests count these lines as blocks; a full read leaves 128 of them.
QStringList ReadLines(const QString &path) { return testsupport::crlfFileLines(path); }

// One transfer through the real dialog, against a simulator on a pseudo-terminal.
struct Session {
    SimulatedRadio radio;
    QSerialPort port;
    FakeUserDialogs dialogs;
    QTemporaryDir scratchDir;
    QStringList captions;
    // Set by the hook that open installs; faults expects it false, so each message there must come
    // after the port was closed.
    bool portOpenAtMessage = false;

    QString scratchPath() const { return scratchDir.filePath(QStringLiteral("received.chp")); }

    // Starts the simulator before the port is opened, since the port opens the simulator's device,
    // and hands memory to radio.start as it is. Returns false when either step fails, so callers
    // wrap it in QVERIFY.
    bool open(const QStringList &simArguments = {QStringLiteral("--no-pace")}, const QByteArray &memory = {})
    {
        if (!radio.start(simArguments, memory))
            return false;
        // Records, at each message, whether the port was still open; cancel replaces this hook
        // with its own.
        dialogs.onMessage = [this](const FakeUserDialogs::Shown &) { portOpenAtMessage = port.isOpen(); };
        return reopen();
    }
    // Opens the port on the simulator's device again, which writeThenReadBack needs because its
    // write leaves the port closed. A failure prints the Status error text and returns false.
    bool reopen()
    {
        const Status s = OpenSerialPort(port, radio.device());
        if (!s)
            qWarning("%s", qPrintable(s.error()));
        return bool(s);
    }

    // Runs the dialog; a transfer that hangs fails the test instead of the run.
    Transfer run(frmWAIT &w)
    {
        // Keeps every title the dialog takes, in order, so fullRead can compare the exact
        // sequence.
        QObject::connect(&w, &QWidget::windowTitleChanged, &w, [this](const QString &t) { captions << t; });
        bool hung = false;
        // A 20-second watchdog tied to w: if exec has not returned by then, the dialog is rejected
        // and the hang is reported instead of blocking the whole run.
        QTimer::singleShot(20000, &w, [&] {
            hung = true;
            w.done(QDialog::Rejected);
        });
        w.exec();
        if (hung)
            qWarning("the transfer did not end");
        // A hang returns -1 cast to Transfer rather than the dialog's result.
        return hung ? static_cast<Transfer>(-1) : w.result();
    }
    Transfer read(const TransferTiming &timing = FastTiming())
    {
        frmWAIT w(dialogs, nullptr, timing);
        w.setReadJob(&port, scratchPath());
        const Transfer r = run(w);
        // w is destroyed on return, so the image is copied into received while it still exists.
        received = w.receivedImage();
        return r;
    }
    Transfer write(const MemoryImage &image, const TransferTiming &timing = FastTiming())
    {
        frmWAIT w(dialogs, nullptr, timing);
        w.setWriteJob(&port, image);
        return run(w);
    }

    // Image of the last read; it stays default-built until read runs.
    MemoryImage received;
};

// Copies the first kImageSize bytes one by one, so bytes must hold at least that many, as
// RandomMemory and the simulator's memory do here.
MemoryImage ImageOf(const QByteArray &bytes)
{
    MemoryImage m;
    for (int i = 0; i < kImageSize; ++i)
        m.bytes[i] = Byte(bytes[i]);
    return m;
}

// Text the simulator is expected to record for writing one block: 'W', the block address high then
// low, the length 8, then the eight data bytes, as upper-case hex pairs joined by single spaces.
// For a block at address 0x0010 it starts "57 00 10 08".
QString FrameLine(int block, const Block &data)
{
    QByteArray f;
    const BlockAddress a = AddressOfBlock(block);
    f.append('W').append(char(a.high)).append(char(a.low)).append(char(8));
    for (Byte b : data)
        f.append(char(b));
    // Twelve bytes give 12 pairs and 11 spaces, 35 characters, with no trailing space.
    return QString::fromLatin1(f.toHex(' ').toUpper());
}

} // namespace

class TstLinkTransfer : public QObject {
    Q_OBJECT
private slots:
    void fullRead();
    void writeThenReadBack();
    void faults_data();
    void faults();
    void hangUpOnTheLastFrames_data();
    void hangUpOnTheLastFrames();
    void cancel_data();
    void cancel();
    void portNotOpen();
};

// Reads random memory with the timing users get, then checks the image, the dialog's final look
// and the scratch file.
void TstLinkTransfer::fullRead()
{
    Session s;
    const QByteArray memory = RandomMemory();
    QVERIFY(s.open({QStringLiteral("--no-pace")}, memory));
    // A stale file from an earlier read must not survive.
    {
        // The scratch file holds one line before the read; the later count of exactly 128 lines
        // shows that it was replaced, not appended to.
        QFile stale(s.scratchPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("stale\r\n");
    }
    // The timing users get: 500 ms before the start, 100 ms between wake bytes, 60 s time-out.
    frmWAIT w(s.dialogs, nullptr);
    w.setReadJob(&s.port, s.scratchPath());
    QCOMPARE(s.run(w), Transfer::Completed);

    QVERIFY(s.dialogs.shown.isEmpty());
    QVERIFY(!s.port.isOpen());
    // The progress bar steps once per block, so 128 blocks end at 128.
    QCOMPARE(w.findChild<QProgressBar *>(QStringLiteral("pgbCount"))->value(), 128);
    // After a completed transfer the cancel button reads OK.
    QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("OK"));
    QCOMPARE(s.captions, (QStringList{QStringLiteral("Connecting to the transceiver。。。"),
                                      QStringLiteral("read the data from the transceiver。。。")}));
    QCOMPARE(w.receivedImage(), ImageOf(memory));

    const QStringList lines = ReadLines(s.scratchPath());
    QCOMPARE(lines.size(), 128);
    for (int k = 0; k < 128; ++k) {
        // Each line is 36 characters. Characters 12 to 35 hold block k's eight bytes as "XX "
        // triples, so for k = 2 they hold memory bytes 16 to 23; the added ' ' makes up for toHex
        // giving no trailing space.
        QCOMPARE(lines[k].size(), 36);
        QCOMPARE(lines[k].mid(12, 24), QString::fromLatin1(memory.mid(k * 8, 8).toHex(' ').toUpper()) + ' ');
    }
    // chp::Read with a count of 128 accepts what the read wrote.
    QVERIFY(chp::Read(s.scratchPath(), 128).ok());
}

// Writes the family B startup image, checks every frame the simulator recorded, then reads the
// memory back through a second transfer.
void TstLinkTransfer::writeThenReadBack()
{
    Session s;
    QVERIFY(s.open());
    const core::Result<MemoryImage> image = familyB::BuildImage(familyB::StartupState(), familyB::Target::Radio);
    QVERIFY(image.ok());
    QCOMPARE(s.write(*image), Transfer::Completed);
    QVERIFY(s.dialogs.shown.isEmpty());
    QVERIFY(!s.port.isOpen());

    // 2 function frames, 32 channel frames, 94 filler frames, addresses rising by 8.
    const QStringList frames = s.radio.recordedFrames();
    QCOMPARE(frames.size(), 128);
    for (int k = 0; k < 128; ++k)
        QCOMPARE(frames[k], FrameLine(k, image->block(k)));
    int function = 0, channel = 0, filler = 0;
    for (const QString &f : frames) {
        // Characters 3 to 7 of a frame line are the address pair, as "01 10"; removing the space
        // gives "0110", which parses in base 16 to 0x110.
        const int address = f.mid(3, 5).remove(' ').toInt(nullptr, 16);
        // Below 0x10 lie 2 frames of 8 bytes, and from 0x10 up to 0x110 lie 0x100 bytes, or 32
        // frames. A frame above that counts as filler only when all eight of its data bytes are
        // FF.
        if (address < 0x10)
            ++function;
        else if (address < 0x110)
            ++channel;
        else if (f.endsWith(QStringLiteral("FF FF FF FF FF FF FF FF")))
            ++filler;
    }
    QCOMPARE(function, 2);
    QCOMPARE(channel, 32);
    // 2 + 32 + 94 make 128, so every frame above the channel range must be all FF.
    QCOMPARE(filler, 94);

    // Retried until the simulator's memory equals the image or the wait runs out.
    QTRY_COMPARE(ImageOf(s.radio.memory()), *image);
    QVERIFY(s.reopen());
    QCOMPARE(s.read(), Transfer::Completed);
    QCOMPARE(s.received, *image);
}

// Each row names one simulator fault and the single message it must lead to. Read rows also give
// the number of lines the scratch file keeps, such as 6 for "nak:5" and 20 for "silent:20".
void TstLinkTransfer::faults_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // a prefix
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("linesLeft"); // lines in the scratch file after a read; -1 for a write

    // This text ends with a space, and faults uses that ending to pick the rows it compares in
    // full.
    const QString timeout = QStringLiteral("Communication Error,Please check all the connections and the radio power ");
    const QString info = QStringLiteral("Information");
    const QString noAck = QStringLiteral("Communication Error");
    const int information = int(Icon::Information), none = int(Icon::None), critical = int(Icon::Critical);

    QTest::newRow("read, silent") << false << "silent" << timeout << info << information << 0;
    QTest::newRow("write, silent") << true << "silent" << timeout << info << information << -1;
    QTest::newRow("read, lone ACK to the wake bytes") << false << "short" << timeout << info << information << 0;
    QTest::newRow("read, short reply") << false << "short:3" << timeout << info << information << 3;
    QTest::newRow("write, no ACK") << true << "short:3" << timeout << info << information << -1;
    QTest::newRow("read, silent from block 20") << false << "silent:20" << timeout << info << information << 20;
    QTest::newRow("read, too slow") << false << "slow:1500" << timeout << info << information << 0;
    QTest::newRow("read, NAK") << false << "nak:5" << noAck << QString() << none << 6;
    QTest::newRow("write, NAK") << true << "nak:5" << noAck << QString() << none << -1;
    QTest::newRow("read, 0x10 for ACK") << false << "badack:4:10" << noAck << QString() << none << 5;
    QTest::newRow("write, 0x10 for ACK") << true << "badack:4:10" << noAck << QString() << none << -1;
    QTest::newRow("write, 0x16 for ACK") << true << "badack:0:16" << noAck << QString() << none << -1;
    QTest::newRow("read, 0x60 for ACK") << false << "badack:0:60" << noAck << QString() << none << 1;
    QTest::newRow("read, garbage") << false << "garbage:7" << noAck << QString() << none << 8;
    QTest::newRow("write, garbage") << true << "garbage:7" << noAck << QString() << none << -1;
    // A hang-up message goes on past this prefix with the device path, which faults checks
    // separately.
    QTest::newRow("read, hang-up") << false << "hangup:10" << "Read Error!Please try again\n" << info << critical
                                   << 10;
    QTest::newRow("write, hang-up") << true << "hangup:10" << "Write Error!Please try again\n" << info << critical
                                    << -1;
}

// Runs one fault row: the transfer must fail in time, show exactly one message with an OK button,
// and leave the port closed.
void TstLinkTransfer::faults()
{
    QFETCH(bool, write);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(int, linesLeft);

    Session s;
    QVERIFY(s.open({QStringLiteral("--no-pace"), QStringLiteral("--fault"), fault}));
    QElapsedTimer clock;
    clock.start();
    // A write sends a default-built MemoryImage, since only the failure is checked.
    const Transfer r = write ? s.write(MemoryImage()) : s.read();
    QCOMPARE(r, Transfer::Failed);
    // With kTimeoutMs at 800, the failure must come within 2800 ms, also for the row that answers
    // slowly.
    QVERIFY2(clock.elapsed() < kTimeoutMs + 2000, "the failure took longer than the time-out");

    QCOMPARE(s.dialogs.shown.size(), 1);
    const auto &shown = s.dialogs.shown.first();
    QVERIFY2(shown.text.startsWith(message), qPrintable(shown.text));
    // A write that sent any frame says that the radio holds part of it.
    const bool inPart = write && fault != QLatin1String("silent");
    QCOMPARE(shown.text.endsWith(kWrittenInPart), inPart);
    // Only the time-out and Communication Error texts are compared whole; the hang-up texts carry
    // the device path and are checked by prefix.
    if (message == QLatin1String("Communication Error") || message.endsWith(QLatin1String("power ")))
        QCOMPARE(shown.text, inPart ? message + QStringLiteral("\n\n") + kWrittenInPart : message);
    QCOMPARE(shown.title, title);
    QCOMPARE(int(shown.icon), icon);
    QCOMPARE(shown.buttons, UserDialogs::Buttons::Ok);
    QVERIFY(!s.portOpenAtMessage);
    QVERIFY(!s.port.isOpen());
    if (fault.startsWith(QLatin1String("hangup")))
        QVERIFY2(shown.text.contains(s.radio.device()), qPrintable(shown.text));
    // Write rows carry -1 and have no scratch file to count.
    if (linesLeft >= 0)
        QCOMPARE(ReadLines(s.scratchPath()).size(), linesLeft);
}

// A radio that goes away on one of the last frames fails the write, also on
// the last one, which no ACK is awaited for: the hang-up comes before the close.
void TstLinkTransfer::hangUpOnTheLastFrames_data()
{
    // Nine rows: families A, B and C, each with the hang-up on frame 126, 127 or 128. The last of
    // these is block 127 counted from 0.
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("block");
    for (const char *family : {"A", "B", "C"})
        for (int block : {125, 126, 127})
            QTest::newRow(qPrintable(QStringLiteral("family %1, frame %2").arg(QLatin1String(family)).arg(block + 1)))
                << QString::fromLatin1(family) << block;
}

// Expects the write to fail with the critical hang-up message naming the device and ending in
// kWrittenInPart. The simulator must have recorded exactly block frames, so 127 for the row on
// frame 128.
void TstLinkTransfer::hangUpOnTheLastFrames()
{
    QFETCH(QString, family);
    QFETCH(int, block);
    Session s;
    QVERIFY(s.open({QStringLiteral("--no-pace"), QStringLiteral("--family"), family, QStringLiteral("--fault"),
                    QStringLiteral("hangup:%1").arg(block)}));
    QCOMPARE(s.write(MemoryImage()), Transfer::Failed);
    QCOMPARE(s.dialogs.shown.size(), 1);
    const auto &shown = s.dialogs.shown.first();
    QVERIFY2(shown.text.startsWith(QStringLiteral("Write Error!Please try again\n")), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(s.radio.device()), qPrintable(shown.text));
    QVERIFY2(shown.text.endsWith(QStringLiteral("\n\n") + kWrittenInPart), qPrintable(shown.text));
    QCOMPARE(shown.icon, Icon::Critical);
    QVERIFY(!s.port.isOpen());
    QCOMPARE(s.radio.recordedFrames().size(), block);
}

// Read and write, confirmed and not; Escape is tried only on a confirmed read.
void TstLinkTransfer::cancel_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("viaEscape");
    QTest::newRow("read, confirmed") << false << true << false;
    QTest::newRow("read, confirmed with Escape") << false << true << true;
    QTest::newRow("read, not confirmed") << false << false << false;
    QTest::newRow("write, confirmed") << true << true << false;
    QTest::newRow("write, not confirmed") << true << false << false;
}

// Requests a cancel once progress reaches 10, answers the question with the queued answer, and
// checks that the transfer held still while asked.
void TstLinkTransfer::cancel()
{
    QFETCH(bool, write);
    QFETCH(bool, confirm);
    QFETCH(bool, viaEscape);

    Session s;
    QVERIFY(s.open());
    frmWAIT w(s.dialogs, nullptr, FastTiming());
    if (write)
        w.setWriteJob(&s.port, MemoryImage());
    else
        w.setReadJob(&s.port, s.scratchPath());
    auto *bar = w.findChild<QProgressBar *>(QStringLiteral("pgbCount"));
    auto *button = w.findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    QVERIFY(bar && button);

    // While the question is up, longer than the time-out, the transfer must stand still.
    int progressWhileAsked = -1;
    // Replaces the hook that open installed. It spins the event loop for the time-out plus 200 ms
    // while the question is up and records how far progress moved.
    s.dialogs.onMessage = [&](const FakeUserDialogs::Shown &) {
        const int before = bar->value();
        QTest::qWait(kTimeoutMs + 200);
        progressWhileAsked = bar->value() - before;
    };
    // Queued before the run: Ok confirms the cancel, and Cancel lets the transfer go on.
    s.dialogs.answers.enqueue(confirm ? UserDialogs::Answer::Ok : UserDialogs::Answer::Cancel);
    bool asked = false;
    // Fires on the first change to 10, and the flag keeps it to one request.
    connect(bar, &QProgressBar::valueChanged, &w, [&](int v) {
        if (v == 10 && !asked) {
            asked = true;
            if (viaEscape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                button->click();
        }
    });
    const Transfer r = s.run(w);

    // A confirmed cancel of a write says that the radio holds part of it.
    const int said = write && confirm ? 2 : 1;
    // Two messages come only when a write is cancelled for good: the question, then
    // kWrittenInPart.
    QCOMPARE(s.dialogs.shown.size(), said);
    if (said == 2) {
        QCOMPARE(s.dialogs.shown[1].text, kWrittenInPart);
        QCOMPARE(s.dialogs.shown[1].icon, Icon::Warning);
    }
    QCOMPARE(s.dialogs.shown[0].text, QStringLiteral("Are you sure"));
    QCOMPARE(s.dialogs.shown[0].title, QStringLiteral("Information"));
    QCOMPARE(s.dialogs.shown[0].icon, Icon::None);
    QCOMPARE(s.dialogs.shown[0].buttons, UserDialogs::Buttons::OkCancel);
    QCOMPARE(progressWhileAsked, 0);
    QVERIFY(!s.port.isOpen());
    // blnReandOrWrite is read as it stands; the test expects it to equal !confirm after the run.
    QCOMPARE(w.blnReandOrWrite, !confirm);
    // A refused cancel lets the transfer run on to Completed.
    QCOMPARE(r, confirm ? Transfer::Cancelled : Transfer::Completed);
    // A confirmed cancel leaves 10 blocks, the point at which it was asked, while a refused one
    // gets all 128. The simulator's count is retried until it matches.
    if (write)
        QTRY_COMPARE(s.radio.recordedFrames().size(), confirm ? 10 : 128);
    else
        QCOMPARE(ReadLines(s.scratchPath()).size(), confirm ? 10 : 128);
    // No late time-out message after the end.
    QTest::qWait(kTimeoutMs + 100);
    QCOMPARE(s.dialogs.shown.size(), said);
}

// Runs a read on a port that was never opened, without Session or its watchdog, and expects a
// failed result with one critical Read Error message.
void TstLinkTransfer::portNotOpen()
{
    FakeUserDialogs dialogs;
    QSerialPort port;
    QTemporaryDir dir;
    const QString scratch = dir.filePath(QStringLiteral("received.chp"));
    frmWAIT w(dialogs, nullptr, FastTiming());
    w.setReadJob(&port, scratch);
    w.exec();
    QCOMPARE(w.result(), Transfer::Failed);
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral("Read Error!Please try again")));
    QCOMPARE(dialogs.shown[0].icon, Icon::Critical);
}

QTEST_MAIN(TstLinkTransfer)
#include "tst_linktransfer.moc"
