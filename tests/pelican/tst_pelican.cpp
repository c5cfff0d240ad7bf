/*
 * Exercises the Pelican editor window: model groups, File > New, the two grid layouts and their
 * cell editors, the group-only lists, CHP files of both groups, flag bytes and the band editor.
 * make rebuilds the window with a two-band Sfc.ini and, depending on position, answers the
 * first-activation model dialog through whenModal, closes it, or never activates the window. The
 * helpers read the New menu, the grid titles and the enabled group widgets, and they click cells
 * by 1-based channel row. File tests build CHP lines from an EditorState through
 * familyA::BuildImage, can patch one channel's flags token, and open or save through file names
 * queued on m_dialogs. That queue is consumed in order, so each trigger that asks for a file or an
 * answer needs its entry queued before it runs.
 */
#include "FakeUserDialogs.h"
#include "GridInput.h"
#include "TestSupport.h"
#include "WhenModal.h"
#include "core/ChpFile.h"
#include "core/FamilyA.h"
#include "editor/ChannelGrid.h"
#include "editor/mainFrm.h"
#include "pelican/PelicanFamily.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using testsupport::crlf;
using testsupport::openChp;
using testsupport::pickItem;
using testsupport::readBytes;
using testsupport::trigger;
using testsupport::typeRx;
using testsupport::whenModal;
using testsupport::writeFile;

// Two bands: variant 0, shown as (U), takes PL1 and variant 1, shown as (V), takes PL2, as
// choosingAGroupOneModel checks.
const QByteArray kIni = "[Frequent]\r\nPL1=400MHz---470MHz\r\nPL2=136MHz---174MHz\r\n";
// Labels and lists that the tests expect enabled in group "1" and disabled in group "0".
const QStringList kGroupLists{"Label7", "cboRPGN", "Label9", "cboYXXD"};

// The file of an image, as a saved one reads.
QStringList fileLines(const core::EditorState &s)
{
    // Dereferences the built image, so the state given must build.
    return core::chp::FormatImage(*core::familyA::BuildImage(s, core::Target::File));
}

core::EditorState groupState(const QString &model)
{
    // Starts from the startup state but switches model and group together, so the channel rows get
    // the column count of that model's group.
    core::EditorState s = core::familyA::StartupState();
    s.model = model;
    s.group = core::familyA::GroupOf(model);
    // Sixteen channels, each with empty texts in every column of the group.
    s.channels = QList<QStringList>(16, QStringList(core::familyA::ChannelColumns(s.group)));
    return s;
}

// The file with channel ch's flags byte (d4 of its tone line) set to token.
QStringList withFlags(QStringList lines, int ch, const QString &token)
{
    QStringList tokens = lines[2 * ch + 1].split(' ');
    tokens[8] = token;
    lines[2 * ch + 1] = tokens.join(' ');
    return lines;
}

// Reads back the same token that withFlags patches, from a saved CRLF file.
QString flagsToken(const QString &path, int ch) { return testsupport::crlfFileLines(path).at(2 * ch + 1).split(' ').at(8); }

} // namespace

// Pelican's window: the model groups, File > New, the two grid layouts and
// their editors, the group lists, files of both groups and the band editor.
class TstPelican : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeUserDialogs m_dialogs;
    std::unique_ptr<mainFrm> m_window;

    // A window whose first activation was answered with the model at position
    // (-1: the dialog is closed without OK).
    mainFrm *make(int position = 0, bool show = false)
    {
        // The previous window is destroyed before its settings file and dialogs object are
        // replaced.
        m_window.reset();
        writeFile(m_dir.filePath("Sfc.ini"), kIni);
        m_dialogs = FakeUserDialogs();
        // The same temporary folder serves as both paths in the environment.
        mainFrm::Environment env{m_dir.path(), m_dir.path(), {}};
        m_window = std::make_unique<mainFrm>(PelicanFamily(), m_dialogs, env);
        if (show) {
            m_window->resize(1000, 700);
            m_window->show();
        }
        // A position of -2 or lower skips Form_Activate altogether, leaving the window as
        // constructed, with no model chosen.
        if (position >= -1) {
            whenModal([position](QWidget *d) {
                // A position of -1 dismisses the model dialog with Escape, without OK.
                if (position < 0) {
                    QTest::keyClick(d, Qt::Key_Escape);
                    return;
                }
                // Any other position picks that entry of cmbJX and confirms with OK.
                d->findChild<QComboBox *>("cmbJX")->setCurrentIndex(position);
                d->findChild<QPushButton *>("cmdOK")->click();
            });
            m_window->Form_Activate();
        }
        // Only warns, because some environments never expose the window.
        if (show && !QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("window not exposed");
        return m_window.get();
    }
    template <class T>
    T *child(const QString &name) { return m_window->findChild<T *>(name); }
    QComboBox *combo(const QString &name) { return child<QComboBox>(name); }
    void choose(const QString &name, int index)
    {
        combo(name)->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // it is emitted by hand to run the window's handler.
        emit combo(name)->activated(index);
    }
    QStringList newMenu()
    {
        QStringList items;
        for (QAction *a : child<QMenu>("mnuNew")->actions())
            items << (a->isChecked() ? "*" : "") + a->text();
        return items;
    }
    QStringList titles()
    {
        QStringList t;
        // Row 0 of the grid holds the column titles.
        for (int c = 0; c < m_window->grid()->cols(); ++c)
            t << m_window->grid()->cellText(0, c);
        return t;
    }
    QStringList enabledGroupLists()
    {
        QStringList on;
        for (const QString &name : kGroupLists)
            if (child<QWidget>(name)->isEnabled())
                on << name;
        return on;
    }
    GridTable *table() { return m_window->grid()->grid(); }
    // Rows are 1-based, with row 0 being the titles, so the model index is row - 1. scrollTo comes
    // first so that the cell's rectangle is on screen when its centre is clicked.
    void click(int row, int col)
    {
        table()->scrollTo(table()->model()->index(row - 1, col));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualRect(table()->model()->index(row - 1, col)).center());
    }
    QComboBox *itemEditor() { return child<QComboBox>("cmbCKTX1"); }
    QStringList items(QComboBox *c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // Channel r, 1-based. channelTexts has no number column, so its indices are one below the
    // grid's columns.
    QStringList row(int r) { return m_window->grid()->channelTexts().at(r - 1); }
    // Busy, Scan Add, Compandor.
    QStringList flags(int r) { return {row(r).at(4), row(r).at(6), row(r).at(7)}; }
    QString saveAs(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // The save dialog takes the queued path. The result is empty when the trigger fails.
        m_dialogs.fileNames.enqueue(path);
        return trigger(m_window.get(), "mnuSave") ? path : QString();
    }

private slots:
    void startsInGroupZeroBeforeAnyModel()
    {
        // Never activated, so no model is chosen and the window shows group "0" defaults.
        mainFrm *w = make(-2);
        QCOMPARE(w->modelGroup(), QString("0"));
        QCOMPARE(w->currentModel(), QString());
        QCOMPARE(items(combo("cboPCmodel")), (QStringList{"(U)", "(V)"}));
        QCOMPARE(w->modelHex(), QString("53"));
        QCOMPARE(titles(), (QStringList{"No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "Busy ", "W/N",
                                        "TX Power"}));
        QCOMPARE(w->grid()->rows(), 17);
        // The title row plus 16 channels, with the last numbered 16.
        QCOMPARE(w->grid()->cellText(16, 0), QString("16"));
        QCOMPARE(enabledGroupLists(), QStringList());
        QVERIFY(child<QWidget>("Label8")->isEnabled());
        QVERIFY(combo("cboTSY")->isEnabled());
        QCOMPARE(child<QLabel>("Label8")->text(), QString("Sound:"));
        QCOMPARE(child<QLabel>("Label7")->text(), QString("Scrambler:"));
        QCOMPARE(child<QLabel>("Label9")->text(), QString("Priority Channel:"));
        QCOMPARE(combo("cboTSY")->currentText(), QString("Enable"));
        QCOMPARE(combo("cboRPGN")->currentText(), QString("Disable"));
        QCOMPARE(combo("cboYXXD")->currentText(), QString("1"));
        QCOMPARE(combo("cboYXXD")->count(), 16);
        QCOMPARE(combo("cboFuncTOT")->currentText(), QString("30s"));
        // Before any model list is built, the New menu holds only QZ70, checked.
        QCOMPARE(newMenu(), QStringList{"*QZ70"});
        QCOMPARE(w->optionByte(), QString("0"));
        QCOMPARE(m_dialogs.shown.size(), 0);
    }

    void choosingAGroupOneModel()
    {
        mainFrm *w = make(4);
        QCOMPARE(w->modelAnswer(), QString("QZ510"));
        QCOMPARE(w->currentModel(), QString("QZ510"));
        QCOMPARE(w->modelGroup(), QString("1"));
        // The list the dialog answered with: names separated by ';' and ending with ";;".
        QCOMPARE(w->modelMenuList(), QString("QZ70;QZ236;QZ71;QZ236star;QZ510;QZ410;;"));
        QCOMPARE(newMenu(), (QStringList{"QZ70", "QZ236", "QZ71", "QZ236star", "*QZ510", "QZ410"}));
        QCOMPARE(items(combo("cboPCmodel")), (QStringList{"QZ510(U)", "QZ510(V)"}));
        QCOMPARE(combo("cboPCmodel")->currentIndex(), 0);
        QCOMPARE(w->modelByte(), QString("115"));
        QCOMPARE(w->bandLabel(), QString("400MHz---470MHz"));
        QCOMPARE(w->grid()->cols(), 11);
        QCOMPARE(titles().mid(7), (QStringList{"Scan Add", "Compandor", "Scrambler Code.", "TX Power"}));
        QCOMPARE(enabledGroupLists(), kGroupLists);
        // Switching to variant 1 changes both the model byte and the band label to PL2.
        choose("cboPCmodel", 1);
        QCOMPARE(w->modelByte(), QString("116"));
        QCOMPARE(w->bandLabel(), QString("136MHz---174MHz"));
        // Later answers only move the check mark.
        w->BuildModelMenu("A;B;;", "QZ71");
        QCOMPARE(newMenu(), (QStringList{"QZ70", "QZ236", "*QZ71", "QZ236star", "QZ510", "QZ410"}));
    }

    void dialogClosedWithoutOkKeepsTheWindow()
    {
        // Escape leaves the model list empty, so the window keeps its never-activated state.
        mainFrm *w = make(-1);
        QCOMPARE(w->modelMenuList(), QString());
        QCOMPARE(newMenu(), QStringList{"*QZ70"});
        QCOMPARE(items(combo("cboPCmodel")), (QStringList{"(U)", "(V)"}));
        QCOMPARE(w->modelHex(), QString("53"));
        QCOMPARE(w->modelGroup(), QString("0"));
        // The menu is still to be built: the next OK fills it.
        whenModal([](QWidget *d) {
            d->findChild<QComboBox *>("cmbJX")->setCurrentIndex(5);
            d->findChild<QPushButton *>("cmdOK")->click();
        });
        QVERIFY(trigger(w, "tbNew"));
        QCOMPARE(newMenu(), (QStringList{"QZ70", "QZ236", "QZ71", "QZ236star", "QZ510", "*QZ410"}));
        QCOMPARE(w->modelGroup(), QString("1"));
        QCOMPARE(w->modelHex(), QString("75"));
        // An empty list builds nothing, and the menu stays as it is once built.
        w->BuildModelMenu(QString(), "QZ70");
        QCOMPARE(newMenu().size(), 6);
        QCOMPARE(newMenu().at(0), QString("*QZ70"));
    }

    void emptyListBuildsNoItems()
    {
        // Never activated, so the empty list is the first call.
        mainFrm *w = make(-2);
        w->BuildModelMenu(QString(), "QZ70");
        QCOMPARE(newMenu(), QStringList{"*QZ70"});
        // Built once: a full list later only moves the check mark.
        w->BuildModelMenu(core::familyA::Models().join(';') + ";;", "QZ71");
        // QZ71 is not in the one-item menu, so the check leaves QZ70 and lands on nothing.
        QCOMPARE(newMenu(), QStringList{"QZ70"});
    }

    // A typed name outside the list would pair a group "0" code with the group
    // "1" layout: the question refuses it and stays open, the window keeps its model.
    void typedModelNameOutsideTheListIsRefused()
    {
        // Position 3 is QZ236star, a group "1" model.
        mainFrm *w = make(3);
        const core::EditorState before = w->currentState();
        bool stayedOpen = false;
        whenModal([&stayedOpen](QWidget *d) {
            auto *list = d->findChild<QComboBox *>("cmbJX");
            list->lineEdit()->selectAll();
            // Typing replaces the selected text, so the dialog's field holds only "QZ2", a name
            // not in the list.
            QTest::keyClicks(list, "QZ2");
            QTest::keyClick(list, Qt::Key_Return);
            // Checked inside the hook, after Return, while the dialog can still be open; Escape
            // then closes it.
            stayedOpen = QApplication::activeModalWidget() == d;
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QVERIFY(trigger(w, "tbNew"));
        QVERIFY(stayedOpen);
        QCOMPARE(m_dialogs.texts(), QStringList{"\"QZ2\" is not a model of the list. Choose one of: QZ70, QZ236, QZ71, "
                                                "QZ236star, QZ510, QZ410."});
        QCOMPARE(w->modelAnswer(), QString("QZ236star"));
        QCOMPARE(w->modelGroup(), QString("1"));
        QCOMPARE(w->currentState(), before);
        QCOMPARE(w->modelHex(), QString("71"));

        // Saving afterwards proves that the model code kept after the refusal is the one that
        // reaches the file.
        const QString out = m_dir.filePath("typed.chp");
        m_dialogs.fileNames.enqueue(out);
        QVERIFY(trigger(w, "mnuSave"));
        QVERIFY(readBytes(out).startsWith("52 00 00 08 71 "));
    }

    void fileNewSwitchesTheLayout()
    {
        mainFrm *w = make(0);
        // mnuType3 is the fourth model, QZ236star, which puts the window in group "1" with 11
        // columns.
        QVERIFY(trigger(w, "mnuType3"));
        QCOMPARE(w->modelGroup(), QString("1"));
        QCOMPARE(w->currentModel(), QString("QZ236star"));
        QCOMPARE(w->modelHex(), QString("71"));
        QCOMPARE(w->grid()->cols(), 11);
        QCOMPARE(enabledGroupLists(), kGroupLists);
        QCOMPARE(newMenu().at(3), QString("*QZ236star"));
        // In group "1", the four group columns 7 to 10 are centred horizontally and aligned to the
        // top.
        for (int c = 7; c <= 10; ++c)
            QCOMPARE(table()->cellAlignment(3, c), Qt::AlignHCenter | Qt::AlignTop);
        // Going back to a group "0" model drops to 8 columns and disables the group lists again.
        QVERIFY(trigger(w, "mnuType2"));
        QCOMPARE(w->modelGroup(), QString("0"));
        QCOMPARE(w->grid()->cols(), 8);
        QCOMPARE(enabledGroupLists(), QStringList());
        QCOMPARE(w->modelHex(), QString("55"));
    }

    void elevenColumnsScrollSideways()
    {
        // Shown, so the layout has a real width to share out among the columns.
        mainFrm *w = make(4, true);
        int total = 0;
        for (int c = 0; c < 11; ++c)
            total += table()->ColWidth(c);
        const int width = table()->layoutWidth();
        // The 11 columns together are more than 1.3 times the visible width, so they cannot all
        // fit.
        QVERIFY2(total > width * 13 / 10, qPrintable(QString("%1 of %2").arg(total).arg(width)));
        // Column widths are fractions of the layout width. For a width of 980, column 9 is
        // qRound(175.0) = 175 and column 8 is qRound(117.6) = 118.
        QCOMPARE(table()->ColWidth(9), qRound(width * 2.5 / 14));
        QCOMPARE(table()->ColWidth(8), qRound(width * 3.0 / 25));
        // QTRY_VERIFY waits until the layout has updated the scroll bar.
        QTRY_VERIFY(table()->horizontalScrollBar()->isVisible());
        // A narrow window keeps every column reachable.
        w->resize(600, 500);
        // Even in a narrow window, the scroll range reaches the last column.
        QTRY_VERIFY(table()->horizontalScrollBar()->maximum() > 0);
        w->hide();
    }

    // The same grid column offers different lists per group: in group "0", column 7 is TX Power,
    // the last of its 8 columns, while in group "1" it is Scan Add.
    void listEditorsByColumn_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("offered");
        const QStringList yesNo{"Yes", "No"};
        const QStringList power{"High", "Middle", "Low"};
        QTest::newRow("group 1 col 7") << 4 << 7 << yesNo;
        QTest::newRow("group 0 col 7") << 1 << 7 << power;
        QTest::newRow("col 8") << 5 << 8 << yesNo;
        QTest::newRow("col 9") << 5 << 9 << QStringList{"OFF", "1", "2", "3", "4", "5", "6", "7", "8"};
        QTest::newRow("col 10") << 3 << 10 << power;
    }
    void listEditorsByColumn()
    {
        QFETCH(int, position);
        QFETCH(int, col);
        QFETCH(QStringList, offered);
        make(position, true);
        // Row 2 is channel 2. All of these columns open the shared list editor cmbCKTX1.
        click(2, col);
        QVERIFY(itemEditor()->isVisible());
        QCOMPARE(items(itemEditor()), offered);
        m_window->hide();
    }

    void scramblerEditorShowsTheCellText()
    {
        mainFrm *w = make(4, true);
        // The editor opens showing its cell's text, and an empty cell shows an empty editor.
        w->grid()->setCellText(3, 9, "5");
        click(3, 9);
        QCOMPARE(itemEditor()->currentText(), QString("5"));
        click(4, 9);
        QCOMPARE(itemEditor()->currentText(), QString());
        // Typed by hand, the text reaches the cell; Write checks it first and
        // refuses a code outside the list, and the cell keeps its old text.
        itemEditor()->lineEdit()->selectAll();
        QTest::keyClicks(itemEditor(), "9");
        QCOMPARE(w->grid()->cellText(4, 9), QString("9"));
        // Frequency and power are filled, so the scrambler code is the only thing left for Write
        // to reject.
        w->grid()->setCellText(4, 1, "462.56250");
        w->grid()->setCellText(4, 10, "High");
        QVERIFY(trigger(w, "mnuWrite"));
        QCOMPARE(m_dialogs.texts(), QStringList{"The QT/DQT you input does not exist,please check it\uFF01"});
        // Row 4's scrambler cell was empty before "9" was typed, so after the refusal it is empty
        // again.
        QCOMPARE(w->grid()->cellText(4, 9), QString());
        w->hide();
    }

    void rowDefaultsOfEachLayout_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("expected");
        const QString f = "462.56250";
        // Defaults per layout: group "1" rows have 10 channel texts and group "0" rows have 7.
        QTest::newRow("group 1") << 4 << QStringList{f, f, "OFF", "OFF", "No", "W", "Yes", "No", "OFF", "High"};
        QTest::newRow("group 0") << 0 << QStringList{f, f, "OFF", "OFF", "No", "W", "High"};
    }
    void rowDefaultsOfEachLayout()
    {
        QFETCH(int, position);
        QFETCH(QStringList, expected);
        make(position, true);
        click(2, 1);
        auto *editor = child<QLineEdit>("txtTxFreq");
        QVERIFY(editor->isVisible());
        // "462.5625" is stored with five decimals, and the other empty cells of the row are filled
        // with defaults, without any dialog.
        QTest::keyClicks(editor, "462.5625");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(row(2), expected);
        QCOMPARE(m_dialogs.shown.size(), 0);
        m_window->hide();
    }

    void defaultsKeepFilledCells()
    {
        mainFrm *w = make(4, true);
        // Cells filled beforehand must survive the defaults that the frequency entry brings.
        w->grid()->setCellText(5, 7, "No");
        w->grid()->setCellText(5, 9, "3");
        click(5, 1);
        QTest::keyClicks(child<QLineEdit>("txtTxFreq"), "440");
        // Clicking another cell commits "440", stored as "440.00000".
        click(6, 0);
        QCOMPARE(row(5), (QStringList{"440.00000", "440.00000", "OFF", "OFF", "No", "W", "No", "No", "3", "High"}));
        // A group column left empty becomes "OFF".
        click(7, 8);
        click(7, 10);
        QCOMPARE(w->grid()->cellText(7, 8), QString("OFF"));
        w->hide();
    }

    void scrollingHidesTheEditor()
    {
        mainFrm *w = make(4, true);
        // The narrow window forces a horizontal scroll range.
        w->resize(600, 500);
        QTRY_VERIFY(table()->horizontalScrollBar()->maximum() > 0);
        click(2, 9);
        QVERIFY(itemEditor()->isVisible());
        // The typed "7" must reach the cell even though scrolling closes the editor.
        QTest::keyClicks(itemEditor(), "7");
        table()->horizontalScrollBar()->setValue(0);
        table()->horizontalScrollBar()->setValue(table()->horizontalScrollBar()->maximum());
        QVERIFY(!itemEditor()->isVisible());
        QCOMPARE(w->grid()->cellText(2, 9), QString("7"));
        w->hide();
    }

    void resizeKeepsTheOpenEditorOverItsCell()
    {
        mainFrm *w = make(4, true);
        w->resize(640, 520);
        QTRY_VERIFY(table()->horizontalScrollBar()->maximum() > 0);
        w->grid()->setCellText(2, 9, "5");
        click(2, 9);
        QVERIFY(itemEditor()->isVisible());
        // Across three sizes, the editor stays over its cell. The cell rectangle is shifted by the
        // viewport's and the table's positions into the table's parent coordinates, where the
        // editor's geometry is given.
        for (const QSize size : {QSize(820, 520), QSize(600, 480), QSize(1000, 700)}) {
            w->resize(size);
            QTRY_COMPARE(w->size(), size);
            QCoreApplication::processEvents();
            QVERIFY(itemEditor()->isVisible());
            const QRect cell = table()->visualRect(table()->model()->index(1, 9));
            QVERIFY(table()->viewport()->rect().contains(cell));
            QCOMPARE(itemEditor()->geometry().topLeft(), cell.topLeft() + table()->viewport()->pos() + table()->pos());
        }
        QCOMPARE(itemEditor()->currentText(), QString("5"));
        w->hide();
    }

private:
    // What the user sees at a point of the grid: the text of the cell or title there.
    QString shownAt(const QPoint &inGrid)
    {
        // childAt gives the deepest widget at the point. Only a view's viewport counts; a point on
        // anything else shows nothing.
        QWidget *w = table()->childAt(inGrid);
        auto *view = w ? qobject_cast<QAbstractItemView *>(w->parentWidget()) : nullptr;
        if (!view || view->viewport() != w)
            return QString();
        const QPoint at = w->mapFrom(table(), inGrid);
        // On a header, the text is the title of the column there; otherwise it is the cell's
        // display text.
        if (auto *header = qobject_cast<QHeaderView *>(view))
            return header->model()->headerData(header->logicalIndexAt(at), Qt::Horizontal).toString();
        return view->indexAt(at).data().toString();
    }
    // The left edge of the grid shows "No." and each channel's number in its row.
    void numbersInSight()
    {
        // The probe points are 3 pixels inside the viewport's left edge: one in the header row,
        // then one at the centre of each of channels 1 to 4.
        const QRect view = table()->viewport()->geometry();
        QCOMPARE(shownAt(QPoint(view.left() + 3, table()->horizontalHeader()->geometry().center().y())), QString("No."));
        for (int r = 1; r <= 4; ++r) {
            const int y = view.top() + table()->visualRect(table()->model()->index(r - 1, 0)).center().y();
            QCOMPARE(shownAt(QPoint(view.left() + 3, y)), QString::number(r));
        }
    }

private slots:
    void numberColumnStaysWhenScrolledSideways()
    {
        mainFrm *w = make(4, true);
        w->resize(600, 500);
        QScrollBar *bar = table()->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Scrolled fully right, the numbers must still be at the left edge, so the number column
        // does not scroll with the cells.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        numbersInSight();

        // An editor opens beside the numbers, not under them, and stands over its cell.
        click(2, 1);
        auto *rx = child<QLineEdit>("txtTxFreq");
        QVERIFY(rx->isVisible());
        // Both rectangles are moved into the table's parent coordinates, where the editor's
        // geometry is given.
        const QRect numbers = table()->numberColumn()->geometry().translated(table()->pos());
        const QRect cell = table()->visualRect(table()->model()->index(1, 1)).translated(table()->viewport()->pos() + table()->pos());
        QCOMPARE(rx->geometry(), cell);
        QVERIFY2(rx->geometry().left() > numbers.right(), qPrintable(QString("%1 %2").arg(rx->x()).arg(numbers.right())));
        numbersInSight();
        QTest::keyClicks(rx, "440");

        // A click on a number, where the user sees it, leaves the cell as any click does.
        const QRect view = table()->viewport()->geometry();
        // The point where channel 4's number is seen. Clicking the widget really found there, not
        // the cell underneath, tests what the user clicks.
        const QPoint four(view.left() + 3, view.top() + table()->visualRect(table()->model()->index(3, 0)).center().y());
        QWidget *under = table()->childAt(four);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(table(), four));
        // The click moves the current cell to channel 4, column 0, closes the editor and commits
        // "440" with the row defaults.
        QCOMPARE(table()->Row(), 4);
        QCOMPARE(table()->Col(), 0);
        QVERIFY(rx->isHidden());
        QCOMPARE(row(2), (QStringList{"440.00000", "440.00000", "OFF", "OFF", "No", "W", "Yes", "No", "OFF", "High"}));

        // Narrow and scrolled fully right, then wide: no offset is left behind.
        bar->setValue(bar->maximum());
        w->resize(1000, 700);
        QTRY_COMPARE(w->size(), QSize(1000, 700));
        QCoreApplication::processEvents();
        QVERIFY(bar->value() <= bar->maximum());
        QCOMPARE(table()->horizontalHeader()->offset(), bar->value());
        QCOMPARE(table()->numberColumn()->geometry().topLeft(), table()->horizontalHeader()->geometry().topLeft());
        QCOMPARE(table()->numberColumn()->geometry().bottom(), table()->viewport()->geometry().bottom());
        QCOMPARE(table()->numberColumn()->width(), table()->ColWidth(0));
        numbersInSight();
        bar->setValue(0);
        QCoreApplication::processEvents();
        numbersInSight();
        // At scroll 0, the first point of the scrolling area, 3 pixels in, shows channel 1's RX
        // frequency.
        QCOMPARE(shownAt(QPoint(table()->scrollingArea().left() + 3, table()->viewport()->y() + 3)), row(1).at(0));
        w->hide();
    }

    void optionByteFollowsTheGroup()
    {
        mainFrm *w = make(4);
        // Copies the band options, sets the 14 MHz crystal and puts them back, so the option byte
        // includes it.
        core::BandOptions band = w->band();
        band.crystal14MHz = true;
        w->setBand(band);
        choose("cbosd", 1);
        choose("cboTSY", 1);
        choose("cboRPGN", 0);
        // In group "1", the option byte combines the crystal with the three list choices.
        QCOMPARE(w->optionByte(), QString::number(0x68));
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the lists above are not saved first
        // Switching to a group "0" model recomputes the byte from the group "0" lists.
        QVERIFY(trigger(w, "mnuType0"));
        choose("cboTSY", 1);
        QCOMPARE(w->optionByte(), QString::number(0x60));
    }

    void bandEditorListsTheCurrentModel()
    {
        // Position 3 is QZ236star. Variant 1 is chosen so that the band editor's own starting
        // index can be compared.
        mainFrm *w = make(3);
        choose("cboPCmodel", 1);
        QStringList seen[2];
        int index[2] = {-1, -1};
        // The band editor opens only after the login dialog accepts the password typed here.
        whenModal([](QWidget *d) {
            d->findChild<QLineEdit *>("txtPassword")->setText("4815093");
            d->findChild<QPushButton *>("cmdOK")->click();
        }, "frmLogin");
        // Reads both model lists of the band editor and closes it, with the values captured into
        // the test's locals.
        whenModal([&](QWidget *e) {
            for (int k = 0; k < 2; ++k) {
                auto *c = e->findChild<QComboBox *>(QStringLiteral("cboPCmodel%1").arg(k));
                seen[k] = items(c);
                index[k] = c->currentIndex();
            }
            e->close();
        }, "frmMODE");
        QVERIFY(trigger(w, "mnuTune"));
        for (int k = 0; k < 2; ++k) {
            // Both lists show the window's current model in its two variants, each starting at
            // index 0 whatever the window's variant is.
            QCOMPARE(seen[k], (QStringList{"QZ236star(U)", "QZ236star(V)"}));
            QCOMPARE(index[k], 0);
        }
    }

    // Each row starts the window in one group and opens a file of a model from the other group.
    void filesOfBothGroups_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("model");
        QTest::newRow("group 1 file over group 0") << 0 << "QZ410";
        QTest::newRow("group 0 file over group 1") << 4 << "QZ236";
    }
    void filesOfBothGroups()
    {
        QFETCH(int, shown);
        QFETCH(QString, model);
        mainFrm *w = make(shown);
        core::EditorState s = groupState(model);
        // Variant 1, with priority and sound set only in group "1", because group "0" rows leave
        // those lists at 0.
        s.variant = 1;
        s.lists.priority = s.group == "1" ? 11 : 0;
        s.lists.sound = s.group == "1" ? 1 : 0;
        const bool one = s.group == "1";
        s.channels[0] = one ? QStringList{"462.56250", "462.56250", "D023N", "67.0", "Yes", "N", "Yes", "Yes", "8", "Middle"}
                            : QStringList{"462.56250", "462.56250", "D023N", "67.0", "Yes", "N", "Middle"};
        // Channel 16's RX frequency set to "OFF" must load as "OFF".
        s.channels[15][0] = "OFF";
        const QString in = m_dir.filePath("in.chp");
        QVERIFY(openChp(w, m_dialogs, in, crlf(fileLines(s))));
        QCOMPARE(m_dialogs.shown.size(), 0);
        QCOMPARE(w->modelGroup(), s.group);
        QCOMPARE(w->grid()->cols(), one ? 11 : 8);
        QCOMPARE(enabledGroupLists(), one ? kGroupLists : QStringList());
        QCOMPARE(combo("cboPCmodel")->currentText(), model + "(V)");
        // The shown code is the hex of the model code for variant 1.
        QCOMPARE(w->modelHex(), core::HexByte(core::familyA::ModelCode(model, 1)));
        QCOMPARE(combo("cboYXXD")->currentIndex(), s.lists.priority);
        const QList<QStringList> loaded = w->currentState().channels;
        QCOMPARE(loaded.at(0), s.channels.at(0));
        QCOMPARE(loaded.at(15).at(0), QString("OFF"));

        // Saved and opened again, row for row.
        const QString out = m_dir.filePath("out.chp");
        m_dialogs.fileNames.enqueue(out);
        QVERIFY(trigger(w, "mnuSave"));
        // The window is switched to a model of the other group first, so reopening must switch the
        // layout back as well as restore the rows.
        w->applyState(groupState(one ? "QZ70" : "QZ510"));
        m_dialogs.fileNames.enqueue(out);
        QVERIFY(trigger(w, "mnuOpen"));
        QCOMPARE(w->currentState().channels, loaded);
        QCOMPARE(combo("cboYXXD")->currentIndex(), s.lists.priority);
        // The first 70 bytes of the saved file match those of the file that was opened.
        QCOMPARE(readBytes(out).left(70), crlf(fileLines(s)).left(70));
    }

    void unknownModelCodeIsRefused()
    {
        mainFrm *w = make(4);
        const core::EditorState before = w->currentState();
        QStringList lines = fileLines(groupState("QZ510"));
        // Replaces the first line so that its model token is 60, a code that maps to no model.
        lines[0] = "52 00 00 08 60 FF FF FF 00 03 04 19";
        const QString in = m_dir.filePath("odd.chp");
        QVERIFY(openChp(w, m_dialogs, in, crlf(lines)));
        QCOMPARE(m_dialogs.texts(), QStringList{"The model code 0x60 names none of this program's models; nothing was loaded."});
        QCOMPARE(w->currentState(), before);
        // The group "1" layout of QZ510 and its variant list stay in place.
        QCOMPARE(w->grid()->cols(), 11);
        QCOMPARE(items(combo("cboPCmodel")), (QStringList{"QZ510(U)", "QZ510(V)"}));
    }

    void badScramblerTokenLeavesTheWindow()
    {
        mainFrm *w = make(0);
        w->grid()->setCellText(1, 1, "462.56250");
        const core::EditorState before = w->currentState();
        QStringList lines = fileLines(groupState("QZ510"));
        // Replaces a line with one whose scrambler data is outside the list.
        lines[5] = "52 00 28 08 FF FF FF FF 01 FF FF 0A";
        const QString in = m_dir.filePath("bad.chp");
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the channel is not saved first
        QVERIFY(openChp(w, m_dialogs, in, crlf(lines)));
        // The question about the unsaved channel comes first, and the refusal naming Scrambler
        // comes second.
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY2(m_dialogs.shown[1].text.contains("Scrambler"), qPrintable(m_dialogs.shown[1].text));
        QCOMPARE(w->currentState(), before);
        QCOMPARE(w->grid()->cols(), 8);
    }
    // A click in the horizontal scroll bar hides the open editor and checks
    // its cell first; typed texts of the second group's lists become their
    // items or are refused, and the file saved holds what the grid shows.
    void scrollBarAndListsOfTheSecondGroupCheckTheirCells()
    {
        mainFrm *w = make(4, true);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The band's first three characters give an in-range frequency: for "400MHz---470MHz", the
        // text typed is "400.125".
        const QString lower = w->bandLabel().left(3);
        QCOMPARE(w->grid()->cols(), 11);
        QScrollBar *bar = table()->horizontalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        auto *rx = child<QLineEdit>("txtTxFreq");
        click(1, 1);
        QTest::keyClicks(rx, "999.99999");
        // Clicking three quarters of the way along the bar scrolls the grid and must first check
        // the open cell; the out-of-range entry is rejected and the cell left empty.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, bar->height() / 2));
        QVERIFY(bar->value() > 0);
        QVERIFY(rx->isHidden());
        QCOMPARE(m_dialogs.texts(), QStringList{"Please input in correct range"});
        QCOMPARE(row(1).at(0), QString());

        click(2, 1);
        QTest::keyClicks(rx, lower + ".125");
        QTest::keyClick(rx, Qt::Key_Return);
        const QStringList defaults = row(2);
        // Grid columns 7, 8 and 9 are row indices 6, 7 and 8. "yes" becomes the item "Yes" and "8"
        // is kept, while "maybe" is refused and its cell keeps the default.
        for (const auto &[col, typed] : {std::pair{7, "maybe"}, std::pair{8, "yes"}, std::pair{9, "8"}}) {
            click(2, col);
            QTest::mouseClick(itemEditor()->lineEdit(), Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(m_dialogs.texts(), (QStringList{"Please input in correct range",
                                                  "The QT/DQT you input does not exist,please check it\uFF01"}));
        QStringList expected = defaults;
        expected[7] = "Yes";
        expected[8] = "8";
        QCOMPARE(row(2), expected);
        const QString path = m_dir.filePath("second group.chp");
        m_dialogs.fileNames.enqueue(path);
        QVERIFY(trigger(w, "mnuSave"));
        const QList<QStringList> shown = w->grid()->channelTexts();
        // Emptying every cell, 16 rows of 10 texts, means the reopen must bring channel 2 back
        // from the file.
        w->grid()->setChannelTexts(QList<QStringList>(16, QStringList(10, QString())));
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the emptied grid is not saved first
        m_dialogs.fileNames.enqueue(path);
        QVERIFY(trigger(w, "mnuOpen"));
        QCOMPARE(w->grid()->channelTexts().at(1), shown.at(1));
        w->hide();
    }

    // The flags cells show what the byte means to the radio: an unused
    // channel's FF is Busy "No", Scan Add and Compandor "Yes". A loaded byte
    // goes back as it came, bits 3-7 too, until a flag of its row changes.
    void flagsShowWhatTheRadioMakesOfThem()
    {
        mainFrm *w = make(4, true);
        core::EditorState s = groupState("QZ510");
        s.variant = 1;
        // Channel 3 is used and gets the flags token F9. Channel 7 stays unused, with the FF that
        // BuildImage gives it.
        s.channels[2] = QStringList{"150.00000", "150.00000", "OFF", "OFF", "No", "W", "No", "No", "OFF", "High"};
        const QStringList lines = withFlags(fileLines(s), 3, "F9");
        QVERIFY(openChp(w, m_dialogs, m_dir.filePath("in.chp"), crlf(lines)));
        QCOMPARE(flags(3), (QStringList{"No", "No", "No"}));
        QCOMPARE(flags(7), (QStringList{"No", "Yes", "Yes"}));
        // Saving without any edit reproduces the opened file byte for byte, flags included.
        QCOMPARE(readBytes(saveAs("untouched.chp")), crlf(lines));

        // Typing only the RX frequency on channel 7 leaves its flags as loaded.
        typeRx(w, 7, "150.00000");
        QCOMPARE(row(7).at(0), QString("150.00000"));
        QCOMPARE(flags(7), (QStringList{"No", "Yes", "Yes"}));
        QVERIFY(pickItem(w, 7, 7, "No"));
        const QString out = saveAs("edited.chp");
        // Changing one flag rewrites channel 7's byte as "05", while channel 3 keeps F9.
        QCOMPARE(flagsToken(out, 7), QString("05"));
        QCOMPARE(flagsToken(out, 3), QString("F9"));
        m_dialogs.fileNames.enqueue(out);
        QVERIFY(trigger(w, "mnuOpen"));
        QCOMPARE(flags(7), (QStringList{"No", "No", "Yes"}));
        QCOMPARE(flags(3), (QStringList{"No", "No", "No"}));
        // One confirmation for each of the two saves.
        QCOMPARE(m_dialogs.texts(), (QStringList(2, "Successfully Saved")));
    }

    // One flag changed through its list reaches the file whatever the other two hold.
    void eachFlagAloneReachesTheFile_data()
    {
        QTest::addColumn<QString>("loaded"); // channel 7's flags byte in the file opened; empty: File > New after it
        // col is a grid column, item the list entry picked there, and token the flags byte
        // expected in the saved file.
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("token");
        QTest::newRow("opened FF, Busy") << "FF" << 5 << "Yes" << "06";
        QTest::newRow("opened FF, Scan Add") << "FF" << 7 << "No" << "05";
        QTest::newRow("opened FF, Compandor") << "FF" << 8 << "No" << "03";
        QTest::newRow("opened F9, Busy") << "F9" << 5 << "Yes" << "00";
        QTest::newRow("opened F9, Scan Add") << "F9" << 7 << "Yes" << "03";
        QTest::newRow("opened F9, Compandor") << "F9" << 8 << "Yes" << "05";
        QTest::newRow("new, Busy") << "" << 5 << "Yes" << "02";
        QTest::newRow("new, Scan Add") << "" << 7 << "No" << "01"; // not the F9 opened before
        QTest::newRow("new, Compandor") << "" << 8 << "Yes" << "07";
    }
    void eachFlagAloneReachesTheFile()
    {
        QFETCH(QString, loaded);
        QFETCH(int, col);
        QFETCH(QString, item);
        QFETCH(QString, token);
        mainFrm *w = make(0, true);
        core::EditorState s = groupState("QZ510");
        s.variant = 1;
        // File > New drops what the file opened before it brought.
        const QStringList file = withFlags(fileLines(s), 7, loaded.isEmpty() ? "F9" : loaded);
        QVERIFY(openChp(w, m_dialogs, m_dir.filePath("in.chp"), crlf(file)));
        if (loaded.isEmpty()) {
            QVERIFY(trigger(w, "mnuType4"));
            // Variant 1 is chosen so that the band is the same as for the opened files.
            choose("cboPCmodel", 1);
        }
        // The band is 136MHz---174MHz, so the RX frequency 150.00000 is inside it.
        QCOMPARE(w->bandLabel(), QString("136MHz---174MHz"));
        typeRx(w, 7, "150.00000");
        QVERIFY(pickItem(w, 7, col, item));
        // Only channel 7's token is compared; the other bytes of the file are not checked here.
        QCOMPARE(flagsToken(saveAs("out.chp"), 7), token);
    }
};

// Creates the application and runs each private slot as a test.
QTEST_MAIN(TstPelican)
#include "tst_pelican.moc"
