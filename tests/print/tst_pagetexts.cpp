/*
 * Prints each family's page (Heron, Pelican groups 0 and 1, and Osprey) with sixteen channels of
 * wide values through a fake printer. It then reads the PDF's word boxes back and checks them.
 * make builds and activates the main window and answers a model-choice dialog when the family asks
 * for one. printPage fills the grid and starts printing either through the script preview or
 * through the print action. The tests check that no word overlaps another, that values keep one
 * height, that every word stays inside the printable area on A4 and Letter with either margin, and
 * that no word is below 8 points.
 */
#include "FakePrinters.h"
#include "FakeUserDialogs.h"
#include "PdfSupport.h"
#include "WhenModal.h"
#include "editor/ChannelGrid.h"
#include "editor/mainFrm.h"
#include "heron/HeronFamily.h"
#include "osprey/OspreyFamily.h"
#include "pelican/PelicanFamily.h"
#include "print/PrnPrv.h"
#include "print/mdlMODEL.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QtTest>

// Every family's printed page, full of the widest values, read back from the
// PDF: no word of it covers another.
class TstPageTexts : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeUserDialogs m_dialogs;
    FakePrinters m_printers;
    std::unique_ptr<mainFrm> m_window;

    void make(const Family &family, int model)
    {
        m_window.reset();
        m_dialogs = FakeUserDialogs();
        m_window = std::make_unique<mainFrm>(family, m_dialogs,
                                             mainFrm::Environment{m_dir.path(), m_dir.path(), {}, &m_printers});
        // The modal handler is set up before Form_Activate runs, so a model dialog opened then is
        // answered by picking index model in cmbJX and clicking cmdOK.
        if (family.models->asksForModel())
            testsupport::whenModal([model](QWidget *d) {
                d->findChild<QComboBox *>("cmbJX")->setCurrentIndex(model);
                d->findChild<QPushButton *>("cmdOK")->click();
            });
        m_window->Form_Activate();
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }


    // Each family's page, printed with the widest values; its words as
    // pdftotext places them.
    QList<testsupport::WordBox> printPage(const QString &program)
    {
        // The program name picks the family and model: Osprey uses model 0, Pelican group 1 uses
        // model 3, and the others use model 1.
        const Family &family = program == "Heron" ? HeronFamily() : program.startsWith("Pelican") ? PelicanFamily() : OspreyFamily();
        const bool groupOne = program == "Pelican group 1";
        make(family, program == "Osprey" ? 0 : groupOne ? 3 : 1);
        QStringList channel{"435.12500", "435.12500", "254.1", "D047I", "Yes", "W"};
        // Group 1 has three extra columns, which sit between "W" and the last value "Middle".
        if (groupOne)
            channel << "Yes" << "Yes" << "8";
        channel << "Middle";
        m_window->grid()->setChannelTexts(QList<QStringList>(16, channel));

        // Families with a single print item print through the script preview's Cmd4 button; the
        // others use the mnuPrint action.
        if (family.print.singlePrintItem()) {
            QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier);
            print::PrnPrv *preview = m_window->printScript().preview();
            // An empty list makes the caller's check of more than 100 words fail, which marks a
            // print that did not happen.
            if (!preview)
                return {};
            QTest::mouseClick(preview->findChild<QPushButton *>("Cmd4"), Qt::LeftButton);
        } else {
            m_window->findChild<QAction *>("mnuPrint")->trigger();
        }
        // Any dialog means that printing reported a problem, so no PDF words are read.
        if (!m_dialogs.texts().isEmpty())
            return {};
        return testsupport::pdfWordBoxes(m_printers.pdfPath);
    }

    static void programs()
    {
        QTest::addColumn<QString>("program");
        for (const char *p : {"Heron", "Pelican group 0", "Pelican group 1", "Osprey"})
            QTest::newRow(p) << QString(p);
    }

    // The programs on A4 and Letter, with a PDF file's margins and with a
    // printer that cannot print the outer inch.
    static void programsAndSheets()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("margin");
        // Four programs, two sheets and two margins give sixteen rows. The margin is -1 for a PDF
        // file's own margins or 72 points, which is one inch.
        for (const char *p : {"Heron", "Pelican group 0", "Pelican group 1", "Osprey"})
            for (const auto &[name, paper] : {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter}})
                for (const double margin : {-1.0, 72.0})
                    QTest::addRow("%s, %s%s", p, name, margin < 0 ? "" : ", wide margins") << QString(p) << int(paper) << margin;
    }

    // The printer takes the paper and margins of the test's row; returns the margin.
    double useRowsSheet()
    {
        // QFETCH also works in a helper called from the data-driven test, reading the current
        // row's paper and margin.
        QFETCH(int, paper);
        QFETCH(double, margin);
        m_printers.useSheet(paper, margin);
        return margin;
    }

private slots:
    void init()
    {
        m_printers = FakePrinters();
        m_printers.pdfPath = m_dir.filePath("page.pdf");
        QFile::remove(m_printers.pdfPath);
    }
    void cleanup() { m_window.reset(); }

    void noWordCoversAnother_data() { programs(); }
    void noWordCoversAnother()
    {
        QFETCH(QString, program);
        const QList<testsupport::WordBox> words = printPage(program);
        QCOMPARE(m_dialogs.texts(), QStringList());
        QVERIFY(words.size() > 100);
        const QStringList overlaps = testsupport::overlappingWords(words);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join('\n')));

        // The values keep their size: every "Middle" is as tall as the first.
        QList<double> heights;
        for (const auto &w : words)
            if (w.word == "Middle" || w.word == "435.12500")
                heights << w.box.height();
        // Each channel row prints "435.12500" twice and "Middle" once, so 16 channels give 48
        // words.
        QCOMPARE(heights.size(), 16 * 3);
        for (double h : heights)
            QVERIFY(qAbs(h - heights.first()) < 0.01);
    }

    // Every word lies where the printer prints and a quarter inch clear of
    // the paper's edges; the page starts where it asks (2 cm for the script
    // page's header) when the printer can print there.
    void everyWordInsideThePrintableArea_data() { programsAndSheets(); }
    void everyWordInsideThePrintableArea()
    {
        QFETCH(QString, program);
        const double margin = useRowsSheet();
        const QPageLayout layout = m_printers.defaultPrinter()->pageLayout();
        const QRectF sheet = layout.fullRect(QPageLayout::Point);
        // The allowed area is the printer's paint rectangle cut down to a quarter inch (18 points)
        // inside the sheet's edges.
        const QRectF safe = layout.paintRect(QPageLayout::Point).intersected(sheet.adjusted(18, 18, -18, -18));

        const QList<testsupport::WordBox> words = printPage(program);
        QCOMPARE(m_dialogs.texts(), QStringList());
        QVERIFY(words.size() > 100);
        QCOMPARE(testsupport::overlappingWords(words), QStringList());
        QStringList outside;
        for (const auto &w : words)
            if (!safe.adjusted(-0.05, -0.05, 0.05, 0.05).contains(w.box))
                outside << QStringLiteral("%1 at %2,%3-%4,%5").arg(w.word).arg(w.box.left()).arg(w.box.top())
                               .arg(w.box.right()).arg(w.box.bottom());
        QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("outside %1,%2-%3,%4: ")
                                                   .arg(safe.left())
                                                   .arg(safe.top())
                                                   .arg(safe.right())
                                                   .arg(safe.bottom())
                                               + outside.join('\n')));
        if (program == "Osprey" && margin < 0) {
            const auto header = std::find_if(words.begin(), words.end(), [](const auto &w) { return w.word == "Print"; });
            QVERIFY(header != words.end());
            // With the PDF's own margins, Osprey's header "Print" must start 2 cm from the left: 2
            // / 2.54 * 72 ≈ 56.7 points, within half a point.
            QVERIFY2(qAbs(header->box.left() - 2 / 2.54 * 72) < 0.5, qPrintable(QString::number(header->box.left())));
        }
    }

    // No word is smaller than 8 points, and the column titles of the table
    // share one size.
    void wordsLegibleAndTitlesAlike_data() { programsAndSheets(); }
    void wordsLegibleAndTitlesAlike()
    {
        QFETCH(QString, program);
        useRowsSheet();
        const QList<testsupport::WordBox> words = printPage(program);
        QCOMPARE(m_dialogs.texts(), QStringList());
        QVERIFY(words.size() > 100);
        QStringList small;
        for (const auto &w : words)
            if (w.box.height() < 8)
                small << QStringLiteral("%1 %2 pt").arg(w.word).arg(w.box.height());
        QVERIFY2(small.isEmpty(), qPrintable(small.join('\n')));

        // The title row: from "No." down to the first channel's number.
        const auto no = std::find_if(words.begin(), words.end(), [](const auto &w) { return w.word == "No."; });
        QVERIFY(no != words.end());
        // The search starts at "No.", so "1" is the first channel number after the title row.
        const auto one = std::find_if(no, words.end(), [](const auto &w) { return w.word == "1"; });
        QVERIFY(one != words.end());
        QStringList titles;
        for (const auto &w : words)
            if (w.box.top() >= no->box.top() - 0.5 && w.box.top() < one->box.top() - 0.5
                && qAbs(w.box.height() - no->box.height()) > 0.01)
                titles << QStringLiteral("%1 %2 pt, \"No.\" %3 pt").arg(w.word).arg(w.box.height()).arg(no->box.height());
        QVERIFY2(titles.isEmpty(), qPrintable(titles.join('\n')));
        // These title words must also be present, which shows the long titles were printed as
        // whole words.
        for (const char *title : {"TX", "Power", "Frequency"})
            QVERIFY(std::any_of(words.begin(), words.end(), [&](const auto &w) { return w.word == title; }));
    }
};

QTEST_MAIN(TstPageTexts)
#include "tst_pagetexts.moc"
