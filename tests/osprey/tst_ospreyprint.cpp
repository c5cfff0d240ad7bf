/*
 * Checks the print script the Osprey window writes for Print Preview and Print. make rebuilds the
 * window with a fresh Sfc.ini, fresh fake dialogs and a new PDF path, and fills the first two
 * channels. textsOf replays the script's commands, keeping the latest position and font, and
 * records a Drawn each time a text is drawn. The tests compare the header, the settings lines and
 * the 17 by 8 cell grid, given in centimetres, against the twips in the script. Further tests
 * cover printing twice, a centred line too wide for the page, and a script folder that cannot be
 * written.
 */
#include "FakePrinters.h"
#include "FakeUserDialogs.h"
#include "PdfSupport.h"
#include "TestSupport.h"
#include "editor/ChannelGrid.h"
#include "editor/mainFrm.h"
#include "osprey/OspreyFamily.h"
#include "osprey/OspreySettingsPage.h"
#include "print/PrnPrv.h"
#include "print/mdlMODEL.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using testsupport::trigger;

// One text of the script with the position and font it is drawn in.
struct Drawn {
    // Which of the three text commands drew the text: left, centred or right aligned.
    print::ScriptCommand::Kind kind;
    double x, y;
    QString font;
    double size;
    bool bold;
    QString text;
};

// Position and font settings carry over: each text takes the most recent X, Y, font name, size and
// bold seen before it, and keeps them for later texts until a command changes them. Because now is
// zero-initialised, a text drawn before any X or Y has 0 there. Commands of any other kind are
// skipped.
QList<Drawn> textsOf(const print::Script &script)
{
    QList<Drawn> out;
    Drawn now{};
    for (const print::ScriptCommand &c : script) {
        switch (c.kind) {
        case print::ScriptCommand::X: now.x = c.number; break;
        case print::ScriptCommand::Y: now.y = c.number; break;
        case print::ScriptCommand::FontName: now.font = c.text; break;
        case print::ScriptCommand::FontSize: now.size = c.number; break;
        // Any FontBold text other than "0" counts as bold.
        case print::ScriptCommand::FontBold: now.bold = c.text != QLatin1String("0"); break;
        case print::ScriptCommand::TextLeft:
        case print::ScriptCommand::TextCentre:
        case print::ScriptCommand::TextRight:
            now.kind = c.kind;
            now.text = c.text;
            out << now;
            break;
        default: break;
        }
    }
    return out;
}

// True when the twips value is less than one twip away from cm × kTwipsPerCm.
bool near(double twips, double cm) { return qAbs(twips - cm * print::kTwipsPerCm) < 1; }

} // namespace

class TstOspreyPrint : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeUserDialogs m_dialogs;
    FakePrinters m_printers;
    // Declared after the dialogs and printers it is given, so the window is destroyed before them.
    std::unique_ptr<mainFrm> m_window;

    // The default settings give PL1 the band "400MHz---470MHz", which the Radio Band line shows.
    mainFrm *make(const QByteArray &settings = "[Frequent]\r\nPL1=400MHz---470MHz\r\n")
    {
        // The old window goes first, so it is gone before its settings file is rewritten and its
        // dialogs object is replaced.
        m_window.reset();
        testsupport::writeFile(m_dir.filePath("Sfc.ini"), settings);
        m_dialogs = FakeUserDialogs();
        m_printers.pdfPath = m_dir.filePath("page.pdf");
        // Removing the PDF means a later text check cannot pass on a file left by an earlier test.
        QFile::remove(m_printers.pdfPath);
        m_window = testsupport::activatedWindow(OspreyFamily(), m_dialogs, {m_dir.path(), m_dir.path(), {}, &m_printers});
        ChannelGrid *g = m_window->grid();
        // Channel 1 is filled in its seven columns; channel 2 gets only two texts, so its other
        // cells stay empty.
        g->setChannelTexts({{"435.12500", "435.12500", "67", "D047I", "Yes", "N", "Middle"}, {"OFF", "OFF"}});
        return m_window.get();
    }
    QList<Drawn> drawn()
    {
        // qFatal ends the whole test run when the script cannot be read, because no later check
        // could mean anything.
        const auto script = print::ReadScript(m_window->scriptPath());
        if (!script)
            qFatal("%s", qPrintable(script.error()));
        return textsOf(*script);
    }

private slots:
    void settingsPageLines()
    {
        mainFrm *w = make();
        // Index 7 of the squelch list gives the expected "Squelch Level：7" line.
        w->findChild<QComboBox *>("cboFuncSQL")->setCurrentIndex(7);
        QVERIFY(trigger(w, "mnuPreview"));
        QVERIFY(!w->editorTimerActive());
        QCOMPARE(m_dialogs.shown.size(), 0);
        const QList<Drawn> texts = drawn();

        // The header's two texts, then eleven settings lines, then the cells.
        QCOMPARE(texts.value(0).text, QString("Print Preview"));
        QCOMPARE(texts.value(1).text, QString("Page 1"));
        // 136 cells are 17 rows (the title row plus 16 channels) by 8 columns.
        QCOMPARE(texts.size(), 2 + 11 + 136);
        const QList<Drawn> settings = texts.mid(2, 11);
        const QStringList expected{"The Page of Data-setting",
                                   "一、The Part of Function Setting",
                                   "Model Type：QZ--311B(1)",
                                   "Radio Band：400MHz---470MHz",
                                   "Moni：Enable",
                                   "Battery Save：Yes",
                                   "Time Out timer(TOT)：Off",
                                   "Squelch Level：7",
                                   "Scan：Enable",
                                   "Voice：Off",
                                   "二、The Part of Channel Information"};
        // Y positions in centimetres. Equal neighbours are settings drawn on the same line, for
        // example Moni and Battery Save both at 3.5 cm.
        const QList<double> ys{1.5, 2.5, 3, 3, 3.5, 3.5, 4, 4, 4.5, 4.5, 6.5};
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(settings[i].text, expected[i]);
            QCOMPARE(settings[i].kind, print::ScriptCommand::TextCentre);
            QVERIFY2(near(settings[i].y, ys[i]), qPrintable(settings[i].text));
            QCOMPARE(settings[i].font, QString("Arial"));
            // The page title is 16 point, and every other settings line is 12.
            QCOMPARE(settings[i].size, i == 0 ? 16.0 : 12.0);
            QVERIFY(settings[i].bold);
        }

        // Every cell of the 17 x 8 grid, row by row, at its column's place.
        const QList<double> xs{5, 6, 9, 12, 14.5, 17, 18, 19};
        const QList<Drawn> cells = texts.mid(13);
        for (int r = 0; r < 17; ++r) {
            for (int c = 0; c < 8; ++c) {
                const Drawn &d = cells[r * 8 + c];
                QCOMPARE(d.kind, print::ScriptCommand::TextLeft);
                QCOMPARE(d.text, w->grid()->cellText(r, c));
                QVERIFY2(near(d.x, xs[c]) && near(d.y, 7 + 0.5 * r), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
                QCOMPARE(d.font, QString("宋体"));
                QVERIFY(d.bold);
            }
        }
        QCOMPARE(cells[0].text, QString("No."));
        // Row 1, column 4: "D047I" is the fourth of channel 1's texts, one column to the right
        // because column 0 holds the number.
        QCOMPARE(cells[8 + 4].text, QString("D047I"));
        // Row 2, column 3 comes from channel 2, which was given only two texts.
        QCOMPARE(cells[16 + 3].text, QString("")); // empty cells as empty texts
        // The next column position after the eight in xs.
        QCOMPARE(OspreyColumnX(8), 20.f);
    }

    void printTwiceGivesOnePageAndThePreviewPrintsIt()
    {
        mainFrm *w = make();
        QVERIFY(trigger(w, "tbPrint"));
        // Printing a second time must give a one-page script, not add a page, and must leave a
        // single preview window.
        QVERIFY(trigger(w, "tbPrint"));
        const auto script = print::ReadScript(w->scriptPath());
        QVERIFY(script.ok());
        QCOMPARE(print::PageCount(*script), 1);
        print::PrnPrv *preview = w->printScript().preview();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(w->findChildren<print::PrnPrv *>().size(), 1);
        QVERIFY(!w->port()->isOpen());

        // Cmd4 on the preview prints the page, and the fake printer writes it to the PDF whose
        // text is checked.
        QTest::mouseClick(preview->findChild<QPushButton *>("Cmd4"), Qt::LeftButton);
        const QString text = testsupport::pdfText(m_printers.pdfPath);
        QVERIFY2(text.contains("435.12500") && text.contains("The Page of Data-setting"), qPrintable(text));
    }

    void centredLineOffThePageIsRefusedAndThePageGoesOn()
    {
        // A band label of 120 'W' characters makes the Radio Band line too wide to centre on the
        // page.
        make("[Frequent]\r\nPL1=" + QByteArray(120, 'W') + "\r\n");
        QVERIFY(trigger(m_window.get(), "mnuPreview"));
        QCOMPARE(m_dialogs.texts(), QStringList{"Error in coords!!!!"});
        const QList<Drawn> texts = drawn();
        // Only that line is missing: ten settings lines instead of eleven, with the header and all
        // 136 cells still drawn.
        QCOMPARE(texts.size(), 2 + 10 + 136);
        QVERIFY(m_window->printScript().preview()->isVisible());
    }

    void unwritableScriptIsReported()
    {
        m_dialogs = FakeUserDialogs();
        // The window is built without activation; its second path is a folder that this test never
        // creates, so the script has nowhere to be written.
        mainFrm w(OspreyFamily(), m_dialogs, {m_dir.path(), m_dir.filePath("gone"), {}, &m_printers});
        QVERIFY(trigger(&w, "tbPrint"));
        QCOMPARE(m_dialogs.shown.size(), 1);
        // The one dialog names the script file, and no preview is opened.
        QVERIFY(m_dialogs.shown[0].text.contains(print::kScriptFileName));
        QVERIFY(!w.printScript().preview());
    }
};

// Creates the application and runs each private slot as a test.
QTEST_MAIN(TstOspreyPrint)
#include "tst_ospreyprint.moc"
