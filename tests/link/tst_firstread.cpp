#include "FakeUserDialogs.h"
#include "TestSupport.h"
#include "WhenModal.h"
#include "editor/ChannelGrid.h"
#include "editor/mainFrm.h"
#include "heron/HeronFamily.h"
#include "osprey/OspreyFamily.h"
#include "pelican/PelicanFamily.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

namespace {

using testsupport::trigger;

const Family &familyOf(const QString &program)
{
    return program == "heron" ? HeronFamily() : program == "pelican" ? PelicanFamily() : OspreyFamily();
}

// The radio simulator started as the run scripts start it, with its state
// (memory file and port link) under stateHome, as a new user's would be.
class ScriptedRadio {
public:
    ScriptedRadio(const QString &stateHome, const QString &program, const QStringList &options)
        : m_link(stateHome + "/" + program + "-radiosim/radio")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_STATE_HOME", stateHome);
        m_process.setProcessEnvironment(env);
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start("bash", QStringList{SOURCE_DIR "/scripts/simulator.sh", RADIOSIM_PATH, program} + options);
        while (m_process.waitForReadyRead(5000) && !m_process.canReadLine()) {
        }
        m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    ~ScriptedRadio()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    // The port, as the run scripts list it in RADIO_SERIAL_PORTS; empty when the simulator did not start.
    QString port() const { return !m_device.isEmpty() && QFileInfo(m_link).isSymLink() ? m_link : QString(); }
    QString memoryPath() const { return QFileInfo(m_link).path() + "/memory.bin"; }

private:
    QString m_link;
    QProcess m_process;
    QString m_device;
};

// The example's channels as the grid shows them; a group "1" model adds
// Scan Add, Compandor and the scrambler code before the power.
QList<QStringList> exampleRows(bool groupOne)
{
    QList<QStringList> rows{
        {"446.00625", "446.00625", "OFF", "OFF", "No", "N"},
        {"435.02500", "435.02500", "88.5", "88.5", "Yes", "W"},
        {"438.50000", "431.10000", "D023N", "D023N", "No", "W"},
        {"462.56250", "467.56250", "151.4", "OFF", "No", "N"},
    };
    const QList<QStringList> extra{{"Yes", "No", "OFF"}, {"Yes", "Yes", "3"}, {"No", "No", "OFF"}, {"Yes", "No", "OFF"}};
    const QStringList power{"Low", "High", "High", "Middle"};
    for (int i = 0; i < rows.size(); ++i)
        rows[i] << (groupOne ? extra[i] : QStringList()) << power[i];
    return rows;
}

} // namespace

// A newcomer's first Read: the simulator started as the run scripts start it,
// read by each program's window with its own timing, at the paced line speed.
class TstFirstRead : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeUserDialogs m_dialogs;
    std::unique_ptr<mainFrm> m_window;

    mainFrm *openWindow(const QString &program, const QString &port)
    {
        m_window.reset();
        m_dialogs = FakeUserDialogs();
        qputenv("RADIO_SERIAL_PORTS", port.toLocal8Bit());
        m_window = std::make_unique<mainFrm>(familyOf(program), m_dialogs, mainFrm::Environment{m_dir.path(), m_dir.path(), {}});
        if (program != "osprey") // the others ask for the model first
            testsupport::whenModal([](QWidget *d) {
                d->findChild<QComboBox *>("cmbJX")->setCurrentIndex(0);
                d->findChild<QPushButton *>("cmdOK")->click();
            }, "frmJXXZ");
        m_window->Form_Activate();
        return m_window.get();
    }

    QList<QStringList> shownRows(mainFrm *w, int rows)
    {
        QList<QStringList> shown;
        for (int row = 1; row <= rows; ++row) {
            QStringList cells;
            for (int col = 1; col < w->grid()->cols(); ++col)
                cells << w->grid()->cellText(row, col);
            shown << cells;
        }
        return shown;
    }

private slots:
    void initTestCase() { QVERIFY(QFile::copy(SOURCE_DIR "/dist/Sfc.ini", m_dir.filePath("Sfc.ini"))); }

    void firstReadShowsTheExample_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("modelHex");
        QTest::newRow("heron") << "heron" << QStringList() << "53";
        QTest::newRow("pelican") << "pelican" << QStringList() << "53";
        QTest::newRow("pelican --model 73") << "pelican" << QStringList{"--model", "73"} << "73";
        QTest::newRow("osprey") << "osprey" << QStringList() << "11";
    }
    void firstReadShowsTheExample()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, options);
        QFETCH(QString, modelHex);
        QTemporaryDir stateHome;
        ScriptedRadio radio(stateHome.path(), program, options);
        QVERIFY(!radio.port().isEmpty());

        mainFrm *w = openWindow(program, radio.port());
        QVERIFY(trigger(w, "mnuRead"));
        QCOMPARE(m_dialogs.texts(), QStringList{"Do you want to read the data from the transceiver?"});
        QCOMPARE(w->modelHex(), modelHex);
        const QList<QStringList> expected = exampleRows(modelHex == "73");
        QCOMPARE(shownRows(w, 4), expected);
        QCOMPARE(w->grid()->cellText(5, 1), QString("OFF"));
    }

    // A later run keeps what the last write left, also across the simulator's end.
    void laterRunKeepsTheWrittenMemory()
    {
        QTemporaryDir stateHome;
        {
            ScriptedRadio radio(stateHome.path(), "heron", {});
            mainFrm *w = openWindow("heron", radio.port());
            QVERIFY(trigger(w, "mnuRead"));
            w->grid()->setCellText(1, 1, "440.00000");
            QVERIFY(trigger(w, "mnuWrite"));
            QCOMPARE(m_dialogs.shown.size(), 2);
        }
        ScriptedRadio again(stateHome.path(), "heron", {});
        mainFrm *w = openWindow("heron", again.port());
        QVERIFY(trigger(w, "mnuRead"));
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(w->grid()->cellText(1, 1), QString("440.00000"));
        QCOMPARE(w->grid()->cellText(2, 1), QString("435.02500"));
    }
};

QTEST_MAIN(TstFirstRead)
#include "tst_firstread.moc"
