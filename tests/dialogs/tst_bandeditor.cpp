/*
 * Drives the frmMODE band editor through its own widgets, looked up by object name, with
 * FakeUserDialogs recording each message instead of showing it. Fixture holds the band texts,
 * options and dialogs that the editor writes back into, so after a close a test reads the results
 * straight from the fixture. Tests type limits or click tree nodes, then close through one of the
 * Close routes, and check which band text changed and how many messages were recorded. child stops
 * the run if a control is missing, clickNode clicks the centre of a tree node, and closeEditor
 * turns a Close value into the matching user action.
 */
#include "FakeUserDialogs.h"
#include "common/frmMODE.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The three ways a user closes the editor; the rows show that all three save.
enum class Close { SaveAndExit, CloseBox, Esc };

// What the main window owns and hands to the editor.
struct Fixture {
    FakeUserDialogs dialogs;
    // Six band texts, read by position through byPosition. Position 3 is empty, and position 4 is
    // "200MHz---250MHz".
    core::BandTexts texts{"400MHz---470MHz", "136MHz---174MHz", "350MHz---390MHz", "", "200MHz---250MHz",
                          "420MHz---430MHz"};
    core::BandOptions options;
};

template <class T>
T *child(QWidget &w, const char *name)
{
    // A renamed or missing control stops the run with its name, instead of failing later through a
    // null pointer.
    T *c = w.findChild<T *>(name);
    if (!c)
        qFatal("no control %s", name);
    return c;
}

void clickNode(frmMODE &dlg, const QString &text)
{
    auto *tree = child<QTreeWidget>(dlg, "tremode");
    // The search is recursive and must find exactly one node, so a duplicated caption fails here.
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(items.size(), 1);
    const QRect r = tree->visualItemRect(items.first());
    // The click goes to the viewport at the node's centre, so the editor's real mouse handling
    // runs rather than a direct slot call.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

void closeEditor(frmMODE &dlg, Close how)
{
    switch (how) {
    case Close::SaveAndExit: clickNode(dlg, "Save and Exit"); break;
    case Close::CloseBox: dlg.close(); break;
    case Close::Esc: QTest::keyClick(&dlg, Qt::Key_Escape); break;
    }
}

} // namespace

// Close needs a metatype to be used as a QTest data column and with QFETCH.
Q_DECLARE_METATYPE(Close)

class TestBandEditor : public QObject {
    Q_OBJECT
private slots:
    void saveRules_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<Close>("how");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("refused");

        const QString pl1 = "400MHz---470MHz";
        // Text2 is the low limit and Text1 the high one. Accepted limits are written as
        // "lowMHz---highMHz" at the model's position, for example 410 and 480 give
        // "410MHz---480MHz".
        QTest::newRow("Save and Exit saves") << 0 << "410" << "480" << Close::SaveAndExit << "410MHz---480MHz" << false;
        QTest::newRow("close box saves") << 0 << "410" << "480" << Close::CloseBox << "410MHz---480MHz" << false;
        QTest::newRow("Esc saves") << 0 << "410" << "480" << Close::Esc << "410MHz---480MHz" << false;
        QTest::newRow("equal limits") << 1 << "150" << "150" << Close::CloseBox << "150MHz---150MHz" << false;
        QTest::newRow("model index 4 is pl5") << 4 << "136" << "174" << Close::SaveAndExit << "136MHz---174MHz"
                                              << false;
        // An empty limit keeps the old text and shows no message. Four digits, two digits, a
        // decimal, a sign or a low above the high is refused with one warning, while equal limits
        // are accepted.
        QTest::newRow("empty low keeps old") << 0 << "" << "480" << Close::SaveAndExit << pl1 << false;
        QTest::newRow("empty high keeps old") << 0 << "410" << "" << Close::CloseBox << pl1 << false;
        QTest::newRow("four digits") << 0 << "400" << "1000" << Close::SaveAndExit << pl1 << true;
        QTest::newRow("two digits") << 0 << "50" << "470" << Close::CloseBox << pl1 << true;
        QTest::newRow("decimal") << 0 << "400" << "470.5" << Close::Esc << pl1 << true;
        QTest::newRow("signed") << 0 << "+40" << "470" << Close::CloseBox << pl1 << true;
        QTest::newRow("low above high") << 0 << "480" << "410" << Close::SaveAndExit << pl1 << true;
    }
    void saveRules()
    {
        QFETCH(int, model);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(Close, how);
        QFETCH(QString, expected);
        QFETCH(bool, refused);

        Fixture f;
        const core::BandTexts before = f.texts;
        frmMODE dlg(f.dialogs, f.texts, f.options, 0, "400MHz---470MHz");
        dlg.show();
        // The model list chooses which of the six band text positions a save writes to.
        child<QComboBox>(dlg, "cboPCmodel0")->setCurrentIndex(model);
        child<QLineEdit>(dlg, "Text2")->setText(low);
        child<QLineEdit>(dlg, "Text1")->setText(high);
        closeEditor(dlg, how);

        // A refusal keeps the editor open with the limits as typed.
        QCOMPARE(dlg.isVisible(), refused);
        // The typed text stays in both boxes whether the save was accepted or refused.
        QCOMPARE(child<QLineEdit>(dlg, "Text2")->text(), low);
        QCOMPARE(child<QLineEdit>(dlg, "Text1")->text(), high);
        // All refused rows use model 0, whose expected text pl1 equals its old text, so expected
        // stands for the whole before-and-after check.
        core::BandTexts wanted = before;
        *wanted.byPosition(model) = expected;
        for (int k = 0; k < 6; ++k)
            QCOMPARE(*f.texts.byPosition(k), *wanted.byPosition(k));
        // A refusal shows exactly one warning; an accepted or kept save shows none.
        QCOMPARE(f.dialogs.shown.size(), refused ? 1 : 0);
        if (refused) {
            QVERIFY(f.dialogs.shown.first().text.startsWith("The band was not saved"));
            QCOMPARE(f.dialogs.shown.first().icon, UserDialogs::Icon::Warning);
        }
    }

    // Closed from code, as when the program ends, the editor takes nothing and asks nothing.
    void closedFromCodeTakesNothing()
    {
        Fixture f;
        const core::BandOptions before = f.options;
        frmMODE dlg(f.dialogs, f.texts, f.options, 0, "");
        dlg.show();
        // Both a changed option and an invalid limit are left pending, so reject() must neither
        // save the option nor warn about the limit.
        QTest::mouseClick(child<QRadioButton>(dlg, "optJT1"), Qt::LeftButton);
        child<QLineEdit>(dlg, "Text1")->setText("4700");
        dlg.reject();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(f.options, before);
        QCOMPARE(f.texts.PL1, QString("400MHz---470MHz"));
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    // Where a single click also activates a node, a click on "Save and Exit"
    // still refuses once and saves once.
    void singleClickActivationActsOnce()
    {
        // This style makes a single click also activate the node, so one click sends both the
        // click and the activation through the tree.
        struct SingleClick : QProxyStyle {
            int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *data) const override
            {
                return hint == SH_ItemView_ActivateItemOnSingleClick ? 1
                                                                     : QProxyStyle::styleHint(hint, option, widget, data);
            }
        } style;
        Fixture f;
        frmMODE dlg(f.dialogs, f.texts, f.options, 0, "");
        child<QTreeWidget>(dlg, "tremode")->setStyle(&style);
        dlg.show();
        // 4700 is refused with one message and the editor stays open. After 480, one click saves
        // and closes, and the message count stays at 1.
        child<QLineEdit>(dlg, "Text1")->setText("4700");
        clickNode(dlg, "Save and Exit");
        QVERIFY(dlg.isVisible());
        QCOMPARE(f.dialogs.shown.size(), 1);
        child<QLineEdit>(dlg, "Text1")->setText("480");
        clickNode(dlg, "Save and Exit");
        QVERIFY(!dlg.isVisible());
        QCOMPARE(f.texts.PL1, QString("400MHz---480MHz"));
        QCOMPARE(f.dialogs.shown.size(), 1);
    }

    void loading_data()
    {
        QTest::addColumn<int>("sPower");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("crystal14");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<int>("powerIndex");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");

        // sPower 0 to 10 selects the same power index, while 11 leaves no selection (-1). The
        // variant picks both model lists and the band text whose limits fill the boxes: variant 1
        // gives 136/174, and variant 3 is the empty position, giving empty boxes.
        QTest::newRow("defaults") << 5 << 0 << false << false << 5 << "400" << "470";
        QTest::newRow("both set, (V)") << 0 << 1 << true << true << 0 << "136" << "174";
        QTest::newRow("crystal only, top power") << 10 << 0 << true << false << 10 << "400" << "470";
        QTest::newRow("neither") << 3 << 0 << false << false << 3 << "400" << "470";
        QTest::newRow("empty band text") << 5 << 3 << false << true << 5 << "" << "";
        QTest::newRow("power out of range") << 11 << 0 << false << false << -1 << "400" << "470";
    }
    void loading()
    {
        QFETCH(int, sPower);
        QFETCH(int, variant);
        QFETCH(bool, crystal14);
        QFETCH(bool, negative);
        QFETCH(int, powerIndex);
        QFETCH(QString, low);
        QFETCH(QString, high);

        Fixture f;
        f.options.crystal14MHz = crystal14;
        f.options.ifNegative = negative;
        f.options.sPower = sPower;
        // The last argument is shown as it is in the freQuent label.
        frmMODE dlg(f.dialogs, f.texts, f.options, variant, "136MHz---174MHz");

        // The title has two spaces between the words.
        QCOMPARE(dlg.windowTitle(), QString("Test  Mode"));
        QCOMPARE(child<QRadioButton>(dlg, "optJT1")->isChecked(), crystal14);
        QCOMPARE(child<QRadioButton>(dlg, "optJT0")->isChecked(), !crystal14);
        QCOMPARE(child<QRadioButton>(dlg, "Option1_1")->isChecked(), negative);
        QCOMPARE(child<QRadioButton>(dlg, "Option1_0")->isChecked(), !negative);
        QCOMPARE(child<QComboBox>(dlg, "cboFrequent")->currentIndex(), powerIndex);
        QCOMPARE(child<QComboBox>(dlg, "cboPCmodel0")->currentIndex(), variant);
        QCOMPARE(child<QComboBox>(dlg, "cboPCmodel1")->currentIndex(), variant);
        QCOMPARE(child<QLineEdit>(dlg, "Text2")->text(), low);
        QCOMPARE(child<QLineEdit>(dlg, "Text1")->text(), high);
        QCOMPARE(child<QLabel>(dlg, "freQuent")->text(), QString("136MHz---174MHz"));
        QVERIFY(f.dialogs.shown.isEmpty());

        // Closing untouched changes nothing.
        const core::BandOptions loaded = f.options;
        dlg.show();
        dlg.close();
        QCOMPARE(f.options.sPower, loaded.sPower);
        QCOMPARE(f.options, loaded);
    }

    void optionsAndPowerSaved()
    {
        Fixture f;
        frmMODE dlg(f.dialogs, f.texts, f.options, 0, "");
        dlg.show();
        // The radio clicks and the power choice reach the options only through "Save and Exit";
        // sPower takes the list index, 2.
        child<QRadioButton>(dlg, "optJT1")->click();
        child<QRadioButton>(dlg, "Option1_1")->click();
        clickNode(dlg, "Modify Power");
        child<QComboBox>(dlg, "cboFrequent")->setCurrentIndex(2);
        clickNode(dlg, "Save and Exit");

        QVERIFY(f.options.crystal14MHz);
        QVERIFY(f.options.ifNegative);
        QCOMPARE(f.options.sPower, 2);
    }

    void pages()
    {
        Fixture f;
        frmMODE dlg(f.dialogs, f.texts, f.options, 0, "");
        dlg.show();
        // Controls shown only on the frequency page, then only on the power page; lblRadiomodel
        // shows on both.
        const QStringList frequency{"cboPCmodel0", "Text1", "Text2", "UpDown1", "optJT0", "Option1_0", "Frame1"};
        const QStringList power{"cboPCmodel1", "freQuent", "Label5", "Label6", "cboFrequent"};
        const auto check = [&](bool frequencyPage) {
            for (const QString &n : frequency)
                QVERIFY2(dlg.findChild<QWidget *>(n)->isVisible() == frequencyPage, qPrintable(n));
            for (const QString &n : power)
                QVERIFY2(dlg.findChild<QWidget *>(n)->isVisible() != frequencyPage, qPrintable(n));
            QVERIFY(dlg.findChild<QWidget *>("lblRadiomodel")->isVisible());
        };
        check(true);
        clickNode(dlg, "Modify Power");
        check(false);
        clickNode(dlg, "Modify item");
        // "Modify item" leaves the power page as it was.
        check(false);
        clickNode(dlg, "Modify Frequency");
        check(true);
        QVERIFY(dlg.isVisible());
    }

    // Keys typed into the high limit, which starts as "470"; '\b' is Backspace.
    void numbersOnly_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("left");

        // A digit is appended and a decimal point is kept, with no message. A letter empties the
        // box, and so do three Backspaces, each with one message.
        QTest::newRow("digit") << "5" << 0 << "4705";
        QTest::newRow("letter empties the box") << "x" << 1 << "";
        QTest::newRow("emptied by Backspace") << "\b\b\b" << 1 << "";
        QTest::newRow("decimal point is a number") << "." << 0 << "470.";
    }
    void numbersOnly()
    {
        QFETCH(QString, keys);
        QFETCH(int, messages);
        QFETCH(QString, left);

        Fixture f;
        frmMODE dlg(f.dialogs, f.texts, f.options, 0, "");
        dlg.show();
        auto *high = child<QLineEdit>(dlg, "Text1");
        high->setFocus();
        // The cursor moves to the end so that keys act after "470".
        high->end(false);
        for (QChar c : keys) {
            if (c == '\b')
                QTest::keyClick(high, Qt::Key_Backspace);
            else
                QTest::keyClicks(high, QString(c));
        }
        QCOMPARE(high->text(), left);
        QCOMPARE(f.dialogs.shown.size(), messages);
        for (const auto &m : f.dialogs.shown) {
            // The message is a fixed text with no title, no icon and only an OK button.
            QCOMPARE(m.text, QString("请输入数字"));
            QCOMPARE(m.title, QString());
            QCOMPARE(m.icon, UserDialogs::Icon::None);
            QCOMPARE(m.buttons, UserDialogs::Buttons::Ok);
        }
        // Closing with the high limit emptied keeps the old PL1 and adds no message, as in the
        // empty-limit save rows.
        if (left.isEmpty()) {
            dlg.close();
            QCOMPARE(f.texts.PL1, QString("400MHz---470MHz"));
            QCOMPARE(f.dialogs.shown.size(), messages);
        }
    }

    void spinnersStepByOne()
    {
        Fixture f;
        frmMODE dlg(f.dialogs, f.texts, f.options, 0, "");
        dlg.show();
        // UpDown1 must have exactly two arrow buttons. The first raises 470 to 471, and the
        // second, clicked twice, lowers it to 469, which the close then saves.
        const auto arrows = child<QWidget>(dlg, "UpDown1")->findChildren<QAbstractButton *>();
        QCOMPARE(arrows.size(), 2);
        arrows[0]->click();
        QCOMPARE(child<QLineEdit>(dlg, "Text1")->text(), QString("471"));
        arrows[1]->click();
        arrows[1]->click();
        dlg.close();
        QCOMPARE(f.texts.PL1, QString("400MHz---469MHz"));
    }

    // Osprey's editor: six positions with their own band keys, and a hook
    // that only "Save and Exit" runs.
    void bandSlotsAndSaveHook_data()
    {
        QTest::addColumn<Close>("how");
        QTest::addColumn<QString>("high");
        QTest::addColumn<bool>("hooked");
        QTest::newRow("Save and Exit") << Close::SaveAndExit << "439" << true;
        QTest::newRow("close box") << Close::CloseBox << "439" << false;
        QTest::newRow("refused") << Close::SaveAndExit << "4390" << false;
    }
    void bandSlotsAndSaveHook()
    {
        QFETCH(Close, how);
        QFETCH(QString, high);
        QFETCH(bool, hooked);

        Fixture f;
        BandEditorLists lists;
        // bandSlots maps a list position to a band text position, so variant 3 reads and writes
        // position 5 (pl6, "420MHz---430MHz") and leaves PL4 empty.
        lists.frequencyPage = lists.powerPage = {"A1", "A2", "A3", "A4", "B1", "B2"};
        lists.bandSlots = {0, 1, 2, 5, 3, 4};
        frmMODE dlg(f.dialogs, f.texts, f.options, 3, "", lists);
        QList<QPair<int, QString>> saved;
        // The hook receives the slot and the saved text; only an accepted "Save and Exit" calls
        // it.
        dlg.onSaveAndExit = [&](int slot, const QString &text) { saved.append({slot, text}); };
        dlg.show();
        QCOMPARE(child<QLineEdit>(dlg, "Text2")->text(), QString("420"));
        QCOMPARE(child<QLineEdit>(dlg, "Text1")->text(), QString("430"));
        child<QLineEdit>(dlg, "Text1")->setText(high);
        closeEditor(dlg, how);

        // Only a three-digit high limit is accepted, so "4390" leaves pl6 as it was.
        const bool accepted = high.size() == 3;
        QCOMPARE(f.texts.pl6, accepted ? QString("420MHz---" + high + "MHz") : QString("420MHz---430MHz"));
        QCOMPARE(f.texts.PL4, QString());
        QCOMPARE(saved.size(), hooked ? 1 : 0);
        if (hooked)
            QCOMPARE(saved.first(), qMakePair(5, QString("420MHz---439MHz")));
    }

    // Pelican's editor lists only the current model's variants and always
    // opens on the first, whatever variant the main window shows.
    void replacedModelLists()
    {
        Fixture f;
        frmMODE dlg(f.dialogs, f.texts, f.options, 1, "");
        // Replacing the model lists leaves two entries in each and sets both back to index 0,
        // although variant 1 was passed. The low limit then comes from position 0, and picking
        // index 1 loads 136 from position 1.
        dlg.setModelLists({"QZ510(U)", "QZ510(V)"}, {"QZ510(U)", "QZ510(V)"});
        for (const char *name : {"cboPCmodel0", "cboPCmodel1"}) {
            auto *list = child<QComboBox>(dlg, name);
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->currentIndex(), 0);
        }
        QCOMPARE(child<QLineEdit>(dlg, "Text2")->text(), QString("400"));
        child<QComboBox>(dlg, "cboPCmodel0")->setCurrentIndex(1);
        QCOMPARE(child<QLineEdit>(dlg, "Text2")->text(), QString("136"));
    }
};

QTEST_MAIN(TestBandEditor)
#include "tst_bandeditor.moc"
