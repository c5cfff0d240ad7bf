/*
 * Drives the Osprey editor window against a simulated family C radio through read, write, failed
 * transfers, an erased radio and toolbar clicks. Each test calls make, which starts the simulator
 * with fixed family arguments, any extra ones and a starting memory, then activates the window.
 * watchProgress must run before the transfer is triggered: it hooks the modal "frmWAIT" dialog and
 * records every progress bar value into m_progress. The tests then compare the dialog texts, the
 * port's closed state, the editor state and what the simulator recorded.
 */
#include "FakeUserDialogs.h"
#include "FilledStates.h"
#include "RadioWindow.h"
#include "TestSupport.h"
#include "WhenModal.h"
#include "common/PortList.h"
#include "core/ChpFile.h"
#include "core/FamilyC.h"
#include "editor/ChannelGrid.h"
#include "editor/mainFrm.h"
#include "osprey/OspreyFamily.h"

#include <QProgressBar>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

using namespace core;

namespace {

using testsupport::bytesOf;
using testsupport::ospreyFilled;
using testsupport::trigger;

// Builds the inclusive list from..to, so range(1, 128) holds 128 values; it is empty when from is
// greater than to.
QList<int> range(int from, int to)
{
    QList<int> values;
    for (int v = from; v <= to; ++v)
        values << v;
    return values;
}

} // namespace

// Osprey's window against the simulator playing a family C radio.
class TstOspreyRadio : public QObject, testsupport::RadioWindows {
    Q_OBJECT

    QList<int> m_progress;

    // The simulator always gets "--family C --no-pace" before the test's own arguments. An empty
    // memory leaves the simulator with its own contents. Form_Activate runs the window's
    // first-activation path before any test action.
    mainFrm *make(const QStringList &simArguments, const QByteArray &memory = {})
    {
        openWindow(OspreyFamily(), QStringList{"--family", "C", "--no-pace"} + simArguments, memory);
        m_window->Form_Activate();
        m_window->grid()->grid()->moveTo(1, 0); // no cell check in the way of applyState
        return m_window.get();
    }
    // Records every value the transfer dialog's bar takes.
    void watchProgress()
    {
        // Cleared so that each transfer's record starts empty, even when a test watches more than
        // once.
        m_progress.clear();
        // The connection is made only when the dialog named "frmWAIT" appears, so the bar watched
        // is the one in that transfer's dialog.
        testsupport::whenModal([this](QWidget *d) {
            auto *bar = d->findChild<QProgressBar *>("pgbCount");
            connect(bar, &QProgressBar::valueChanged, this, [this](int v) { m_progress << v; });
        }, "frmWAIT");
    }

private slots:
    // A new radio holds the example: the first model with a few channels.
    void newRadioReadsTheExample()
    {
        mainFrm *w = make({});
        // The read asks for confirmation first; that question is the only text shown when nothing
        // has been edited.
        QVERIFY(trigger(w, "mnuRead"));
        QCOMPARE(m_dialogs.texts(), QStringList{"Do you want to read the data from the transceiver?"});
        // With no memory given, the simulator's own example image is read, and its model shows as
        // "11".
        QCOMPARE(w->modelHex(), QString("11"));
        QCOMPARE(w->grid()->cellText(1, 1), QString("446.00625"));
        QCOMPARE(w->grid()->cellText(5, 1), QString("OFF"));
    }

    void readFillsTheWindow()
    {
        const EditorState radio = ospreyFilled();
        // The filled state is built into a radio image and handed to the simulator as its starting
        // memory, so the read has a known answer.
        mainFrm *w = make({}, bytesOf(*familyC::BuildImage(radio, Target::Radio)));
        watchProgress();
        QVERIFY(trigger(w, "mnuRead"));
        // One progress step per block: 128 values, 1 to 128 in order.
        QCOMPARE(m_progress, range(1, 128));
        QVERIFY(!w->port()->isOpen());
        QCOMPARE(w->currentState(), radio);
        QCOMPARE(w->modelHex(), QString("24"));
        // The read also leaves a CHP file at the scratch path, with one line per block.
        QCOMPARE(chp::Read(w->scratchPath(), 128)->lines.size(), 128);
    }

    void writeSendsTheImageWithItsProgress()
    {
        mainFrm *w = make({});
        w->applyState(ospreyFilled());
        watchProgress();
        QVERIFY(trigger(w, "tbWrite"));
        // The list is written in three pieces, but in value it is 1 to 128 in order, one step per
        // block sent.
        QCOMPARE(m_progress, (QList<int>{1, 2} + range(3, 34) + range(35, 128)));
        QVERIFY(!w->port()->isOpen());
        const MemoryImage image = *familyC::BuildImage(ospreyFilled(), Target::Radio);
        QStringList expected;
        // Each written frame is expected to be the block's CHP line with its first three
        // characters replaced by "57 ".
        for (int k = 0; k < kBlockCount; ++k)
            expected << QStringLiteral("57 ") + chp::FormatLine(k, image.block(k)).mid(3);
        // QTRY_COMPARE keeps processing events until the simulator's record matches or the timeout
        // passes, because frames can arrive after trigger returns.
        QTRY_COMPARE(m_radio->recordedFrames(), expected);
        QCOMPARE(m_radio->memory(), bytesOf(image));

        // And back.
        w->applyState(familyC::StartupState());
        QVERIFY(trigger(w, "tbRead"));
        QCOMPARE(w->currentState(), ospreyFilled());
    }

    // Eight faults are each tried on read and on write, sixteen rows in all. The fault text goes
    // to the simulator's --fault option. The message column is a text that the joined dialog texts
    // must contain.
    void failedTransfersKeepTheWindow_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        const QString timeout = "Communication Error,Please check all the connections and the radio power ";
        for (bool write : {false, true}) {
            // Prefix for the row names, so every fault appears once as a read row and once as a
            // write row.
            const char *d = write ? "write " : "read ";
            QTest::addRow("%snak", d) << write << "nak:10" << "Communication Error";
            QTest::addRow("%sbadack", d) << write << "badack:3:15" << "Communication Error";
            QTest::addRow("%sgarbage", d) << write << "garbage:5" << "Communication Error";
            QTest::addRow("%ssilent", d) << write << "silent" << timeout;
            QTest::addRow("%ssilent later", d) << write << "silent:40" << timeout;
            QTest::addRow("%sshort wake", d) << write << "short" << timeout;
            QTest::addRow("%sshort block", d) << write << "short:7" << timeout;
            QTest::addRow("%shang-up", d) << write << "hangup:20" << (write ? "Write Error!Please try again" : "Read Error!Please try again");
        }
    }
    void failedTransfersKeepTheWindow()
    {
        QFETCH(bool, write);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        // The simulator holds a filled image, so a read that wrongly completed would change the
        // window.
        mainFrm *w = make({"--fault", fault}, bytesOf(*familyC::BuildImage(ospreyFilled(), Target::Radio)));
        // The edit is made before the state is captured, so the final compare proves that the
        // failed transfer left even unsaved edits in place.
        w->grid()->setCellText(1, 1, "440.00000");
        const EditorState before = w->currentState();
        if (write)
            QVERIFY(trigger(w, "mnuWrite"));
        else
            m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the edit above is dropped by the read
        if (!write)
            QVERIFY(trigger(w, "mnuRead"));
        // All dialog texts are joined with '|' so the check finds the message wherever it appears;
        // on failure, the whole joined list is printed.
        QVERIFY2(m_dialogs.texts().join('|').contains(message), qPrintable(m_dialogs.texts().join('|')));
        QVERIFY(!w->port()->isOpen());
        QCOMPARE(w->currentState(), before);
    }

    void erasedRadioIsReportedNotLoaded()
    {
        // Every byte of the simulated memory is 0xFF.
        mainFrm *w = make({}, QByteArray(kImageSize, char(0xFF)));
        w->grid()->setCellText(1, 1, "440.00000");
        const EditorState before = w->currentState();
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the edit above is dropped by the read
        QVERIFY(trigger(w, "mnuRead"));
        // Two earlier dialogs, the read confirmation and the question about the unsaved edit, come
        // before the report, which is the third shown.
        QCOMPARE(m_dialogs.shown.size(), 3);
        QVERIFY2(m_dialogs.shown[2].text.contains("model code 0xFF"), qPrintable(m_dialogs.shown[2].text));
        QCOMPARE(w->currentState(), before);
    }

    void toneOutsideTheIndexListStopsTheWriteBeforeSending()
    {
        mainFrm *w = make({});
        // Puts "67.0" in channel 2's QT/DQT Enc cell, a tone the write rejects while checking,
        // before anything is sent.
        w->grid()->setCellText(2, 4, "67.0");
        QVERIFY(trigger(w, "mnuWrite"));
        // The write's confirmation comes first; the second text names the channel and the column.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY2(m_dialogs.shown[1].text.contains("Channel 2, QT/DQT Enc"), qPrintable(m_dialogs.shown[1].text));
        QVERIFY(!w->port()->isOpen());
        // An empty record proves no frame reached the simulator.
        QCOMPARE(m_radio->recordedFrames(), QStringList());
    }

    void toolbarClosesThePortAfterEveryText()
    {
        mainFrm *w = make({});
        // For each toolbar text, the port is opened against the simulator device first, so each
        // click must close a port that is really open.
        for (const QString &text : {QStringLiteral("print"), QStringLiteral("Open"), QStringLiteral("Nothing")}) {
            QVERIFY(OpenSerialPort(*w->port(), m_radio->device()).ok());
            w->tbToolBar_ButtonClick(text);
            QVERIFY2(!w->port()->isOpen(), qPrintable(text));
        }
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(TstOspreyRadio)
#include "tst_osprey_radio.moc"
