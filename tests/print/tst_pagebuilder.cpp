/*
 * Tests print::DrawDataPage and the print::frmPreview window with the Heron and Pelican page
 * layouts. Draw calls are recorded into a RecordingTarget and compared by text, position, font and
 * page. table builds a grid shaped like the one the editor hands over, heronData pairs it with
 * eight setting texts, drawPage draws it, and places reduces a recording to the page and y of each
 * text. The window tests print through a fake printer into a PDF, which is then read back as text
 * or as a picture and compared with the preview.
 */
#include "FakePrinters.h"
#include "FakeUserDialogs.h"
#include "PdfSupport.h"
#include "RecordingTarget.h"
#include "heron/HeronFamily.h"
#include "pelican/PelicanFamily.h"
#include "print/frmPreview.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using Drawn = RecordingTarget::Drawn;

namespace {

// A table like the editing window hands over: titles, numbers, one more
// empty row and column.
print::PrintGrid table(int channels, int cols = 9)
{
    // The grid has channels + 2 rows: a title row, one row per channel and a last empty row. The
    // title loop stops before the last column, which stays empty; for example, table(39) has 41
    // rows.
    print::PrintGrid g(channels + 2, cols);
    for (int c = 0; c < cols - 1; ++c)
        g.setCell(0, c, QStringLiteral("T%1").arg(c));
    for (int r = 1; r <= channels; ++r) {
        g.setCell(r, 0, QString::number(r));
        g.setCell(r, 1, QStringLiteral("R%1").arg(r));
    }
    return g;
}

print::DataPageData heronData(int channels)
{
    // The eight texts follow the labels Model Type, Radio Band, Moni, Battery Save, Time Out
    // timer, Squelch Level, Scan and Voice. The empty seventh text tests a setting that has no
    // value.
    return {{"Heron-1(U)", "400MHz---470MHz", "Enable", "Yes", "OFF", "5", "", "English"}, table(channels)};
}

RecordingTarget drawPage(const print::DataPageData &data, bool printer, double ratio = 1)
{
    RecordingTarget t;
    // The arguments are target, layout, data, font ratio and printer; printer true makes page
    // breaks.
    print::DrawDataPage(t, HeronPrintPage(), data, ratio, printer);
    return t;
}

// Where each text of the table landed: page and y.
struct Place {
    int page;
    double y;
};
QMap<QString, Place> places(const RecordingTarget &t)
{
    QMap<QString, Place> m;
    int page = 1;
    // Pages are counted from 1 and each NewPage marker adds one. Only the first draw of a text is
    // kept, so a title repeated on a later page keeps its page-1 entry.
    for (const Drawn &d : t.drawn) {
        if (d.kind == Drawn::NewPage)
            ++page;
        else if (d.kind == Drawn::Text && !m.contains(d.text))
            m[d.text] = {page, d.at.y()};
    }
    return m;
}

} // namespace

class TstPageBuilder : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeUserDialogs m_dialogs;
    FakePrinters m_printers;

private slots:
    void init()
    {
        m_dialogs = FakeUserDialogs();
        m_printers = FakePrinters();
        m_printers.pdfPath = m_dir.filePath("page.pdf");
        QFile::remove(m_printers.pdfPath);
    }

    void titlesAndSettings()
    {
        const RecordingTarget t = drawPage(heronData(16), true);
        QCOMPARE(t.scale(), QRectF(0, 0, 10, 20));
        const struct {
            const char *text;
            QPointF at;
            double size;
            bool bold;
        } expected[] = {
            {"The Page of Data-setting", {2.3, 1.3}, 30, true},
            {"一、The Part of Function Setting", {2.3, 2}, 28, true},
            {"Model Type：Heron-1(U)", {1.5, 3}, 25, false},
            {"Radio Band：400MHz---470MHz", {5, 3}, 25, false},
            {"Moni：Enable", {1.5, 3.7}, 25, false},
            {"Battery Save：Yes", {5, 3.7}, 25, false},
            {"Time Out timer：OFF", {1.5, 4.4}, 25, false},
            {"Squelch Level：5", {5, 4.4}, 25, false},
            {"Scan：", {1.5, 5.1}, 25, false}, // an empty setting prints its label alone
            {"Voice：English", {5, 5.1}, 25, false},
            {"二、The Part of Channel Information", {2.3, 6}, 28, true},
        };
        for (const auto &e : expected) {
            const Drawn *d = t.findText(QString::fromUtf8(e.text));
            QVERIFY2(d, e.text);
            QCOMPARE(d->at, e.at);
            QCOMPARE(d->font, (print::PrintFont{QStringLiteral("宋体"), e.size, e.bold}));
        }
    }

    void tableColumnsAndRows()
    {
        print::DataPageData data = heronData(16);
        for (int c = 0; c < 9; ++c)
            data.grid.setCell(3, c, QStringLiteral("c%1").arg(c));
        const RecordingTarget t = drawPage(data, true);
        const double xs[] = {1, 1.6, 2.9, 4.1, 5.3, 6.5, 7.7, 8.9, 10.1};
        for (int c = 0; c < 9; ++c) {
            const Drawn *d = t.findText(QStringLiteral("c%1").arg(c));
            QVERIFY(d);
            // Row r lies at 7 + 0.6 * r, here computed in float so that the exact comparison
            // matches the drawn coordinate's rounding.
            QCOMPARE(d->at, QPointF(xs[c], float(7 + 0.6f * 3)));
            QCOMPARE(d->font, (print::PrintFont{QStringLiteral("宋体"), 22, false}));
        }
        // Sixteen channels fit one page; the last one lies at 16.6.
        QCOMPARE(t.pages(), 1);
        // For the last of sixteen channels, 7 + 0.6 * 16 = 16.6, which is still on page 1.
        QCOMPARE(places(t)["R16"].y, double(7 + 0.6f * 16));
        QCOMPARE(qRound(places(t)["R16"].y * 10), 166);
        QCOMPARE(places(t)["T1"].y, 7.0);
    }

    void pageBreaks()
    {
        const RecordingTarget t = drawPage({{}, table(39, 9)}, true); // 40 rows with the titles
        const auto p = places(t);
        QCOMPARE(t.pages(), 2);
        QCOMPARE(p["R21"].page, 1);
        // R21 sits at 7 + 0.6 * 21 = 19.6 and is the last row on page 1. On page 2 the title row
        // comes back at 1.3, so R22 lands one step lower at 1.9.
        QCOMPARE(qRound(p["R21"].y * 10), 196);
        QCOMPARE(p["R22"].page, 2);
        QCOMPARE(qRound(p["R22"].y * 10), 19);
        // The title row comes again at 1.3 on the new page, before row 22.
        int titleOnPage2 = -1, row22 = -1;
        for (int i = 0, page = 1; i < t.drawn.size(); ++i) {
            page += t.drawn[i].kind == Drawn::NewPage;
            if (page == 2 && t.drawn[i].text == "T1" && titleOnPage2 < 0)
                titleOnPage2 = i;
            if (t.drawn[i].text == "R22")
                row22 = i;
        }
        QVERIFY(titleOnPage2 > 0 && titleOnPage2 < row22);
        QCOMPARE(t.drawn[titleOnPage2].at.y(), 1.3);

        // 29 rows on each further page; a 200-row table takes eight pages.
        const RecordingTarget big = drawPage({{}, table(198, 9)}, true);
        QCOMPARE(big.pages(), 8);
        const auto b = places(big);
        QCOMPARE(b["R50"].page, 2);
        QCOMPARE(b["R51"].page, 3);
        QCOMPARE(qRound(b["R51"].y * 10), 19);

        // The picture shows the first page only, without breaks.
        const RecordingTarget picture = drawPage({{}, table(39, 9)}, false);
        QCOMPARE(picture.pages(), 1);
        // Without the printer flag the rows keep their 0.6 spacing beyond the page: 7 + 0.6 * 22 =
        // 20.2.
        QCOMPARE(places(picture)["R22"].y, double(7 + 0.6f * 22));
    }

    void ratioScalesFonts()
    {
        const RecordingTarget t = drawPage(heronData(16), true, 0.5);
        // Ratio 0.5 halves every size: 30 becomes 15, 28 becomes 14, 25 becomes 12.5 and the
        // table's 22 becomes 11.
        QCOMPARE(t.findText("The Page of Data-setting")->font.size, 15.0);
        QCOMPARE(t.findText("二、The Part of Channel Information")->font.size, 14.0);
        QCOMPARE(t.findText("Voice：English")->font.size, 12.5);
        QCOMPARE(t.findText("R1")->font.size, 11.0);

        // Both results equal the smaller of the two side ratios: 5/10 = 0.5 against 4/20 = 0.2,
        // and 5/20 = 0.25 against 4/10 = 0.4.
        QCOMPARE(print::PageRatio({5, 4}, {10, 20}), 0.2);
        QCOMPARE(print::PageRatio({5, 4}, {20, 10}), 0.25);
    }

    // Measured on paper, a title wider than its room takes two lines, or a
    // line below its neighbour's words, and keeps the size of the other
    // titles; a text too long for 8 points is cut short; what fits keeps
    // its size.
    void textsKeepToTheirRoom()
    {
        // The grid has twelve columns but eleven titles, so the last title cell stays empty.
        print::DataPageData data{{}, print::PrintGrid(3, 12)};
        const QStringList titles{"No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "Busy ", "W/N",
                                 "Scan Add", "Compandor", "Scrambler Code.", "TX Power"};
        for (int c = 0; c < titles.size(); ++c)
            data.grid.setCell(0, c, titles[c]);
        data.grid.setCell(1, 1, QStringLiteral("435.12500"));
        // 3000 characters cannot fit even at the smallest size, so this cell must be cut short.
        data.grid.setCell(1, 2, QString(3000, QLatin1Char('x')));
        data.grid.setCell(1, 3, QStringLiteral("254.1"));
        data.grid.setCell(1, 10, QStringLiteral("Middle"));
        const double ratio = 0.48;
        // The table's font size is 22 at ratio 1, so the cells should keep 22 * 0.48 = 10.56
        // points.
        const double cell = 22 * ratio;
        const QSizeF a4Printable(11507, 16440); // A4 less 10 points all round
        RecordingTarget t;
        print::DrawDataPage(t, PelicanPrintPage(), data, ratio, true, a4Printable);

        for (const char *same : {"435.12500", "254.1", "Middle"})
            QCOMPARE(t.findText(same)->font.size, cell);
        const QList<Drawn> texts = t.texts();
        QStringList titleRow;
        for (const Drawn &d : texts)
            if (d.at.y() >= 7 && d.at.y() < 7.5 && !d.text.isEmpty()) {
                titleRow << d.text;
                QCOMPARE(d.font.size, cell);
            }
        // Splitting "Scan Add" into "Scan" and "Add" adds one text, and both halves lie inside the
        // 7 to 7.5 band.
        QCOMPARE(titleRow.size(), titles.size() + 1);
        const Drawn *scan = t.findText("Scan"), *add = t.findText("Add");
        QVERIFY(scan && add && !t.findText("Scan Add"));
        QCOMPARE(add->at.x(), scan->at.x());
        QVERIFY(add->at.y() > scan->at.y() && add->at.y() < 7.6);
        const Drawn *compandor = t.findText("Compandor"), *scrambler = t.findText("Scrambler Code.");
        QVERIFY(compandor && scrambler);
        QVERIFY(scrambler->at.y() > compandor->at.y()); // below the end of "Compandor"
        const Drawn *cut = nullptr;
        for (const Drawn &d : texts)
            if (d.text.startsWith("xxx"))
                cut = &d;
        // The cut text ends in an ellipsis (U+2026) and is far shorter than the 3000 characters it
        // was given.
        QVERIFY(cut && cut->text.endsWith(QChar(0x2026)) && cut->text.size() < 60);
        QCOMPARE(cut->font.size, print::kSmallestPoints);

        // Without the paper's size every text is drawn as given.
        RecordingTarget given;
        print::DrawDataPage(given, PelicanPrintPage(), data, ratio, true);
        QCOMPARE(given.findText("Scan Add")->font.size, cell);
    }

    // The window: its picture, the page ratio without a printer, scrolling.
    void previewWindow()
    {
        // With no printer available, the preview must still draw its page without showing a
        // dialog.
        m_printers.available = false;
        print::frmPreview w(HeronPrintPage(), m_printers, m_dialogs);
        QCOMPARE(w.windowTitle(), QStringLiteral("printVIEW"));
        w.data = heronData(16);
        w.Preview();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(m_dialogs.shown.isEmpty());
        const QImage &page = w.picture();
        // More than 500 dark pixels shows that the page was actually drawn into the picture.
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        QVERIFY(dark > 500);

        auto *bar = w.findChild<QScrollBar *>("VScroll1");
        QWidget *picture = w.pagePicture();
        const int top = picture->y();
        // Page Down on the vertical bar moves the picture up in the window without drawing it
        // again.
        QTest::keyClick(bar, Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        QVERIFY(picture->y() < top);
        QCOMPARE(w.picture().size(), page.size()); // not drawn again

        // Printing without a printer says so.
        QVERIFY(!w.PrintF());
        QCOMPARE(m_dialogs.texts(), QStringList{print::kNoPrinterText});
    }

    // The preview is the printed page scaled as one picture: drawn at the
    // picture's size, the PDF shows every stroke where the preview has it.
    void previewShowsThePrintedPage_data()
    {
        QTest::addColumn<bool>("pelican");
        QTest::newRow("Heron") << false;
        QTest::newRow("Pelican group 1") << true;
    }
    void previewShowsThePrintedPage()
    {
        QFETCH(bool, pelican);
        print::DataPageData data = heronData(16);
        const int cols = pelican ? 12 : 9;
        // Eighteen rows: titles, sixteen channels and the empty last row, as the editor hands them
        // over.
        data.grid = print::PrintGrid(18, cols);
        const QStringList titles = pelican
            ? QStringList{"No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "Busy ", "W/N", "Scan Add",
                          "Compandor", "Scrambler Code.", "TX Power"}
            : QStringList{"No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "Busy ", "W/N", "TX Power"};
        for (int c = 0; c < titles.size(); ++c)
            data.grid.setCell(0, c, titles[c]);
        for (int r = 1; r <= 16; ++r) {
            QStringList row{QString::number(r), "435.12500", "435.12500", "254.1", "D047I", "Yes", "W"};
            row << (pelican ? QStringList{"Yes", "No", "8", "Middle"} : QStringList{"Middle"});
            for (int c = 0; c < row.size(); ++c)
                data.grid.setCell(r, c, row[c]);
        }
        if (pelican)
            data.texts = QStringList{"QZ236star(U)", "400MHz---470MHz", "Enable", "Yes", "30s", "4", "Enable", "Off",
                                     "Enable", "Disable", "12"};
        const print::DataPageLayout &layout = pelican ? PelicanPrintPage() : HeronPrintPage();

        auto *w = new print::frmPreview(layout, m_printers, m_dialogs);
        w->data = data;
        w->Preview();
        const QImage preview = w->picture().convertToFormat(QImage::Format_RGB32);
        QVERIFY(w->PrintF());
        // The PDF's first page is rendered at the preview's pixel size so that the two images can
        // be compared pixel for pixel.
        const QImage printed = testsupport::pdfPageImage(m_printers.pdfPath, 1, preview.size(), m_dir.filePath("printed"))
                                   .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(printed.size(), preview.size());
        QVERIFY(testsupport::darkPixels(preview) > 2000);
        // The ink is compared in both directions, so a stroke missing from either image lowers one
        // of the two shares below 0.9.
        const double previewInPrint = testsupport::inkFoundIn(preview, printed);
        const double printInPreview = testsupport::inkFoundIn(printed, preview);
        QVERIFY2(previewInPrint > 0.9 && printInPreview > 0.9,
                 qPrintable(QStringLiteral("%1 %2").arg(previewInPrint).arg(printInPreview)));
    }

    void printsToPdf()
    {
        auto *w = new print::frmPreview(HeronPrintPage(), m_printers, m_dialogs);
        // QPointer becomes null when the window is deleted, which lets QTRY_VERIFY wait for the
        // window to close after printing.
        QPointer<print::frmPreview> alive(w);
        w->data = {{"Heron-1(U)", "400MHz---470MHz", "Enable", "Yes", "OFF", "5", "Enable", "English"}, table(39, 9)};
        // A Chinese cell checks that non-Latin text reaches the PDF as text, and a 3000-character
        // cell checks that overlong text does not stop printing.
        w->data.grid.setCell(5, 2, QStringLiteral("频道五"));
        w->data.grid.setCell(6, 2, QString(3000, QLatin1Char('x')));
        QVERIFY(w->PrintF());
        QTRY_VERIFY(!alive); // the window closes after printing
        QVERIFY(m_dialogs.shown.isEmpty());
        QCOMPARE(testsupport::pdfPageCount(m_printers.pdfPath), 2);
        const QString first = testsupport::pdfText(m_printers.pdfPath, 1);
        QVERIFY2(first.contains("The Page of Data-setting"), qPrintable(first));
        QVERIFY(first.contains("一、The Part of Function Setting"));
        QVERIFY(first.contains("频道五"));
        QVERIFY(first.contains("R21"));
        // As in pageBreaks, R21 ends page 1 and R22 starts page 2, where the title row T1 is
        // repeated and the page heading is not.
        QVERIFY(!first.contains("R22"));
        const QString second = testsupport::pdfText(m_printers.pdfPath, 2);
        QVERIFY(second.contains("R22") && second.contains("T1"));
        QVERIFY(!second.contains("Data-setting"));
    }

    void printFailureIsReported()
    {
        // The folder does not exist, so writing the PDF fails and must show exactly one critical
        // dialog naming the path in native form.
        m_printers.pdfPath = m_dir.filePath("no/such/folder/page.pdf");
        print::frmPreview *w = new print::frmPreview(HeronPrintPage(), m_printers, m_dialogs);
        w->data = heronData(16);
        QVERIFY(!w->PrintF());
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY(m_dialogs.shown[0].text.contains(QDir::toNativeSeparators(m_printers.pdfPath)));
        QVERIFY(m_dialogs.shown[0].text.contains("cannot be written"));
        QCOMPARE(m_dialogs.shown[0].icon, UserDialogs::Icon::Critical);
    }
};

QTEST_MAIN(TstPageBuilder)
#include "tst_pagebuilder.moc"
