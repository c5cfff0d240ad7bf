#include "FakePrinters.h"
#include "FakeUserDialogs.h"
#include "FilledStates.h"
#include "PdfSupport.h"
#include "RadioWindow.h"
#include "TestSupport.h"
#include "core/FamilyC.h"
#include "editor/ChannelGrid.h"
#include "editor/RunProgram.h"
#include "editor/mainFrm.h"
#include "osprey/OspreyFamily.h"
#include "print/PrnPrv.h"
#include "print/engine/PrintScript.h"
#include "print/mdlMODEL.h"

#include <QDirIterator>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::trigger;

int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The files a window keeps for itself, and the folder they lie in.
QString windowFolder(const mainFrm &w) { return QFileInfo(w.scriptPath()).path(); }

QStringList entriesOf(const QString &folder, const QString &pattern = QStringLiteral("*"))
{
    return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// TMPDIR for as long as it lives, so that what goes there can be watched.
struct TemporaryFolderAt {
    QByteArray before = qgetenv("TMPDIR");
    explicit TemporaryFolderAt(const QString &path) { qputenv("TMPDIR", QFile::encodeName(path)); }
    ~TemporaryFolderAt() { before.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", before); }
};

} // namespace

// Two programs of one user keep their scratch files and print scripts apart,
// each in a folder of its own that goes when the program ends.
class TstProgramFolders : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::vector<std::unique_ptr<QProcess>> m_programs;

    QProcessEnvironment userEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    QProcess *startHeron() { return startHeron(userEnvironment()); }
    QProcess *startHeron(const QProcessEnvironment &env)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->start(HERON_PATH, {});
        if (!p->waitForStarted())
            qFatal("heron did not start");
        m_programs.push_back(std::move(p));
        return m_programs.back().get();
    }

    // The folder a running program made for itself, found by its process id.
    QString folderOf(const QProcess *p) const
    {
        const QString prefix = QStringLiteral("run-%1-").arg(p->processId());
        QDirIterator it(m_home.filePath("data"), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (it.fileName().startsWith(prefix))
                return it.filePath();
        }
        return {};
    }

private slots:
    void cleanup()
    {
        for (auto &p : m_programs)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        m_programs.clear();
    }

    // The real program started several times for one user: each run has its
    // own owner-only folder; a killed run's folder goes at the next start,
    // a running one's stays; an end signal takes the folder with the program.
    void eachRunningProgramHasItsOwnFolder()
    {
        QProcess *a = startHeron();
        QProcess *b = startHeron();
        QTRY_VERIFY_WITH_TIMEOUT(!folderOf(a).isEmpty() && !folderOf(b).isEmpty(), 10000);
        const QString folderA = folderOf(a), folderB = folderOf(b);
        QVERIFY(folderA != folderB);
        QCOMPARE(QFileInfo(folderA).path(), QFileInfo(folderB).path());
        QCOMPARE(modeOf(folderA), 0700);
        QCOMPARE(modeOf(folderB), 0700);
        const QDir priv(QFileInfo(folderA).path());

        // Killed, a program leaves its folder behind ...
        QProcess *killed = startHeron();
        QTRY_VERIFY_WITH_TIMEOUT(!folderOf(killed).isEmpty(), 10000);
        const QString left = folderOf(killed);
        QFile(QDir(left).filePath("received.chp")).open(QIODevice::WriteOnly);
        killed->kill();
        QVERIFY(killed->waitForFinished());
        QVERIFY(QFileInfo(left).isDir());

        // ... which the next start removes, and only that one.
        QProcess *c = startHeron();
        QTRY_VERIFY_WITH_TIMEOUT(!folderOf(c).isEmpty(), 10000);
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(!QFileInfo::exists(left + ".lock"));
        QVERIFY(QFileInfo(folderA).isDir());
        QVERIFY(QFileInfo(folderB).isDir());
        QVERIFY(a->state() == QProcess::Running && b->state() == QProcess::Running);

        // An end signal ends the program and removes its folder and lock.
        a->terminate();
        QVERIFY(a->waitForFinished(10000));
        QCOMPARE(a->exitStatus(), QProcess::NormalExit);
        QVERIFY(!QFileInfo::exists(folderA));
        QVERIFY(!QFileInfo::exists(folderA + ".lock"));
        QVERIFY(QFileInfo(folderB).isDir());

        for (QProcess *p : {b, c}) {
            p->terminate();
            QVERIFY(p->waitForFinished(10000));
        }
        QCOMPARE(priv.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Started with a home in which no folder can be made, the real program
    // keeps its files in an owner-only temporary folder, which an end signal
    // removes even while the message saying so is still up.
    void programWithoutAHomeKeepsItsFilesInATemporaryFolder()
    {
        QTemporaryDir dir;
        testsupport::writeFile(dir.filePath("file"), "not a folder");
        const QString tmp = dir.filePath("tmp");
        QVERIFY(QDir().mkpath(tmp));
        QProcessEnvironment env = userEnvironment();
        env.insert("HOME", dir.filePath("file/home"));
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("TMPDIR", tmp);
        QProcess *p = startHeron(env);
        QTRY_COMPARE_WITH_TIMEOUT(entriesOf(tmp, "heron-*").size(), 1, 10000);
        const QString folder = QDir(tmp).filePath(entriesOf(tmp, "heron-*").first());
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(modeOf(folder), 0700);
        QVERIFY(testsupport::writeBytes(QDir(folder).filePath("received.chp"), testsupport::crlf({"52"})));

        p->terminate();
        QVERIFY(p->waitForFinished(10000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(entriesOf(tmp, "heron-*"), QStringList());
    }

    // A private folder that is not the user's own real folder is not used:
    // the window keeps its files in an owner-only temporary folder, says so
    // once, reads from the radio there, and the folder goes with the window.
    void unusablePrivateFolderFallsBackToATemporaryOne_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"under a file", "none known", "a file", "a link to an open folder", "another user's"})
            QTest::newRow(kind) << QString(kind);
    }
    void unusablePrivateFolderFallsBackToATemporaryOne()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString tmp = dir.filePath("tmp"), open = dir.filePath("open");
        QVERIFY(QDir().mkpath(tmp) && QDir().mkpath(open));
        QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0777), 0);
        QVERIFY(testsupport::writeBytes(dir.filePath("bin/Sfc.ini"), "[Frequent]\r\nPL1=400MHz---470MHz\r\n"));
        QString priv = dir.filePath("private");
        if (kind == "under a file") {
            testsupport::writeFile(dir.filePath("file"), "not a folder");
            priv = dir.filePath("file/home/.local/share/Osprey");
        } else if (kind == "none known") {
            priv.clear();
        } else if (kind == "a file") {
            testsupport::writeFile(priv, "not a folder");
        } else if (kind == "a link to an open folder") {
            QVERIFY(QFile::link(open, priv));
        } else if (kind == "another user's") {
            QVERIFY(QDir().mkpath(priv));
            if (::chown(QFile::encodeName(priv).constData(), 65534, 65534) != 0)
                QSKIP("only root can give a folder to another user");
        }
        const TemporaryFolderAt at(tmp);
        FakeUserDialogs dialogs;
        auto env = std::make_unique<mainFrm::Environment>(
            ProgramEnvironment(dir.filePath("bin"), dir.filePath("config"), priv, dialogs));
        env->timing.startDelayMs = 10;
        env->timing.timeoutMs = 1500;
        env->timing.wakeIntervalMs = 5;
        auto w = std::make_unique<mainFrm>(OspreyFamily(), dialogs, *env);
        const QString folder = windowFolder(*w);
        QCOMPARE(QFileInfo(folder).path(), QFileInfo(tmp).canonicalFilePath());
        QCOMPARE(modeOf(folder), 0700);
        QVERIFY2(dialogs.shown.size() == 1, qPrintable(dialogs.texts().join('|')));
        const QString said = dialogs.shown.first().text;
        QVERIFY2(said.contains(folder) && said.contains(priv), qPrintable(said));
        QCOMPARE(entriesOf(open), QStringList());
        if (kind == "another user's")
            QCOMPARE(entriesOf(priv), QStringList());

        const core::EditorState radio = testsupport::ospreyFilled();
        const auto sim = testsupport::startListedRadio({"--family", "C", "--no-pace"},
                                                       testsupport::bytesOf(*core::familyC::BuildImage(radio, core::Target::Radio)));
        w->Form_Activate();
        w->grid()->grid()->moveTo(1, 0);
        QVERIFY(trigger(w.get(), "mnuRead"));
        QCOMPARE(w->currentState(), radio);
        QVERIFY(QFileInfo(w->scratchPath()).isFile());
        QCOMPARE(QFileInfo(w->scratchPath()).path(), folder);
        QVERIFY2(dialogs.texts().filter("private folder").size() == 1, qPrintable(dialogs.texts().join('|')));

        w.reset();
        env.reset();
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A private folder of the user's own with looser modes is made owner-only and used.
    void loosePrivateFolderIsTightened()
    {
        QTemporaryDir dir;
        const QString priv = dir.filePath("private");
        QVERIFY(QDir().mkpath(priv));
        QCOMPARE(::chmod(QFile::encodeName(priv).constData(), 0755), 0);
        FakeUserDialogs dialogs;
        const mainFrm::Environment env = ProgramEnvironment(dir.filePath("bin"), dir.filePath("config"), priv, dialogs);
        QCOMPARE(dialogs.shown.size(), 0);
        QCOMPARE(modeOf(priv), 0700);
        QCOMPARE(QFileInfo(env.dataDir).path(), priv);
        QCOMPARE(modeOf(env.dataDir), 0700);
    }

    // Osprey twice for one user, as two programs get their files: A's preview
    // and print stay A's page after B prints and ends; a read fills its own
    // scratch file; Exit removes the program's folder.
    void twoWindowsPrintAndReadTheirOwnFiles()
    {
        QTemporaryDir dir;
        const QString bin = dir.filePath("bin");
        QDir().mkpath(bin);
        QVERIFY(testsupport::writeBytes(QDir(bin).filePath("Sfc.ini"), "[Frequent]\r\nPL1=400MHz---470MHz\r\n"));
        const QString priv = dir.filePath("private");
        FakeUserDialogs dialogsA, dialogsB;
        FakePrinters printersA, printersB;
        printersA.pdfPath = dir.filePath("a.pdf");
        printersB.pdfPath = dir.filePath("b.pdf");
        mainFrm::Environment envA = ProgramEnvironment(bin, dir.filePath("config"), priv, dialogsA);
        auto envB = std::make_unique<mainFrm::Environment>(ProgramEnvironment(bin, dir.filePath("config"), priv, dialogsB));
        envA.printers = &printersA;
        envB->printers = &printersB;
        for (mainFrm::Environment *env : {&envA, envB.get()}) {
            env->timing.startDelayMs = 10;
            env->timing.timeoutMs = 1500;
            env->timing.wakeIntervalMs = 5;
        }
        mainFrm a(OspreyFamily(), dialogsA, envA);
        auto b = std::make_unique<mainFrm>(OspreyFamily(), dialogsB, *envB);
        a.Form_Activate();
        b->Form_Activate();
        a.grid()->setChannelTexts({{"435.12500", "435.12500"}});
        b->grid()->setChannelTexts({{"446.00625", "446.00625"}});

        QVERIFY(windowFolder(a) != windowFolder(*b));
        QCOMPARE(QFileInfo(windowFolder(a)).path(), priv);
        QCOMPARE(QFileInfo(windowFolder(*b)).path(), priv);
        QCOMPARE(QFileInfo(a.scriptPath()).fileName(), QString("_$$_TEMP.TMP"));
        QCOMPARE(QFileInfo(a.scratchPath()).fileName(), QString("received.chp"));
        QCOMPARE(QFileInfo(a.scratchPath()).path(), windowFolder(a));

        QVERIFY(trigger(&a, "mnuPreview"));
        QVERIFY(trigger(b.get(), "mnuPreview"));
        print::PrnPrv *preview = a.printScript().preview();
        QVERIFY(preview && preview->isVisible());
        QTest::mouseClick(preview->findChild<QPushButton *>("Cmd4"), Qt::LeftButton);
        const QString text = testsupport::pdfText(printersA.pdfPath);
        QVERIFY2(text.contains("435.12500") && !text.contains("446.00625"), qPrintable(text));

        // B ends by Exit: its folder goes with it, A's script stays A's.
        const QString folderB = windowFolder(*b);
        QVERIFY(trigger(b.get(), "mnuExit"));
        b.reset();
        envB.reset();
        QVERIFY(!QFileInfo::exists(folderB));
        QVERIFY(!QFileInfo::exists(folderB + ".lock"));
        const auto script = print::ReadScript(a.scriptPath());
        QVERIFY2(script.ok(), qPrintable(script.error()));
        QStringList texts;
        for (const print::ScriptCommand &c : *script)
            texts << c.text;
        QVERIFY(texts.contains("435.12500"));
        QVERIFY(!texts.contains("446.00625"));

        // A read goes through A's own scratch file, and only that one.
        const core::EditorState radio = testsupport::ospreyFilled();
        const auto sim = testsupport::startListedRadio({"--family", "C", "--no-pace"},
                                                       testsupport::bytesOf(*core::familyC::BuildImage(radio, core::Target::Radio)));
        a.grid()->grid()->moveTo(1, 0);
        dialogsA.answers.enqueue(UserDialogs::Answer::Discard); // the printed edits are dropped by the read
        QVERIFY(trigger(&a, "mnuRead"));
        QCOMPARE(a.currentState(), radio);
        QVERIFY(QFileInfo(a.scratchPath()).isFile());
        QCOMPARE(QDir(priv).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{QFileInfo(windowFolder(a)).fileName(), QFileInfo(windowFolder(a)).fileName() + ".lock"}));
    }
};

QTEST_MAIN(TstProgramFolders)
#include "tst_programfolders.moc"
