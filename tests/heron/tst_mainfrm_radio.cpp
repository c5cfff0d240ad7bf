/*
 * These tests drive the Heron editing window against a radio simulator, triggering its menu and
 * toolbar actions as a user would. A fake dialog object records every text shown and answers
 * queued questions, and the simulator records the frames it receives. The simulator takes its
 * behaviour, including faults, from command-line arguments. Each test opens the window through
 * make, runs one transfer, and then checks three things: that the port is closed, whether the
 * window kept or replaced its state, and what the simulator received or reported.
 */
#include "FakeUserDialogs.h"
#include "FilledStates.h"
#include "SmallDisk.h"
#include "RadioWindow.h"
#include "TestSupport.h"
#include "WhenModal.h"
#include "core/ChpFile.h"
#include "common/PortList.h"
#include "common/SerialLink.h"
#include "editor/ChannelGrid.h"
#include "editor/EndSignals.h"
#include "editor/mainFrm.h"
#include "heron/HeronFamily.h"
#include "core/FamilyB.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

using namespace core;

namespace {

using testsupport::bytesOf;
using testsupport::heronFilled;
using testsupport::trigger;
using testsupport::whenModal;

} // namespace

// The editing window against the radio simulator: Read and Write as a user runs them.
class TstMainFrmRadio : public QObject, testsupport::RadioWindows {
    Q_OBJECT

    mainFrm *make(const QStringList &simArguments, const QByteArray &memory = {})
    {
        // openWindow comes from testsupport::RadioWindows; the tests then use m_window, m_radio
        // and m_dialogs as it leaves them.
        openWindow(HeronFamily(), simArguments, memory);
        // The handler is registered before Form_Activate so that a modal dialog shown during
        // activation is closed through its cmdOK button rather than waiting for input.
        whenModal([](QWidget *d) { d->findChild<QPushButton *>("cmdOK")->click(); });
        m_window->Form_Activate();
        return m_window.get();
    }

private slots:
    void readFillsTheWindow()
    {
        const EditorState radio = heronFilled();
        // The simulator's memory is the radio image built from heronFilled, so a successful read
        // must reproduce exactly that editor state.
        mainFrm *w = make({"--no-pace"}, bytesOf(*familyB::BuildImage(radio, familyB::Target::Radio)));
        QVERIFY(trigger(w, "mnuRead"));
        // Only the read confirmation was shown, which means no error dialog followed.
        QCOMPARE(m_dialogs.texts(), QStringList{"Do you want to read the data from the transceiver?"});
        QVERIFY(!w->port()->isOpen());
        QCOMPARE(w->currentState(), radio);
        QCOMPARE(w->modelHex(), QString("52"));
        // The scratch file must hold 128 lines after the read, one for each block received.
        QCOMPARE(chp::Read(w->scratchPath(), 128)->lines.size(), 128);
    }

    // Each row pairs a simulator fault with text that must appear among the dialogs shown.
    void failedReadKeepsTheWindow_data()
    {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("NAK") << QStringList{"--fault", "nak:10"} << "Communication Error";
        QTest::newRow("silent") << QStringList{"--fault", "silent"}
                                << "Communication Error,Please check all the connections and the radio power ";
        QTest::newRow("hang-up") << QStringList{"--fault", "hangup:20"} << "Read Error!Please try again";
    }
    void failedReadKeepsTheWindow()
    {
        QFETCH(QStringList, fault);
        QFETCH(QString, message);
        mainFrm *w = make(QStringList{"--no-pace"} + fault, bytesOf(*familyB::BuildImage(heronFilled(), familyB::Target::Radio)));
        // The grid is edited so the window has unsaved changes, and the read asks about them; the
        // Discard answer is queued for that question.
        w->grid()->setCellText(1, 1, "440.00000");
        const EditorState before = w->currentState();
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the edit above is dropped by the read
        QVERIFY(trigger(w, "mnuRead"));
        // The joined texts are checked with contains, because the confirmation question is
        // recorded as well; on failure, every recorded text is printed.
        QVERIFY2(m_dialogs.texts().join('|').contains(message), qPrintable(m_dialogs.texts().join('|')));
        QVERIFY(!w->port()->isOpen());
        // The window must keep the state captured just before the read.
        QCOMPARE(w->currentState(), before);
    }

    // The received lines wait in the scratch file's buffer until the read
    // ends; a disk that cannot take them fails the read, and nothing loads.
    void scratchFileOnAFullDiskFailsTheRead()
    {
        // The test skips when no small disk can be mounted. fill(0) leaves the disk with no free
        // space.
        testsupport::SmallDisk disk;
        if (!disk.mounted())
            QSKIP(disk.why());
        QVERIFY(disk.fill(0));
        // The window is built by hand instead of through make, because its transfers must use the
        // full disk's path; the earlier window is destroyed before the new radio and window are
        // made.
        m_window.reset();
        m_radio = testsupport::startListedRadio({"--no-pace"}, bytesOf(*familyB::BuildImage(heronFilled(), familyB::Target::Radio)));
        m_window = std::make_unique<mainFrm>(HeronFamily(), m_dialogs, testsupport::fastTransfers(disk.path()));
        whenModal([](QWidget *d) { d->findChild<QPushButton *>("cmdOK")->click(); });
        m_window->Form_Activate();
        mainFrm *w = m_window.get();
        const EditorState before = w->currentState();
        QVERIFY(trigger(w, "mnuRead"));
        const QString said = m_dialogs.texts().join('|');
        QVERIFY2(said.contains("Read Error!Please try again") && said.contains("No space left on device"), qPrintable(said));
        QVERIFY(!w->port()->isOpen());
        QCOMPARE(w->currentState(), before);
        m_window.reset(); // off the small disk before it goes
    }

    // A toolbar write must show only the progress dialog, with its title exactly as written,
    // double space included.
    void toolbarWriteSendsTheWholeImage()
    {
        mainFrm *w = make({"--no-pace"});
        QVERIFY(trigger(w, "tbWrite"));
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown[0].title, QString("Writing  Data Progress"));
        QVERIFY(!w->port()->isOpen());
        const MemoryImage image = *familyB::BuildImage(familyB::StartupState(), familyB::Target::Radio);
        QStringList expected;
        // Each expected frame is the block's chp line with its first three characters replaced by
        // "57 ".
        for (int k = 0; k < kBlockCount; ++k)
            expected << QStringLiteral("57 ") + chp::FormatLine(k, image.block(k)).mid(3);
        // QTRY_COMPARE polls because the simulator may still be recording frames after the program
        // has closed its port.
        QTRY_COMPARE(m_radio->recordedFrames(), expected);
        QCOMPARE(m_radio->memory(), bytesOf(image));
    }

    void cellThatDoesNotFitStopsTheWriteBeforeSending()
    {
        mainFrm *w = make({"--no-pace"});
        // "D0" does not fit cell (2, 3). The write must then stop with a second dialog naming
        // Channel 2, and no frame may reach the radio.
        w->grid()->setCellText(2, 3, "D0");
        QVERIFY(trigger(w, "mnuWrite"));
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY(m_dialogs.shown[1].text.contains("Channel 2"));
        QCOMPARE(m_radio->recordedFrames(), QStringList());
    }

    // Each answer is judged on what arrives after its own request: doubled
    // ACKs and noise after an ACK neither carry over nor run ahead; noise or a
    // 13th byte with a read reply makes the reply too long.
    void answersAreJudgedAfterTheirRequest_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("message"); // empty: the transfer succeeds
        QTest::addColumn<int>("frames");      // write frames the radio got
        // The expected frame count, 121, is one more than the number given in nak:120.
        QTest::newRow("doubled ACKs, NAK at 120")
            << true << QStringList{"--fault", "acks:2", "--fault", "nak:120"}
            << "Communication Error\n\nThe radio was written only in part. Please write it again." << 121;
        // With ACKs tripled and with noise, every one of the 128 write frames still arrives and no
        // error is shown.
        QTest::newRow("\"M\" answered thrice") << true << QStringList{"--fault", "acks:3"} << QString() << 128;
        QTest::newRow("write, noise") << true << QStringList{"--fault", "noise"} << QString() << 128;
        QTest::newRow("read, noise") << false << QStringList{"--fault", "noise"} << "Communication Error" << 0;
        QTest::newRow("read, doubled ACKs") << false << QStringList{"--fault", "acks:2"} << QString() << 0;
        QTest::newRow("read, 13-byte replies") << false << QStringList{"--fault", "long"} << "Communication Error"
                                               << 0;
    }
    void answersAreJudgedAfterTheirRequest()
    {
        QFETCH(bool, write);
        QFETCH(QStringList, fault);
        QFETCH(QString, message);
        QFETCH(int, frames);
        const EditorState radio = heronFilled();
        mainFrm *w = make(QStringList{"--no-pace"} + fault, bytesOf(*familyB::BuildImage(radio, familyB::Target::Radio)));
        const EditorState before = w->currentState();
        if (write) {
            w->applyState(heronFilled());
            QVERIFY(trigger(w, "mnuWrite"));
        } else {
            QVERIFY(trigger(w, "mnuRead"));
        }
        // The first recorded text is dropped, so only what followed it is compared with the row's
        // message.
        const QStringList texts = m_dialogs.texts().mid(1);
        QCOMPARE(texts, message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(!w->port()->isOpen());
        if (write) {
            QTRY_COMPARE(m_radio->recordedFrames().size(), frames);
        } else if (!message.isEmpty()) {
            // After a failed read the window keeps its state; after a successful one it holds the
            // radio's state and the scratch file has 128 lines.
            QCOMPARE(w->currentState(), before);
        } else {
            QCOMPARE(w->currentState(), radio);
            QCOMPARE(chp::Read(w->scratchPath(), 128)->lines.size(), 128);
        }
        // The 50 ms wait gives the simulator time to write its error output before that output is
        // checked.
        QTest::qWait(50);
        const QString heard = m_radio->errorOutput();
        // The simulator reports a request that came before its answer had been sent; that report
        // must never appear.
        QVERIFY2(!heard.contains("before the radio's answer"), qPrintable(heard));
    }

    // The port closes only once the last frame or ACK has left the line at
    // 9600 baud, since closing gives the port back its old rate. Timed on the
    // program's side: a simulator that reads late under load cannot tell.
    void lastBytesLeaveBeforeThePortCloses()
    {
        mainFrm *w = make({"--no-pace"});
        QElapsedTimer clock;
        clock.start();
        qint64 lastSendNs = 0, lastCount = 0, closedNs = 0;
        connect(w->port(), &QIODevice::aboutToClose, this, [&] { closedNs = clock.nsecsElapsed(); });
        const auto watchSends = [&] {
            whenModal([&](QWidget *dialog) {
                // A zero-interval timer polls until the wait dialog has created its SerialLink.
                // The timer then stops and watches sendRequested, noting the time and size of the
                // last send.
                auto *poll = new QTimer(dialog);
                connect(poll, &QTimer::timeout, dialog, [&, dialog, poll] {
                    if (auto *link = dialog->findChild<SerialLink *>()) {
                        poll->stop();
                        connect(&link->protocol(), &LinkProtocol::sendRequested, dialog, [&](const QByteArray &b) {
                            lastSendNs = clock.nsecsElapsed();
                            lastCount = b.size();
                        });
                    }
                });
                poll->start(0);
            }, "frmWAIT");
        };
        // Ten bits per byte at 9600 baud gives 10,000,000,000 / 9600 = 1,041,666 ns per byte.
        const qint64 byteNs = 10 * 1000000000LL / 9600;

        w->applyState(heronFilled());
        watchSends();
        QVERIFY(trigger(w, "mnuWrite"));
        QCOMPARE(m_dialogs.texts().size(), 1);
        // The last send of a write is a 12-byte frame, so the port may close no earlier than 12 ×
        // 1,041,666 = 12,499,992 ns after it.
        QCOMPARE(lastCount, 12);
        QVERIFY2(closedNs - lastSendNs >= lastCount * byteNs, qPrintable(QString::number(closedNs - lastSendNs)));
        QTRY_COMPARE(m_radio->recordedFrames().size(), 128);

        // The startup state is applied first, so that finding heronFilled after the read proves
        // the read loaded it.
        w->applyState(familyB::StartupState());
        watchSends();
        QVERIFY(trigger(w, "mnuRead"));
        QCOMPARE(m_dialogs.texts().size(), 2);
        // The last send of a read is a single byte, so at least 1,041,666 ns must pass before the
        // port closes.
        QCOMPARE(lastCount, 1);
        QVERIFY2(closedNs - lastSendNs >= lastCount * byteNs, qPrintable(QString::number(closedNs - lastSendNs)));
        QCOMPARE(w->currentState(), heronFilled());
    }

    // A signal during a read ends the program as Exit does: the read stops,
    // the port is closed, its lock is gone and the print script removed.
    void signalDuringAReadEndsCleanly_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void signalDuringAReadEndsCleanly()
    {
        QFETCH(int, signalNumber);
        // No "--no-pace" argument is passed. The read must still be running when the 400 ms timer
        // fires, and lockedDuringRead checks that it was.
        mainFrm *w = make({}, bytesOf(*familyB::BuildImage(heronFilled(), familyB::Target::Radio)));
        EndSignals ends;
        // EndSignals turns the process signal into a call to endProgram, the same path Exit takes;
        // the spy counts programEnded.
        connect(&ends, &EndSignals::received, w, &mainFrm::endProgram);
        QSignalSpy ended(w, &mainFrm::programEnded);
        // An empty print script is created so the test can see that ending the program removes it.
        QFile script(w->scriptPath());
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.close();
        const EditorState before = w->currentState();
        const QString lock = SerialLockFilePath(m_radio->device());
        bool lockedDuringRead = false;
        // At 400 ms the timer records whether the lock file exists and the port is open, then
        // sends the signal to this process.
        QTimer::singleShot(400, this, [&] {
            lockedDuringRead = QFile::exists(lock) && w->port()->isOpen();
            ::kill(::getpid(), signalNumber);
        });
        QVERIFY(trigger(w, "mnuRead"));
        QVERIFY(lockedDuringRead);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!w->port()->isOpen());
        QVERIFY2(!QFile::exists(lock), qPrintable(lock));
        QVERIFY(!QFile::exists(w->scriptPath()));
        QCOMPARE(m_dialogs.texts(), QStringList{"Do you want to read the data from the transceiver?"});
        QCOMPARE(w->currentState(), before);
        // The device is free for the next program.
        QSerialPort next;
        // The device opens again only if the lock file and the port were both released.
        QVERIFY(OpenSerialPort(next, m_radio->device()).ok());
    }

    void missingDeviceIsNamed()
    {
        mainFrm *w = make({"--no-pace"});
        // The variable is set after the window opens, so it controls the port list the next read
        // uses.
        qputenv("RADIO_SERIAL_PORTS", "/dev/no-such-radio");
        QVERIFY(trigger(w, "mnuRead"));
        // The second dialog must name the missing device.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY2(m_dialogs.shown[1].text.contains("/dev/no-such-radio"), qPrintable(m_dialogs.shown[1].text));
        QVERIFY(!w->port()->isOpen());
    }
};

QTEST_MAIN(TstMainFrmRadio)
#include "tst_mainfrm_radio.moc"
