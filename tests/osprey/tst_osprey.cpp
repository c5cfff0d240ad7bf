/*
 * Drives a mainFrm built for OspreyFamily through its widgets. The tests cover the fixed model
 * list and its bands, the menus, toolbar and status bar, editing in the channel grid, the band
 * editor behind the Test Mode login, the Sfc.ini settings file, the help viewer, and open and
 * save. Most tests start from make or makeActive, which replace the window, the settings file and
 * the fake dialogs, so only the temporary directory lasts from test to test. Dialog answers and
 * file names are queued in FakeUserDialogs before the action that asks for them, and whenModal
 * handlers are set up before the trigger that opens the modal. Grid rows are counted from 1 below
 * a heading row.
 */
#include "FakeUserDialogs.h"
#include "SmallDisk.h"
#include "TestSupport.h"
#include "WhenModal.h"
#include "core/ChpFile.h"
#include "core/FamilyC.h"
#include "editor/ChannelGrid.h"
#include "editor/EndSignals.h"
#include "editor/mainFrm.h"
#include "osprey/OspreyFamily.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <csignal>
#include <unistd.h>

namespace {

using testsupport::whenModal;

// Settings file with all six bands, in the CRLF form the window writes; tests compare the file's
// bytes with it to show that it was left alone.
const QByteArray kSixBands = "[Frequent]\r\nPL1=400MHz---470MHz\r\nPL2=136MHz---174MHz\r\nPL3=350MHz---390MHz\r\n"
                             "PL4=420MHz---450MHz\r\nPL5=200MHz---260MHz\r\nPL6=450MHz---512MHz\r\n";

using testsupport::login;
using testsupport::readBytes;
using testsupport::trigger;
using testsupport::writeFile;

// Clicks the centre of the first item in the tree "tremode" whose text matches exactly at any
// depth; an absent item fails the test.
void clickTreeItem(QWidget *editor, const QString &text)
{
    auto *tree = editor->findChild<QTreeWidget *>("tremode");
    const QList<QTreeWidgetItem *> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!items.isEmpty());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
}

// Separators come out as "-", so a whole menu layout compares as one list.
QStringList visibleFileItems(QMenu *file)
{
    QStringList items;
    for (QAction *a : file->actions())
        if (a->isVisible())
            items << (a->isSeparator() ? "-" : a->text());
    return items;
}

} // namespace

class TstOsprey : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeUserDialogs m_dialogs;
    std::unique_ptr<mainFrm> m_window;

    // The directory lasts through every test of the object. make removes only this name, so a test
    // that leaves other files there removes them itself.
    QString ini() const { return m_dir.filePath("Sfc.ini"); }

    // The old window goes first. Then the settings file is removed and, when settings are given,
    // written afresh, and the fake dialogs are reset, all before the new window reads them. With
    // no settings there is no file at all.
    mainFrm *make(const QByteArray &settings = QByteArray())
    {
        m_window.reset();
        QFile::remove(ini());
        if (!settings.isEmpty())
            writeFile(ini(), settings);
        m_dialogs = FakeUserDialogs();
        m_window = testsupport::activatedWindow(OspreyFamily(), m_dialogs, {m_dir.path(), m_dir.path(), {}});
        return m_window.get();
    }
    // With all six bands, shown and active; null when it does not become active.
    mainFrm *makeActive()
    {
        mainFrm *w = make(kSixBands);
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w) ? w : nullptr;
    }
    template <class T>
    T *child(const QString &name) { return m_window->findChild<T *>(name); }
    QComboBox *combo(const QString &name) { return child<QComboBox>(name); }
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand to run the window's handler as a pick would.
    void chooseModel(int position)
    {
        combo("cboPCmodel")->setCurrentIndex(position);
        emit combo("cboPCmodel")->activated(position);
    }
    // Test Mode with the password; act runs in the band editor.
    void inBandEditor(std::function<void(QWidget *)> act)
    {
        // Set up before mnuTune is triggered, because the login dialog is modal and the trigger
        // does not return until it closes. The frmMODE handler is set up from within the login
        // handler, after login.
        whenModal([act](QWidget *d) {
            login(d);
            whenModal(act, "frmMODE");
        }, "frmLogin");
        QVERIFY(trigger(m_window.get(), "mnuTune"));
    }
    // r counts grid rows from 1 below the heading row, so mouseClickCell(4, 1) clicks model row 3,
    // the row that channelTexts().at(3) returns.
    void mouseClickCell(int r, int c)
    {
        GridTable *t = m_window->grid()->grid();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(r - 1, c)).center());
    }

private slots:
    // No model dialog appears at start, the list holds six fixed models, and each position gives
    // its model code in hex and decimal and its band, which activation keeps. Positions 3, 4 and 5
    // take PL6, PL4 and PL5, so the bands do not follow key order; hex "24" is decimal 36.
    void startsWithTheFixedModelList()
    {
        mainFrm *w = make(kSixBands);
        QCOMPARE(w->windowTitle(), QString("Kestrel serials programming software"));
        QCOMPARE(m_dialogs.shown.size(), 0); // no model dialog, now or at any activation
        QVERIFY(!QApplication::activeModalWidget());
        QStringList items;
        for (int i = 0; i < combo("cboPCmodel")->count(); ++i)
            items << combo("cboPCmodel")->itemText(i);
        QCOMPARE(items, (QStringList{"QZ--311B(1)", "QZ--311B(2)", "QZ--311B(3)", "QZ--311B(4)", "QZ--311A(1)", "QZ--311A(2)"}));
        QCOMPARE(combo("cboFuncTOT")->itemText(0), QString("Off"));
        QCOMPARE(combo("cboFuncTOT")->currentText(), QString("Off"));
        QCOMPARE(w->bands().pl6, QString("450MHz---512MHz"));

        const QStringList hex{"11", "12", "13", "14", "24", "25"};
        const QStringList decimal{"17", "18", "19", "20", "36", "37"};
        const QStringList band{"400MHz---470MHz", "136MHz---174MHz", "350MHz---390MHz", "450MHz---512MHz",
                               "420MHz---450MHz", "200MHz---260MHz"};
        for (int i = 0; i < 6; ++i) {
            chooseModel(i);
            QCOMPARE(w->modelHex(), hex[i]);
            QCOMPARE(w->modelByte(), decimal[i]);
            QCOMPARE(w->bandLabel(), band[i]);
            w->Form_Activate();
            QCOMPARE(w->bandLabel(), band[i]);
        }

        // Without a settings file no band is shown, and the window starts on position 0, code
        // "11".
        make();
        QCOMPARE(m_window->bandLabel(), QString());
        QCOMPARE(m_window->modelHex(), QString("11"));
    }

    // No New or Print Preview; the File menu's visible items, Ctrl+P on Preview, and the toolbar's
    // five buttons with their tool tips.
    void menusAndToolbar()
    {
        make();
        QVERIFY(!child<QAction>("mnuNew"));
        QVERIFY(!child<QAction>("mnuPrintPreview"));
        QCOMPARE(visibleFileItems(child<QMenu>("mnuFile")),
                 (QStringList{"Open(&O)", "Save as...(&S)", "-", "Print(&P)", "-", "Exit(&X)"}));
        QCOMPARE(child<QAction>("mnuPreview")->shortcut().toString(), QString("Ctrl+P"));
        QStringList texts, tips;
        for (QAction *a : child<QToolBar>("tbToolBar")->actions()) {
            texts << a->text();
            tips << a->toolTip();
        }
        QCOMPARE(texts, (QStringList{"Open", "Save", "Print", "Read", "Write"}));
        QCOMPARE(tips, (QStringList{"打开", "另存", "打印", "读频", "写频"}));

        // Exact texts only: "open" and "print" do nothing, "Open" asks for a file.
        for (const QString &text : {QStringLiteral("open"), QStringLiteral("print"), QStringLiteral("New"), QStringLiteral("SAVE")})
            m_window->tbToolBar_ButtonClick(text);
        // Matching is exact: "open", "print" and "SAVE" differ in case and "New" has no button, so
        // none of them asked for a file or opened any modal.
        QCOMPARE(m_dialogs.fileFilters.size(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        // Open and Save each ask for a file, which FakeUserDialogs records as one filter each.
        QVERIFY(trigger(m_window.get(), "tbOpen"));
        QVERIFY(trigger(m_window.get(), "tbSave"));
        QCOMPARE(m_dialogs.fileFilters.size(), 2);
    }

    // The caption label, the short locale date, and a clock that is kept current.
    void statusBarShowsCaptionDateAndTime()
    {
        mainFrm *w = make();
        QCOMPARE(child<QLabel>("sbCaption")->text(), QString("Kestrel serials programming software"));
        QVERIFY(w->statusBar()->isVisibleTo(w));
        const QLocale locale;
        QCOMPARE(child<QLabel>("sbDate")->text(), locale.toString(QDate::currentDate(), QLocale::ShortFormat));
        // Kept current: within a second and a bit it shows the clock's time.
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>("sbTime")->text(),
                                  locale.toString(QTime::currentTime(), QLocale::ShortFormat), 1500);
        const QString first = child<QLabel>("sbTime")->text();
        // The time must change within 1.5 s only if the short format shows seconds; otherwise it
        // may stay the same for up to a minute.
        if (locale.timeFormat(QLocale::ShortFormat).contains('s'))
            QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("sbTime")->text() != first, 1500);
    }

    // Another model keeps the channels on screen; only a grid without any
    // ("OFF" stores nothing) is emptied. Activation keeps the grid either way.
    void otherModelEmptiesOnlyAGridWithoutChannels()
    {
        mainFrm *w = make(kSixBands);
        // One frequency in row 1 and a power in row 16 make a grid that has channels.
        w->grid()->setCellText(1, 1, "462.56250");
        w->grid()->setCellText(16, 7, "Low");
        w->Form_Activate();
        QCOMPARE(w->grid()->cellText(1, 1), QString("462.56250"));
        const QList<QStringList> channels = w->grid()->channelTexts();
        chooseModel(2);
        QCOMPARE(w->grid()->channelTexts(), channels);
        QCOMPARE(w->modelHex(), QString("13"));

        // With the frequency cleared and row 16 set to "OFF", the grid has no channels, so the
        // next model choice empties every row.
        w->grid()->setCellText(1, 1, QString());
        w->grid()->setCellText(16, 7, "OFF");
        chooseModel(3);
        for (const QStringList &row : w->grid()->channelTexts())
            QCOMPARE(row, QStringList(7, QString()));
        // The heading row and the 16 numbered rows stay, 17 in all, and headings such as "Busy "
        // keep their trailing space.
        QCOMPARE(w->grid()->rows(), 17);
        QCOMPARE(w->grid()->cellText(0, 5), QString("Busy "));
        QCOMPARE(w->grid()->cellText(16, 0), QString("16"));
    }

    // Doubling the window size leaves Label2 where it was, column 1 as wide as before, and the
    // channel text in place.
    void resizeKeepsControlsAndChannels()
    {
        mainFrm *w = make();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->grid()->setCellText(3, 1, "462.56250");
        const QRect label = child<QLabel>("Label2")->geometry();
        const int width = w->grid()->grid()->ColWidth(1);
        w->resize(w->size() * 2);
        // Waits until the larger size has reached the central widget before the checks run.
        QTRY_VERIFY(w->centralWidget()->width() > 1500);
        QCOMPARE(child<QLabel>("Label2")->geometry(), label);
        QCOMPARE(w->grid()->grid()->ColWidth(1), width);
        QCOMPARE(w->grid()->cellText(3, 1), QString("462.56250"));
        w->hide();
    }

    // A channel that had an RX frequency keeps the rest of its row when its
    // RX is typed again, the same value or another.
    void configuredChannelKeepsItsRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the same") << "440.00625";
        QTest::newRow("another") << "440.00000";
    }
    // Clicking grid row 4, column 1 opens the txtTxFreq editor on the row's first text. Return
    // stores the typed text there and keeps the other six texts as set, with no message.
    void configuredChannelKeepsItsRow()
    {
        QFETCH(QString, typed);
        mainFrm *w = makeActive();
        QVERIFY(w);
        ChannelGrid *g = w->grid();
        const QStringList row{"440.00625", "445.00000", "100", "D023I", "Yes", "N", "Low"};
        g->setChannelTexts({{}, {}, {}, row});
        mouseClickCell(4, 1);
        auto *rx = g->findChild<QLineEdit *>("txtTxFreq");
        QTest::keyClicks(rx, typed);
        QTest::keyClick(rx, Qt::Key_Return);
        QCOMPARE(g->channelTexts().at(3), QStringList{typed} + row.mid(1));
        QCOMPARE(m_dialogs.texts(), QStringList());
    }

    // The tone editor opens on its own cell's tone, never on another cell's
    // or the last pick; a cell without one of the list's items shows nothing.
    void toneEditorShowsItsOwnCell()
    {
        mainFrm *w = makeActive();
        QVERIFY(w);
        ChannelGrid *g = w->grid();
        // The tone list serves both tone columns, 3 and 4; row 3 is given an empty tone.
        auto *tones = g->findChild<QComboBox *>("cmbCKTX2");
        g->setChannelTexts({{"440.00000", "440.00000", "67", "OFF", "No", "W", "High"},
                            {"441.00000", "441.00000", "D116I", "OFF", "No", "W", "High"},
                            {"442.00000", "442.00000", "", "OFF", "No", "W", "High"}});
        mouseClickCell(2, 3);
        QCOMPARE(tones->currentText(), QString("D116I"));
        mouseClickCell(1, 3);
        QCOMPARE(tones->currentText(), QString("67"));
        // A pick in another cell, then back.
        mouseClickCell(1, 4);
        // Index 5 is picked in row 1, column 4 and must change that cell from "OFF", yet the next
        // cell opened must still show its own tone.
        tones->setCurrentIndex(5);
        emit tones->activated(5);
        const QString picked = g->cellText(1, 4);
        QVERIFY(picked != "OFF");
        mouseClickCell(2, 3);
        QCOMPARE(tones->currentText(), QString("D116I"));
        mouseClickCell(3, 3);
        // An empty tone matches no item, so the list shows no text and index -1.
        QCOMPARE(tones->currentText(), QString());
        QCOMPARE(tones->currentIndex(), -1);
        mouseClickCell(1, 4);
        QCOMPARE(tones->currentText(), picked);
    }

    void gridTakesPicksOnlyAndOverwritesTheRow()
    {
        mainFrm *w = makeActive();
        QVERIFY(w);
        ChannelGrid *g = w->grid();
        // cmbCKTX1 is the list opened on the Busy column, and cmbCKTX2 the tone list.
        auto *items = g->findChild<QComboBox *>("cmbCKTX1");
        auto *tones = g->findChild<QComboBox *>("cmbCKTX2");

        // A Busy cell holding "Yes" opens its list with nothing selected; the cell keeps "Yes".
        g->setCellText(2, 5, "Yes");
        mouseClickCell(2, 5);
        QVERIFY(items->isVisible());
        QCOMPARE(items->currentIndex(), -1);
        QCOMPARE(g->cellText(2, 5), QString("Yes"));

        // Typing into the tone list and Enter change nothing and ask nothing.
        g->setCellText(3, 3, "OFF");
        mouseClickCell(3, 3);
        // The click goes into the tone list's line edit, so the typed text and Enter reach the
        // list and not the grid.
        QTest::mouseClick(tones->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), "D023N");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(g->cellText(3, 3), QString("OFF"));
        QVERIFY(tones->isVisible());
        QCOMPARE(m_dialogs.shown.size(), 0);
        // A pick of the whole tone gives the index list's text.
        tones->setCurrentIndex(1);
        emit tones->activated(1);
        QCOMPARE(g->cellText(3, 3), QString("67"));

        // A valid RX frequency in a channel that had none overwrites the whole row.
        g->setChannelTexts({{}, {}, {}, {"OFF", "445.00000", "D023N", "67", "Yes", "N", "Low"}});
        mouseClickCell(4, 1);
        auto *rx = g->findChild<QLineEdit *>("txtTxFreq");
        QTest::keyClicks(rx, "462.5625");
        QTest::keyClick(rx, Qt::Key_Return);
        // "462.5625" is stored with five decimals in both frequency columns, and the other five
        // texts become "OFF", "OFF", "No", "W" and "High".
        QCOMPARE(g->channelTexts().at(3), (QStringList{"462.56250", "462.56250", "OFF", "OFF", "No", "W", "High"}));

        // One that fails the range check changes nothing: the cell keeps its text.
        g->setChannelTexts({{}, {}, {}, {"440.00000", "445.00000", "D023N", "67", "Yes", "N", "Low"}});
        mouseClickCell(4, 1);
        // 480 lies above the 400MHz---470MHz band that position 0 shows.
        QTest::keyClicks(rx, "480");
        QTest::keyClick(rx, Qt::Key_Return);
        QCOMPARE(g->channelTexts().at(3), (QStringList{"440.00000", "445.00000", "D023N", "67", "Yes", "N", "Low"}));
        QCOMPARE(m_dialogs.texts(), QStringList{"Please input in correct range"});
        w->hide();
    }

    // Opens the band editor from position 3, edits PL6, then reopens it on position 4 and edits
    // PL4. Each save must change only its own key, in the window and in the file.
    void bandEditorListsTheSixModelsAndSavesTheirKeys()
    {
        mainFrm *w = make(kSixBands);
        chooseModel(3);
        QStringList seen;
        // The editor lists six model and power pairs. The seventh entry holds the lower and upper
        // limits shown, "450-512" for PL6, the band of position 3.
        inBandEditor([&](QWidget *e) {
            auto *models = e->findChild<QComboBox *>("cboPCmodel0");
            auto *power = e->findChild<QComboBox *>("cboPCmodel1");
            for (int i = 0; i < models->count(); ++i)
                seen << models->itemText(i) + "|" + power->itemText(i);
            // Opens on the window's position 3, whose band is PL6.
            seen << e->findChild<QLineEdit *>("Text2")->text() + "-" + e->findChild<QLineEdit *>("Text1")->text();
            e->findChild<QLineEdit *>("Text2")->setText("440");
            e->findChild<QLineEdit *>("Text1")->setText("480");
            clickTreeItem(e, "Save and Exit");
        });
        QCOMPARE(seen.size(), 7);
        QCOMPARE(seen[3], QString("QZ--311B(4)|QZ--311B(4)"));
        QCOMPARE(seen[6], QString("450-512"));
        QCOMPARE(w->bands().pl6, QString("440MHz---480MHz"));
        QCOMPARE(w->bandLabel(), QString("440MHz---480MHz"));
        // Save and Exit rewrites the edited key only: PL6 changes and PL4 stays.
        QVERIFY(readBytes(ini()).contains("PL6=440MHz---480MHz\r\n"));
        QVERIFY(readBytes(ini()).contains("PL4=420MHz---450MHz\r\n"));

        // Position 4 edits PL4.
        inBandEditor([](QWidget *e) {
            e->findChild<QComboBox *>("cboPCmodel0")->setCurrentIndex(4);
            QCOMPARE(e->findChild<QLineEdit *>("Text2")->text(), QString("420"));
            e->findChild<QLineEdit *>("Text1")->setText("460");
            clickTreeItem(e, "Save and Exit");
        });
        QCOMPARE(w->bands().PL4, QString("420MHz---460MHz"));
        QVERIFY(readBytes(ini()).contains("PL4=420MHz---460MHz\r\n"));
        QVERIFY(readBytes(ini()).contains("PL6=440MHz---480MHz\r\n"));
        // Neither save shows a message.
        QCOMPARE(m_dialogs.shown.size(), 0);
    }

    // Closing the editor instead of using Save and Exit keeps the edited band in the window, PL1
    // at 400MHz---480MHz from position 0, while the file keeps its bytes.
    void closingTheBandEditorKeepsTheFile()
    {
        mainFrm *w = make(kSixBands);
        inBandEditor([](QWidget *e) {
            e->findChild<QLineEdit *>("Text1")->setText("480");
            e->close();
        });
        QCOMPARE(w->bands().PL1, QString("400MHz---480MHz"));
        QCOMPARE(readBytes(ini()), kSixBands);
    }

    // An empty upper limit changes neither the window nor the file.
    void oneEmptyLimitSavesNothing()
    {
        mainFrm *w = make(kSixBands);
        inBandEditor([](QWidget *e) {
            e->findChild<QLineEdit *>("Text1")->clear();
            clickTreeItem(e, "Save and Exit");
        });
        QCOMPARE(w->bands().PL1, QString("400MHz---470MHz"));
        QCOMPARE(readBytes(ini()), kSixBands);

        // With no file and only the lower limit typed, PL1 stays empty and no file is created.
        make();
        inBandEditor([](QWidget *e) {
            e->findChild<QLineEdit *>("Text2")->setText("400");
            clickTreeItem(e, "Save and Exit");
        });
        QCOMPARE(m_window->bands().PL1, QString());
        QVERIFY(!QFile::exists(ini()));
    }

    // The first save writes a file holding just the section and the one saved key, here PL5 from
    // position 5.
    void firstSaveCreatesTheSettingsFile()
    {
        mainFrm *w = make();
        inBandEditor([](QWidget *e) {
            e->findChild<QComboBox *>("cboPCmodel0")->setCurrentIndex(5);
            e->findChild<QLineEdit *>("Text2")->setText("136");
            e->findChild<QLineEdit *>("Text1")->setText("174");
            clickTreeItem(e, "Save and Exit");
        });
        QCOMPARE(w->bands().pl5, QString("136MHz---174MHz"));
        QCOMPARE(readBytes(ini()), QByteArray("[Frequent]\r\nPL5=136MHz---174MHz\r\n"));
        // The next start reads it.
        make(readBytes(ini()));
        // The fresh window from make, given the bytes just saved, reads PL5 back.
        QCOMPARE(m_window->bands().pl5, QString("136MHz---174MHz"));
    }

    void settingsFileInAnyCaseIsTheOneFile()
    {
        // An upper-case file is read at start, written by Save and Exit, and read again at the next start.
        QFile::remove(ini());
        // Only the upper-case name exists. The window is built directly rather than through make,
        // and Form_Activate is called by hand.
        const QString upper = m_dir.filePath("SFC.INI");
        writeFile(upper, "[Frequent]\r\nPL2=136MHz---174MHz\r\n");
        m_dialogs = FakeUserDialogs();
        m_window = std::make_unique<mainFrm>(OspreyFamily(), m_dialogs, mainFrm::Environment{m_dir.path(), m_dir.path(), {}});
        m_window->Form_Activate();
        QCOMPARE(m_window->bands().PL2, QString("136MHz---174MHz"));
        inBandEditor([](QWidget *e) {
            e->findChild<QLineEdit *>("Text2")->setText("400");
            e->findChild<QLineEdit *>("Text1")->setText("470");
            clickTreeItem(e, "Save and Exit");
        });
        QVERIFY(!QFile::exists(ini()));
        // The upper-case file keeps PL2 and gains PL1 after it, and no Sfc.ini is made beside it.
        QCOMPARE(readBytes(upper), QByteArray("[Frequent]\r\nPL2=136MHz---174MHz\r\nPL1=400MHz---470MHz\r\n"));
        m_window = std::make_unique<mainFrm>(OspreyFamily(), m_dialogs, mainFrm::Environment{m_dir.path(), m_dir.path(), {}});
        QCOMPARE(m_window->bands().PL1, QString("400MHz---470MHz"));
        QCOMPARE(m_window->bandLabel(), QString("400MHz---470MHz"));
        // m_dir lasts into the next test, and make would not remove this name.
        QFile::remove(upper);
    }

    void unwritableSettingsFileIsReported()
    {
        make(kSixBands);
        // Read-only for the owner, so Save and Exit cannot write it.
        QFile::setPermissions(ini(), QFileDevice::ReadOwner);
        inBandEditor([](QWidget *e) {
            e->findChild<QLineEdit *>("Text1")->setText("480");
            clickTreeItem(e, "Save and Exit");
        });
        // Write permission comes back before the checks, so a failing check still leaves m_dir
        // usable for later tests.
        QFile::setPermissions(ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(m_dialogs.shown.size(), 1);
        // The one message names the file, and its bytes stay those of kSixBands.
        QVERIFY2(m_dialogs.shown[0].text.contains(ini()), qPrintable(m_dialogs.shown[0].text));
        QCOMPARE(readBytes(ini()), kSixBands);
    }

    // Save and Exit on a full disk: the band is kept in the window, the
    // failure is told with its cause, and Sfc.ini stays as it was.
    void saveAndExitOnAFullDiskKeepsTheSettingsFile_data()
    {
        // Rows come from SmallDisk, each with a freeBytes value for the disk.
        testsupport::SmallDisk::addFreeSpaceRows();
    }
    void saveAndExitOnAFullDiskKeepsTheSettingsFile()
    {
        QFETCH(qint64, freeBytes);
        testsupport::SmallDisk disk;
        // Skipped, with SmallDisk's reason, when no small disk can be mounted.
        if (!disk.mounted())
            QSKIP(disk.why());
        // Larger than the free space, so that a cut copy would show.
        QByteArray settings = kSixBands + "[Notes]\r\n";
        // Each note line adds about 70 bytes, so the loop stops at the first size of 6000 or more.
        for (int i = 0; settings.size() < 6000; ++i)
            settings += "note" + QByteArray::number(i) + "=" + QByteArray(60, 'n') + "\r\n";
        const QString path = disk.filePath("Sfc.ini");
        writeFile(path, settings);
        // The row's freeBytes is passed to fill, which must succeed before the window is made.
        QVERIFY(disk.fill(freeBytes));
        m_dialogs = FakeUserDialogs();
        // The first directory of the environment is the small disk, where this Sfc.ini lives.
        m_window = std::make_unique<mainFrm>(OspreyFamily(), m_dialogs, mainFrm::Environment{disk.path(), m_dir.path(), {}});
        m_window->Form_Activate();

        inBandEditor([](QWidget *e) {
            e->findChild<QLineEdit *>("Text1")->setText("480");
            clickTreeItem(e, "Save and Exit");
        });
        QCOMPARE(m_window->bands().PL1, QString("400MHz---480MHz"));
        QCOMPARE(m_dialogs.shown.size(), 1);
        // The message carries the system's text for a full disk and also names the file.
        QVERIFY2(m_dialogs.shown[0].text.contains("No space left on device"), qPrintable(m_dialogs.shown[0].text));
        QVERIFY2(m_dialogs.shown[0].text.contains(path), qPrintable(m_dialogs.shown[0].text));
        QCOMPARE(readBytes(path), settings);
        // Only Sfc.ini is left on the disk, so no partial copy stays behind.
        QCOMPARE(disk.files(), QStringList{"Sfc.ini"});
        // The window is destroyed while the small disk is still there, before disk leaves scope.
        m_window.reset();
    }

    // A folder named Sfc.ini cannot be written as a file: the band stays in the window, and one
    // message names the path.
    void settingsFileThatIsAFolderIsReported()
    {
        make();
        QVERIFY(QDir(m_dir.path()).mkdir("Sfc.ini"));
        inBandEditor([](QWidget *e) {
            e->findChild<QLineEdit *>("Text2")->setText("400");
            e->findChild<QLineEdit *>("Text1")->setText("470");
            clickTreeItem(e, "Save and Exit");
        });
        // Removed before the checks, so a failing check does not leave the folder in m_dir for
        // later tests.
        QDir(m_dir.filePath("Sfc.ini")).removeRecursively();
        QCOMPARE(m_window->bands().PL1, QString("400MHz---470MHz"));
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY2(m_dialogs.shown[0].text.contains(ini()), qPrintable(m_dialogs.shown[0].text));
    }

    void helpContentRunsTheViewer()
    {
        const QString help = m_dir.filePath("Osprey Help.chm");
        // The viewer's exit status is its own business, once it has started.
        writeFile(help, "ITSF");
        const QString viewer = m_dir.filePath("viewer.sh");
        const QString opened = m_dir.filePath("opened.txt");
        // The script writes its first argument to opened.txt and exits with the status in
        // VIEWER_EXIT.
        writeFile(viewer, QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit \"$VIEWER_EXIT\"\n").arg(opened).toUtf8());
        QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        mainFrm::Environment env{m_dir.path(), m_dir.path(), {}};
        env.helpViewer = viewer;
        m_dialogs = FakeUserDialogs();
        m_window = std::make_unique<mainFrm>(OspreyFamily(), m_dialogs, env);
        // Set before the trigger so the viewer started by it inherits it; exit status 3 must not
        // lead to a message.
        qputenv("VIEWER_EXIT", "3");
        QVERIFY(trigger(m_window.get(), "mnuIndex"));
        QTRY_VERIFY(QFile::exists(opened));
        // The viewer got the help file's path as its one argument.
        QTRY_COMPARE(readBytes(opened), (help + "\n").toUtf8());
        // Leaves time for any late message about the exit status.
        QTest::qWait(100);
        QCOMPARE(m_dialogs.shown.size(), 0);

        // A viewer that cannot start leads to one message naming the help file.
        env.helpViewer = m_dir.filePath("no-such-viewer");
        m_dialogs = FakeUserDialogs();
        m_window = std::make_unique<mainFrm>(OspreyFamily(), m_dialogs, env);
        QVERIFY(trigger(m_window.get(), "mnuIndex"));
        QTRY_COMPARE(m_dialogs.shown.size(), 1);
        QVERIFY(m_dialogs.shown[0].text.contains(help));
        QFile::remove(help);
    }

    // The viewer lives on its own: however the program ends, or the viewer
    // does, nothing is said and nothing breaks.
    void endingWithTheHelpViewerOpen_data()
    {
        // Four endings: File > Exit, the close box, a SIGTERM to this process, and the viewer
        // being killed.
        QTest::addColumn<QString>("ending");
        for (const char *row : {"File > Exit", "close box", "SIGTERM", "viewer killed"})
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void endingWithTheHelpViewerOpen()
    {
        QFETCH(QString, ending);
        writeFile(m_dir.filePath("Osprey Help.chm"), "ITSF");
        const QString pidFile = m_dir.filePath("viewer.pid");
        QFile::remove(pidFile);
        const QString viewer = m_dir.filePath("sleeping-viewer.sh");
        // $$ is the shell's pid, and exec makes sleep take that same pid, so the recorded pid is
        // the viewer's.
        writeFile(viewer, QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 30\n").arg(pidFile).toUtf8());
        QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        mainFrm::Environment env{m_dir.path(), m_dir.path(), {}};
        env.helpViewer = viewer;
        m_dialogs = FakeUserDialogs();
        m_window = std::make_unique<mainFrm>(OspreyFamily(), m_dialogs, env);
        mainFrm *w = m_window.get();
        EndSignals ends;
        // Signals that EndSignals receives go to endProgram, and the spy counts programEnded.
        connect(&ends, &EndSignals::received, w, &mainFrm::endProgram);
        QSignalSpy ended(w, &mainFrm::programEnded);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // F1 starts the help viewer.
        QTest::keyClick(w, Qt::Key_F1);
        QTRY_VERIFY(readBytes(pidFile).trimmed().toLongLong() > 0);
        const pid_t pid = pid_t(readBytes(pidFile).trimmed().toLongLong());
        // Signal 0 checks only that the process exists.
        const auto alive = [pid] { return ::kill(pid, 0) == 0; };
        QVERIFY(alive());

        if (ending == "File > Exit") {
            QVERIFY(trigger(w, "mnuExit"));
        } else if (ending == "close box") {
            w->close();
        } else if (ending == "SIGTERM") {
            ::kill(::getpid(), SIGTERM);
            // A SIGTERM to this process must end the program exactly once.
            QTRY_COMPARE(ended.count(), 1);
        } else {
            ::kill(pid, SIGKILL);
            // A viewer that dies leaves the window open and silent.
            QTRY_VERIFY(!alive());
            QTest::qWait(100);
            QVERIFY(w->isVisible());
            w->close();
        }
        QVERIFY(!w->isVisible());
        m_window.reset();
        QTest::qWait(100);
        QCOMPARE(m_dialogs.texts(), QStringList());
        // The viewer outlives the program.
        if (ending != "viewer killed") {
            // The viewer is still alive here and is killed right after, so no sleeping process
            // outlasts the test.
            QVERIFY(alive());
            ::kill(pid, SIGKILL);
        }
    }

    // A load replaces the channels under an open editor: the editor goes, and
    // an Enter after it writes nothing over the loaded channel.
    void openHidesTheOpenEditor()
    {
        mainFrm *w = makeActive();
        QVERIFY(w);
        // Every channel is set to "OFF" except the first, so the loaded file differs from the text
        // typed below.
        core::EditorState s = core::familyC::StartupState();
        for (QStringList &row : s.channels)
            row = {"OFF", "OFF", "OFF", "OFF", "No", "W", "High"};
        s.channels[0] = {"462.56250", "450.00000", "67", "D047I", "Yes", "N", "Middle"};
        const QString in = m_dir.filePath("in.chp");
        // BuildImage's result is dereferenced; the save must succeed.
        QVERIFY(core::chp::Save(in, *core::familyC::BuildImage(s, core::Target::File)).ok());

        mouseClickCell(1, 1);
        auto *rx = w->grid()->findChild<QLineEdit *>("txtTxFreq");
        QVERIFY(rx->isVisible());
        QTest::keyClicks(rx, "440");
        // The typed text counts as an edit, so Open asks first, and Discard drops it.
        m_dialogs.fileNames.enqueue(in);
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the typed text is an edit: asked, dropped
        QVERIFY(trigger(w, "mnuOpen"));
        QVERIFY(rx->isHidden());
        QCOMPARE(w->grid()->channelTexts().at(0), s.channels[0]);
        // Return goes to whatever has focus after the load; the loaded channel must not change.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w->grid()->channelTexts().at(0), s.channels[0]);
        // The one message is Open's question.
        QCOMPARE(m_dialogs.shown.size(), 1);
        w->hide();
    }

    void openAndSaveAs()
    {
        mainFrm *w = make(kSixBands);
        core::EditorState s = core::familyC::StartupState();
        // Variant 5 loads as position 5, whose band in kSixBands is PL5, 200MHz---260MHz.
        s.variant = 5;
        s.lists = {1, 1, 0, 7, 1, 2};
        s.band.sPower = 3;
        for (QStringList &row : s.channels)
            row = {"OFF", "OFF", "OFF", "OFF", "No", "W", "High"};
        s.channels[0] = {"462.56250", "462.56250", "67", "D047I", "Yes", "N", "Middle"};
        s.channels[15] = {"136.00000", "OFF", "254.1", "D754N", "No", "W", "Low"};
        const QString in = m_dir.filePath("in.chp");
        QVERIFY(core::chp::Save(in, *core::familyC::BuildImage(s, core::Target::File)).ok());
        // An unsaved edit in row 8, column 2, which the load overwrites with "OFF" from channel 7.
        w->grid()->setCellText(8, 2, "440.00000");
        m_dialogs.fileNames.enqueue(in);
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the cell above is not saved first
        QVERIFY(trigger(w, "mnuOpen"));
        QCOMPARE(combo("cboPCmodel")->currentText(), QString("QZ--311A(2)"));
        QCOMPARE(w->bandLabel(), QString("200MHz---260MHz"));
        QCOMPARE(combo("cboFuncTOT")->currentText(), QString("Off"));
        const core::EditorState loaded = w->currentState();
        QCOMPARE(loaded.variant, s.variant);
        QCOMPARE(loaded.lists, s.lists);
        QCOMPARE(loaded.band, s.band);
        QCOMPARE(loaded.channels, s.channels);
        QCOMPARE(w->grid()->cellText(8, 2), QString("OFF"));

        const QString out = m_dir.filePath("out.chp");
        m_dialogs.fileNames.enqueue(out);
        QVERIFY(trigger(w, "mnuSave"));
        // Save writes back the same bytes the file was read from.
        QCOMPARE(readBytes(out), readBytes(in));
        // The first message is Open's question, so the check starts after it.
        QCOMPARE(m_dialogs.texts().mid(1), QStringList{"Successfully Saved"}); // after the question

        // A model code outside the table is refused whole; the window stays.
        QStringList lines = QString::fromLatin1(readBytes(in)).split("\r\n", Qt::SkipEmptyParts);
        // Characters 12 and 13 of the first line are the two the message reports as the model
        // code, here set to 0x53.
        lines[0].replace(12, 2, "53");
        writeFile(in, testsupport::crlf(lines));
        // The window moves to position 1 first, so a partial load would show in the combo or the
        // state.
        chooseModel(1);
        const core::EditorState before = w->currentState();
        m_dialogs.fileNames.enqueue(in);
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the model choice is not saved first
        QVERIFY(trigger(w, "mnuOpen"));
        QCOMPARE(combo("cboPCmodel")->currentIndex(), 1);
        QCOMPARE(w->currentState(), before);
        QCOMPARE(m_dialogs.texts().last(), QString("The model code 0x53 names none of this program's models; nothing was loaded."));
    }
    // A read channel outside the band shown stays as read through clicks and
    // arrow keys; an edit is checked, also when the editor timer hides it.
    void onlyEditedCellsAreChecked()
    {
        mainFrm *w = makeActive();
        QVERIFY(w);
        ChannelGrid *g = w->grid();
        GridTable *t = g->grid();
        // The first cell is made current before the channels are set, as after a read.
        t->moveTo(1, 1);
        // 136 MHz lies outside the band that position 0 shows.
        const QStringList read{"136.00000", "136.00000", "OFF", "D023N", "No", "W", "High"};
        g->setChannelTexts({read}); // as a read fills the cells, with the first cell current
        mouseClickCell(3, 5);
        mouseClickCell(1, 2);
        t->setFocus();
        // Arrow keys move the current cell around without editing it.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right})
            QTest::keyClick(t, k);
        mouseClickCell(2, 1);
        QCOMPARE(m_dialogs.texts(), QStringList());
        QCOMPARE(g->channelTexts().at(0), read);

        auto *rx = g->findChild<QLineEdit *>("txtTxFreq");
        // An out-of-range value is typed into row 2's editor, which then loses focus to the model
        // combo and is hidden by the editor timer; the value must still be checked.
        QTest::keyClicks(rx, "999");
        combo("cboPCmodel")->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(rx->isHidden());
        QCOMPARE(m_dialogs.texts(), QStringList{"Please input in correct range"});
        QCOMPARE(g->cellText(2, 1), QString("OFF")); // its text before the edit, from the arrow keys' visit
        QCOMPARE(g->channelTexts().at(0), read);
        w->hide();
    }
};

QTEST_MAIN(TstOsprey)
#include "tst_osprey.moc"
