#include "FakeUserDialogs.h"
#include "FilledStates.h"
#include "RadioWindow.h"
#include "TestSupport.h"
#include "WhenModal.h"
#include "Wheel.h"
#include "common/QtUserDialogs.h"
#include "core/ChpFile.h"
#include "core/FamilyA.h"
#include "core/FamilyB.h"
#include "core/FamilyC.h"
#include "editor/ChannelGrid.h"
#include "editor/EndSignals.h"
#include "editor/mainFrm.h"
#include "heron/HeronFamily.h"
#include "osprey/OspreyFamily.h"
#include "pelican/PelicanFamily.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QProgressBar>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <csignal>
#include <unistd.h>

using namespace core;

namespace {

using testsupport::bytesOf;
using testsupport::heronFilled;
using testsupport::login;
using testsupport::ospreyFilled;
using testsupport::pelicanFilled;
using testsupport::readBytes;
using testsupport::trigger;
using testsupport::whenModal;
using testsupport::writeFile;

const QByteArray kBands = "[Frequent]\r\nPL1=400MHz---470MHz\r\nPL2=136MHz---174MHz\r\n";
const QString kUnsavedQuestion = "The data has been changed since it was last opened, saved, read or written.\n"
                                 "Do you want to save the changes?";
const QString kWrittenInPart = "The radio was written only in part. Please write it again.";
using Answer = UserDialogs::Answer;

// What the shared tests need of a family: its description, its simulator,
// a state with every channel and list filled, and its codec.
struct FamilyCase {
    const Family &family;
    QString simFamily;
    bool asksForTheModel;
    std::function<EditorState()> filled;
    std::function<Result<MemoryImage>(const EditorState &, Target)> build;
    EditorState (*startup)();
};

FamilyCase familyCase(const QString &name)
{
    if (name == "Heron")
        return {HeronFamily(), "B", true, heronFilled, familyB::BuildImage, familyB::StartupState};
    if (name == "Pelican")
        return {PelicanFamily(), "A", true, pelicanFilled, familyA::BuildImage, familyA::StartupState};
    return {OspreyFamily(), "C", false, ospreyFilled, familyC::BuildImage, familyC::StartupState};
}

const QStringList kFamilies{"Heron", "Pelican", "Osprey"};

void addFamilyRows()
{
    QTest::addColumn<QString>("family");
    for (const QString &f : kFamilies)
        QTest::newRow(qPrintable(f)) << f;
}

} // namespace

// What the window does alike for every family, reached as the operator
// reaches it: menus, toolbar buttons, keys and the mouse.
class TstSharedWindow : public QObject, testsupport::RadioWindows {
    Q_OBJECT

    // A window past its first activation, the model question answered with
    // its first model; with a simulated radio listed as the port if asked.
    mainFrm *make(const FamilyCase &c, bool radio = false)
    {
        writeFile(m_dir.filePath("Sfc.ini"), kBands);
        if (radio) {
            openWindow(c.family, {"--family", c.simFamily, "--no-pace"}, {});
            if (c.asksForTheModel)
                whenModal([](QWidget *d) { d->findChild<QPushButton *>("cmdOK")->click(); }, "frmJXXZ");
            m_window->Form_Activate();
        } else {
            m_window.reset();
            m_dialogs = FakeUserDialogs();
            m_window = testsupport::activatedWindow(c.family, m_dialogs, testsupport::fastTransfers(m_dir.path()));
        }
        if (radio)
            m_window->grid()->grid()->moveTo(1, 0); // no cell check in the way of applyState
        return m_window.get();
    }

    mainFrm *makeShown(const FamilyCase &c)
    {
        mainFrm *w = make(c);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window not active");
        return w;
    }

    void clickCell(mainFrm *w, int row, int col)
    {
        GridTable *t = w->grid()->grid();
        t->scrollTo(t->model()->index(row - 1, col));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row - 1, col)).center());
    }
    // Types into a frequency cell; Enter leaves it and gives the keys back to the grid.
    QLineEdit *typeFrequency(mainFrm *w, int row, int col, const QString &text, bool enter = true)
    {
        clickCell(w, row, col);
        auto *editor = w->grid()->findChild<QLineEdit *>(col == 1 ? "txtTxFreq" : "txtRecFreq");
        if (!editor->isVisible())
            qWarning("no editor");
        QTest::keyClicks(editor, text);
        if (enter)
            QTest::keyClick(editor, Qt::Key_Return);
        return editor;
    }
    // Exit's key where the operator presses it: in the grid, no editor open.
    void exitKey(mainFrm *w)
    {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->grid()->grid()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    }
    EditorState savedState(const FamilyCase &c, const QString &path)
    {
        const auto lines = chp::Read(path);
        if (!lines)
            return {};
        const auto state = c.family.decodeImage(*lines, c.startup());
        return state ? *state : EditorState();
    }

    QString fixture(const FamilyCase &c, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        writeFile(path, testsupport::crlf(chp::FormatImage(*c.build(c.filled(), Target::File))));
        return path;
    }

private slots:
    void init() { QFile::remove(m_dir.filePath("out.chp")); }

    void menuItems_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        for (const QString &f : kFamilies) {
            const auto row = [&f](const char *name, const char *caption, const char *shortcut) {
                QTest::addRow("%s %s", qPrintable(f), name) << f << QString(name) << QString(caption) << QString(shortcut);
            };
            row("mnuFile", "File(&F)", "");
            row("mnuOpen", "Open(&O)", "Ctrl+O");
            row("mnuSave", "Save as...(&S)", "Ctrl+S");
            row(f == "Osprey" ? "mnuPreview" : "mnuPrint", "Print(&P)", "Ctrl+P");
            row("mnuExit", "Exit(&X)", "Ctrl+X");
            row("mnuProgram", "Program(&P)", "");
            row("mnuRead", "Read from Radio(&R)", "Ctrl+R");
            row("mnuWrite", "Write to Radio(&W)", "Ctrl+W");
            row("mnuEditor", "Edit(&E)", "");
            row("mnuTune", "Test  Mode(&T)", "");
            row("mnuCom", "Communication Port(&C)", "");
            row("mnuPort", "Port...(&P)", "");
            row("mnuHelp", "Help(&H)", "");
            row("mnuIndex", "Content(&I)...", "");
            row("mnuAbout", "About(&A)", "");
        }
    }
    void menuItems()
    {
        QFETCH(QString, family);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        mainFrm *w = make(familyCase(family));
        auto *a = w->findChild<QAction *>(name);
        QVERIFY2(a, qPrintable(name));
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
        QVERIFY(a->isEnabled());
        QVERIFY(a->isVisible());
    }

    void menuBarOrder_data() { addFamilyRows(); }
    void menuBarOrder()
    {
        QFETCH(QString, family);
        mainFrm *w = make(familyCase(family));
        QStringList top;
        for (QAction *a : w->menuBar()->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"File(&F)", "Program(&P)", "Edit(&E)", "Communication Port(&C)", "Help(&H)"}));
    }

    // A file opened and saved again gives the same bytes, by whichever path
    // the operator takes.
    void openThenSaveAsGivesTheSameBytes_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("path"); // "menu", "toolbar" or "keys"
        for (const QString &f : kFamilies)
            for (const char *path : {"menu", "toolbar", "keys"})
                QTest::addRow("%s %s", qPrintable(f), path) << f << QString(path);
    }
    void openThenSaveAsGivesTheSameBytes()
    {
        QFETCH(QString, family);
        QFETCH(QString, path);
        const FamilyCase c = familyCase(family);
        mainFrm *w = path == "keys" ? makeShown(c) : make(c);
        const QString in = fixture(c, "in.chp");
        const QString out = m_dir.filePath("out.chp");
        m_dialogs.fileNames << in << out;
        if (path == "keys") {
            QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(w->currentState(), c.filled());
            QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        } else {
            QVERIFY(trigger(w, path == "menu" ? "mnuOpen" : "tbOpen"));
            QCOMPARE(w->currentState(), c.filled());
            QVERIFY(trigger(w, path == "menu" ? "mnuSave" : "tbSave"));
        }
        QCOMPARE(readBytes(out), readBytes(in));
        QCOMPARE(m_dialogs.texts(), QStringList{"Successfully Saved"});
        QCOMPARE(m_dialogs.fileFilters, QStringList(2, "chp(*.chp);;All Files(*.*)"));
        w->hide();
    }

    // A cancelled file dialog, and a chosen file that is gone, say nothing and change nothing.
    void cancelledFileDialogsAreSilent_data() { addFamilyRows(); }
    void cancelledFileDialogsAreSilent()
    {
        QFETCH(QString, family);
        mainFrm *w = make(familyCase(family));
        w->grid()->setCellText(1, 1, "446.00625");
        const EditorState before = w->currentState();
        // Each Open first asks about the unsaved cell: the edit is dropped.
        m_dialogs.answers << UserDialogs::Answer::Discard << UserDialogs::Answer::Discard;
        QVERIFY(trigger(w, "mnuOpen"));
        QVERIFY(trigger(w, "mnuSave"));
        m_dialogs.fileNames.enqueue(m_dir.filePath("missing.chp"));
        QVERIFY(trigger(w, "mnuOpen"));
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown[1].buttons, UserDialogs::Buttons::SaveDiscardCancel);
        QCOMPARE(m_dialogs.fileFilters.size(), 3);
        QCOMPARE(w->currentState(), before);
    }

    void writeThenReadGivesTheImageBack_data() { addFamilyRows(); }
    void writeThenReadGivesTheImageBack()
    {
        QFETCH(QString, family);
        const FamilyCase c = familyCase(family);
        mainFrm *w = make(c, true);
        w->applyState(c.filled());
        QVERIFY(trigger(w, "mnuWrite"));
        QCOMPARE(m_dialogs.shown.size(), 1); // the question before the write
        QTRY_COMPARE(m_radio->recordedFrames().size(), kBlockCount);
        QCOMPARE(m_radio->memory(), bytesOf(*c.build(c.filled(), Target::Radio)));
        QVERIFY(!w->port()->isOpen());

        w->applyState(c.startup());
        QVERIFY(trigger(w, "mnuRead"));
        QCOMPARE(m_dialogs.texts().last(), QString("Do you want to read the data from the transceiver?"));
        QCOMPARE(w->currentState(), c.filled());
        QVERIFY(!w->port()->isOpen());
    }

    // Three wrong passwords close the gate, also after an earlier success;
    // the right one opens the band editor.
    void testModeNeedsThePassword_data() { addFamilyRows(); }
    void testModeNeedsThePassword()
    {
        QFETCH(QString, family);
        mainFrm *w = make(familyCase(family));
        int editorOpened = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (QWidget *m = QApplication::activeModalWidget(); m && m->objectName() == "frmMODE") {
                ++editorOpened;
                m->close();
            }
        });
        watch.start(10);
        whenModal([](QWidget *d) { login(d, "4815093"); }, "frmLogin");
        QVERIFY(trigger(w, "mnuTune"));
        QCOMPARE(editorOpened, 1);

        whenModal([](QWidget *d) {
            for (int i = 0; i < 3; ++i)
                login(d, "4815093 ");
        }, "frmLogin");
        QVERIFY(trigger(w, "mnuTune"));
        QCOMPARE(editorOpened, 1);
        QCOMPARE(m_dialogs.texts(), QStringList(3, "Wrong PassWord!Please try again"));
    }

    // Limits the band editor refuses keep it open with everything typed and
    // clicked, and nothing of the visit is kept (band, crystal, IF, power,
    // settings file) until "Save and Exit" passes.
    void bandEditorKeepsTheVisitWhenItRefuses_data() { addFamilyRows(); }
    void bandEditorKeepsTheVisitWhenItRefuses()
    {
        QFETCH(QString, family);
        mainFrm *w = make(familyCase(family));
        const BandOptions options = w->band();
        const QString ini = m_dir.filePath("Sfc.ini");
        QCOMPARE(w->bands().PL1, QString("400MHz---470MHz"));

        struct Seen {
            bool open = false;
            QString low, high;
            bool crystal = false, negative = false, frequencyPage = false;
            int power = -1;
            QString band;
            BandOptions options;
            QByteArray ini;
        };
        Seen refused, closed;
        whenModal([](QWidget *d) { login(d, "4815093"); }, "frmLogin");
        whenModal([&](QWidget *e) {
            auto *tree = e->findChild<QTreeWidget *>("tremode");
            const auto clickNode = [tree](const QString &text) {
                const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
            };
            auto *low = e->findChild<QLineEdit *>("Text2");
            auto *high = e->findChild<QLineEdit *>("Text1");
            const auto type = [](QLineEdit *box, const QString &text) {
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, text);
            };
            const auto see = [&](Seen &s) {
                s = {e->isVisible(), low->text(), high->text(),
                     e->findChild<QRadioButton *>("optJT1")->isChecked(),
                     e->findChild<QRadioButton *>("Option1_1")->isChecked(), high->isVisible(),
                     e->findChild<QComboBox *>("cboFrequent")->currentIndex(), w->bands().PL1, w->band(),
                     readBytes(ini)};
            };
            type(low, "410");
            type(high, "4800");
            QTest::mouseClick(e->findChild<QRadioButton *>("optJT1"), Qt::LeftButton);
            QTest::mouseClick(e->findChild<QRadioButton *>("Option1_1"), Qt::LeftButton);
            clickNode("Modify Power");
            auto *power = e->findChild<QComboBox *>("cboFrequent");
            power->setFocus();
            QTest::keyClick(power, Qt::Key_Down);
            QTest::keyClick(power, Qt::Key_Down);
            clickNode("Save and Exit");
            see(refused);
            e->close(); // the close box saves as well, so it refuses as well
            see(closed);
            if (e->isVisible()) {
                type(high, "480");
                clickNode("Save and Exit");
            }
            if (e->isVisible())
                static_cast<QDialog *>(e)->reject();
        }, "frmMODE");
        QVERIFY(trigger(w, "mnuTune"));

        for (const Seen &s : {refused, closed}) {
            QVERIFY(s.open);
            QCOMPARE(s.low, QString("410"));
            QCOMPARE(s.high, QString("4800"));
            QVERIFY(s.crystal);
            QVERIFY(s.negative);
            QCOMPARE(s.power, 7);
            QVERIFY(s.frequencyPage); // where the refused limit is
            QCOMPARE(s.band, QString("400MHz---470MHz"));
            QCOMPARE(s.options, options);
            QCOMPARE(s.ini, kBands);
        }
        QCOMPARE(m_dialogs.shown.size(), 2);
        for (const auto &m : m_dialogs.shown) {
            QVERIFY2(m.text.startsWith("The band was not saved: enter each limit"), qPrintable(m.text));
            QCOMPARE(m.icon, UserDialogs::Icon::Warning);
        }

        // Corrected, the whole visit is saved; only Osprey keeps bands in the file.
        QCOMPARE(w->bands().PL1, QString("410MHz---480MHz"));
        QCOMPARE(w->bandLabel(), QString("410MHz---480MHz"));
        QCOMPARE(w->band(), (BandOptions{true, true, 7}));
        QCOMPARE(readBytes(ini), family == "Osprey" ? QByteArray(kBands).replace("400MHz---470MHz", "410MHz---480MHz")
                                                    : kBands);
    }

    void portDialogSetsThePortOfTheNextTransfer_data() { addFamilyRows(); }
    void portDialogSetsThePortOfTheNextTransfer()
    {
        QFETCH(QString, family);
        mainFrm *w = make(familyCase(family));
        qputenv("RADIO_SERIAL_PORTS", "/dev/null:/dev/zero");
        whenModal([](QWidget *d) {
            d->findChild<QRadioButton *>("optDK1")->click();
            d->findChild<QPushButton *>("cmdQD")->click();
        }, "frmDK");
        QVERIFY(trigger(w, "mnuPort"));
        qunsetenv("RADIO_SERIAL_PORTS");
        QCOMPARE(w->portNumber(), 2);
        QCOMPARE(m_dialogs.texts(), QStringList{"Select COM2"});
    }

    // Each program's About box as Help > About opens it.
    void aboutThroughTheMenu_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description"); // its first line
        QTest::addColumn<QString>("version");     // empty: no version line
        const QString twoModels =
            "Skua program software is a tool for programming QZ serials of QZ_152 and QZ_70 and so on.";
        QTest::newRow("Heron") << "Heron" << "About Heron" << "Heron" << twoModels << "Version\uFF1A1.0.0.1";
        QTest::newRow("Pelican") << "Pelican" << "About Pelican" << "Pelican" << twoModels << "Version\uFF1A1.0.0.2";
        QTest::newRow("Osprey") << "Osprey" << "About MyApp" << "QZ_311A/_311B VHF/UHF PC Program Software"
                                << "Osprey program software is a tool for programming QZ serials of QZ_311A and "
                                   "QZ_311B and so on."
                                << "";
    }
    void aboutThroughTheMenu()
    {
        QFETCH(QString, family);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, version);
        mainFrm *w = make(familyCase(family));
        QStringList seen;
        whenModal([&](QWidget *d) {
            auto *versionLabel = d->findChild<QLabel *>("Label1");
            seen << d->windowTitle() << d->findChild<QLabel *>("lblTitle")->text()
                 << d->findChild<QLabel *>("lblDescription")->text().section('\n', 0, 0)
                 << (versionLabel->isVisibleTo(d) ? versionLabel->text() : QString());
            d->findChild<QPushButton *>("cmdOK")->click();
        }, "frmAbout");
        QVERIFY(trigger(w, "mnuAbout"));
        QCOMPARE(seen, (QStringList{caption, title, description, version}));
    }

    // F1 opens the program's help file; a missing one is said, and a program
    // without a help file says nothing.
    void helpKey_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("helpFile");
        QTest::newRow("Heron") << "Heron" << "";
        QTest::newRow("Pelican") << "Pelican" << "";
        QTest::newRow("Osprey") << "Osprey" << "Osprey Help.chm";
    }
    void helpKey()
    {
        QFETCH(QString, family);
        QFETCH(QString, helpFile);
        mainFrm *w = makeShown(familyCase(family));
        const QString help = helpFile.isEmpty() ? QString() : m_dir.filePath(helpFile);
        QCOMPARE(w->helpPath(), help);
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(m_dialogs.texts(), help.isEmpty() ? QStringList()
                                                   : QStringList{QString("The help file \"%1\" is missing.").arg(help)});
        w->hide();
    }

    // A click opens the frequency editor; Enter writes the row's defaults and
    // gives the keys back to the grid, where Down moves on. Nothing else moves.
    void frequencyEditorOpensOnClickAndEnterCommits_data() { addFamilyRows(); }
    void frequencyEditorOpensOnClickAndEnterCommits()
    {
        QFETCH(QString, family);
        mainFrm *w = makeShown(familyCase(family));
        auto *model = w->findChild<QComboBox *>("cboPCmodel");
        const QString modelBefore = model->currentText();
        QCOMPARE(w->findChild<QLabel *>("Label2")->text(), QString("400MHz---470MHz"));
        GridTable *t = w->grid()->grid();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 1)).center());
        auto *rx = w->grid()->findChild<QLineEdit *>("txtTxFreq");
        QVERIFY(rx->isVisible());
        QVERIFY(rx->hasFocus());
        QTest::keyClicks(rx, "446.00625");
        QTest::keyClick(rx, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), t);
        QCOMPARE(t->Row(), 1);
        QCOMPARE(t->Col(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(t->Row(), 2);
        QCOMPARE(model->currentText(), modelBefore);
        QCOMPARE(w->bandLabel(), QString("400MHz---470MHz"));
        QCOMPARE(w->grid()->channelTexts().at(0), (QStringList{"446.00625", "446.00625", "OFF", "OFF", "No", "W", "High"}));
        QCOMPARE(m_dialogs.shown.size(), 0);
        w->hide();
    }

    // A model or variant chosen in the model box keeps the channels on
    // screen, wherever they are; channel 1 empty does not make the grid empty.
    void modelBoxKeepsChannelsBelowAnEmptyFirst_data() { addFamilyRows(); }
    void modelBoxKeepsChannelsBelowAnEmptyFirst()
    {
        QFETCH(QString, family);
        mainFrm *w = makeShown(familyCase(family));
        typeFrequency(w, 2, 1, "446.00625");
        typeFrequency(w, 3, 1, "440.00000");
        w->grid()->setCellText(1, 1, QString()); // channel 1 as the operator left it: empty
        const QList<QStringList> channels = w->grid()->channelTexts();
        QCOMPARE(channels.at(0), QStringList(channels.at(0).size(), QString()));
        auto *model = w->findChild<QComboBox *>("cboPCmodel");
        const QString hexBefore = w->modelHex();
        model->setFocus();
        QTest::keyClick(model, Qt::Key_Down);
        QCOMPARE(model->currentIndex(), 1);
        QVERIFY(w->modelHex() != hexBefore);
        QCOMPARE(w->grid()->channelTexts(), channels);
        QCOMPARE(m_dialogs.shown.size(), 0);
        w->hide();
    }

    // Exit (Ctrl+X in the grid), the close box, Open and New ask before they
    // end or replace edits: Save as first, drop them, or go back to the
    // window as it was, an open editor with its text included.
    void editsAreNotDroppedWithoutAQuestion_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("answer");
        for (const QString &f : kFamilies)
            for (const char *action : {"Exit", "close box", "Open", "New", "File > New item"})
                for (const char *answer : {"save", "discard", "back"})
                    if (f != "Osprey" || QString(action) == "Exit" || QString(action) == "close box" || QString(action) == "Open")
                        QTest::addRow("%s %s %s", qPrintable(f), action, answer) << f << QString(action)
                                                                                    << QString(answer);
    }
    void editsAreNotDroppedWithoutAQuestion()
    {
        QFETCH(QString, family);
        QFETCH(QString, action);
        QFETCH(QString, answer);
        const FamilyCase c = familyCase(family);
        mainFrm *w = makeShown(c);
        const QString in = fixture(c, "in.chp");
        const QString out = m_dir.filePath("out.chp");
        typeFrequency(w, 1, 1, "446.00625");
        // Ctrl+X in an open editor cuts its text: Exit is the grid's key.
        QLineEdit *editor = action == "Exit" ? nullptr : typeFrequency(w, 2, 1, "440.00000", false);
        const EditorState before = w->currentState();

        m_dialogs.answers.enqueue(answer == "save" ? Answer::Save : answer == "discard" ? Answer::Discard : Answer::Cancel);
        if (answer == "save")
            m_dialogs.fileNames.enqueue(out);
        if (action == "Open")
            m_dialogs.fileNames.enqueue(in);
        bool modelAsked = false;
        if (action == "New" && answer != "back")
            whenModal([&modelAsked](QWidget *d) {
                modelAsked = true;
                d->findChild<QPushButton *>("cmdOK")->click();
            }, "frmJXXZ");
        if (action == "Exit")
            exitKey(w);
        else if (action == "close box")
            w->close();
        else
            QVERIFY(trigger(w, action == "Open" ? "mnuOpen" : action == "New" ? "tbNew" : "mnuType1"));

        QVERIFY(!m_dialogs.shown.isEmpty());
        QCOMPARE(m_dialogs.shown[0].text, kUnsavedQuestion);
        QCOMPARE(m_dialogs.shown[0].buttons, UserDialogs::Buttons::SaveDiscardCancel);
        const bool ends = action == "Exit" || action == "close box";
        if (answer == "back") {
            QCOMPARE(m_dialogs.shown.size(), 1);
            QVERIFY(w->isVisible());
            QCOMPARE(w->currentState(), before);
            QCOMPARE(m_dialogs.fileFilters, QStringList()); // neither Save as nor Open went on
            if (editor) {
                QVERIFY(editor->isVisible());
                QCOMPARE(editor->text(), QString("440.00000"));
            }
            if (auto *item = w->findChild<QAction *>("mnuType1"))
                QVERIFY(!item->isChecked());
            w->hide();
            return;
        }
        QCOMPARE(m_dialogs.texts().mid(1), answer == "save" ? QStringList{"Successfully Saved"} : QStringList());
        if (answer == "save") {
            const EditorState saved = savedState(c, out);
            QCOMPARE(saved.channels.value(0).value(0), QString("446.00625"));
            QCOMPARE(saved.channels.value(1).value(0), QString(editor ? "440.00000" : "OFF"));
        } else {
            QVERIFY(!QFile::exists(out));
        }
        QCOMPARE(w->isVisible(), !ends);
        if (action == "Open")
            QCOMPARE(w->currentState(), c.filled());
        if (action.contains("New")) {
            QCOMPARE(modelAsked, action == "New");
            for (const QStringList &row : w->grid()->channelTexts())
                QCOMPARE(row, QStringList(row.size(), QString()));
        }
        if (action == "File > New item")
            QVERIFY(w->findChild<QAction *>("mnuType1")->isChecked());
        w->hide();
    }

    // Nothing is asked where nothing would be lost: a fresh window, after an
    // Open, after edits undone by hand, after Save as.
    void keptDataAsksNothing_data() { addFamilyRows(); }
    void keptDataAsksNothing()
    {
        QFETCH(QString, family);
        const FamilyCase c = familyCase(family);
        mainFrm *w = makeShown(c);
        core::BandTexts bands; // every model on the band of the fixture's frequencies
        for (int k = 0; k < 6; ++k)
            *bands.byPosition(k) = "400MHz---470MHz";
        w->setBands(bands);
        const QString in = fixture(c, "in.chp");
        m_dialogs.fileNames << in << in;
        QVERIFY(trigger(w, "mnuOpen"));
        QCOMPARE(w->currentState(), c.filled());
        // Osprey's Enter in a frequency cell also rewrites the row's other
        // cells, so there typing the old TX back is no undo.
        const bool txUndoes = family != "Osprey";
        auto *squelch = w->findChild<QComboBox *>("cboFuncSQL");
        squelch->setFocus();
        QTest::keyClick(squelch, Qt::Key_Down);
        if (txUndoes)
            typeFrequency(w, 1, 2, "446.00625");
        QVERIFY(w->currentState() != c.filled());
        // ... and back by hand.
        if (txUndoes)
            typeFrequency(w, 1, 2, c.filled().channels[0][1]);
        squelch->setFocus();
        QTest::keyClick(squelch, Qt::Key_Up);
        QCOMPARE(w->currentState(), c.filled());
        QVERIFY(trigger(w, "mnuOpen"));
        QCOMPARE(m_dialogs.shown.size(), 0);

        typeFrequency(w, 1, 2, "446.00625");
        m_dialogs.fileNames << m_dir.filePath("out.chp");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_dialogs.texts(), QStringList{"Successfully Saved"});
        exitKey(w);
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY(!w->isVisible());

        makeShown(c)->close();
        QCOMPARE(m_dialogs.shown.size(), 0);
        QVERIFY(!m_window->isVisible());
    }

    // Save as chosen in the question but cancelled or failed ends and replaces nothing.
    void saveThatDoesNotHappenKeepsTheWindow_data() { addFamilyRows(); }
    void saveThatDoesNotHappenKeepsTheWindow()
    {
        QFETCH(QString, family);
        const FamilyCase c = familyCase(family);
        mainFrm *w = makeShown(c);
        typeFrequency(w, 1, 1, "446.00625");
        const EditorState before = w->currentState();
        m_dialogs.answers << Answer::Save << Answer::Save << Answer::Ok << Answer::Save;
        w->close(); // the save dialog is cancelled
        QVERIFY(w->isVisible());
        m_dialogs.fileNames << m_dir.filePath("no folder/out.chp");
        w->close(); // the save fails
        QVERIFY(w->isVisible());
        QCOMPARE(m_dialogs.shown.size(), 3);
        QCOMPARE(m_dialogs.shown[2].icon, UserDialogs::Icon::Critical);
        QVERIFY(trigger(w, "mnuOpen")); // cancelled again: no Open dialog follows
        QCOMPARE(m_dialogs.fileFilters.size(), 3);
        QCOMPARE(m_dialogs.texts(), (QStringList{kUnsavedQuestion, kUnsavedQuestion, m_dialogs.texts().at(2),
                                                 kUnsavedQuestion}));
        QCOMPARE(w->currentState(), before);
        w->hide();
    }

    // An end signal ends the program without a question, also while the
    // question is up.
    void endSignalAsksNothing_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("duringTheQuestion");
        for (const QString &f : kFamilies)
            for (bool during : {false, true})
                QTest::addRow("%s%s", qPrintable(f), during ? " during the question" : "") << f << during;
    }
    void endSignalAsksNothing()
    {
        QFETCH(QString, family);
        QFETCH(bool, duringTheQuestion);
        mainFrm *w = makeShown(familyCase(family));
        typeFrequency(w, 1, 1, "446.00625");
        EndSignals ends;
        connect(&ends, &EndSignals::received, w, &mainFrm::endProgram);
        QSignalSpy ended(w, &mainFrm::programEnded);
        if (duringTheQuestion) {
            m_dialogs.onMessage = [](const FakeUserDialogs::Shown &) {
                ::kill(::getpid(), SIGTERM);
                QTest::qWait(50); // the question's own event loop runs the end
            };
            w->close();
        } else {
            ::kill(::getpid(), SIGTERM);
        }
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(m_dialogs.shown.size(), duringTheQuestion ? 1 : 0);
        QVERIFY(!w->isVisible());
    }

    // An end signal ends the program also from inside the Open or Save as
    // dialog, here after it was typed into /proc.
    void endSignalEndsFromAFileDialog_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("Open, SIGTERM") << "mnuOpen" << SIGTERM;
        QTest::newRow("Save as, SIGINT") << "mnuSave" << SIGINT;
        QTest::newRow("Open, SIGHUP") << "mnuOpen" << SIGHUP;
    }
    void endSignalEndsFromAFileDialog()
    {
        QFETCH(QString, command);
        QFETCH(int, signalNumber);
        QStandardPaths::setTestModeEnabled(true); // the dialog keeps its last folder in the user's settings
        const auto normalPaths = qScopeGuard([] { QStandardPaths::setTestModeEnabled(false); });
        QtUserDialogs dialogs(HeronFamily().title);
        auto w = testsupport::activatedWindow(HeronFamily(), dialogs, testsupport::fastTransfers(m_dir.path()));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        EndSignals ends;
        connect(&ends, &EndSignals::received, w.get(), &mainFrm::endProgram, Qt::QueuedConnection);
        QSignalSpy ended(w.get(), &mainFrm::programEnded);
        bool inProc = false;
        whenModal([&](QWidget *d) {
            auto *name = d->findChild<QLineEdit *>("fileNameEdit");
            if (!QTest::qWaitForWindowExposed(d))
                qWarning("file dialog not shown");
            name->setFocus();
            QTest::keyClicks(name, "/proc/");
            QTest::keyClick(name, Qt::Key_Return);
            auto *dialog = qobject_cast<QFileDialog *>(d);
            inProc = QTest::qWaitFor([dialog] { return dialog->directory().path() == "/proc"; }, 3000);
            ::kill(::getpid(), signalNumber);
        });
        QVERIFY(trigger(w.get(), command)); // back once the dialog is gone
        QVERIFY(inProc);
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(!w->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A completed Write or Read keeps what the window holds: Open and Exit
    // then ask nothing.
    void writeAndReadKeepTheData_data() { addFamilyRows(); }
    void writeAndReadKeepTheData()
    {
        QFETCH(QString, family);
        const FamilyCase c = familyCase(family);
        mainFrm *w = make(c, true);
        w->applyState(c.filled());
        w->grid()->setCellText(2, 1, "440.00000");
        QVERIFY(trigger(w, "mnuWrite"));
        QVERIFY(trigger(w, "mnuOpen")); // no question; the file dialog is cancelled
        QCOMPARE(m_dialogs.fileFilters.size(), 1);
        w->grid()->setCellText(3, 1, "441.00000");
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the edit above is dropped by the read
        QVERIFY(trigger(w, "mnuRead"));
        QCOMPARE(w->grid()->cellText(2, 1), QString("440.00000"));
        QCOMPARE(w->grid()->cellText(3, 1), c.filled().channels[2][0]);
        QVERIFY(trigger(w, "mnuExit"));
        QCOMPARE(m_dialogs.texts(), (QStringList{"Do you want to write the data to the transceiver?", kUnsavedQuestion,
                                                 "Do you want to read the data from the transceiver?"}));
    }

    // A pasted text that is no frequency is refused with a message and the
    // cell keeps its last checked value; a number with blanks or a sign is
    // a number, and only an emptied editor or "OFF" ends the frequency.
    void pastedTextsAreCheckedAsFrequencies_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("cell"); // empty: refused, the cell keeps 446.00625
        QTest::addColumn<bool>("enter");   // Enter, or a click on another cell
        for (const QString &f : kFamilies) {
            const auto row = [&f](const char *name, const QString &pasted, const QString &cell, bool enter) {
                QTest::addRow("%s %s", qPrintable(f), name) << f << pasted << cell << enter;
            };
            row("decimal comma", "446,0125", {}, true);
            row("letters after", "446.0125abc", {}, false);
            row("exponent", "4.460125e2", {}, true);
            row("full-width digits", QString::fromUtf8("\xEF\xBC\x94\xEF\xBC\x94\xEF\xBC\x96.0125"), {}, false);
            row("blank inside", "446 0125", {}, true);
            row("blanks around", " 446.0125 ", "446.01250", true);
            row("plus sign", "+446.0125", "446.01250", false);
            row("a frequency", "440.00000", "440.00000", true);
            row("OFF", "OFF", "OFF", false);
            row("emptied", "", "OFF", true);
            row("blanks only", "   ", "OFF", false);
        }
    }
    void pastedTextsAreCheckedAsFrequencies()
    {
        QFETCH(QString, family);
        QFETCH(QString, pasted);
        QFETCH(QString, cell);
        QFETCH(bool, enter);
        mainFrm *w = makeShown(familyCase(family));
        typeFrequency(w, 1, 2, "446.00625");
        QLineEdit *editor = typeFrequency(w, 1, 2, "", false);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (pasted.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), pasted);
        if (enter)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            clickCell(w, 3, 2);
        QCOMPARE(w->grid()->cellText(1, 2), cell.isEmpty() ? QString("446.00625") : cell);
        QCOMPARE(m_dialogs.texts(), cell.isEmpty() ? QStringList{QStringLiteral("\"%1\" is no frequency. Please input "
                                                                                "the frequency in MHz, such as 462.56250.")
                                                                     .arg(pasted)}
                                                   : QStringList());
    }

    // Ctrl+X is Exit wherever the focus is, also in an open editor: asked
    // when there are edits; a text the check refuses is refused first.
    void ctrlXInAnOpenEditorIsExit_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("typed"); // into channel 2's RX; empty: the editor only opened
        for (const QString &f : kFamilies)
            for (const char *typed : {"", "440.00000", "999", "list"}) // list: channel 1's TX Power list open
                QTest::addRow("%s '%s'", qPrintable(f), typed) << f << QString(typed);
    }
    void ctrlXInAnOpenEditorIsExit()
    {
        QFETCH(QString, family);
        QFETCH(QString, typed);
        mainFrm *w = makeShown(familyCase(family));
        typeFrequency(w, 1, 1, "446.00625");
        const EditorState kept = w->currentState();
        QWidget *editor = nullptr;
        if (typed == "list") {
            clickCell(w, 1, 7);
            editor = w->grid()->findChild<QComboBox *>("cmbCKTX1");
            typed = family == "Osprey" ? QString() : w->grid()->cellText(1, 7); // its lists open empty
        } else {
            editor = typeFrequency(w, 2, 1, typed, false);
        }
        QCOMPARE(QApplication::focusWidget(), editor);
        m_dialogs.answers.enqueue(Answer::Cancel);
        QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(w->isVisible());
        if (typed == "999") {
            QCOMPARE(m_dialogs.texts(), QStringList{"Please input in correct range"});
            QCOMPARE(w->currentState(), kept);
            return;
        }
        // Cancel keeps the window, the editor and its text.
        QCOMPARE(m_dialogs.texts(), QStringList{kUnsavedQuestion});
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->findChild<QLineEdit *>() ? editor->findChild<QLineEdit *>()->text()
                                                  : static_cast<QLineEdit *>(editor)->text(),
                 typed);
        QCOMPARE(w->grid()->cellText(1, 1), QString("446.00625"));
        // Asked again, Discard ends the program.
        m_dialogs.answers.enqueue(Answer::Discard);
        QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!w->isVisible());
    }

    // Escape closes an editor and its cell keeps its last checked value;
    // nothing else of the row changes, whichever way the grid is left after.
    void escapeCancelsTheEdit_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("list"); // the TX Power list, else the RX frequency
        QTest::addColumn<QString>("after");
        for (const QString &f : kFamilies)
            for (bool list : {false, true})
                for (const char *after : {"click", "Tab", "timer"})
                    QTest::addRow("%s %s %s", qPrintable(f), list ? "list" : "frequency", after)
                        << f << list << QString(after);
    }
    void escapeCancelsTheEdit()
    {
        QFETCH(QString, family);
        QFETCH(bool, list);
        QFETCH(QString, after);
        const FamilyCase c = familyCase(family);
        mainFrm *w = makeShown(c);
        EditorState s = c.filled();
        s.channels[2][0] = "OFF"; // a channel without a frequency takes row defaults when one is typed
        w->applyState(s);
        const EditorState kept = w->currentState();
        const int column = list ? int(kept.channels[2].size()) : 1; // TX Power is the last column
        clickCell(w, 3, column);
        QWidget *focus = QApplication::focusWidget();
        if (!list) {
            QTest::keyClicks(focus, "150.00000");
        } else {
            auto *items = w->grid()->findChild<QComboBox *>("cmbCKTX1");
            QCOMPARE(focus, static_cast<QWidget *>(items));
            // A pick where the list takes picks only, typed text elsewhere.
            if (family == "Osprey") {
                items->setCurrentIndex(2);
                emit items->activated(2);
            } else {
                QTest::keyClicks(focus, "low");
            }
            QVERIFY(w->grid()->cellText(3, column) != kept.channels[2][column - 1]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(w->grid()->cellText(3, column), kept.channels[2][column - 1]);
        if (after == "click")
            clickCell(w, 5, 2);
        else if (after == "Tab")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            w->grid()->Timer_Timer();
        QCOMPARE(w->currentState(), kept);
        QCOMPARE(m_dialogs.texts(), QStringList());
    }

    // Read checks an open editor, then asks before it drops edits, then its
    // own question; a refused text says so before the read, never after.
    void readAsksBeforeItDropsEdits_data() { addFamilyRows(); }
    void readAsksBeforeItDropsEdits()
    {
        QFETCH(QString, family);
        const FamilyCase c = familyCase(family);
        mainFrm *w = make(c, true);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        typeFrequency(w, 2, 1, "440.00000");
        const EditorState edited = w->currentState();
        const QString readQuestion = "Do you want to read the data from the transceiver?";

        // Cancel keeps everything and reads nothing.
        m_dialogs.answers.enqueue(Answer::Cancel);
        QVERIFY(trigger(w, "mnuRead"));
        QCOMPARE(m_dialogs.texts(), QStringList{kUnsavedQuestion});
        QCOMPARE(w->currentState(), edited);

        // A refused text in the open editor stops the read before anything is asked.
        m_dialogs.shown.clear();
        typeFrequency(w, 3, 1, "999", false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(m_dialogs.texts(), QStringList{"Please input in correct range"});
        QCOMPARE(w->currentState(), edited);

        // Discard drops the edits and the radio's data comes in; nothing is said after.
        m_dialogs.shown.clear();
        m_dialogs.answers.enqueue(Answer::Discard);
        QVERIFY(trigger(w, "mnuRead"));
        QCOMPARE(m_dialogs.texts(), (QStringList{kUnsavedQuestion, readQuestion}));
        QVERIFY(w->currentState() != edited);
        QTest::qWait(50);
        w->grid()->Timer_Timer();
        QCOMPARE(m_dialogs.texts(), (QStringList{kUnsavedQuestion, readQuestion}));
    }

    // Open and New replace what the window holds: a text that its check
    // refuses is refused first, and nothing is asked or said after.
    void refusedOpenTextStopsOpenAndNew_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("command");
        for (const QString &f : kFamilies)
            for (const char *command : {"mnuOpen", "tbNew"})
                if (f != "Osprey" || QString(command) == "mnuOpen")
                    QTest::addRow("%s %s", qPrintable(f), command) << f << QString(command);
    }
    void refusedOpenTextStopsOpenAndNew()
    {
        QFETCH(QString, family);
        QFETCH(QString, command);
        const FamilyCase c = familyCase(family);
        mainFrm *w = makeShown(c);
        clickCell(w, 2, 1);
        const EditorState kept = w->currentState();
        QTest::keyClicks(QApplication::focusWidget(), "999");
        m_dialogs.fileNames.enqueue(fixture(c, "in.chp"));
        QVERIFY(trigger(w, command));
        QCOMPARE(m_dialogs.texts(), QStringList{"Please input in correct range"});
        QCOMPARE(m_dialogs.fileFilters, QStringList());
        QCOMPARE(w->currentState(), kept);
        // Asked again, the command goes on and says nothing more about the text.
        if (command == "tbNew")
            whenModal([](QWidget *d) { d->findChild<QPushButton *>("cmdOK")->click(); }, "frmJXXZ");
        QVERIFY(trigger(w, command));
        w->grid()->Timer_Timer();
        QCOMPARE(m_dialogs.texts(), QStringList{"Please input in correct range"});
        if (command == "mnuOpen")
            QCOMPARE(w->currentState().channels, c.filled().channels);
    }

    // A list editor opened by one click has the keys, its whole text
    // selected: typing replaces it. The wheel over it changes no cell.
    void listEditorOpenedByAClickTakesTyping_data() { addFamilyRows(); }
    void listEditorOpenedByAClickTakesTyping()
    {
        QFETCH(QString, family);
        const FamilyCase c = familyCase(family);
        mainFrm *w = makeShown(c);
        w->applyState(c.filled());
        const int column = family == "Osprey" ? 7 : int(c.filled().channels[0].size());
        const QString before = w->grid()->cellText(1, column);
        auto *list = w->grid()->findChild<QComboBox *>("cmbCKTX1");
        clickCell(w, 1, column);
        QVERIFY(list->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        QCOMPARE(list->lineEdit()->selectedText(), family == "Osprey" ? QString() : before); // its lists open empty
        testsupport::wheel(list, -1);
        testsupport::wheel(list, 1);
        QCOMPARE(w->grid()->cellText(1, column), before);
        if (family == "Osprey")
            return; // its lists take picks only
        const QString typed = before == "Low" ? "middle" : "low";
        QTest::keyClicks(list, typed);
        QCOMPARE(list->currentText(), typed);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(w->grid()->cellText(1, column), before == "Low" ? QString("Middle") : QString("Low"));
        QCOMPARE(m_dialogs.texts(), QStringList());
    }

    // A refusal made while a popup stands in front is said once, as soon as
    // the window is in front again.
    void refusalBehindAPopupIsSaidOnce_data() { addFamilyRows(); }
    void refusalBehindAPopupIsSaidOnce()
    {
        QFETCH(QString, family);
        mainFrm *w = makeShown(familyCase(family));
        typeFrequency(w, 1, 1, "446.00625");
        typeFrequency(w, 1, 1, "999", false);
        auto *squelch = w->findChild<QComboBox *>("cboFuncSQL");
        QTest::mouseClick(squelch, Qt::LeftButton);
        QTRY_VERIFY(squelch->view()->isVisible());
        w->grid()->Timer_Timer(); // the editor timer hides the editor behind the popup
        QVERIFY(!w->grid()->findChild<QLineEdit *>("txtTxFreq")->isVisible());
        QCOMPARE(w->grid()->cellText(1, 1), QString("446.00625"));
        QCOMPARE(m_dialogs.texts(), QStringList());
        QTest::keyClick(squelch->view(), Qt::Key_Escape);
        QTRY_VERIFY(!squelch->view()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.texts(), QStringList{"Please input in correct range"}, 3000);
        QTest::qWait(1200);
        QCOMPARE(m_dialogs.texts(), QStringList{"Please input in correct range"});
    }

    // A write that stops part way says that the radio holds part of it; the
    // edits then still count as not written.
    void interruptedWriteSaysToWriteAgain_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("how");
        for (const QString &f : kFamilies)
            for (const char *how : {"cancel", "NAK"})
                QTest::addRow("%s %s", qPrintable(f), how) << f << QString(how);
    }
    void interruptedWriteSaysToWriteAgain()
    {
        QFETCH(QString, family);
        QFETCH(QString, how);
        const FamilyCase c = familyCase(family);
        writeFile(m_dir.filePath("Sfc.ini"), kBands);
        QStringList simArguments{"--family", c.simFamily, "--no-pace"};
        if (how == "NAK")
            simArguments << "--fault" << "nak:20";
        mainFrm *w = openWindow(c.family, simArguments, {});
        if (c.asksForTheModel)
            whenModal([](QWidget *d) { d->findChild<QPushButton *>("cmdOK")->click(); }, "frmJXXZ");
        w->Form_Activate();
        w->grid()->grid()->moveTo(1, 0);
        w->applyState(c.filled());
        w->grid()->setCellText(1, 1, "446.00625");
        if (how == "cancel")
            whenModal([](QWidget *d) {
                auto *bar = d->findChild<QProgressBar *>("pgbCount");
                connect(bar, &QProgressBar::valueChanged, d, [d](int v) {
                    if (v == 14)
                        d->findChild<QPushButton *>("cmdCancel")->click();
                });
            }, "frmWAIT");
        QVERIFY(trigger(w, "mnuWrite"));
        const QStringList said = how == "cancel" ? QStringList{"Are you sure", kWrittenInPart}
                                                 : QStringList{"Communication Error\n\n" + kWrittenInPart};
        QCOMPARE(m_dialogs.texts().mid(1), said);
        QVERIFY(m_radio->recordedFrames().size() < kBlockCount);
        QVERIFY(!w->port()->isOpen());
        m_dialogs.answers.enqueue(Answer::Cancel);
        w->close();
        QCOMPARE(m_dialogs.texts().last(), kUnsavedQuestion);
    }
};

QTEST_MAIN(TstSharedWindow)
#include "tst_sharedwindow.moc"
