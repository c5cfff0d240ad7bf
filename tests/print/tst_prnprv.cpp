/*
 * Tests the print preview window PrnPrv as the mdlMODEL script engine opens it. open writes a
 * two-page script through the engine's writers and gets the preview; each test then works its
 * named buttons, combo boxes and scroll bars and checks sizes, scroll offsets and what the page
 * paints. Painting is replayed into a RecordingTarget, which keeps each text with its font and
 * position, so checks need not read pixels. Printing goes through FakePrinters, whose PDF is read
 * back as text, page count or a rendered image. init drops the previous engine and replaces the
 * dialog recorder and fake printers before each test.
 */
#include "FakePrinters.h"
#include "FakeUserDialogs.h"
#include "PdfSupport.h"
#include "RecordingTarget.h"
#include "print/PrnPrv.h"
#include "print/mdlMODEL.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Replays the page's painting into a fresh RecordingTarget, so a test can look up the drawn texts
// with their font sizes and positions.
RecordingTarget recordPicture(const print::PrnPrv &w)
{
    RecordingTarget t;
    w.page()->paintPage(t);
    return t;
}

} // namespace

class TstPrnPrv : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeUserDialogs m_dialogs;
    FakePrinters m_printers;
    std::unique_ptr<print::mdlMODEL> m_engine;

    // The script file sits in the temporary directory under the engine's fixed name.
    QString scriptPath() const { return m_dir.filePath(print::kScriptFileName); }

    // A two-page script through the writers, shown the way a page builder shows it.
    print::PrnPrv *open()
    {
        // The engine writes to the script path and reports through the recorder and fake printers;
        // ClearScriptFile starts an empty script before page 1 gets its header, a centred 16 pt
        // title and left text at 12 pt.
        m_engine = std::make_unique<print::mdlMODEL>(scriptPath(), m_dialogs, m_printers, nullptr);
        m_engine->ClearScriptFile();
        m_engine->StartPage(QStringLiteral("Print Preview"), QStringLiteral("Page 1"));
        m_engine->PrintInCen(9, 1.5, QStringLiteral("The Page of Data-setting"), QStringLiteral("Arial"), 16, -1);
        m_engine->PrintInLeft(5, 7, QStringLiteral("一、频道"), QStringLiteral("宋体"), 12, -1);
        // Starting the second page finishes page 1, so its content is complete before the preview
        // opens.
        m_engine->StartPage(QStringLiteral("Second sheet"), QStringLiteral("Page 2"));
        // Measuring does not open the preview before the page is finished.
        if (m_engine->preview())
            return nullptr;
        // ResetPageList opens the preview on page 1. A preview that already existed makes open
        // return nullptr, so the caller's QVERIFY fails.
        m_engine->ResetPageList();
        return m_engine->preview();
    }
    template <class T>
    T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }
    void click(QWidget *w, const char *name)
    {
        auto *b = child<QPushButton>(w, name);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_engine.reset();
        m_dialogs = FakeUserDialogs();
        m_printers = FakePrinters();
        m_printers.pdfPath = m_dir.filePath("out.pdf");
        QFile::remove(m_printers.pdfPath);
    }

    // Checks the fixed layout: each button's caption and tooltip, eight zoom steps from 25 to 200
    // with 100 selected and not editable, a page list of "1", and status labels that read "page: 1
    // of 1 zoom: 100%".
    void controls()
    {
        print::PrnPrv *w = open();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Preview"));
        const struct {
            const char *name, *text, *tip;
        } buttons[] = {{"Cmd0", "Reset", "refresh (CR)"}, {"Cmd1", "Zoom in", "zoom in (+)"},
                       {"Cmd2", "Zoom out", "zoom out (-)"}, {"Cmd4", "Print", "select printer"},
                       {"Cmd10", "Exit", "close"}, {"Command3", "Imposta B5", ""}};
        for (const auto &b : buttons) {
            auto *button = child<QPushButton>(w, b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.text));
            QCOMPARE(button->toolTip(), QString::fromUtf8(b.tip));
        }
        auto *zVal = child<QComboBox>(w, "zVal");
        QStringList zooms;
        for (int i = 0; i < zVal->count(); ++i)
            zooms << zVal->itemText(i);
        QCOMPARE(zooms, (QStringList{"25", "50", "75", "100", "125", "150", "175", "200"}));
        QCOMPARE(zVal->currentText(), QStringLiteral("100"));
        QVERIFY(!zVal->isEditable());
        QCOMPARE(zVal->toolTip(), QStringLiteral("zoom factor"));
        auto *ePag = child<QComboBox>(w, "ePag");
        QCOMPARE(ePag->count(), 1);
        QCOMPARE(ePag->currentText(), QStringLiteral("1"));
        QCOMPARE(ePag->toolTip(), QStringLiteral("select (selected) page"));
        QStringList status;
        for (const char *l : {"Label1", "aPag", "Label3", "tPag", "Label5", "zPag"})
            status << child<QLabel>(w, l)->text();
        QCOMPARE(status, (QStringList{"page:", "1", "of", "1", "zoom:", "100%"}));

        // The finished page 1: the header, the centred title, the Chinese text.
        const RecordingTarget t = recordPicture(*w);
        QVERIFY(t.findText("Print Preview"));
        QVERIFY(t.findText("Page 1"));
        QVERIFY(t.findText("一、频道"));
        QVERIFY(!t.findText("Second sheet"));
        // The page's pixel size is A4 in twips at the screen's logical dpi: 11907 × 16839.9 twips
        // over 1440 per inch, which at 96 dpi gives 794 × 1123 pixels.
        QCOMPARE(w->page()->size(), QSize(qRound(11907 * w->logicalDpiX() / 1440.0), qRound(16839.9 * w->logicalDpiY() / 1440.0)));
    }

    void zoomButtons()
    {
        print::PrnPrv *w = open();
        const QSize full = w->page()->size();
        auto *zVal = child<QComboBox>(w, "zVal");
        // Two Zoom out steps from 100 pass 75 and land on 50, so the page must be half its size
        // within a pixel of rounding.
        click(w, "Cmd2");
        click(w, "Cmd2");
        QCOMPARE(zVal->currentText(), QStringLiteral("50"));
        QCOMPARE(child<QLabel>(w, "zPag")->text(), QStringLiteral("50%"));
        QVERIFY(qAbs(w->page()->width() * 2 - full.width()) <= 1);
        QVERIFY(qAbs(w->page()->height() * 2 - full.height()) <= 1);
        const RecordingTarget half = recordPicture(*w);
        // The recorded font scales with zoom, 4 at 50% and 16 at 200%, while positions keep page
        // twips and are scaled at paint time.
        QCOMPARE(half.findText("Print Preview")->font.size, 4.0);
        QCOMPARE(half.findText("Print Preview")->at, QPointF(1134, 311.85)); // positions stay in page twips

        // Index 0 is 25%, applied by Reset; another Zoom out must leave both the combo and the
        // page size unchanged, so zoom stops at the list's ends. The same is checked at 200% with
        // Zoom in.
        zVal->setCurrentIndex(0);
        click(w, "Cmd0");
        const QSize smallest = w->page()->size();
        click(w, "Cmd2");
        QCOMPARE(zVal->currentText(), QStringLiteral("25"));
        QCOMPARE(w->page()->size(), smallest);

        zVal->setCurrentIndex(zVal->count() - 1);
        click(w, "Cmd0");
        const QSize largest = w->page()->size();
        click(w, "Cmd1");
        QCOMPARE(zVal->currentText(), QStringLiteral("200"));
        QCOMPARE(w->page()->size(), largest);
        QCOMPARE(recordPicture(*w).findText("Print Preview")->font.size, 16.0);
    }

    void scrolling()
    {
        print::PrnPrv *w = open();
        // At 200% the page is larger than the view, so both bars get a range to scroll.
        child<QComboBox>(w, "zVal")->setCurrentText(QStringLiteral("200"));
        click(w, "Cmd0");
        auto *vBar = child<QScrollBar>(w, "vBar");
        auto *hBar = child<QScrollBar>(w, "hBar");
        QVERIFY(vBar->maximum() > 0);
        QVERIFY(hBar->maximum() > 0);
        // An angle of -120 is one wheel notch toward the bottom.
        QWheelEvent wheel(QPointF(5, 5), vBar->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vBar, &wheel);
        QVERIFY(vBar->value() > 0);
        // The wheel over the page itself scrolls too.
        const int before = vBar->value();
        QWheelEvent overPage(QPointF(50, 50), w->page()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->page(), &overPage);
        QVERIFY(vBar->value() > before);
        // The bars count in page twips.
        const auto pixels = [](int twips, double pagePixels, double pageTwips) { return qRound(twips * pagePixels / pageTwips); };
        // The page moves opposite to the bar, by the bar's value in pixels, and moving one bar
        // must leave the other axis where it was.
        QCOMPARE(w->page()->y(), -pixels(vBar->value(), w->page()->height(), print::kA4HeightTwips));
        hBar->setValue(hBar->maximum());
        QCOMPARE(w->page()->x(), -pixels(hBar->maximum(), w->page()->width(), print::kA4WidthTwips));
        QCOMPARE(w->page()->y(), -pixels(vBar->value(), w->page()->height(), print::kA4HeightTwips));
        // The page stays whole while it moves.
        QVERIFY(recordPicture(*w).findText("Print Preview"));
    }

    // A click on a scroll bar's arrow moves the page by a line of text (240
    // twips, a sixth of an inch), a click beside the slider by what the
    // window shows; a wheel notch still moves it 60 twips.
    void arrowStepsALineOfText_data()
    {
        // The line step in pixels depends on zoom, so it is checked at 100% and at 200%.
        QTest::addColumn<QString>("zoom");
        QTest::newRow("100") << QStringLiteral("100");
        QTest::newRow("200") << QStringLiteral("200");
    }
    void arrowStepsALineOfText()
    {
        QFETCH(QString, zoom);
        print::PrnPrv *w = open();
        child<QComboBox>(w, "zVal")->setCurrentText(zoom);
        click(w, "Cmd0");
        QWidget *view = w->findChild<QWidget *>("pageView");
        for (const char *name : {"vBar", "hBar"}) {
            auto *bar = child<QScrollBar>(w, name);
            const bool down = bar->orientation() == Qt::Vertical;
            const auto moved = [&] { return down ? -w->page()->y() : -w->page()->x(); };
            // Builds the style option from the bar's current state, so that the style says where
            // the arrow and the page area lie and the click hits that part under any style.
            const auto place = [&](QStyle::SubControl part) {
                QStyleOptionSlider option;
                option.initFrom(bar);
                option.orientation = bar->orientation();
                option.minimum = bar->minimum();
                option.maximum = bar->maximum();
                option.sliderPosition = option.sliderValue = bar->value();
                option.singleStep = bar->singleStep();
                option.pageStep = bar->pageStep();
                option.subControls = QStyle::SC_All;
                return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
            };
            const int dpi = down ? w->logicalDpiY() : w->logicalDpiX();
            QTest::mouseClick(bar, Qt::LeftButton, {}, place(QStyle::SC_ScrollBarAddLine));
            QCOMPARE(bar->value(), 240);
            // 240 twips is a sixth of an inch, so at zoom z% it is dpi × z / 600 pixels: 16 px at
            // 96 dpi and 100%, 32 px at 200%.
            const int line = dpi * zoom.toInt() / 600; // a sixth of an inch at the zoom
            QVERIFY2(qAbs(moved() - line) <= 1, qPrintable(QStringLiteral("%1 px for %2").arg(moved()).arg(line)));
            // 12 px is the line step at 72 dpi and 100%; the step must not get smaller than that.
            QVERIFY(moved() >= 12);

            QTest::mouseClick(bar, Qt::LeftButton, {}, place(QStyle::SC_ScrollBarAddPage));
            // A click beside the slider adds one pageStep to the 240 already scrolled, capped at
            // the bar's maximum.
            QCOMPARE(bar->value(), std::min(240 + bar->pageStep(), bar->maximum()));
            const int screen = down ? view->height() : view->width();
            // pageStep in twips, turned into pixels at the zoom, must match the view's visible
            // width or height within a pixel, so one page click moves by what the window shows.
            const int pageStep = qRound(bar->pageStep() * dpi * zoom.toInt() / 100.0 / 1440);
            QVERIFY2(qAbs(pageStep - screen) <= 1, qPrintable(QStringLiteral("%1 px for %2").arg(pageStep).arg(screen)));

            bar->setValue(0);
            QWheelEvent notch(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(),
                              down ? QPoint(0, -120) : QPoint(-120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(bar, &notch);
            // A notch moves wheelScrollLines lines of 20 twips each, such as 3 × 20 = 60, while
            // the arrow's singleStep stays 240.
            QCOMPARE(bar->value(), 20 * QApplication::wheelScrollLines());
            QCOMPARE(bar->singleStep(), 240);
        }
    }

    // The picture is the printed page scaled: drawn at the picture's size,
    // the PDF shows every stroke where the picture has it.
    void previewShowsThePrintedPage_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("margin");
        // A margin of -1 is passed for A4 and 72 for Letter; both sheets must print what the
        // preview shows.
        QTest::newRow("A4") << int(QPageSize::A4) << -1.0;
        QTest::newRow("Letter, wide margins") << int(QPageSize::Letter) << 72.0;
    }
    void previewShowsThePrintedPage()
    {
        QFETCH(int, paper);
        QFETCH(double, margin);
        m_printers.useSheet(paper, margin);
        print::PrnPrv *w = open();
        const QImage picture = w->page()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        click(w, "Cmd4");
        QVERIFY(m_dialogs.shown.isEmpty());
        // The PDF page is rasterised at the picture's own size, so the two images compare pixel
        // for pixel.
        const QImage printed = testsupport::pdfPageImage(m_printers.pdfPath, 1, picture.size(), m_dir.filePath("printed"))
                                   .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(printed.size(), picture.size());
        // More than 300 dark pixels shows the picture is not blank, so the overlap check below can
        // mean something.
        QVERIFY(testsupport::darkPixels(picture) > 300);
        // Ink is looked for in both directions, so neither a stroke missing from the print nor an
        // extra one passes the 90% bar.
        const double pictureInPrint = testsupport::inkFoundIn(picture, printed);
        const double printInPicture = testsupport::inkFoundIn(printed, picture);
        QVERIFY2(pictureInPrint > 0.9 && printInPicture > 0.9,
                 qPrintable(QStringLiteral("%1 %2").arg(pictureInPrint).arg(printInPicture)));
    }

    void printsPageOneAfterTheSetupDialog()
    {
        print::PrnPrv *w = open();
        auto *ePag = child<QComboBox>(w, "ePag");
        // Page 2 is added to the list by hand and shown with Reset, yet Print must still put out
        // only page 1, after showing the setup dialog once.
        ePag->addItem(QStringLiteral("2"));
        ePag->setCurrentIndex(1);
        click(w, "Cmd0");
        QVERIFY(recordPicture(*w).findText("Second sheet"));

        click(w, "Cmd4");
        QCOMPARE(m_printers.setupShown, 1);
        QVERIFY(m_dialogs.shown.isEmpty());
        QCOMPARE(testsupport::pdfPageCount(m_printers.pdfPath), 1);
        const QString text = testsupport::pdfText(m_printers.pdfPath);
        QVERIFY2(text.contains("Print Preview") && text.contains("Page 1"), qPrintable(text));
        QVERIFY(text.contains("The Page of Data-setting"));
        QVERIFY(text.contains("一、频道"));
        QVERIFY(!text.contains("Second sheet"));

        // Cancelled setup prints nothing; no printer says so; a bad file names itself.
        QFile::remove(m_printers.pdfPath);
        // A cancelled setup writes nothing and shows nothing.
        m_printers.acceptSetup = false;
        click(w, "Cmd4");
        QVERIFY(!QFile::exists(m_printers.pdfPath));
        QVERIFY(m_dialogs.shown.isEmpty());

        // The no-printer message is shown while the cancelled-setup case left no message, so texts
        // holds only that one.
        m_printers.available = false;
        click(w, "Cmd4");
        QCOMPARE(m_dialogs.texts(), QStringList{print::kNoPrinterText});

        // A PDF path in a directory that does not exist makes writing fail; it is the second
        // message, after the no-printer one, and it names the path with native separators.
        m_printers = FakePrinters();
        m_printers.pdfPath = m_dir.filePath("missing/out.pdf");
        click(w, "Cmd4");
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY(m_dialogs.shown[1].text.contains(QDir::toNativeSeparators(m_printers.pdfPath)));
    }

    void b5PageAndExit()
    {
        print::PrnPrv *w = open();
        const int height = w->page()->height();
        // Command3 keeps the height and makes the width 15/21 of it, e.g. 1123 px tall gives 802
        // px wide; the page stays blank until Reset redraws it.
        click(w, "Command3");
        QCOMPARE(w->page()->height(), height);
        QCOMPARE(w->page()->width(), qRound(15.0 / 21.0 * height));
        QVERIFY(recordPicture(*w).drawn.isEmpty()); // cleared until the next redraw
        click(w, "Cmd0");
        QVERIFY(recordPicture(*w).findText("Print Preview"));

        // QPointer becomes null once the window is deleted; QTRY_VERIFY keeps waiting, since the
        // deletion may run later from the event loop.
        QPointer<print::PrnPrv> alive(w);
        click(w, "Cmd10");
        QTRY_VERIFY(!alive);
    }

    // A new script closes the open preview; the next page opens it again.
    void clearingClosesThePreview()
    {
        QPointer<print::PrnPrv> first(open());
        QVERIFY(first);
        // ClearScriptFile closes the preview at once, with no waiting, and leaves a zero-byte
        // script.
        m_engine->ClearScriptFile();
        QVERIFY(!first);
        QCOMPARE(QFileInfo(scriptPath()).size(), 0);
        // A new page followed by ResetPageList opens a fresh preview that shows the new text.
        m_engine->StartPage(QStringLiteral("again"), QStringLiteral("Page 1"));
        m_engine->ResetPageList();
        QVERIFY(m_engine->preview());
        QVERIFY(recordPicture(*m_engine->preview()).findText("again"));
    }

    void missingOrBrokenScript()
    {
        print::PrnPrv *w = open();
        QFile::remove(scriptPath());
        // With the script gone, Reset draws a single text naming the script file, and Print shows
        // one message naming it too.
        click(w, "Cmd0");
        const RecordingTarget t = recordPicture(*w);
        QCOMPARE(t.texts().size(), 1);
        QVERIFY(t.texts()[0].text.contains(print::kScriptFileName));
        w->grab(); // drawing it does not fail
        click(w, "Cmd4");
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY(m_dialogs.shown[0].text.contains(print::kScriptFileName));

        QFile f(scriptPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 100000 0xFF bytes followed by page entries with a 10000-character text line must still
        // draw one text and grab without failing.
        f.write(QByteArray(100000, '\xff') + "\n#startpage\n#txt_l\n" + QByteArray(10000, 'x') + "\n#line\n1\n");
        f.close();
        click(w, "Cmd0");
        QCOMPARE(recordPicture(*w).texts().size(), 1);
        w->grab();
    }
};

QTEST_MAIN(TstPrnPrv)
#include "tst_prnprv.moc"
