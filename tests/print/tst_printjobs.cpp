/*
 * Drives each family's print command end to end and checks where the job ends up. A test builds an
 * active main window wired to a dialog recorder and a printer source, may save a file so the job
 * has a name, then presses Ctrl+P and reads back the messages shown, the job titles the fake
 * printers recorded and the PDF they wrote. make must come before saveAs and print, since both act
 * on m_window. init removes the previous PDF so that a leftover file cannot pass a nothing-printed
 * check. The tests that use the real CUPS scheduler ask lpstat first and skip when it does not
 * run.
 */
#include "TestSupport.h"
#include "FakePrinters.h"
#include "FakeUserDialogs.h"
#include "PdfSupport.h"
#include "WhenModal.h"
#include "editor/mainFrm.h"
#include "heron/HeronFamily.h"
#include "osprey/OspreyFamily.h"
#include "pelican/PelicanFamily.h"
#include "print/PrnPrv.h"
#include "print/mdlMODEL.h"

#include <QAction>
#include <QComboBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>
#include <unistd.h>

namespace {

// Runs a program to its end with stdout and stderr merged and returns all it printed; code gets
// the exit code, or -1 when the program crashed or did not finish.
QString run(const QString &program, const QStringList &args, int *code = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // waitForFinished gives up after 20 seconds and also returns false when the program never
    // started, so code then gets -1 rather than a stale exit code.
    const bool done = p.waitForFinished(20000);
    if (code)
        *code = done && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

// The system's printers with one named queue as the default.
class QueuePrinters : public print::SystemPrinters {
public:
    explicit QueuePrinters(QString queue) : m_queue(std::move(queue)) {}
    // Looks the queue up by name on each call and gives nullptr for a name that yields a null
    // QPrinterInfo, instead of a printer on an invalid queue.
    std::unique_ptr<QPrinter> defaultPrinter() override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(m_queue);
        return info.isNull() ? nullptr : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }

private:
    // The CUPS queue's name, such as refusing-<pid> in printServiceRefusesAndTakes.
    QString m_queue;
};

} // namespace

// A job reaches the printer only when the print service takes it; a refusal
// is said with the printer and the service's reason, and a taken job is
// named after the program and its file.
class TstPrintJobs : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Records every message box the window would show, so checks read texts and titles instead of
    // blocking on a modal dialog.
    FakeUserDialogs m_dialogs;
    // Printer source shared by most tests; its fields are set before print to choose whether the
    // job is refused, taken, written to a file or finds no printer.
    FakePrinters m_printers;
    std::unique_ptr<mainFrm> m_window;

    // Builds a fresh window for one family with its paths in the temporary directory. The run
    // stops with qFatal, because the Ctrl+S and Ctrl+P shortcuts only fire in an active window.
    mainFrm *make(const Family &family, print::Printers *printers)
    {
        // The old window goes first, so it is gone before the dialog recorder it was built with is
        // replaced.
        m_window.reset();
        m_dialogs = FakeUserDialogs();
        m_window = testsupport::activatedWindow(family, m_dialogs, {m_dir.path(), m_dir.path(), {}, printers});
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qFatal("the window does not become active");
        return m_window.get();
    }
    // Saves the channels under a name, so that the window has a file.
    void saveAs(const QString &name)
    {
        // The queued name answers the next save-file dialog, so Ctrl+S saves with no input. The
        // one expected text confirms the save, and clearing it lets later checks start from
        // nothing.
        m_dialogs.fileNames.enqueue(m_dir.filePath(name));
        QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_dialogs.texts(), QStringList{"Successfully Saved"});
        m_dialogs.shown.clear();
    }
    // The family's own print command, as the operator gives it.
    void print(bool script)
    {
        // A family whose print is a single item prints through the script preview (mnuPreview);
        // the others use mnuPrint. Both sit on Ctrl+P, so this only checks that the right one
        // exists and is enabled.
        QAction *command = m_window->findChild<QAction *>(script ? "mnuPreview" : "mnuPrint");
        QVERIFY(command && command->isEnabled());
        QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier);
        if (script) {
            // With the script, Ctrl+P only opens the preview; the job starts when its Cmd4 (Print)
            // button is clicked.
            print::PrnPrv *preview = m_window->printScript().preview();
            QVERIFY(preview && preview->isVisible());
            QTest::mouseClick(preview->findChild<QPushButton *>("Cmd4"), Qt::LeftButton);
        }
    }

private slots:
    void init()
    {
        // Fresh fake printers for each test, writing to job.pdf. The old file is deleted so
        // QFile::exists reflects only this test's print.
        m_printers = FakePrinters();
        m_printers.pdfPath = m_dir.filePath("job.pdf");
        QFile::remove(m_printers.pdfPath);
    }
    void cleanup() { m_window.reset(); }

    // Six rows: each of the three families, once refused and once taken.
    void eachFamilysPrintIsTakenOrRefused_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("refused");
        for (const char *program : {"Heron", "Pelican", "Osprey"}) {
            QTest::addRow("%s refused", program) << QString(program) << true;
            QTest::addRow("%s taken", program) << QString(program) << false;
        }
    }
    void eachFamilysPrintIsTakenOrRefused()
    {
        QFETCH(QString, program);
        QFETCH(bool, refused);
        // The row's name picks the family; any name but Heron or Pelican means Osprey.
        const Family family = program == "Heron" ? HeronFamily() : program == "Pelican" ? PelicanFamily() : OspreyFamily();
        make(family, &m_printers);
        // Saving first gives the job a file name, so for the Heron row a taken job is titled
        // "Heron - my channels.chp".
        saveAs("my channels.chp");
        // The refusal is set after saving so that it touches only the print; its text quotes the
        // destination as a CUPS refusal does.
        if (refused)
            m_printers.refusal = QStringLiteral("Destination \"Office Laser\" is not accepting jobs.");
        print(family.print.singlePrintItem());
        if (refused) {
            // A refusal must show as one Error dialog carrying both the quoted printer name and
            // the reason, with no job title recorded and no PDF written.
            QCOMPARE(m_dialogs.shown.size(), 1);
            const QString said = m_dialogs.shown[0].text;
            QVERIFY2(said.contains("\"Office Laser\"") && said.contains("is not accepting jobs."), qPrintable(said));
            QCOMPARE(m_dialogs.shown[0].title, QStringLiteral("Error"));
            QVERIFY(m_printers.jobTitles.isEmpty());
            QVERIFY(!QFile::exists(m_printers.pdfPath));
        } else {
            // Taken means no message at all, exactly one job named program, " - ", file name, and
            // a one-page PDF.
            QCOMPARE(m_dialogs.texts(), QStringList());
            QCOMPARE(m_printers.jobTitles, QStringList{program + " - my channels.chp"});
            QCOMPARE(testsupport::pdfPageCount(m_printers.pdfPath), 1);
        }
    }

    // No printer is one thing, no print service at all another: each
    // family's Print says which.
    void noPrinterOrNoPrintService_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("serviceRunning");
        for (const char *program : {"Heron", "Pelican", "Osprey"}) {
            QTest::addRow("%s, service without queues", program) << QString(program) << true;
            QTest::addRow("%s, no service", program) << QString(program) << false;
        }
    }
    void noPrinterOrNoPrintService()
    {
        QFETCH(QString, program);
        QFETCH(bool, serviceRunning);
        const Family family = program == "Heron" ? HeronFamily() : program == "Pelican" ? PelicanFamily() : OspreyFamily();
        // The printer state is set before make, so the window sees it from the start. With the
        // service up but no printer, kNoPrinterText is expected; with no service,
        // kNoPrintServiceText.
        m_printers.available = false;
        m_printers.serviceRunning = serviceRunning;
        make(family, &m_printers);
        print(family.print.singlePrintItem());
        QCOMPARE(m_dialogs.texts(), QStringList{serviceRunning ? print::kNoPrinterText : print::kNoPrintServiceText});
        QCOMPARE(m_dialogs.shown[0].title, QStringLiteral("Error"));
        QVERIFY(!QFile::exists(m_printers.pdfPath));
    }

    // The system's printers tell a scheduler that does not answer.
    void systemPrintServiceAnswersWhenItRuns()
    {
        // The expected answer comes from the machine itself: lpstat -r output containing "is
        // running" means the scheduler answers, and SystemPrinters must agree either way.
        const bool running = run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains("is running");
        print::SystemPrinters printers;
        QCOMPARE(printers.serviceAnswers(), running);
        // With no scheduler there can be no printer, and the message must name the missing service
        // rather than a missing printer.
        if (!running) {
            QVERIFY(!printers.hasPrinter());
            QCOMPARE(print::NoPrinterText(printers), print::kNoPrintServiceText);
        }
    }

    // Without a file the job carries the program's name alone.
    void jobWithoutAFile()
    {
        // No saveAs, so the window has no file; Heron prints directly and the title is the bare
        // program name, with no " - ".
        make(HeronFamily(), &m_printers);
        print(false);
        QCOMPARE(m_printers.jobTitles, QStringList{"Heron"});
    }

    // A file chosen in the setup dialog is written without any queue, and
    // carries the job's name as its title.
    void fileChosenInTheSetupDialog()
    {
        make(OspreyFamily(), &m_printers);
        saveAs("hill.chp");
        // toFile makes the fake setup choose a file. The refusal would show as a dialog if any
        // queue took part, so no message and no job title together show that the PDF was written
        // around the queues.
        m_printers.toFile = true;
        m_printers.refusal = QStringLiteral("no queue takes part");
        print(true);
        QCOMPARE(m_dialogs.texts(), QStringList());
        QVERIFY(m_printers.jobTitles.isEmpty());
        QCOMPARE(testsupport::pdfPageCount(m_printers.pdfPath), 1);
        // pdfinfo prints the document's title, which must be the job name built from the program
        // and the saved file.
        QVERIFY(testsupport::runTool(QStringLiteral("pdfinfo"), {m_printers.pdfPath}).contains("Osprey - hill.chp"));
    }

    // The real print service, on a queue of the test's own that is stopped,
    // so nothing comes out: refusing, it is heard; accepting, the job waits
    // in it under its title.
    void printServiceRefusesAndTakes()
    {
        if (!run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains("is running"))
            QSKIP("no CUPS scheduler runs here");
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        if (!QFile::exists(ppd))
            QSKIP("no cups-pdf driver to set up a queue with");
        // The process id in the name keeps parallel runs on one machine from sharing a queue.
        const QString queue = QStringLiteral("refusing-%1").arg(::getpid());
        int code = 0;
        const QString added = run(QStringLiteral("lpadmin"), {"-p", queue, "-v", "cups-pdf:/", "-P", ppd}, &code);
        // Adding a queue may need admin rights; when lpadmin fails the test skips and shows its
        // output.
        if (code != 0)
            QSKIP(qPrintable("cannot add a queue: " + added));
        // The guard removes the queue on every way out, including a failed QCOMPARE, which returns
        // from the test early.
        const auto removeQueue = qScopeGuard([&] { run(QStringLiteral("lpadmin"), {"-x", queue}); });
        // cupsreject -r sets the reason the scheduler gives when it refuses a job; the message
        // must pass it on.
        run(QStringLiteral("cupsreject"), {"-r", "Toner low, call Anna", queue});

        // QueuePrinters makes the new queue the window's default printer, so Heron's direct print
        // goes to the real service.
        QueuePrinters printers(queue);
        make(HeronFamily(), &printers);
        saveAs("site 4.chp");
        print(false);
        QCOMPARE(m_dialogs.shown.size(), 1);
        const QString said = m_dialogs.shown[0].text;
        QVERIFY2(said.contains("\"" + queue + "\"") && said.contains("not accepting"), qPrintable(said));
        QVERIFY2(said.contains("Toner low, call Anna"), qPrintable(said));

        // Once the queue accepts again, the same print must go through with no message.
        run(QStringLiteral("cupsaccept"), {queue});
        m_dialogs.shown.clear();
        print(false);
        QCOMPARE(m_dialogs.texts(), QStringList());
        cups_job_t *jobs = nullptr;
        // With myjobs 0 and CUPS_WHICHJOBS_ALL, cupsGetJobs lists every job of the queue, finished
        // ones too, so one title proves exactly one submission; cupsFreeJobs releases the array it
        // allocated.
        const int count = cupsGetJobs(&jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        QStringList titles;
        for (int i = 0; i < count; ++i)
            titles << QString::fromUtf8(jobs[i].title);
        cupsFreeJobs(count, jobs);
        QCOMPARE(titles, QStringList{"Heron - site 4.chp"});
    }
};

QTEST_MAIN(TstPrintJobs)
#include "tst_printjobs.moc"
