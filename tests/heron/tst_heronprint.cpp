/*
 * Tests printing from the Heron editor window through fake dialogs and fake printers that write a
 * PDF into a temporary folder. make() builds an activated window and fills a few grid cells,
 * including Chinese text and a 2000-character cell. Each test then drives the preview, print and
 * toolbar actions and checks one of these: the preview page's texts and print grid, the PDF's text
 * and fonts, the error dialogs, a family that prints through the print script, or a real CUPS PDF
 * queue. init gives every test fresh fake printers and cleanup destroys the window, so make() must
 * run before action() or sourceText(), which both dereference m_window.
 */
#include "TestSupport.h"
#include "FakePrinters.h"
#include "FakeUserDialogs.h"
#include "PdfSupport.h"
#include "WhenModal.h"
#include "editor/ChannelGrid.h"
#include "editor/mainFrm.h"
#include "heron/HeronFamily.h"
#include "print/PrnPrv.h"
#include "print/frmPreview.h"
#include "print/mdlMODEL.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Paired by index with kSources: the preview variable at position i must equal the text of the
// window control at position i, e.g. strFuncM against cboFuncMoni.
const QStringList kVariables{"strPCmodel", "strLable2", "strFuncM", "strSd", "strFuncT", "strFuncS", "strFuncSa", "strYybp"};
const QStringList kSources{"cboPCmodel", "Label2", "cboFuncMoni", "cbosd", "cboFuncTOT", "cboFuncSQL", "cboFuncSave", "cboYYBP"};

// Where the system's PDF printer puts its files, when the default queue is one.
QString cupsPdfFolder()
{
    // An empty result means no usable queue, and printsThroughCups then skips.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QString();
    QProcess lpstat;
    // lpstat -v prints the device URI of the named queue; only a URI containing "cups-pdf:/"
    // counts, and a run that does not finish within 10 seconds also yields an empty result.
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), info.printerName()});
    if (!lpstat.waitForFinished(10000) || !lpstat.readAllStandardOutput().contains("cups-pdf:/"))
        return QString();
    // Default folder when the config file cannot be read or has no "Out " line; when several such
    // lines exist, the last one wins.
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly))
        for (const QByteArray &line : conf.readAll().split('\n'))
            if (line.startsWith("Out "))
                out = QString::fromUtf8(line.mid(4).trimmed());
    // Expands ${HOME}, so the default "${HOME}/PDF" becomes the PDF folder inside the user's home
    // directory.
    return out.replace(QStringLiteral("${HOME}"), QDir::homePath());
}

// Full paths of the *.pdf files directly in folder; without the Subdirectories flag, nested
// folders are not searched.
QStringList pdfsIn(const QString &folder)
{
    QStringList files;
    for (QDirIterator it(folder, {"*.pdf"}, QDir::Files); it.hasNext();)
        files << it.next();
    return files;
}

} // namespace

class TstHeronPrint : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeUserDialogs m_dialogs;
    FakePrinters m_printers;
    // Owned here and destroyed by make() before a new window is built, and by cleanup after each
    // test.
    std::unique_ptr<mainFrm> m_window;

    // Called with nullptr by printsThroughCups, so the window gets no fake printers; every other
    // test uses m_printers.
    mainFrm *make(print::Printers *printers)
    {
        // The old window goes first, then the dialog record is cleared, so each test sees only the
        // messages of its own window.
        m_window.reset();
        m_dialogs = FakeUserDialogs();
        m_window = testsupport::activatedWindow(HeronFamily(), m_dialogs, {m_dir.path(), m_dir.path(), {}, printers});
        ChannelGrid *g = m_window->grid();
        // Cell (2, 1) holds Chinese text for the CJK font checks, and cell (3, 2) holds 2000
        // characters to check that long text survives into the print grid.
        g->setCellText(1, 1, QStringLiteral("435.12500"));
        g->setCellText(1, 3, QStringLiteral("D023N"));
        g->setCellText(2, 1, QStringLiteral("中文频道"));
        g->setCellText(3, 2, QString(2000, QLatin1Char('W')));
        return m_window.get();
    }
    mainFrm *make() { return make(&m_printers); }
    QAction *action(const char *name) { return action(*m_window, name); }
    // Looks the action up by object name; it returns null when no action has that name.
    static QAction *action(QWidget &w, const char *name) { return w.findChild<QAction *>(QLatin1String(name)); }
    // The control is a combo box for most names; only when no combo box matches does it read a
    // label, as for "Label2".
    QString sourceText(const QString &name)
    {
        if (auto *c = m_window->findChild<QComboBox *>(name))
            return c->currentText();
        return m_window->findChild<QLabel *>(name)->text();
    }
    // The window must be shown and active before the key click, otherwise the Ctrl+P shortcut does
    // not reach its actions.
    void pressCtrlP()
    {
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        // Every test starts with fresh fake printers writing heron.pdf. Any file left by an
        // earlier test is removed, so page counts come only from this test.
        m_printers = FakePrinters();
        m_printers.pdfPath = m_dir.filePath("heron.pdf");
        QFile::remove(m_printers.pdfPath);
    }
    void cleanup() { m_window.reset(); }

    void previewHandsOverTextsAndGrid()
    {
        mainFrm *w = make();
        QVERIFY(w->editorTimerActive());
        action("mnuPrintPreview")->trigger();
        print::frmPreview *page = w->pagePreview();
        QVERIFY(page);
        QVERIFY(page->isVisible());
        QVERIFY(!page->blnPrint);
        // Checks all eight variable and control pairs, including strLable2 against Label2, which
        // the next line ties to the band label.
        for (int i = 0; i < kVariables.size(); ++i)
            QCOMPARE(page->text(kVariables[i]), sourceText(kSources[i]));
        QCOMPARE(page->text("strLable2"), w->bandLabel());
        // With the default model, the current variant is the "(U)" one.
        QVERIFY(page->text("strPCmodel").endsWith("(U)"));

        const print::PrintGrid &g = page->data.grid;
        // Editor row r maps to print row r: row 0 holds the headings, rows 1 to 16 the channels,
        // and column 0 the channel number, so row 16 shows "16". Row 17 and column 8 stay empty.
        QCOMPARE(g.rows(), 18);
        QCOMPARE(g.cols(), 9);
        for (int c = 0; c < 9; ++c)
            QVERIFY(g.cell(17, c).isEmpty());
        for (int r = 0; r < 18; ++r)
            QVERIFY(g.cell(r, 8).isEmpty());
        QCOMPARE(g.cell(0, 1), QStringLiteral("RX Frequency"));
        QCOMPARE(g.cell(16, 0), QStringLiteral("16"));
        QCOMPARE(g.cell(2, 1), QStringLiteral("中文频道"));
        QCOMPARE(g.cell(3, 2).size(), 2000);
        QCOMPARE(g.cell(4, 1), w->grid()->cellText(4, 1));

        // The editor timer rests until the window is activated again.
        QVERIFY(!w->editorTimerActive());
        // Activating the form again restarts the timer that opening the preview stopped.
        w->Form_Activate();
        QVERIFY(w->editorTimerActive());
    }

    void anOpenPreviewIsDrawnAgain()
    {
        mainFrm *w = make();
        action("mnuPrintPreview")->trigger();
        print::frmPreview *page = w->pagePreview();
        // copy() makes an independent image, so the comparison below sees the picture as it was
        // before the redraw.
        const QImage before = page->picture().copy();
        w->grid()->setCellText(5, 1, QStringLiteral("446.00625"));
        action("mnuPrintPreview")->trigger();
        // A second preview command reuses the open page instead of making a new one, and reloads
        // its data from the edited grid.
        QCOMPARE(w->pagePreview(), page);
        QCOMPARE(page->data.grid.cell(5, 1), QStringLiteral("446.00625"));
        QVERIFY(page->picture() != before);
    }

    void ctrlPPrintsThePageToTheDefaultPrinter()
    {
        mainFrm *w = make();
        action("mnuPrintPreview")->trigger();
        QPointer<print::frmPreview> preview(w->pagePreview());
        pressCtrlP();
        // No dialog and no printer setup: Ctrl+P prints straight to the default fake printer.
        QVERIFY(m_dialogs.shown.isEmpty());
        QCOMPARE(m_printers.setupShown, 0); // straight to the default printer
        QCOMPARE(testsupport::pdfPageCount(m_printers.pdfPath), 1);
        const QString text = testsupport::pdfText(m_printers.pdfPath);
        // Each heading, label and value must appear in the extracted text; on failure the message
        // shows the missing string and the whole text.
        for (const QString &expected :
             {QStringLiteral("The Page of Data-setting"), QStringLiteral("一、The Part of Function Setting"),
              QStringLiteral("二、The Part of Channel Information"), "Model Type：" + sourceText("cboPCmodel"),
              "Radio Band：" + w->bandLabel(), "Voice：" + sourceText("cboYYBP"), QStringLiteral("中文频道"),
              QStringLiteral("435.12500"), QStringLiteral("TX Power")})
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n" + text));
        // The Chinese texts are drawn in an embedded CJK face, not as missing glyphs.
        const QString fonts = testsupport::runTool(QStringLiteral("pdffonts"), {m_printers.pdfPath});
        // pdffonts lists the PDF's fonts; one of these face names must appear for the Chinese
        // strings to be drawn with real glyphs.
        QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("UMing|WenQuanYi|CJK"))), qPrintable(fonts));
        // Each channel number from 1 to 16 must start a line and be followed by whitespace, e.g.
        // "\n 7 ".
        for (int n = 1; n <= 16; ++n)
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*%1\\s").arg(n))));
        // The editor timer may only be running while the window is the active one.
        QVERIFY(!w->editorTimerActive() || w->isActiveWindow());
        // Printing closes the open preview.
        QTRY_VERIFY(!preview);

        // Removing the file first means the page count below comes from the toolbar Print alone.
        QFile::remove(m_printers.pdfPath);
        action("tbPrint")->trigger();
        QCOMPARE(testsupport::pdfPageCount(m_printers.pdfPath), 1);
    }

    void failuresAreReported()
    {
        make();
        // The folder "gone" does not exist, so writing the PDF fails, and the error message names
        // that path in native separators.
        m_printers.pdfPath = m_dir.filePath("gone/heron.pdf");
        action("mnuPrint")->trigger();
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY(m_dialogs.shown[0].text.contains(QDir::toNativeSeparators(m_printers.pdfPath)));
        QCOMPARE(m_dialogs.shown[0].title, QStringLiteral("Error"));

        // Without any printer the preview still shows; Print says why it cannot.
        m_dialogs.shown.clear();
        // No printer available: the preview must still open silently, and only Print reports
        // print::kNoPrinterText.
        m_printers.available = false;
        action("mnuPrintPreview")->trigger();
        QVERIFY(m_window->pagePreview()->isVisible());
        QVERIFY(m_dialogs.shown.isEmpty());
        action("mnuPrint")->trigger();
        QCOMPARE(m_dialogs.texts(), QStringList{print::kNoPrinterText});
    }

    // A family that prints through the print script: Print writes the page
    // afresh and opens the script preview on it.
    void scriptPageFamily()
    {
        Family family = HeronFamily();
        // The page script draws a header, a centred text at x 0, the model line, then one text per
        // source grid cell at x 5 + c and y 7 + 0.5 r. For example, cell (2, 1) goes to (6, 8).
        family.print.scriptPage = [](print::ScriptWriter &script, const ScriptPageSource &source) {
            script.StartPage(QStringLiteral("Print Preview"), QStringLiteral("Page 1"));
            // The tests below expect one "Error in coords!!!!" message for each Print round.
            script.PrintInCen(0, 3, QStringLiteral("refused"), QStringLiteral("Arial"), 12, -1);
            script.PrintInLeft(5, 3, "Model Type：" + source.text("cboPCmodel"), QStringLiteral("Arial"), 12, -1);
            for (int r = 0; r < source.grid.rows(); ++r)
                for (int c = 0; c < source.grid.cols(); ++c)
                    script.PrintInLeft(5 + c, 7 + 0.5f * r, source.grid.cell(r, c), QStringLiteral("宋体"), 12, -1);
        };
        m_dialogs = FakeUserDialogs();
        // Built directly, not through activatedWindow; the second Environment path is where the
        // print script file is written.
        mainFrm w(family, m_dialogs, {m_dir.path(), m_dir.path(), {}, &m_printers});
        w.grid()->setCellText(2, 1, QStringLiteral("中文频道"));
        // Two rounds, yet the script holds one page, because it is emptied before each page is
        // written.
        for (int round = 0; round < 2; ++round)
            action(w, "tbPrint")->trigger();
        QVERIFY(!w.editorTimerActive());
        QCOMPARE(m_dialogs.texts(), (QStringList{"Error in coords!!!!", "Error in coords!!!!"}));
        print::PrnPrv *preview = w.printScript().preview();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(w.findChildren<print::PrnPrv *>().size(), 1);
        const auto script = print::ReadScript(w.scriptPath());
        QVERIFY(script.ok());
        QCOMPARE(print::PageCount(*script), 1); // emptied before each page
        // Expects 838 commands, 16 + 6 + 17 * 8 * 6, split by the trailing comment into the
        // header, the model line and the 17 x 8 source cells at 6 commands each.
        QCOMPARE(script->size(), 16 + 6 + 17 * 8 * 6); // header, model line, 17 x 8 cells
        bool chinese = false;
        for (const print::ScriptCommand &c : *script)
            chinese |= c.text == QStringLiteral("中文频道");
        QVERIFY(chinese);

        // The page goes to the printer from the preview's Print.
        QTest::mouseClick(preview->findChild<QPushButton *>("Cmd4"), Qt::LeftButton);
        QVERIFY(testsupport::pdfText(m_printers.pdfPath).contains(QStringLiteral("中文频道")));

        // A script that cannot be written is reported, and no preview opens.
        m_dialogs.shown.clear();
        // The script folder "gone" does not exist, so the script cannot be written; the single
        // error names print::kScriptFileName, and no preview opens.
        mainFrm broken(family, m_dialogs, {m_dir.path(), m_dir.filePath("gone"), {}, &m_printers});
        action(broken, "mnuPrint")->trigger();
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY(m_dialogs.shown[0].text.contains(print::kScriptFileName));
        QVERIFY(!broken.printScript().preview());
    }

    // The system's own queue: a PDF printer of CUPS set as the default.
    void printsThroughCups()
    {
        const QString folder = cupsPdfFolder();
        if (folder.isEmpty())
            QSKIP("no CUPS scheduler with a PDF printer as the default queue");
        // Snapshot of the PDFs already in the folder, so the newly printed file can be told apart.
        const QStringList before = pdfsIn(folder);
        make(nullptr);
        pressCtrlP();
        QVERIFY(m_dialogs.shown.isEmpty());
        QString printed;
        // QTRY re-evaluates the immediately called lambda until it returns true or 30 seconds
        // pass. The lambda accepts only a PDF that is new and has exactly one page.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QString &f : pdfsIn(folder))
                    if (!before.contains(f) && testsupport::pdfPageCount(f) == 1)
                        printed = f;
                return !printed.isEmpty();
            }(),
            30000);
        // The queue draws the text anew, so the page is checked as a picture
        // against the same page printed to a file.
        const QImage queued = testsupport::pdfPagePicture(printed, 1, m_dir.filePath("queued"));
        // The queued PDF is removed from the user's folder once it has been rendered.
        QFile::remove(printed);
        // A second window with the fake printers prints the same page to a file, for comparison.
        make();
        action("mnuPrint")->trigger();
        const QImage direct = testsupport::pdfPagePicture(m_printers.pdfPath, 1, m_dir.filePath("direct"));
        QCOMPARE(queued.size(), direct.size());
        // More than 1000 dark pixels shows the page is not blank. The queued page must stay within
        // a fifth of that count: with 5000 in the direct print, the queued one must differ by
        // fewer than 1000.
        const int ink = testsupport::darkPixels(direct);
        QVERIFY2(ink > 1000, qPrintable(QString::number(ink)));
        QVERIFY2(qAbs(testsupport::darkPixels(queued) - ink) < ink / 5,
                 qPrintable(QStringLiteral("%1 vs %2").arg(testsupport::darkPixels(queued)).arg(ink)));
    }
};

QTEST_MAIN(TstHeronPrint)
#include "tst_heronprint.moc"
