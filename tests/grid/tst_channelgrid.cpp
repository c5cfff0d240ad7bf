/*
 * Tests ChannelGrid, a channel table with a title row, 16 channel rows and 8 columns, edited
 * through floating editors. Columns 1 and 2 get line edits, columns 3 and 4 share a tone list, and
 * columns 5 to 7 share an item list. Fixture puts the grid in a window above an outside line edit
 * and feeds the grid a band text through a lambda. Its fake dialogs record every message. Tests
 * drive the grid with mouse clicks, keys, wheel turns, direct moves and the Timer_Timer tick. They
 * then check cell texts, which editor is visible and where it sits, and which messages were shown,
 * in what order. Row numbers given to the helpers count channel rows from 1, while grid row 0 is
 * the title row.
 */
#include "FakeUserDialogs.h"
#include "Wheel.h"
#include "editor/ChannelGrid.h"
#include "heron/HeronFamily.h"

#include <QClipboard>
#include <QComboBox>
#include <QScrollBar>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The exact message texts the grid shows. Tests compare them verbatim against what the fake
// dialogs recorded.
const QString kRange = QStringLiteral("Please input in correct range");
const QString kStep = QStringLiteral("Error data Value, Please input according the step value(6.25K/5K)");
const QString kNotInList = QStringLiteral("The QT/DQT you input does not exist,please check it\uFF01");
const QString kNoBand = QStringLiteral("No band is set for this model. Please check the key PL1 in section [Frequent] of "
                                       "\"Sfc.ini\": it must hold a band such as 400MHz---470MHz.");

// A window with the grid and one control outside its frame.
struct Fixture {
    FakeUserDialogs dialogs;
    // The band text that frequency checks read. The lambda below returns its current value, so a
    // test may change it at any time after construction.
    QString band = QStringLiteral("400MHz---470MHz");
    QWidget window;
    ChannelGrid *grid;
    QLineEdit *outside;

    // Passing false leaves the grid unbuilt, which lets a test check behaviour before
    // SetupChannelGrid.
    explicit Fixture(bool setup = true)
    {
        auto *layout = new QVBoxLayout(&window);
        // The lambda captures this and returns band on every call, so a change to f.band reaches
        // the next check.
        grid = new ChannelGrid(dialogs, [this] { return band; }, &window, HeronGrid());
        outside = new QLineEdit(&window);
        outside->setObjectName("outside");
        layout->addWidget(grid);
        layout->addWidget(outside);
        window.resize(720, 480);
        if (setup)
            grid->SetupChannelGrid(16);
        window.show();
        // Processing events lets the layout place the grid before any geometry is read.
        QCoreApplication::processEvents();
    }

    // The column-1 editor is the one named txtTxFreq, and the column-2 editor is txtRecFreq. Tests
    // rely on these names as they stand.
    QLineEdit *rxEditor() const { return grid->findChild<QLineEdit *>("txtTxFreq"); }
    QLineEdit *txEditor() const { return grid->findChild<QLineEdit *>("txtRecFreq"); }
    // The tone list serves columns 3 and 4. The item list serves columns 5 to 7, and its items
    // change with the column.
    QComboBox *toneEditor() const { return grid->findChild<QComboBox *>("cmbCKTX2"); }
    QComboBox *itemEditor() const { return grid->findChild<QComboBox *>("cmbCKTX1"); }
    QList<QWidget *> editors() const { return {rxEditor(), txEditor(), toneEditor(), itemEditor()}; }
    // Names of the editors on show. The list is empty when none is open, and has one name when an
    // editor is open.
    QStringList visibleEditors() const
    {
        QStringList names;
        for (QWidget *e : editors())
            if (e->isVisible())
                names << e->objectName();
        return names;
    }
    QString cell(int r, int c) const { return grid->cellText(r, c); }
    // channelTexts has no title row and no "No." column, so row(1) is channelTexts().at(0), with
    // seven texts.
    QStringList row(int r) const { return grid->channelTexts().at(r - 1); }
    QRect cellRectInFrame(int r, int c) const
    {
        GridTable *t = grid->grid();
        // visualRect is in viewport coordinates. Adding the viewport's place in the table and the
        // table's place in its parent gives the frame coordinates that editor positions are
        // compared with.
        return t->visualRect(t->model()->index(r - 1, c)).translated(t->viewport()->pos() + t->pos());
    }
    void mouseClick(int r, int c)
    {
        GridTable *t = grid->grid();
        // A real click at the cell's centre in the viewport, unlike grid->clickCell, so mouse
        // handling is exercised too.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(r - 1, c)).center());
    }
    void activate()
    {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    void wheel(QWidget *target, int notches) { testsupport::wheel(target, notches); }
    bool inSight(int r, int c) const
    {
        GridTable *t = grid->grid();
        return t->viewport()->rect().contains(t->visualRect(t->model()->index(r - 1, c)));
    }
    // Leaves the current cell for a cell of the "No." column, which checks nothing itself.
    void leave() { grid->grid()->moveTo(grid->grid()->Row() == 16 ? 1 : 16, 0); }
    // A click on the cell and typed keys, into the frequency editor or, after
    // a click into its text, into the list editor.
    void type(int r, int c, const QString &text)
    {
        mouseClick(r, c);
        // Columns 1 and 2 take keys in their line edit. A list column first needs a click into the
        // list's text, after which the keys go to whatever widget took the focus.
        QWidget *target = c <= 2 ? static_cast<QWidget *>(c == 1 ? rxEditor() : txEditor()) : nullptr;
        if (!target) {
            QComboBox *combo = c <= 4 ? toneEditor() : itemEditor();
            QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
            target = QApplication::focusWidget();
        }
        QTest::keyClicks(target, text);
    }
};

} // namespace

class TstChannelGrid : public QObject {
    Q_OBJECT
private slots:
    void layoutAfterSetup()
    {
        Fixture f;
        // Seventeen rows means the title row plus the sixteen channels.
        QCOMPARE(f.grid->rows(), 17);
        QCOMPARE(f.grid->cols(), 8);
        QStringList titles;
        for (int c = 0; c < 8; ++c)
            titles << f.cell(0, c);
        QCOMPARE(titles, (QStringList{"No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "Busy ", "W/N",
                                      "TX Power"}));
        for (int r = 1; r <= 16; ++r) {
            QCOMPARE(f.cell(r, 0), QString::number(r));
            // Each channel row starts with its number and seven empty texts.
            QCOMPARE(f.row(r), QStringList(7, QString()));
        }
        GridTable *t = f.grid->grid();
        // The "No." column and the list columns are centred at the top; the frequency columns are
        // left-aligned and centred vertically.
        QCOMPARE(t->cellAlignment(5, 0), Qt::AlignHCenter | Qt::AlignTop);
        QCOMPARE(t->cellAlignment(5, 1), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(t->cellAlignment(5, 2), Qt::AlignLeft | Qt::AlignVCenter);
        for (int c = 3; c <= 7; ++c)
            QCOMPARE(t->cellAlignment(5, c), Qt::AlignHCenter | Qt::AlignTop);
        QCOMPARE(t->font().family(), QString("Arial"));
        QCOMPARE(f.rxEditor()->font().pointSizeF(), 8.25);
        // Setup opens no editor.
        QCOMPARE(f.visibleEditors(), QStringList());
        QVERIFY(f.grid->isAncestorOf(f.grid->findChild<QGroupBox *>("fraChan")));
        QCOMPARE(f.grid->frame()->title(), QString("Channel Information"));
    }

    void widthsFollowTheGridAndKeepCells()
    {
        Fixture f;
        GridTable *t = f.grid->grid();
        auto widths = [t] {
            QList<int> w;
            for (int c = 0; c < t->Cols(); ++c)
                w << t->ColWidth(c);
            return w;
        };
        // ColumnWidths gives the expected widths from the layout width; after the resize they must
        // follow the new width.
        QCOMPARE(widths(), ColumnWidths(t->layoutWidth(), HeronGrid()));
        f.grid->setCellText(3, 1, "462.56250");
        f.grid->setCellText(16, 7, "Low");
        const int before = t->layoutWidth();
        f.window.resize(1000, 600);
        QCoreApplication::processEvents();
        QVERIFY(t->layoutWidth() > before);
        QCOMPARE(widths(), ColumnWidths(t->layoutWidth(), HeronGrid()));
        // Laying the columns out again keeps every text, including the row numbers.
        f.grid->layoutColumns();
        QCOMPARE(f.cell(3, 1), QString("462.56250"));
        QCOMPARE(f.cell(16, 7), QString("Low"));
        QCOMPARE(f.cell(16, 0), QString("16"));
        // A rebuild is the one thing that empties the grid.
        f.grid->SetupChannelGrid(16);
        QCOMPARE(f.cell(3, 1), QString());
    }

    void channelTextsRoundTrip()
    {
        Fixture f;
        // Sixteen rows of "OFF" with a full first row; the round trip must return exactly the same
        // lists.
        QList<QStringList> channels(16, QStringList(7, "OFF"));
        channels[0] = {"462.56250", "462.56250", "67.0", "D023N", "No", "W", "High"};
        f.grid->setChannelTexts(channels);
        QCOMPARE(f.grid->channelTexts(), channels);
        QCOMPARE(f.cell(1, 4), QString("D023N"));
    }

    void clickBeforeSetupDoesNothing()
    {
        Fixture f(false);
        // clickCell on an unbuilt grid must open nothing.
        f.grid->clickCell(1, 1);
        QCOMPARE(f.visibleEditors(), QStringList());
    }

    void clickPlacesEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shown"); // editor text; for lists the selected item
        QTest::addColumn<int>("selected");  // list index, -1 none
        const QStringList none;
        QTest::newRow("RX frequency") << 1 << "462.56250" << "txtTxFreq" << none << "462.56250" << -1;
        // A leading zero of the stored format is dropped in the editor, so "046.00000" shows as
        // "46.00000".
        QTest::newRow("RX without leading zeros") << 1 << "046.00000" << "txtTxFreq" << none << "46.00000" << -1;
        QTest::newRow("RX OFF shown as is") << 1 << "OFF" << "txtTxFreq" << none << "OFF" << -1;
        QTest::newRow("TX frequency") << 2 << "450.00000" << "txtRecFreq" << none << "450.00000" << -1;
        QTest::newRow("tone found case-blind") << 3 << "d023n" << "cmbCKTX2" << none << "D023N" << 51;
        // Tone rows expect their index in the shared 261-item tone list. Matching ignores case and
        // shows the list's spelling.
        QTest::newRow("tone with decimal") << 4 << "67.0" << "cmbCKTX2" << none << "67.0" << 1;
        QTest::newRow("busy No") << 5 << "No" << "cmbCKTX1" << QStringList{"Yes", "No"} << "No" << 1;
        // "OFF" and an empty text are not items, so the list selects nothing and shows an empty
        // text.
        QTest::newRow("busy OFF selects nothing") << 5 << "OFF" << "cmbCKTX1" << QStringList{"Yes", "No"} << "" << -1;
        QTest::newRow("busy empty selects nothing") << 5 << "" << "cmbCKTX1" << QStringList{"Yes", "No"} << "" << -1;
        QTest::newRow("W/N") << 6 << "N" << "cmbCKTX1" << QStringList{"W", "N"} << "N" << 1;
        QTest::newRow("power") << 7 << "Middle" << "cmbCKTX1" << QStringList{"High", "Middle", "Low"} << "Middle" << 1;
    }
    void clickPlacesEditor()
    {
        QFETCH(int, col);
        QFETCH(QString, cellText);
        QFETCH(QString, editor);
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        QFETCH(int, selected);
        Fixture f;
        f.grid->setCellText(4, col, cellText);
        f.mouseClick(4, col);
        QCOMPARE(f.visibleEditors(), QStringList{editor});
        QWidget *w = f.grid->findChild<QWidget *>(editor);
        const QRect cell = f.cellRectInFrame(4, col);
        // The editor covers its cell exactly: same top-left corner and width, and for line edits
        // also the same height.
        QCOMPARE(w->pos(), cell.topLeft());
        QCOMPARE(w->width(), cell.width());
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            QCOMPARE(line->height(), cell.height());
            QCOMPARE(line->text(), shown);
            // The whole text is selected, so the first typed key replaces it.
            QCOMPARE(line->selectedText(), shown);
        } else {
            auto *combo = qobject_cast<QComboBox *>(w);
            // Item columns list their own items; tone columns share the full tone list, checked
            // here only by its count.
            if (col >= 5) {
                QStringList listed;
                for (int i = 0; i < combo->count(); ++i)
                    listed << combo->itemText(i);
                QCOMPARE(listed, items);
            } else {
                QCOMPARE(combo->count(), 261);
            }
            QCOMPARE(combo->currentIndex(), selected);
            QCOMPARE(combo->currentText(), shown);
        }
        // Opening an editor never changes the cell.
        QCOMPARE(f.cell(4, col), cellText);
    }

    void numberColumnHidesEditors()
    {
        Fixture f;
        f.grid->clickCell(2, 5);
        QCOMPARE(f.visibleEditors(), QStringList{"cmbCKTX1"});
        // A click on the "No." column closes whatever editor is open.
        f.grid->clickCell(2, 0);
        QCOMPARE(f.visibleEditors(), QStringList());
    }

    void titleRowIsNotACell()
    {
        Fixture f;
        f.grid->clickCell(2, 1);
        QCOMPARE(f.grid->grid()->Row(), 2);
        // Row 0 holds the titles, so a move there is ignored and row 2 stays current.
        f.grid->grid()->moveTo(0, 3);
        QCOMPARE(f.grid->grid()->Row(), 2);
    }

    void typingCopiesIntoCell_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("cellAfterEachKey");
        QTest::addColumn<QString>("editorText");
        // Every key rewrites the cell in the three-digit, five-decimal form: "4" → "004.00000",
        // "46" → "046.00000", and "462." → "462.00000". Only five decimals are kept, so after
        // "462.5625" further digits leave "462.56250".
        QTest::newRow("RX 462.5") << 1 << "462.5"
                                  << QStringList{"004.00000", "046.00000", "462.00000", "462.00000", "462.50000"}
                                  << "462.5";
        QTest::newRow("TX 46") << 2 << "46" << QStringList{"004.00000", "046.00000"} << "46";
        // A text that is no number stays as typed until the check refuses it.
        QTest::newRow("letters stay") << 1 << "abc" << QStringList{"a", "ab", "abc"} << "abc";
        // Once a key makes the text no number, the cell takes the text as typed: "4a".
        QTest::newRow("letter after digits stays") << 2 << "4a" << QStringList{"004.00000", "4a"} << "4a";
        QTest::newRow("sixth decimal rounded") << 1 << "462.562501"
                                               << QStringList{"004.00000", "046.00000", "462.00000", "462.00000",
                                                              "462.50000", "462.56000", "462.56200", "462.56250",
                                                              "462.56250", "462.56250"}
                                               << "462.562501";
    }
    void typingCopiesIntoCell()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QStringList, cellAfterEachKey);
        QFETCH(QString, editorText);
        Fixture f;
        f.grid->clickCell(3, col);
        QLineEdit *editor = col == 1 ? f.rxEditor() : f.txEditor();
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(editor, typed.at(i).toLatin1());
            QCOMPARE(f.cell(3, col), cellAfterEachKey.at(i));
        }
        QCOMPARE(editor->text(), editorText);
        // While typing, the frequency cell is aligned to the bottom left.
        QCOMPARE(f.grid->grid()->cellAlignment(3, col), Qt::AlignLeft | Qt::AlignBottom);
        // Typing itself raises no message; the check comes only when leaving, pressing Enter or
        // ticking.
        QCOMPARE(f.dialogs.shown.size(), 0);
    }

    void typingOverOffReplacesIt()
    {
        Fixture f;
        f.grid->setCellText(2, 1, "OFF");
        f.grid->clickCell(2, 1);
        QTest::keyClick(f.rxEditor(), '4');
        QCOMPARE(f.rxEditor()->text(), QString("4"));
        // The editor opens on "OFF" with it selected, so the first digit replaces it.
        QCOMPARE(f.cell(2, 1), QString("004.00000"));
    }

    void enterInFrequencyEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("valid RX") << 1 << "462.5625" << "462.56250" << QStringList();
        QTest::newRow("valid TX") << 2 << "450" << "450.00000" << QStringList();
        // An empty frequency is stored as "OFF" without a message.
        QTest::newRow("empty becomes OFF") << 1 << "" << "OFF" << QStringList();
        // 300 lies below the 400–470 MHz band, so the cell is emptied and the range message shown.
        QTest::newRow("out of range") << 1 << "300" << "" << QStringList{kRange};
        // 462.553 MHz is 462553 kHz, which is a multiple of neither 5 (92510.6) nor 6.25
        // (74008.48). So the step message is shown.
        QTest::newRow("off step") << 2 << "462.553" << "" << QStringList{kStep};
    }
    void enterInFrequencyEditor()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QStringList, messages);
        Fixture f;
        f.grid->clickCell(5, col);
        QLineEdit *editor = col == 1 ? f.rxEditor() : f.txEditor();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter closes the editor whether the text is accepted or refused.
        QVERIFY(editor->isHidden());
        QCOMPARE(f.cell(5, col), cell);
        QCOMPARE(f.dialogs.texts(), messages);
        if (!messages.isEmpty()) {
            QCOMPARE(f.dialogs.shown.at(0).title, QString("Information"));
            QCOMPARE(f.dialogs.shown.at(0).icon, UserDialogs::Icon::Information);
            // A refused text is also cleared from the editor.
            QCOMPARE(editor->text(), QString());
        }
        // The grid did not move: Enter checks the cell in place.
        QCOMPARE(f.grid->grid()->Row(), 5);
    }

    void listTypingAndEnter_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("cell"); // after Enter
        QTest::newRow("tone exact") << 3 << "D023N" << true << "D023N";
        QTest::newRow("tone in lower case") << 4 << "d023n" << true << "D023N";
        QTest::newRow("tone with decimal") << 3 << "67.0" << true << "67.0";
        // A whole number that matches a listed tone is written in the list's form, "67.0". A
        // prefix such as "D02" is refused.
        QTest::newRow("whole tone") << 3 << "67" << true << "67.0";
        QTest::newRow("tone prefix only") << 3 << "D02" << false << "D02";
        QTest::newRow("busy exact") << 5 << "Yes" << true << "Yes";
        QTest::newRow("busy lower case") << 5 << "yes" << true << "Yes";
        QTest::newRow("power") << 7 << "Low" << true << "Low";
        QTest::newRow("empty text") << 6 << "" << false << "";
    }
    void listTypingAndEnter()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, cell);
        Fixture f;
        // The window must be active, or the click into the list's text would not move the focus
        // there.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.grid->clickCell(6, col);
        QComboBox *combo = col <= 4 ? f.toneEditor() : f.itemEditor();
        // The preset item is cleared, so the typed text stands alone.
        combo->clearEditText();
        // Keys go where the user's click into the list editor puts the focus.
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(combo == focused || combo->isAncestorOf(focused));
        QTest::keyClicks(focused, typed);
        // Every keystroke reaches the cell unchecked.
        QCOMPARE(f.cell(6, col), typed);
        QTest::keyClick(focused, Qt::Key_Return);
        // An accepted text is written in the list's spelling and closes the list. A refused one
        // stays in the cell and keeps the list open.
        QCOMPARE(f.cell(6, col), cell);
        QCOMPARE(combo->isVisible(), !accepted);
        if (accepted) {
            QCOMPARE(f.dialogs.shown.size(), 0);
        } else {
            QCOMPARE(f.dialogs.shown.size(), 1);
            QCOMPARE(f.dialogs.shown.at(0).text, kNotInList);
            // List messages carry their own title, unlike the frequency messages titled
            // "Information".
            QCOMPARE(f.dialogs.shown.at(0).title, QString("\u63D0\u793A"));
            QCOMPARE(f.dialogs.shown.at(0).icon, UserDialogs::Icon::Information);
        }
        // After Enter the list cell is back to centred, top alignment.
        QCOMPARE(f.grid->grid()->cellAlignment(6, col), Qt::AlignHCenter | Qt::AlignTop);
    }

    void pickFromListReachesCell()
    {
        Fixture f;
        f.grid->clickCell(2, 7);
        // A pick from the list writes at once; index 2 of the power list is "Low".
        f.itemEditor()->setCurrentIndex(2);
        QCOMPARE(f.cell(2, 7), QString("Low"));
        // The open list moves on to another row's cell and carries that cell's item there.
        f.grid->setCellText(3, 7, "Middle");
        // The same list moves to row 3 and shows that cell's "Middle", while row 2 keeps its
        // earlier pick.
        f.grid->clickCell(3, 7);
        QCOMPARE(f.itemEditor()->currentText(), QString("Middle"));
        QCOMPARE(f.cell(3, 7), QString("Middle"));
        QCOMPARE(f.cell(2, 7), QString("Low"));
    }

    void leaveCellChecks_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        const QString band = QStringLiteral("400MHz---470MHz");
        QTest::newRow("valid") << 2 << band << "462.56250" << "462.56250" << "";
        // The band's top limit covers all of its last MHz, so 470.99375 is accepted while
        // 399.99375 is below it.
        QTest::newRow("top of the band's last MHz") << 2 << band << "470.99375" << "470.99375" << "";
        QTest::newRow("below the band") << 2 << band << "399.99375" << "" << kRange;
        QTest::newRow("RX below the band") << 1 << band << "399.99375" << "" << kRange;
        // Four integer digits are outside any band and get the range message.
        QTest::newRow("four integer digits") << 1 << band << "1234.00000" << "" << kRange;
        // 462.55625 is 74009 steps of 6.25 kHz, and 462.55500 is 92511 steps of 5 kHz, so both
        // pass the step check.
        QTest::newRow("6.25 kHz step") << 2 << band << "462.55625" << "462.55625" << "";
        QTest::newRow("5 kHz step") << 2 << band << "462.55500" << "462.55500" << "";
        QTest::newRow("off step") << 1 << band << "462.55300" << "" << kStep;
        QTest::newRow("empty frequency") << 1 << band << "" << "OFF" << "";
        QTest::newRow("OFF stays OFF") << 1 << band << "OFF" << "OFF" << "";
        // Without both limits in the band text, any frequency other than "OFF" gets the no-band
        // message and is emptied.
        QTest::newRow("empty band label") << 1 << "" << "462.56250" << "" << kNoBand;
        QTest::newRow("band label without limits") << 2 << "Band---unknown" << "462.56250" << "" << kNoBand;
        QTest::newRow("OFF needs no band") << 1 << "" << "OFF" << "OFF" << "";
        // Empty list cells, like empty frequencies, become "OFF" when left.
        QTest::newRow("empty tone") << 3 << band << "" << "OFF" << "";
        QTest::newRow("empty busy") << 5 << band << "" << "OFF" << "";
        QTest::newRow("empty power") << 7 << band << "" << "OFF" << "";
        QTest::newRow("list text in the list's spelling") << 4 << band << "d023n" << "D023N" << "";
    }
    void leaveCellChecks()
    {
        QFETCH(int, col);
        QFETCH(QString, band);
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        Fixture f;
        // The band is set before typing, so the check on leaving reads it.
        f.band = band;
        f.type(7, col, text);
        f.leave();
        QCOMPARE(f.cell(7, col), cell);
        QCOMPARE(f.dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Every message from leaving a cell is titled "Information".
        for (const FakeUserDialogs::Shown &s : f.dialogs.shown) {
            QCOMPARE(s.title, QString("Information"));
            QCOMPARE(s.icon, UserDialogs::Icon::Information);
        }
    }

    void failedCheckEmptiesAndHidesEditor()
    {
        Fixture f;
        f.grid->clickCell(2, 1);
        // 480 is above the band, so the move below must refuse it.
        QTest::keyClicks(f.rxEditor(), "480");
        // Arrow keys reach the grid only from the grid; move as the keyboard would.
        f.grid->grid()->moveTo(3, 1);
        QCOMPARE(f.dialogs.texts(), QStringList{kRange});
        QCOMPARE(f.cell(2, 1), QString());
        QVERIFY(f.rxEditor()->isHidden());
        QCOMPARE(f.rxEditor()->text(), QString());
        // The refused RX fills no defaults, so the whole row stays empty.
        QCOMPARE(f.row(2), QStringList(7, QString()));
    }

    void mouseClickChecksOldCellBeforeMoving()
    {
        Fixture f;
        f.mouseClick(2, 1);
        QCOMPARE(f.visibleEditors(), QStringList{"txtTxFreq"});
        QTest::keyClicks(f.rxEditor(), "462.553");
        QStringList rowAtMessage;
        // Records the current row at the moment the message is shown, to prove the old cell is
        // checked before the grid moves.
        f.dialogs.onMessage = [&](const FakeUserDialogs::Shown &) {
            rowAtMessage << QString::number(f.grid->grid()->Row());
        };
        f.mouseClick(4, 2);
        QCOMPARE(f.dialogs.texts(), QStringList{kStep});
        QCOMPARE(rowAtMessage, QStringList{"2"});
        QCOMPARE(f.cell(2, 1), QString());
        // The click still goes on to the new cell and opens its editor.
        QCOMPARE(f.grid->grid()->Row(), 4);
        QCOMPARE(f.visibleEditors(), QStringList{"txtRecFreq"});
        QCOMPARE(f.txEditor()->pos(), f.cellRectInFrame(4, 2).topLeft());
    }

    void keyboardMoveChecksWithoutEditor()
    {
        Fixture f;
        f.grid->grid()->setFocus();
        f.grid->grid()->moveTo(8, 5);
        QTest::keyClick(f.grid->grid(), Qt::Key_Down);
        QCOMPARE(f.grid->grid()->Row(), 9);
        // Without an open editor, leaving the empty busy cell still writes "OFF".
        QCOMPARE(f.cell(8, 5), QString("OFF"));
        QCOMPARE(f.visibleEditors(), QStringList());
    }

    void rowDefaults_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        const QStringList empty(7, QString());
        const QStringList filled{"", "440.00000", "D023N", "67.0", "Yes", "N", "Low"};
        // A valid RX fills every empty cell of its row: TX copies RX, the tones become "OFF", busy
        // "No", W/N "W" and power "High".
        QTest::newRow("valid RX fills an empty row")
            << 1 << "462.56250" << empty << QStringList{"462.56250", "462.56250", "OFF", "OFF", "No", "W", "High"};
        QTest::newRow("never overwrites")
            << 1 << "462.56250" << filled
            << QStringList{"462.56250", "440.00000", "D023N", "67.0", "Yes", "N", "Low"};
        // Only exactly empty texts are filled, so a single space is kept.
        QTest::newRow("only exactly empty cells")
            << 1 << "462.56250" << QStringList{"", " ", "", "OFF", "", "", ""}
            << QStringList{"462.56250", " ", "OFF", "OFF", "No", "W", "High"};
        // Defaults come only from an accepted RX; a TX fills nothing, and neither does a refused
        // RX.
        QTest::newRow("valid TX fills nothing")
            << 2 << "462.56250" << empty << QStringList{"", "462.56250", "", "", "", "", ""};
        QTest::newRow("RX out of range fills nothing") << 1 << "480.00000" << empty << empty;
        QTest::newRow("RX off step fills nothing") << 1 << "462.55300" << empty << empty;
        QTest::newRow("TX out of range leaves RX")
            << 2 << "480.00000" << QStringList{"462.56250", "", "OFF", "OFF", "No", "W", "High"}
            << QStringList{"462.56250", "", "OFF", "OFF", "No", "W", "High"};
    }
    void rowDefaults()
    {
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        Fixture f;
        QList<QStringList> channels(16, QStringList(7, QString()));
        // Index 9 is channel row 10, the row typed into below.
        channels[9] = before;
        f.grid->setChannelTexts(channels);
        f.type(10, col, text);
        f.leave();
        QCOMPARE(f.row(10), after);
    }

    void defaultsOverwriteWhenTheTableSaysSo()
    {
        GridDescription overwriting = HeronGrid();
        // With defaultsOverwrite set, an accepted RX replaces the filled cells too, as the
        // expected row shows.
        overwriting.defaultsOverwrite = true;
        Fixture f;
        f.grid->setDescription(overwriting);
        f.grid->setChannelTexts({{"", "440.00000", "D023N", "67.0", "Yes", "N", "Low"}});
        f.type(1, 1, "462.5625");
        f.leave();
        QCOMPARE(f.row(1), (QStringList{"462.56250", "462.56250", "OFF", "OFF", "No", "W", "High"}));
    }

    void pickOnlyListsWhenTheTableSaysSo()
    {
        GridDescription pickOnly = HeronGrid();
        // Switches off presetting the list to the cell's item, typed text reaching the cell, and
        // the check on Enter.
        pickOnly.presetListEditors = false;
        pickOnly.listTypingReachesCell = false;
        pickOnly.listEnterChecks = false;
        Fixture f;
        f.grid->setDescription(pickOnly);
        f.grid->setCellText(2, 5, "Yes");
        f.grid->clickCell(2, 5);
        // Without presetting, the list selects nothing, even though the cell holds "Yes".
        QCOMPARE(f.itemEditor()->currentIndex(), -1);
        QCOMPARE(f.cell(2, 5), QString("Yes"));
        f.grid->setCellText(3, 3, "67.0");
        f.grid->clickCell(3, 3);
        QTest::keyClicks(f.toneEditor(), "D023N");
        QTest::keyClick(f.toneEditor(), Qt::Key_Return);
        // Typing and Enter change nothing and raise no message, and the list stays open. A pick
        // still writes: index 2 of the tone list gives "69.3".
        QCOMPARE(f.cell(3, 3), QString("67.0"));
        QVERIFY(f.toneEditor()->isVisible());
        QCOMPARE(f.dialogs.shown.size(), 0);
        f.toneEditor()->setCurrentIndex(2);
        QCOMPARE(f.cell(3, 3), QString("69.3"));
    }

    void tickHidesEditorOnceFocusLeavesFrame()
    {
        Fixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.grid->clickCell(2, 1);
        QTest::keyClicks(f.rxEditor(), "46");
        QVERIFY(f.rxEditor()->hasFocus());
        f.grid->Timer_Timer();
        // The tick leaves the editor open while the focus is in the editor or in the grid itself.
        QCOMPARE(f.visibleEditors(), QStringList{"txtTxFreq"});
        f.grid->grid()->setFocus();
        f.grid->Timer_Timer();
        QCOMPARE(f.visibleEditors(), QStringList{"txtTxFreq"});
        f.outside->setFocus();
        f.grid->Timer_Timer();
        // With the focus outside the grid's frame, the tick hides the editor and checks the cell.
        // "46" is below the band, so the cell is emptied.
        QCOMPARE(f.visibleEditors(), QStringList());
        // The tick checks the cell as leaving it would.
        QCOMPARE(f.dialogs.texts(), QStringList{kRange});
        QCOMPARE(f.cell(2, 1), QString());
    }

    void tickWaitsWhileAnotherWindowIsActive()
    {
        Fixture f;
        f.grid->clickCell(2, 6);
        f.outside->setFocus();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Another active window makes the tick do nothing, even though the focus in the grid's
        // window is outside the frame.
        f.grid->Timer_Timer();
        QCOMPARE(f.visibleEditors(), QStringList{"cmbCKTX1"});
    }

    // Typed letters and digits sent to the grid go nowhere; a pick then
    // lands in the cell under the list.
    void typingIntoTheGridMovesNothing()
    {
        Fixture f;
        f.activate();
        f.grid->setCellText(5, 7, "High");
        f.grid->setCellText(9, 7, "Low");
        f.mouseClick(2, 7);
        QCOMPARE(f.visibleEditors(), QStringList{"cmbCKTX1"});
        // Letters and digits sent to the grid neither move the current cell nor close the open
        // list.
        QTest::keyClicks(f.grid->grid(), "hL19m");
        QCOMPARE(f.grid->grid()->Row(), 2);
        QCOMPARE(f.grid->grid()->Col(), 7);
        QCOMPARE(f.visibleEditors(), QStringList{"cmbCKTX1"});
        // A pick writes into row 2 only; the cells of rows 5 and 9 keep their texts.
        f.itemEditor()->setCurrentIndex(1);
        QCOMPARE(f.cell(2, 7), QString("Middle"));
        QCOMPARE(f.cell(5, 7), QString("High"));
        QCOMPARE(f.cell(9, 7), QString("Low"));
    }

    void keyboardMoveClosesTheOpenEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        // Each arrow key moves one cell from row 3 in its direction: Down to row 4, Up to row 2,
        // Right from column 3 to 4, Left from column 4 to 3.
        QTest::newRow("list, Down") << 5 << int(Qt::Key_Down) << 4 << 5;
        QTest::newRow("list, Up") << 7 << int(Qt::Key_Up) << 2 << 7;
        QTest::newRow("tone list, Right") << 3 << int(Qt::Key_Right) << 3 << 4;
        QTest::newRow("tone list, Left") << 4 << int(Qt::Key_Left) << 3 << 3;
    }
    void keyboardMoveClosesTheOpenEditor()
    {
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        Fixture f;
        f.activate();
        f.mouseClick(3, col);
        QCOMPARE(f.visibleEditors().size(), 1);
        QTest::keyClick(f.grid->grid(), Qt::Key(key));
        QCOMPARE(f.grid->grid()->Row(), toRow);
        QCOMPARE(f.grid->grid()->Col(), toCol);
        QCOMPARE(f.visibleEditors(), QStringList());
        // The empty list cell left by the arrow key was checked and became "OFF".
        QCOMPARE(f.cell(3, col), QString("OFF")); // the old cell was checked
        // A pick that reaches the hidden list writes nowhere.
        QComboBox *combo = col <= 4 ? f.toneEditor() : f.itemEditor();
        // A pick into the hidden list, at its last index, reaches neither the new cell nor the old
        // one.
        combo->setCurrentIndex(combo->count() - 1);
        QCOMPARE(f.cell(toRow, toCol), QString());
        QCOMPARE(f.cell(3, col), QString("OFF"));
    }

    void frequencyEditorKeysStayWithTheirCell()
    {
        Fixture f;
        f.activate();
        f.mouseClick(4, 1);
        QTest::keyClicks(f.rxEditor(), "462.5");
        // Arrow keys move the text cursor; Tab checks the cell and moves on.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End})
            QTest::keyClick(f.rxEditor(), k);
        QCOMPARE(f.grid->grid()->Row(), 4);
        QCOMPARE(f.cell(4, 1), QString("462.50000"));
        // Tab accepts the valid 462.5, and the following tick changes nothing. The rows above and
        // below stay empty.
        QTest::keyClick(f.rxEditor(), Qt::Key_Tab);
        f.grid->Timer_Timer();
        QCOMPARE(f.cell(4, 1), QString("462.50000"));
        QCOMPARE(f.row(3), QStringList(7, QString()));
        QCOMPARE(f.row(5), QStringList(7, QString()));
    }

    // Tab and Shift+Tab run the check of leaving the cell, row by row; the
    // first and last cells are checked in place. The keys stay with the grid.
    void tabMovesToTheNextCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<QStringList>("checkedRow"); // the row left, after its check
        // The row left after a valid RX, with its defaults filled in.
        const QStringList typedRow{"462.56250", "462.56250", "OFF", "OFF", "No", "W", "High"};
        // A row whose empty power cell was checked on leaving gets "OFF" there and nothing else.
        QStringList lastEmpty(7, QString());
        lastEmpty[6] = "OFF";
        QTest::newRow("frequency, Tab") << 4 << 1 << false << 4 << 2 << typedRow;
        QTest::newRow("first cell, Shift+Tab stays") << 1 << 1 << true << 1 << 1 << typedRow;
        // Tab from the last column of row 4 wraps to column 1 of row 5; Tab on the very last cell
        // and Shift+Tab on the first stay put.
        QTest::newRow("list with the focus, Tab wraps") << 4 << 7 << false << 5 << 1 << lastEmpty;
        QTest::newRow("last cell, Tab stays") << 16 << 7 << false << 16 << 7 << lastEmpty;
    }
    void tabMovesToTheNextCell()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, backwards);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        QFETCH(QStringList, checkedRow);
        Fixture f;
        f.activate();
        f.mouseClick(row, col);
        QWidget *typedInto = f.rxEditor();
        if (col == 1) {
            QTest::keyClicks(f.rxEditor(), "462.5625");
        } else {
            typedInto = f.itemEditor();
            // A list column receives the Tab in its line edit, after a click has given it the
            // focus.
            QTest::mouseClick(f.itemEditor()->lineEdit(), Qt::LeftButton);
            QVERIFY(f.itemEditor()->hasFocus());
        }
        if (backwards)
            QTest::keyClick(typedInto, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(typedInto, Qt::Key_Tab);
        // Tab and Shift+Tab hand the focus back to the grid and close the editor.
        QCOMPARE(QApplication::focusWidget(), f.grid->grid());
        QCOMPARE(f.grid->grid()->Row(), toRow);
        QCOMPARE(f.grid->grid()->Col(), toCol);
        QCOMPARE(f.visibleEditors(), QStringList());
        QCOMPARE(f.row(row), checkedRow);
        QCOMPARE(f.dialogs.shown.size(), 0);
    }

    void openEditorFollowsItsCellWhenScrolled_data()
    {
        QTest::addColumn<bool>("hideOnScroll");
        QTest::addColumn<int>("col");
        QTest::newRow("frequency editor moves") << false << 1;
        QTest::newRow("list editor moves") << false << 6;
        QTest::newRow("hidden when the table says so") << true << 1;
    }
    void openEditorFollowsItsCellWhenScrolled()
    {
        QFETCH(bool, hideOnScroll);
        QFETCH(int, col);
        GridDescription d = HeronGrid();
        d.hideEditorsOnScroll = hideOnScroll;
        Fixture f;
        f.grid->setDescription(d);
        f.grid->SetupChannelGrid(16);
        // A short window makes the grid scroll; more than three rows must be out of sight.
        f.window.resize(600, 260);
        f.activate();
        QCoreApplication::processEvents();
        QVERIFY(f.grid->grid()->verticalScrollBar()->maximum() > 3);
        f.mouseClick(5, col);
        QWidget *editor = f.visibleEditors().size() == 1 ? f.grid->findChild<QWidget *>(f.visibleEditors().at(0)) : nullptr;
        QVERIFY(editor);
        if (col == 1)
            QTest::keyClicks(f.rxEditor(), "46");
        else
            f.itemEditor()->setCurrentIndex(1);
        // The cell text after typing or picking, e.g. "046.00000" after "46", to compare with
        // after the scrolling.
        const QString typed = f.cell(5, col);

        // One wheel notch down scrolls the grid away from the top.
        f.wheel(f.grid->grid()->viewport(), -1);
        QVERIFY(f.grid->grid()->verticalScrollBar()->value() > 0);
        if (hideOnScroll) {
            QVERIFY(editor->isHidden());
        } else {
            // With hiding off, the editor stays on its cell wherever the cell now is in view.
            QVERIFY(f.inSight(5, col));
            QCOMPARE(editor->geometry(), f.cellRectInFrame(5, col));
            QVERIFY(editor->isVisible());
        }
        // Far enough that the cell is out of sight: nothing stands in its place.
        f.wheel(f.grid->grid()->viewport(), -3);
        QVERIFY(!f.inSight(5, col));
        QVERIFY(editor->isHidden());
        // Eight notches back bring the grid to the top. The editor reappears on its cell only when
        // hiding is off.
        f.wheel(f.grid->grid()->viewport(), 8);
        QCOMPARE(f.grid->grid()->verticalScrollBar()->value(), 0);
        QCOMPARE(editor->isVisible(), !hideOnScroll);
        if (!hideOnScroll)
            QCOMPARE(editor->geometry(), f.cellRectInFrame(5, col));
        // A scroll that hides the editor checks its cell: 46 MHz is refused.
        QCOMPARE(f.cell(5, col), hideOnScroll ? QString() : typed);
        QCOMPARE(f.dialogs.texts(), hideOnScroll ? QStringList{kRange} : QStringList());
        for (int r = 2; r <= 16; ++r) // row 1 holds the first current cell, checked when left
            if (r != 5)
                QCOMPARE(f.row(r), QStringList(7, QString()));
    }

    void partlyHiddenCellCutsItsEditor()
    {
        Fixture f;
        f.window.resize(600, 260);
        f.activate();
        QCoreApplication::processEvents();
        GridTable *t = f.grid->grid();
        f.mouseClick(2, 2);
        // Scrolls by one row, so row 2 sits at the edge of the view.
        t->verticalScrollBar()->setValue(1);
        // Row 2 is now the first row in sight; half a row more and it is cut at the title row.
        const QRect view = t->viewport()->geometry().translated(t->pos());
        const QRect cell = f.cellRectInFrame(2, 2);
        QCOMPARE(f.txEditor()->geometry(), cell);
        if (!view.contains(cell)) {
            // When the cell is only partly in view, the editor keeps the cell's geometry, and its
            // mask, in frame coordinates, equals the visible part of the cell.
            QVERIFY(f.txEditor()->mask().boundingRect().translated(cell.topLeft()) == (cell & view));
        }
        QVERIFY(view.intersects(f.txEditor()->geometry()));
    }

    void releaseOfTheEnterThatClosedTheMessageIsIgnored()
    {
        Fixture f;
        f.activate();
        f.grid->clickCell(6, 3);
        QTest::mouseClick(f.toneEditor()->lineEdit(), Qt::LeftButton);
        QWidget *focused = QApplication::focusWidget();
        f.toneEditor()->clearEditText();
        // "D999N" is not in the tone list, so Enter shows the not-in-list message.
        QTest::keyClicks(focused, "D999N");
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(f.dialogs.texts(), QStringList{kNotInList});
        // The message box took the press of the next Enter; its release comes back here.
        QTest::keyRelease(focused, Qt::Key_Return);
        // The stray release raises no second message and leaves the list open.
        QCOMPARE(f.dialogs.texts(), QStringList{kNotInList});
        QVERIFY(f.toneEditor()->isVisible());
        // A whole new Enter still checks.
        QTest::keyClick(focused, Qt::Key_Return);
        // A full press and release checks again, giving a second message.
        QCOMPARE(f.dialogs.texts().size(), 2);
    }

    void enterInTheOpenListPicksAndCloses()
    {
        Fixture f;
        f.activate();
        f.mouseClick(7, 7);
        QComboBox *combo = f.itemEditor();
        // A click near the right edge of the list opens its popup.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        // Only the press goes to the popup. The release is sent to whichever widget holds the
        // focus once the popup has closed.
        QTest::keyPress(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        // Enter in the open popup writes the pick, closes the editor without a message and keeps
        // the current row.
        QCOMPARE(f.cell(7, 7), QString("Middle"));
        QCOMPARE(f.visibleEditors(), QStringList());
        QCOMPARE(f.dialogs.shown.size(), 0);
        QCOMPARE(f.grid->grid()->Row(), 7);
    }

    void editorShowsItsOwnCell_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("first");  // text of the cell opened first
        QTest::addColumn<QString>("second"); // text of the cell opened next, in another row
        QTest::addColumn<QString>("shown");  // what the editor shows over the second
        // The editor over the second cell shows that cell's own text, not the text carried over
        // from the first.
        QTest::newRow("tone list over an empty cell") << 3 << "67.0" << "" << "";
        // A text that is not listed, such as "x1", still shows as it is, and opening changes
        // neither cell.
        QTest::newRow("tone list over a text not listed") << 4 << "D023N" << "x1" << "x1";
        QTest::newRow("item list over an empty cell") << 7 << "Low" << "" << "";
        QTest::newRow("frequency over an empty cell") << 1 << "462.56250" << "" << "";
        QTest::newRow("frequency over OFF") << 2 << "462.56250" << "OFF" << "OFF";
    }
    void editorShowsItsOwnCell()
    {
        QFETCH(int, col);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, shown);
        Fixture f;
        f.activate();
        f.grid->setCellText(2, col, first);
        f.grid->setCellText(6, col, second);
        f.mouseClick(2, col);
        f.mouseClick(6, col);
        QWidget *w = f.grid->findChild<QWidget *>(f.visibleEditors().value(0));
        QVERIFY(w);
        if (auto *line = qobject_cast<QLineEdit *>(w))
            QCOMPARE(line->text(), shown);
        else
            QCOMPARE(qobject_cast<QComboBox *>(w)->currentText(), shown);
        QCOMPARE(f.cell(6, col), second);
        QCOMPARE(f.cell(2, col), first);
    }

    void pastingLongTextKeepsEveryCell()
    {
        Fixture f;
        f.activate();
        f.grid->setCellText(1, 1, "462.56250");
        f.mouseClick(3, 1);
        QGuiApplication::clipboard()->setText(QString(3000, QLatin1Char('7')));
        QTest::keyClick(f.rxEditor(), Qt::Key_V, Qt::ControlModifier);
        // The paste fills the cell as 3000 integer digits plus ".00000", i.e. 3006 characters.
        QCOMPARE(f.cell(3, 1).size(), 3006);
        QTest::keyClick(f.rxEditor(), Qt::Key_Return);
        // So many integer digits are out of range, and Enter empties the cell.
        QCOMPARE(f.dialogs.texts(), QStringList{kRange});
        QCOMPARE(f.cell(3, 1), QString());

        f.mouseClick(4, 3);
        QTest::mouseClick(f.toneEditor()->lineEdit(), Qt::LeftButton);
        QGuiApplication::clipboard()->setText(QString(3000, QLatin1Char('x')));
        f.toneEditor()->lineEdit()->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // The tone list takes the long text into the cell as it is, and the editor keeps the
        // cell's geometry.
        QCOMPARE(f.cell(4, 3), QString(3000, QLatin1Char('x')));
        QCOMPARE(f.toneEditor()->geometry(), f.cellRectInFrame(4, 3));
        // Neither paste touched any other row.
        QCOMPARE(f.cell(1, 1), QString("462.56250"));
        for (int r = 5; r <= 16; ++r)
            QCOMPARE(f.row(r), QStringList(7, QString()));
    }

    void listEditorsHaveTheCellsHeightAndTheGridsFont()
    {
        Fixture f;
        for (const QSize size : {QSize(600, 400), QSize(1600, 1200)}) {
            f.window.resize(size);
            QFont font = f.grid->grid()->font();
            // The font follows the width: 600 / 80 gives 7.5 points and 1600 / 80 gives 20 points.
            font.setPointSizeF(size.width() / 80.0);
            f.grid->grid()->setFont(font);
            QCoreApplication::processEvents();
            for (int col : {3, 6}) {
                f.mouseClick(2, col);
                QWidget *w = f.grid->findChild<QWidget *>(f.visibleEditors().value(0));
                QVERIFY(w);
                QCOMPARE(w->geometry(), f.cellRectInFrame(2, col));
                // List editors take the grid's font and cover their cell exactly.
                QCOMPARE(w->font(), f.grid->grid()->font());
            }
        }
    }
    // Whatever hides an editor runs the check of leaving its cell: a refused
    // text leaves the cell with its last checked text and the message is said,
    // once this window is active again where it was not.
    void hidingTheEditorChecksItsCell_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("messages");
        // Four ways of hiding the editor, each with three texts, make twelve rows. A refused text
        // leaves the cell with its earlier "446.00000".
        for (const char *way : {"click outside, tick", "click in the scroll bar", "load", "hidden while inactive"}) {
            QTest::addRow("%s, out of range", way) << way << "999" << "446.00000" << QStringList{kRange};
            QTest::addRow("%s, off step", way) << way << "462.553" << "446.00000" << QStringList{kStep};
            QTest::addRow("%s, valid", way) << way << "462.5625" << "462.56250" << QStringList();
        }
    }
    void hidingTheEditorChecksItsCell()
    {
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QStringList, messages);
        GridDescription d = HeronGrid();
        // Hiding on scroll makes a click in the scroll bar close the editor.
        d.hideEditorsOnScroll = true;
        Fixture f;
        f.grid->setDescription(d);
        f.grid->SetupChannelGrid(16);
        f.window.resize(600, 260);
        f.activate();
        QCoreApplication::processEvents();
        const QStringList row{"446.00000", "446.00000", "OFF", "OFF", "No", "W", "High"};
        // Row 1 is left empty, and row 2 holds the checked texts the refused typing falls back to.
        f.grid->setChannelTexts({{}, row});
        f.type(2, 1, typed);
        QWidget other;
        if (way == "click outside, tick") {
            QTest::mouseClick(f.outside, Qt::LeftButton);
            f.grid->Timer_Timer();
        } else if (way == "click in the scroll bar") {
            QScrollBar *bar = f.grid->grid()->verticalScrollBar();
            QVERIFY(bar->isVisible());
            // A click in the lower part of the bar pages down, which scrolls and so hides the
            // editor.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() * 3 / 4));
            QVERIFY(bar->value() > 0);
        } else if (way == "load") {
            f.grid->hideEditors(); // as a load does before it fills the cells
        } else {
            // While another window is active, hiding already writes the checked text but holds the
            // message until this window is active again.
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            f.grid->hideEditors();
            QCOMPARE(f.dialogs.texts(), QStringList());
            QCOMPARE(f.cell(2, 1), cell);
            f.activate();
        }
        // QTRY, since the message may follow the activation only after events are processed.
        QTRY_COMPARE(f.dialogs.texts(), messages);
        QCOMPARE(f.visibleEditors(), QStringList());
        QStringList after = row;
        after[0] = cell;
        QCOMPARE(f.row(2), after);
        // Nothing unchecked is left for a save or a write.
        QVERIFY(f.grid->commitOpenEditor());
        QCOMPARE(f.dialogs.texts(), messages);
    }

    // However the editor was opened, its whole text is selected and typing replaces it;
    // the second click of a double-click lands on the editor the first one opened.
    void openedEditorHasItsWholeTextSelected_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell"); // after Tab
        // Four columns, each opened by a single click and by a double-click, make eight rows.
        for (const bool twice : {false, true}) {
            const char *how = twice ? "double-click" : "click";
            QTest::addRow("RX, %s", how) << 1 << twice << "446.00625" << "446.00625";
            QTest::addRow("TX, %s", how) << 2 << twice << "446.00625" << "446.00625";
            QTest::addRow("tone, %s", how) << 3 << twice << "d023n" << "D023N";
            QTest::addRow("power, %s", how) << 7 << twice << "low" << "Low";
        }
    }
    void openedEditorHasItsWholeTextSelected()
    {
        QFETCH(int, col);
        QFETCH(bool, doubleClick);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        Fixture f;
        f.activate();
        // Only seven rows are given, and row 7 holds the texts to be replaced.
        QList<QStringList> channels(7);
        channels[6] = QStringList{"428.09375", "428.09375", "67.0", "D754I", "No", "W", "High"};
        f.grid->setChannelTexts(channels);
        const QPoint centre = f.cellRectInFrame(7, col).center();
        f.mouseClick(7, col);
        // The widget under the cell's centre is the frequency line edit or the list's own line
        // edit.
        auto *line = qobject_cast<QLineEdit *>(f.grid->frame()->childAt(centre));
        QVERIFY(line);
        const QPoint at = line->mapFrom(f.grid->frame(), centre);
        if (doubleClick) {
            // Press, double-click and release are sent to the editor the first click opened, as
            // the second click of a double-click would be.
            QTest::mousePress(line, Qt::LeftButton, {}, at);
            QTest::mouseDClick(line, Qt::LeftButton, {}, at);
            QTest::mouseRelease(line, Qt::LeftButton, {}, at);
        } else if (col > 2) {
            QTest::mouseClick(line, Qt::LeftButton, {}, at); // a list takes keys after a click into its text
        }
        QVERIFY(!line->text().isEmpty());
        // Whichever way the editor was opened, its whole text is selected.
        QCOMPARE(line->selectedText(), line->text());
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(line->text(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab accepts the typed text, in the list's spelling for list columns, without a message.
        QCOMPARE(f.dialogs.texts(), QStringList());
        QCOMPARE(f.cell(7, col), cell);
    }

    // Every way out of a list editor matches the typed text to the list
    // without regard to case and writes the list's spelling; any other text
    // is refused and the cell keeps its text. Enter keeps the list open.
    void listCellsHoldAnItemOfTheirList_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("item"); // empty: refused
        QTest::addColumn<QString>("way");
        struct Case {
            int col;
            const char *typed;
            const char *item;
        };
        // Eleven cases, each tried five ways, make fifty-five rows. "67" is accepted as "67.0";
        // "12", the prefix "hi", "maybe", "D02" and an empty text are refused.
        const Case cases[] = {{7, "middle", "Middle"}, {6, "w", "W"},      {5, "yes", "Yes"}, {4, "d023n", "D023N"},
                              {3, "67", "67.0"},       {3, "254.1", "254.1"}, {3, "12", ""},    {7, "hi", ""},
                              {6, "", ""},             {5, "maybe", ""},    {4, "D02", ""}};
        for (const char *way : {"Enter", "Tab", "Shift+Tab", "click on another cell", "click outside, tick"})
            for (const Case &c : cases)
                QTest::addRow("%s: \"%s\" in column %d", way, c.typed, c.col) << c.col << c.typed << c.item << way;
    }
    void listCellsHoldAnItemOfTheirList()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, item);
        QFETCH(QString, way);
        Fixture f;
        f.activate();
        const QStringList row{"446.00000", "446.00000", "OFF", "D754I", "No", "N", "Low"};
        f.grid->setChannelTexts({{}, {}, row});
        f.type(3, col, typed);
        QWidget *keys = QApplication::focusWidget();
        // type() typed nothing but selected the cell's text, so Backspace empties it.
        if (typed.isEmpty())
            QTest::keyClick(keys, Qt::Key_Backspace);
        if (way == "Enter")
            QTest::keyClick(keys, Qt::Key_Return);
        else if (way == "Tab")
            QTest::keyClick(keys, Qt::Key_Tab);
        else if (way == "Shift+Tab")
            QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (way == "click on another cell")
            f.mouseClick(6, 2);
        else {
            QTest::mouseClick(f.outside, Qt::LeftButton);
            f.grid->Timer_Timer();
        }
        QComboBox *combo = col <= 4 ? f.toneEditor() : f.itemEditor();
        const bool refused = item.isEmpty();
        QCOMPARE(f.dialogs.texts(), refused ? QStringList{kNotInList} : QStringList());
        QStringList after = row;
        // A refused text leaves the row as it was; an accepted one puts the list's spelling in its
        // column.
        after[col - 1] = refused ? row.at(col - 1) : item;
        if (refused && way == "Enter") {
            // Open for a correction; leaving it uncorrected gives the cell its text back.
            QVERIFY(combo->isVisible());
            QCOMPARE(f.cell(3, col), typed);
            // Tab after an uncorrected Enter raises the message again and restores the cell's
            // earlier text.
            QTest::keyClick(keys, Qt::Key_Tab);
            QCOMPARE(f.dialogs.texts(), (QStringList{kNotInList, kNotInList}));
        }
        QVERIFY(combo->isHidden());
        QCOMPARE(f.row(3), after);
    }

    // A loaded or read text that nobody edits is never checked: clicks,
    // arrow keys, Tab, Enter in an untouched editor and a new band leave it as
    // it came. Only an edit of the cell checks it.
    void untouchedCellsAreNeverChecked()
    {
        Fixture f;
        f.activate();
        // Under this band the loaded 462 MHz frequencies would be out of range, and the TX 462.553
        // is off the step, so any check would show a message.
        f.band = QStringLiteral("136MHz---174MHz");
        f.grid->grid()->moveTo(1, 1);
        const QStringList loaded{"462.56250", "462.55300", "67.0", "D023N", "Yes", "N", "Middle"};
        // The load leaves cell (1,1) current, as moveTo above arranged.
        f.grid->setChannelTexts({loaded}); // as a load fills the cells, with the first cell current
        GridTable *t = f.grid->grid();
        f.mouseClick(3, 5);
        f.mouseClick(1, 1);
        // Tab and Enter in editors whose text nobody changed accept them without a check.
        QTest::keyClick(f.rxEditor(), Qt::Key_Tab);
        f.mouseClick(1, 2);
        QTest::keyClick(f.txEditor(), Qt::Key_Return);
        f.mouseClick(1, 3);
        t->setFocus();
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left})
            QTest::keyClick(t, k);
        f.band = QStringLiteral("400MHz---470MHz"); // a band change in Test Mode
        f.mouseClick(1, 2);
        f.mouseClick(1, 7);
        f.mouseClick(4, 1);
        // No message at all, and the loaded row is unchanged.
        QCOMPARE(f.dialogs.texts(), QStringList());
        QCOMPARE(f.row(1), loaded);
        // An edit is checked: the typed TX is off the step and refused, the cell keeps its text.
        f.type(1, 2, "462.5");
        QTest::keyClick(f.txEditor(), Qt::Key_Backspace);
        QTest::keyClicks(f.txEditor(), "553");
        QTest::keyClick(f.txEditor(), Qt::Key_Tab);
        QCOMPARE(f.dialogs.texts(), QStringList{kStep});
        // The refused TX falls back to its loaded "462.55300", so the row matches the load.
        QCOMPARE(f.row(1), loaded);
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test.
QTEST_MAIN(TstChannelGrid)
#include "tst_channelgrid.moc"
