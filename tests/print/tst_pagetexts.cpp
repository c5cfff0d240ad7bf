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

private slots:
    void init()
    {
        m_printers = FakePrinters();
        m_printers.pdfPath = m_dir.filePath("page.pdf");
        QFile::remove(m_printers.pdfPath);
    }
    void cleanup() { m_window.reset(); }

    void noWordCoversAnother_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("groupOne");
        QTest::newRow("Heron") << "Heron" << 1 << false;
        QTest::newRow("Pelican group 0") << "Pelican" << 1 << false;
        QTest::newRow("Pelican group 1") << "Pelican" << 3 << true;
        QTest::newRow("Osprey") << "Osprey" << 0 << false;
    }
    void noWordCoversAnother()
    {
        QFETCH(QString, program);
        QFETCH(int, model);
        QFETCH(bool, groupOne);
        const Family &family = program == "Heron" ? HeronFamily() : program == "Pelican" ? PelicanFamily() : OspreyFamily();
        make(family, model);
        QStringList channel{"435.12500", "435.12500", "254.1", "D047I", "Yes", "W"};
        if (groupOne)
            channel << "Yes" << "Yes" << "8";
        channel << "Middle";
        m_window->grid()->setChannelTexts(QList<QStringList>(16, channel));

        if (family.print.singlePrintItem()) {
            QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier);
            print::PrnPrv *preview = m_window->printScript().preview();
            QVERIFY(preview);
            QTest::mouseClick(preview->findChild<QPushButton *>("Cmd4"), Qt::LeftButton);
        } else {
            m_window->findChild<QAction *>("mnuPrint")->trigger();
        }
        QCOMPARE(m_dialogs.texts(), QStringList());
        const QList<testsupport::WordBox> words = testsupport::pdfWordBoxes(m_printers.pdfPath);
        QVERIFY(words.size() > 100);
        const QStringList overlaps = testsupport::overlappingWords(words);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join('\n')));

        // The values keep their size: every "Middle" is as tall as the first.
        QList<double> heights;
        for (const auto &w : words)
            if (w.word == "Middle" || w.word == "435.12500")
                heights << w.box.height();
        QCOMPARE(heights.size(), 16 * 3);
        for (double h : heights)
            QVERIFY(qAbs(h - heights.first()) < 0.01);
    }
};

QTEST_MAIN(TstPageTexts)
#include "tst_pagetexts.moc"
