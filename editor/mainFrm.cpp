/*
 * Builds the editing window and wires its controls, menus and toolbar to helper objects, one for
 * each concern: transfers, files, printing, bands, models, function lists and the unsaved-changes
 * check. Most helpers call back into the window through lambdas given to them at construction, and
 * those lambdas only run later, so a helper may name one that is built after it. The window's
 * content moves as an EditorState: currentState() gathers it from the helpers, and applyState()
 * puts it back and marks it kept. Commands that would replace or end the content ask
 * mayReplaceEdits() first. A save or write that succeeds marks the content unchanged.
 */
#include "mainFrm.h"
#include "BandSettings.h"
#include "ChannelGrid.h"
#include "FileCommands.h"
#include "FunctionSettings.h"
#include "HelpViewer.h"
#include "ModelSelection.h"
#include "NamedMenus.h"
#include "PrintCommands.h"
#include "StatusClock.h"
#include "TransferCommands.h"
#include "UnsavedChanges.h"

#include "common/WidgetRules.h"
#include "common/frmAbout.h"
#include "common/frmSplash.h"
#include "core/ChannelCodes.h"
#include "core/mdlFunction.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSerialPort>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

using core::EditorState;

namespace {

constexpr QSize kDesignSize(980, 600);

} // namespace

mainFrm::mainFrm(const Family &family, UserDialogs &dialogs, Environment env, QWidget *parent)
    : QMainWindow(parent), m_family(family), m_extras(family.window), m_dialogs(dialogs), m_env(std::move(env))
{
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(m_extras.caption.isEmpty() ? m_family.title : m_extras.caption);
    // Owned through its Qt parent and handed by reference to the transfers, which open and close
    // it.
    MSComm = new QSerialPort(this);
    // scratchPath() reads m_env, which the initializer list has already filled, so reads go to the
    // run folder's received file.
    m_transfers = std::make_unique<TransferCommands>(
        m_dialogs, *MSComm, m_env.timing, scratchPath(),
        TransferCommands::Window{
            this,
            [this] { return gridXDSZ->commitOpenEditor(); },
            [this] { return mayReplaceEdits(); },
            [this] {
                // Rebuilds the option byte, so the image sent to the radio carries the lists as
                // they are now.
                cbosd_Click();
                return m_family.buildImage(currentState(), core::Target::Radio);
            },
            [this](const QString &path) { m_files->load(path, core::Source::Radio); },
            [this] { Form_Activate(); },
            [this] {
                // Ended from outside: nothing is asked. The steps run here too,
                // for a close already under way whose question is still up.
                m_ending = true;
                close();
                shutDown();
                // RunEditorProgram connects this signal to quit, which ends the event loop.
                emit programEnded();
            }});
    m_files = std::make_unique<FileCommands>(
        m_dialogs, m_family.decodeImage, m_family.buildImage, m_extras.saveErrorTitle,
        FileCommands::Window{this, [this] { return gridXDSZ->commitOpenEditor(); },
                             [this] {
                                 cbosd_Click(); // the derived bytes are brought up to date
                                 return currentState();
                             },
                             [this](const EditorState &s) { applyState(s); }});

    // Built before the controls, because the function lists' hooks, the grid's band key and the
    // model label all read it.
    m_bands = std::make_unique<BandSettings>(m_extras, m_dialogs, m_env.settingsFolder(), this);

    // buildControls comes first: it creates m_models, m_functions, the grid and m_print, which
    // buildMenus, Form_Load and the filters below all use.
    buildControls();
    buildMenus();
    buildToolBar();
    // A text field would take the menus' keys for itself (Ctrl+X cuts): the
    // menus come first. An editable list hands the key to its field unfiltered.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->installEventFilter(this);
    for (QComboBox *list : findChildren<QComboBox *>())
        list->installEventFilter(this);
    if (m_extras.statusBar)
        m_status = std::make_unique<StatusClock>(this, windowTitle());
    // F1 wherever the focus is, also in an open cell editor.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &mainFrm::mnuIndex_Click);

    // A one-second tick drives the grid's Timer_Timer. Form_Activate restarts it, and printing
    // stops it through the print hook.
    Timer.setInterval(1000);
    connect(&Timer, &QTimer::timeout, this, [this] { gridXDSZ->Timer_Timer(); });
    Timer.start();

    Form_Load();
    SetupChannelGrid(16);

    // The window is made taller than the design size by the menu bar, the toolbar and any status
    // bar, so that the central area keeps 980 by 600.
    m_central->resize(kDesignSize);
    if (m_extras.proportionalLayout) {
        // A new size lays the grid out anew but keeps the channels.
        ControlGeometry.follow(m_central, [this] { gridXDSZ->layoutColumns(); });
    }
    resize(kDesignSize.width(), kDesignSize.height() + menuBar()->sizeHint().height() + tbToolBar->sizeHint().height() +
                                    (m_status ? m_status->bar()->sizeHint().height() : 0));

    // The start-up defaults are what the user has kept so far.
    m_changes = std::make_unique<UnsavedChanges>(
        m_dialogs, UnsavedChanges::Window{this,
                                          [this] {
                                              cbosd_Click();
                                              return currentState();
                                          },
                                          [this](const EditorState &s) {
                                              return m_family.buildImage(s, core::Target::File);
                                          },
                                          [this] { return saveAs(); }});
}

mainFrm::~mainFrm() = default;

void mainFrm::fitToScreen()
{
    // The window's size before FitToScreen may shrink it to the free area of the screen.
    const QSize designed = size();
    FitToScreen(this);
    // A window that keeps its controls in place still shows all of them when it opens smaller.
    if (size() != designed && !ControlGeometry.isRecorded())
        ControlGeometry.follow(m_central, [this] { gridXDSZ->layoutColumns(); });
}

void mainFrm::buildControls()
{
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("central"));
    setCentralWidget(m_central);

    fraFunc = new QGroupBox(QStringLiteral("Function Setting"), m_central);
    fraFunc->setObjectName(QStringLiteral("fraFunc"));
    fraFunc->setGeometry(10, 4, 960, 128);

    FunctionSettings::makeLabel(fraFunc, QStringLiteral("lblModel"), QStringLiteral("Model Type:"), 10, 24, 110);
    cboPCmodel = FunctionSettings::makeCombo(fraFunc, QStringLiteral("cboPCmodel"), 126, 24);
    FunctionSettings::makeLabel(fraFunc, QStringLiteral("lblBand"), QStringLiteral("Radio Band:"), 310, 24, 110);
    Label2 = new QLabel(fraFunc);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(426, 24, 230, 24);
    Label2->setFrameShape(QFrame::StyledPanel);
    Label2->setFrameShadow(QFrame::Sunken);
    // Hooks for the model box's handler, for a grid of a given channel count and for a type chosen
    // from the menu.
    m_models = new ModelSelection(*m_family.models, m_dialogs, cboPCmodel, this,
                                  {[this] { cboPCmodel_Click(); }, [this](int n) { SetupChannelGrid(n); },
                                   [this](int index) { mnuType_Click(index); }});
    connect(cboPCmodel, &QComboBox::activated, this, [this] { cboPCmodel_Click(); });

    m_functions = std::make_unique<FunctionSettings>(
        m_family, fraFunc,
        FunctionSettings::WindowHooks{[this] { return m_bands->options(); }, [this] { return m_models->group(); }});
    // A third row of lists makes the grid shorter.
    const int extraRows = m_functions->extraRows();

    const ModelScheme &scheme = *m_family.models;
    gridXDSZ = new ChannelGrid(m_dialogs, [this] { return Label2->text(); }, m_central, scheme.grid(scheme.startGroup()));
    gridXDSZ->setBandKey([this] { return m_bands->shownKey(); });
    gridXDSZ->setObjectName(QStringLiteral("channelGrid"));
    gridXDSZ->setGeometry(10, 138 + 34 * extraRows, 960, 454 - 34 * extraRows);

    // The last-file-name hook reads m_files, which exists only after these controls are built; the
    // hook runs only when printing.
    m_print = std::make_unique<PrintCommands>(
        m_family.print, m_family.title, m_dialogs, m_env.printers, scriptPath(),
        PrintCommands::Window{this, gridXDSZ, [this] { return m_files->lastFileName(); }, [this] { Timer.stop(); }});
}

void mainFrm::buildMenus()
{
    using menus::separator;
    const auto menu = [this](const QString &name, const QString &caption) {
        return menus::add(menuBar(), name, caption);
    };
    // Adds a named menu item and connects its trigger to a member handler of this window.
    const auto item = [this](QMenu *m, const QString &name, const QString &caption, const QKeySequence &key,
                             void (mainFrm::*handler)()) {
        connect(menus::item(m, name, caption, key), &QAction::triggered, this, handler);
    };

    QMenu *file = menu(QStringLiteral("mnuFile"), QStringLiteral("File(&F)"));
    m_models->buildNewMenu(file);
    item(file, QStringLiteral("mnuOpen"), QStringLiteral("Open(&O)"), QKeySequence(Qt::CTRL | Qt::Key_O), &mainFrm::mnuOpen_Click);
    item(file, QStringLiteral("mnuSave"), QStringLiteral("Save as...(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S), &mainFrm::mnuSave_Click);
    separator(file, QStringLiteral("null0"));
    // Either a single Print item, or PrintPreview and Print side by side.
    if (m_family.print.singlePrintItem()) {
        item(file, QStringLiteral("mnuPreview"), QStringLiteral("Print(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P), &mainFrm::mnuPreview_Click);
    } else {
        item(file, QStringLiteral("mnuPrintPreview"), QStringLiteral("PrintPreview(&P)"), {}, &mainFrm::mnuPrintPreview_Click);
        item(file, QStringLiteral("mnuPrint"), QStringLiteral("Print(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P), &mainFrm::mnuPrint_Click);
    }
    // The separator and the four recent-file items are made but left hidden.
    separator(file, QStringLiteral("mnuNULL"))->setVisible(false);
    for (int i = 0; i < 4; ++i)
        menus::item(file, QStringLiteral("mnuFileMRU%1").arg(i), QStringLiteral("&%1").arg(i))->setVisible(false);
    separator(file, QStringLiteral("null2"));
    // Ctrl+X is Exit, which is why eventFilter keeps text fields from taking that key.
    item(file, QStringLiteral("mnuExit"), QStringLiteral("Exit(&X)"), QKeySequence(Qt::CTRL | Qt::Key_X), &mainFrm::mnuExit_Click);

    QMenu *program = menu(QStringLiteral("mnuProgram"), QStringLiteral("Program(&P)"));
    item(program, QStringLiteral("mnuRead"), QStringLiteral("Read from Radio(&R)"), QKeySequence(Qt::CTRL | Qt::Key_R), &mainFrm::mnuRead_Click);
    item(program, QStringLiteral("mnuWrite"), QStringLiteral("Write to Radio(&W)"), QKeySequence(Qt::CTRL | Qt::Key_W), &mainFrm::mnuWrite_Click);

    QMenu *editor = menu(QStringLiteral("mnuEditor"), QStringLiteral("Edit(&E)"));
    item(editor, QStringLiteral("mnuTune"), QStringLiteral("Test  Mode(&T)"), {}, &mainFrm::mnuTune_Click);

    QMenu *com = menu(QStringLiteral("mnuCom"), QStringLiteral("Communication Port(&C)"));
    item(com, QStringLiteral("mnuPort"), QStringLiteral("Port...(&P)"), {}, &mainFrm::mnuPort_Click);

    QMenu *help = menu(QStringLiteral("mnuHelp"), QStringLiteral("Help(&H)"));
    item(help, QStringLiteral("mnuIndex"), QStringLiteral("Content(&I)..."), {}, &mainFrm::mnuIndex_Click);
    separator(help, QStringLiteral("nu"));
    item(help, QStringLiteral("mnuAbout"), QStringLiteral("About(&A)"), {}, &mainFrm::mnuAbout_Click);
}

void mainFrm::BuildModelMenu(const QString &list, const QString &current) { m_models->buildMenu(list, current); }

void mainFrm::buildToolBar()
{
    initCommonImages();
    tbToolBar = addToolBar(QStringLiteral("tbToolBar"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolButton &button : m_extras.toolbar) {
        const QString text = button.text;
        // The icon is the resource named after the button's text in lower case. The click passes
        // the text on, and tbToolBar_ButtonClick matches it again.
        QAction *a = tbToolBar->addAction(QIcon(QStringLiteral(":/images/%1.png").arg(text.toLower())), text);
        a->setObjectName(QStringLiteral("tb") + text);
        if (!button.toolTip.isEmpty())
            a->setToolTip(button.toolTip);
        connect(a, &QAction::triggered, this, [this, text] { tbToolBar_ButtonClick(text); });
    }
}

// Start-up defaults; each list's handler runs as if the user had chosen the item.
void mainFrm::Form_Load()
{
    m_models->start();
    {
        // Blocked, so that listeners of the box's own signals do not react to this index; the
        // handler is called once by hand below.
        const QSignalBlocker block(cboPCmodel);
        cboPCmodel->setCurrentIndex(0);
    }
    cboPCmodel_Click();
    m_functions->setDefaults();
    cboFuncMoni_Click();
    refreshModel();
    cboYYBP_Click();
    // When the models ask for one, the first activation opens the model choice.
    blnFirstShow = m_family.models->asksForModel();
    closePort();
}

void mainFrm::SetupChannelGrid(int n)
{
    if (const GridDescription *grid = m_models->groupGrid())
        gridXDSZ->setDescription(*grid);
    gridXDSZ->SetupChannelGrid(n);
    // Flags loaded with a file belong to rows of the old grid.
    m_loadedFlags.clear(); // the rows they came with are gone
    m_functions->enableGroupLists(m_models->group());
}

void mainFrm::cboFuncMoni_Click() { m_functions->rebuildOptionByte(); }
void mainFrm::cbosd_Click() { m_functions->rebuildOptionByte(); }
void mainFrm::cboYYBP_Click() { m_functions->rebuildVoiceByte(); }
QString mainFrm::optionByte() const { return m_functions->optionByte(); }
QString mainFrm::voiceByte() const { return m_functions->voiceByte(); }

void mainFrm::cboPCmodel_Click()
{
    if (const auto slot = m_models->currentSlot()) {
        Label2->setText(m_bands->select(slot->bandSlot));
        strModelHex = core::HexByte(slot->code);
    }
    // strModelHex keeps its last value when no slot is current; its decimal form is derived from
    // it. For example, "1A" gives "26".
    strModelByte = QString::number(strModelHex.toInt(nullptr, 16));
    // While refreshModel clears the flag, only the label and the model bytes are updated.
    if (!blnGridReady)
        return;
    // A model or variant chosen in the box never drops channels: only a grid
    // without any is laid out anew, once an open edit has been checked.
    gridXDSZ->hideEditors();
    if (!gridHoldsChannels()) {
        gridXDSZ->grid()->Clear();
        SetupChannelGrid(m_models->channelCount());
    }
}

bool mainFrm::gridHoldsChannels() const
{
    // An empty or "OFF" cell stores nothing, so a grid of them loses nothing.
    for (const QStringList &channel : gridXDSZ->channelTexts())
        for (const QString &cell : channel)
            if (core::IsUsedCell(cell))
                return true;
    return false;
}

void mainFrm::refreshModel()
{
    // The flag is off only for this one call.
    blnGridReady = false;
    cboPCmodel_Click();
    blnGridReady = true;
}

QString mainFrm::bandLabel() const { return Label2->text(); }

void mainFrm::Form_Activate()
{
    // Guards against nested runs. A dialog that ChooseModel opens runs its own event loop, and in
    // that loop a queued Form_Activate can arrive.
    if (m_activating)
        return;
    m_activating = true;
    refreshModel();
    cbosd_Click();
    Timer.start();
    if (blnFirstShow) {
        // Cleared before asking, so a nested activation never asks a second time.
        blnFirstShow = false;
        ChooseModel();
    }
    m_activating = false;
}

// Before what the window holds is replaced or ended: an open editor's text
// that its check refuses is refused now, so that no message comes after,
// about text that is gone; then the question when there are edits to lose.
bool mainFrm::mayReplaceEdits()
{
    // Short-circuit: an open edit whose check refuses it stops everything before the question is
    // asked.
    return !gridXDSZ->refusesOpenEdit() && m_changes->mayDrop();
}

void mainFrm::ChooseModel()
{
    if (!mayReplaceEdits())
        return;
    // The new model is marked kept only when the user actually chose one.
    if (m_models->choose())
        m_changes->markUnchanged(); // a new model starts on an empty grid
}

const core::BandTexts &mainFrm::bands() const { return m_bands->texts(); }
void mainFrm::setBands(const core::BandTexts &bands) { m_bands->setTexts(bands); }
const core::BandOptions &mainFrm::band() const { return m_bands->options(); }
void mainFrm::setBand(const core::BandOptions &band) { m_bands->setOptions(band); }
void mainFrm::mnuType_Click(int index)
{
    if (!mayReplaceEdits())
        return;
    m_models->typeChosen(index);
    m_changes->markUnchanged();
}

QString mainFrm::currentModel() const { return m_models->model(); }
int mainFrm::channelCount() const { return m_models->channelCount(); }
QString mainFrm::modelAnswer() const { return m_models->dialogAnswer(); }
QString mainFrm::modelMenuList() const { return m_models->menuList(); }
QString mainFrm::modelGroup() const { return m_models->group(); }

bool mainFrm::event(QEvent *e)
{
    // Queued, so Form_Activate runs after the activation event has been handled.
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &mainFrm::Form_Activate);
    return QMainWindow::event(e);
}

// The first show activates the window even where no window manager does it.
void mainFrm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        Form_Activate();
    });
}

bool mainFrm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // Checks the pressed keys against every enabled action under the menu bar. Ctrl+S in a
        // field goes to Save as, and Ctrl+X goes to Exit instead of cutting.
        const QKeySequence keys(static_cast<QKeyEvent *>(e)->keyCombination());
        for (const QAction *a : menuBar()->findChildren<QAction *>())
            if (a->isEnabled() && a->shortcut() == keys)
                return true; // left unaccepted, the key goes to the menu's shortcut
    }
    return QMainWindow::eventFilter(watched, e);
}

// Exit and the close box.
void mainFrm::closeEvent(QCloseEvent *e)
{
    // While the program is ending nothing is asked. Otherwise the question may lead back, leaving
    // the window open and its content as it was.
    const bool goBack = !m_ending && !mayReplaceEdits();
    // An end signal that came while the question was up ends the program all the same.
    if (goBack && !m_ending) {
        e->ignore();
        return;
    }
    shutDown();
    e->accept();
}

void mainFrm::shutDown()
{
    // Closes the port, deletes the print script, and closes every other visible top-level window,
    // such as a preview.
    closePort();
    QFile::remove(scriptPath());
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

// Both files lie in the run folder given by the environment, under fixed names.
QString mainFrm::scratchPath() const { return QDir(m_env.dataDir).filePath(QStringLiteral("received.chp")); }
QString mainFrm::scriptPath() const { return QDir(m_env.dataDir).filePath(QStringLiteral("_$$_TEMP.TMP")); }

void mainFrm::closePort() { m_transfers->closePort(); }

// ---- state as a value ----

EditorState mainFrm::currentState() const
{
    // Gathers the window's state from each helper, plus the flags loaded with the last file.
    EditorState s;
    m_models->fillState(s);
    s.lists = m_functions->positions();
    s.band = m_bands->options();
    s.channels = gridXDSZ->channelTexts();
    s.loadedFlags = m_loadedFlags;
    return s;
}

// A state applied is one opened or read: the user's edits start from it.
void mainFrm::applyState(const EditorState &s)
{
    // An editor left open would put its old text over the new channels.
    gridXDSZ->hideEditors();
    // The model comes first, and refreshModel brings the label and model bytes into line with it.
    // The lists are applied next, with the band options set at the point the lists need them, and
    // then the channels and flags. The state is marked kept last, so the kept snapshot holds what
    // was applied.
    m_models->applyState(s);
    refreshModel();
    m_functions->apply(s.lists, [this, &s] { m_bands->setOptions(s.band); });
    gridXDSZ->setChannelTexts(s.channels);
    m_loadedFlags = s.loadedFlags;
    m_changes->markUnchanged();
}

// ---- files ----

void mainFrm::LoadImageFile(const QString &path) { m_files->load(path); }
void mainFrm::SaveImageFile(const QString &path)
{
    // Only a save that succeeds counts as kept.
    if (m_files->save(path))
        m_changes->markUnchanged();
}
void mainFrm::mnuOpen_Click()
{
    if (mayReplaceEdits())
        m_files->open();
}

void mainFrm::mnuSave_Click() { saveAs(); }

bool mainFrm::saveAs()
{
    // The result is the save hook for UnsavedChanges: false, when cancelled or failed, makes the
    // question go back.
    if (!m_files->saveAs())
        return false;
    m_changes->markUnchanged();
    return true;
}

// ---- printing ----

print::mdlMODEL &mainFrm::printScript() { return m_print->script(); }
print::frmPreview *mainFrm::pagePreview() const { return m_print->pagePreview(); }

void mainFrm::mnuPrint_Click() { m_print->print(); }
void mainFrm::mnuPrintPreview_Click() { m_print->printPreview(); }
void mainFrm::mnuPreview_Click() { m_print->preview(); }

void mainFrm::mnuExit_Click() { close(); }

void mainFrm::endProgram()
{
    // Open dialogs close as cancelled; the transfer's own dialog is stopped instead, by its command.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible() && dialog != m_transfers->running())
            dialog->reject();
    // Ends the program at once, or stops the running transfer and ends the program once that
    // command finishes.
    m_transfers->endProgram();
}

void mainFrm::mnuTune_Click()
{
    m_bands->testMode(cboPCmodel->currentIndex(), Label2->text(), m_models->model());
    // Runs the activation steps after the dialog closes, so the model, option byte and timer are
    // refreshed.
    Form_Activate();
}

void mainFrm::mnuPort_Click()
{
    m_transfers->choosePort();
    Form_Activate();
}

QString mainFrm::settingsPath() const { return core::SettingsPath(m_env.settingsFolder()); }

QString mainFrm::helpPath() const { return HelpViewer::filePath(m_env.programDir, m_extras.helpFile); }

void mainFrm::mnuIndex_Click()
{
    const QString path = helpPath();
    if (path.isEmpty())
        return; // this program names no help file
    // The viewer comes from the environment, and its failures are reported through the dialogs.
    HelpViewer(m_env.helpViewer).show(path, m_dialogs, this);
}

void mainFrm::mnuAbout_Click()
{
    // A family without its own About caption gets the standard texts for its title and version;
    // both show the settings file.
    AboutTexts texts =
        m_extras.about.caption.isEmpty() ? AboutTexts::forProgram(m_family.title, m_family.version) : m_extras.about;
    texts.settingsFile = settingsPath();
    frmAbout about(m_dialogs, texts, this);
    about.exec();
}

int mainFrm::portChoice() const { return m_transfers->portChoice(); }
void mainFrm::mnuRead_Click() { m_transfers->read(); }
void mainFrm::mnuWrite_Click()
{
    // Only a write that the radio took completely makes the content count as kept.
    if (m_transfers->write())
        m_changes->markUnchanged();
}

void mainFrm::tbToolBar_ButtonClick(const QString &buttonText)
{
    using Command = ToolButton::Command;
    for (const ToolButton &button : m_extras.toolbar) {
        // Text is compared under the family's own case rule, and only the first matching button
        // runs.
        if (buttonText.compare(button.text, m_extras.toolbarMatch) != 0)
            continue;
        switch (button.command) {
        case Command::New: ChooseModel(); break;
        case Command::Open: mnuOpen_Click(); break;
        case Command::Save: mnuSave_Click(); break;
        case Command::Print: m_family.print.singlePrintItem() ? mnuPreview_Click() : mnuPrint_Click(); break;
        case Command::Read: mnuRead_Click(); break;
        case Command::Write: mnuWrite_Click(); break;
        }
        break;
    }
    // The port is closed after any button, matched or not.
    closePort();
}
