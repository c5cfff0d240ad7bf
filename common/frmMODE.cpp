/*
 * Edits one band's limit texts and the options that the caller owns, through a tree of pages on
 * the left. Each tree item carries a tag that tremode_Click turns into showing the frequency page
 * or the power page, or into saving. The frequency page's model list picks a band slot through
 * m_bandSlots and fills the two limit boxes from that band text. saveSteps checks the limits
 * before anything is written, then stores the options and the band text. "Save and Exit", the
 * close box and Esc all reach saveSteps, so each of them can refuse and keep the dialog open.
 */
#include "frmMODE.h"

#include "UserDialogs.h"
#include "frmSplash.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Five default entries, one for each of the default bandSlots 0 to 4.
QStringList BandEditorLists::heronFrequencyPage()
{
    return {QStringLiteral("QZ-4420(1)"), QStringLiteral("QZ-4420(2)"), QStringLiteral("QZ-4420(3)"),
            QStringLiteral("QZ-4410(1)"), QStringLiteral("QZ-4410(2)")};
}

QStringList BandEditorLists::heronPowerPage()
{
    return {QStringLiteral("QZ-311B(1)"), QStringLiteral("QZ-311B(2)"), QStringLiteral("QZ-311B(3)"),
            QStringLiteral("QZ-311A(1)"), QStringLiteral("QZ-311A(2)")};
}

namespace {

// The tree item's page tag, which tremode_Click reads.
constexpr int kTagRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;
// The arrows never step past three digits, so what they write always passes isThreeDigits.
constexpr int kMaxLimit = 999;

// What the user may leave in a limit box while typing: any decimal number.
bool isNumber(const QString &text)
{
    // Matches " -1.5e3 ", "12." and ".5". An empty text does not match, so deleting the last
    // character also brings up the message in checkNumber.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

bool isThreeDigits(const QString &text)
{
    // "400" passes; "40", "0400" and " 400" do not.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{3}$"));
    return digits.match(text).hasMatch();
}

// Two arrows beside a limit box that step it by one megahertz.
QWidget *makeUpDown(const QString &name, QLineEdit *buddy, QWidget *parent)
{
    // Both arrows repeat while held down.
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto arrow = [&](Qt::ArrowType type, int delta) {
        auto *b = new QToolButton(box);
        b->setArrowType(type);
        b->setAutoRepeat(true);
        b->setFixedSize(18, 12);
        column->addWidget(b);
        // The slot reads the box, counts a non-number as 0, bounds the result to 0..999 and writes
        // it back padded to three digits. For example "45" stepped up gives "046", and "abc"
        // stepped down gives "000". setText does not emit textEdited, so checkNumber does not run
        // on these writes.
        QObject::connect(b, &QToolButton::clicked, buddy, [buddy, delta] {
            bool ok = false;
            int v = buddy->text().trimmed().toInt(&ok);
            if (!ok)
                v = 0;
            v = qBound(0, v + delta, kMaxLimit);
            buddy->setText(QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')));
        });
    };
    arrow(Qt::UpArrow, 1);
    arrow(Qt::DownArrow, -1);
    return box;
}

} // namespace

frmMODE::frmMODE(UserDialogs &dialogs, core::BandTexts &texts, core::BandOptions &options, int modelVariant,
                 const QString &bandLabel, const BandEditorLists &lists, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_texts(texts), m_options(options), m_bandSlots(lists.bandSlots)
{
    initCommonImages();
    setObjectName(QStringLiteral("frmMODE"));
    setWindowTitle(QStringLiteral("Test  Mode"));

    tremode = new QTreeWidget(this);
    tremode->setObjectName(QStringLiteral("tremode"));
    tremode->setHeaderHidden(true);
    tremode->setFixedWidth(160);

    lblRadiomodel = new QLabel(QStringLiteral("Model Type\uFF1A"), this);
    lblRadiomodel->setObjectName(QStringLiteral("lblRadiomodel"));
    // Both model lists sit in the same grid cell. ShowFrequencyPage shows only one of them at a
    // time, and the two pages share one cell in the same way.
    cboPCmodel0 = new QComboBox(this);
    cboPCmodel0->setObjectName(QStringLiteral("cboPCmodel0"));
    cboPCmodel1 = new QComboBox(this);
    cboPCmodel1->setObjectName(QStringLiteral("cboPCmodel1"));

    // Frequency page.
    m_frequencyPage = new QWidget(this);
    Label1 = new QLabel(QStringLiteral("High Frequency(MHz)\uFF1A"), m_frequencyPage);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(m_frequencyPage);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label2 = new QLabel(QStringLiteral("Low Frequency(MHz)\uFF1A"), m_frequencyPage);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text2 = new QLineEdit(m_frequencyPage);
    Text2->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit *box : {Text1, Text2})
        box->setFixedWidth(70);
    QWidget *upDown1 = makeUpDown(QStringLiteral("UpDown1"), Text1, m_frequencyPage);
    QWidget *upDown2 = makeUpDown(QStringLiteral("UpDown2"), Text2, m_frequencyPage);

    Label3 = new QLabel(QStringLiteral("IF\uFF1A"), m_frequencyPage);
    Label3->setObjectName(QStringLiteral("Label3"));
    Option1_0 = new QRadioButton(QStringLiteral("positive"), m_frequencyPage);
    Option1_0->setObjectName(QStringLiteral("Option1_0"));
    Option1_1 = new QRadioButton(QStringLiteral("negative"), m_frequencyPage);
    Option1_1->setObjectName(QStringLiteral("Option1_1"));
    // Each button group keeps its own pair of buttons exclusive, apart from the other pair.
    auto *polarity = new QButtonGroup(this);
    polarity->addButton(Option1_0, 0);
    polarity->addButton(Option1_1, 1);

    Frame1 = new QGroupBox(m_frequencyPage);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label4 = new QLabel(QStringLiteral("Crystal Reference\uFF1A"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    optJT0 = new QRadioButton(QStringLiteral("13MHz "), Frame1);
    optJT0->setObjectName(QStringLiteral("optJT0"));
    optJT1 = new QRadioButton(QStringLiteral("14.4MHz"), Frame1);
    optJT1->setObjectName(QStringLiteral("optJT1"));
    auto *crystal = new QButtonGroup(this);
    crystal->addButton(optJT0, 0);
    crystal->addButton(optJT1, 1);
    auto *frameRow = new QHBoxLayout(Frame1);
    frameRow->addWidget(Label4);
    frameRow->addWidget(optJT0);
    frameRow->addWidget(optJT1);
    frameRow->addStretch();

    auto *freqGrid = new QGridLayout(m_frequencyPage);
    freqGrid->setContentsMargins(0, 0, 0, 0);
    freqGrid->addWidget(Label1, 0, 0);
    freqGrid->addWidget(Text1, 0, 1);
    freqGrid->addWidget(upDown1, 0, 2, Qt::AlignLeft);
    freqGrid->addWidget(Label2, 1, 0);
    freqGrid->addWidget(Text2, 1, 1);
    freqGrid->addWidget(upDown2, 1, 2, Qt::AlignLeft);
    auto *polarityRow = new QHBoxLayout;
    polarityRow->addWidget(Option1_0);
    polarityRow->addWidget(Option1_1);
    polarityRow->addStretch();
    freqGrid->addWidget(Label3, 2, 0);
    freqGrid->addLayout(polarityRow, 2, 1, 1, 3);
    freqGrid->addWidget(Frame1, 3, 0, 1, 4);
    freqGrid->setColumnStretch(3, 1);
    freqGrid->setRowStretch(4, 1);

    // Power page.
    m_powerPage = new QWidget(this);
    Label5 = new QLabel(QStringLiteral("Frequency Range\uFF1A"), m_powerPage);
    Label5->setObjectName(QStringLiteral("Label5"));
    freQuent = new QLabel(bandLabel, m_powerPage);
    freQuent->setObjectName(QStringLiteral("freQuent"));
    Label6 = new QLabel(QStringLiteral("Power Level\uFF1A"), m_powerPage);
    Label6->setObjectName(QStringLiteral("Label6"));
    cboFrequent = new QComboBox(m_powerPage);
    cboFrequent->setObjectName(QStringLiteral("cboFrequent"));
    // Eleven items, "-5" to "5". The stored sPower is the item's index, not its text, so sPower 5
    // shows "0".
    for (int step = -5; step <= 5; ++step)
        cboFrequent->addItem(QString::number(step));
    auto *powerGrid = new QGridLayout(m_powerPage);
    powerGrid->setContentsMargins(0, 0, 0, 0);
    powerGrid->addWidget(Label5, 0, 0);
    powerGrid->addWidget(freQuent, 0, 1);
    powerGrid->addWidget(Label6, 1, 0);
    powerGrid->addWidget(cboFrequent, 1, 1, Qt::AlignLeft);
    powerGrid->setColumnStretch(2, 1);
    powerGrid->setRowStretch(2, 1);

    auto *page = new QGridLayout;
    page->addWidget(lblRadiomodel, 0, 0);
    page->addWidget(cboPCmodel0, 0, 1);
    page->addWidget(cboPCmodel1, 0, 1);
    page->setColumnStretch(2, 1);
    page->addWidget(m_frequencyPage, 1, 0, 1, 3);
    page->addWidget(m_powerPage, 1, 0, 1, 3);
    page->setRowStretch(1, 1);
    page->setVerticalSpacing(10);

    auto *all = new QHBoxLayout(this);
    all->addWidget(tremode);
    all->addSpacing(8);
    all->addLayout(page, 1);
    setMinimumSize(560, 240);

    // Both connections end in tremode_Click, so a tree item answers to a mouse click and to
    // keyboard activation.
    connect(tremode, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        tremode_Click(item);
        // A style that activates items on a single click sends the same click
        // again as an activation, which would repeat a refusal's message.
        m_clicked = item;
        // Posted to run after the current events are handled, so only the activation that repeats
        // this click is skipped. A later activation of the same item still works.
        QTimer::singleShot(0, this, [this] { m_clicked = nullptr; });
    });
    connect(tremode, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (item != m_clicked)
            tremode_Click(item);
    });
    // Only list 0 fills the limit boxes; cboPCmodel_Click returns at once for list 1.
    connect(cboPCmodel0, &QComboBox::currentIndexChanged, this, [this] { cboPCmodel_Click(0); });
    connect(cboPCmodel1, &QComboBox::currentIndexChanged, this, [this] { cboPCmodel_Click(1); });
    // textEdited comes only from typing, never from setText.
    connect(Text1, &QLineEdit::textEdited, this, [this] { checkNumber(Text1); });
    connect(Text2, &QLineEdit::textEdited, this, [this] { checkNumber(Text2); });

    // Load steps.
    BuildModeTree();
    ShowFrequencyPage(true);
    {
        // The blockers stop cboPCmodel_Click from running while the lists are filled. It runs once
        // afterwards, on the final selection.
        const QSignalBlocker block0(cboPCmodel0);
        const QSignalBlocker block1(cboPCmodel1);
        cboPCmodel0->addItems(lists.frequencyPage);
        cboPCmodel1->addItems(lists.powerPage);
        // A modelVariant past the end of a list leaves that list without a selection.
        cboPCmodel0->setCurrentIndex(modelVariant < cboPCmodel0->count() ? modelVariant : -1);
        cboPCmodel1->setCurrentIndex(modelVariant < cboPCmodel1->count() ? modelVariant : -1);
    }
    // Fills the limit boxes from the band chosen by the frequency list's selection.
    cboPCmodel_Click(0);
    // An out-of-range step leaves the list without a selection, and the saved step as it was.
    cboFrequent->setCurrentIndex(m_options.sPower >= 0 && m_options.sPower < cboFrequent->count() ? m_options.sPower
                                                                                                 : -1);
    (m_options.crystal14MHz ? optJT1 : optJT0)->setChecked(true);
    (m_options.ifNegative ? Option1_1 : Option1_0)->setChecked(true);
}

// The tags "1", "2" and "3" are what tremode_Click acts on. "Modify item" has an empty tag, so
// clicking it does nothing.
void frmMODE::BuildModeTree()
{
    tremode->clear();
    const auto node = [](const QString &text, const QString &key, const QString &tag) {
        auto *item = new QTreeWidgetItem(QStringList{text});
        item->setData(0, kKeyRole, key);
        item->setData(0, kTagRole, tag);
        return item;
    };
    QTreeWidgetItem *modify = node(QStringLiteral("Modify item"), QStringLiteral("node1"), QString());
    modify->addChild(node(QStringLiteral("Modify Frequency"), QStringLiteral("frequent"), QStringLiteral("1")));
    modify->addChild(node(QStringLiteral("Modify Power"), QStringLiteral("power"), QStringLiteral("2")));
    tremode->addTopLevelItem(modify);
    tremode->addTopLevelItem(node(QStringLiteral("Save and Exit"), QStringLiteral("node2"), QStringLiteral("3")));
    modify->setExpanded(true);
}

void frmMODE::ShowFrequencyPage(bool freqPage)
{
    cboPCmodel0->setVisible(freqPage);
    m_frequencyPage->setVisible(freqPage);
    cboPCmodel1->setVisible(!freqPage);
    m_powerPage->setVisible(!freqPage);
}

// A null item is ignored.
void frmMODE::tremode_Click(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString tag = item->data(0, kTagRole).toString();
    if (tag == QLatin1String("1"))
        ShowFrequencyPage(true);
    else if (tag == QLatin1String("2"))
        ShowFrequencyPage(false);
    else if (tag == QLatin1String("3") && saveSteps(true) && isVisible())
        accept();
}

// Clearing and refilling the lists under the blockers gives one cboPCmodel_Click at the end, not
// one for each change. An empty list is left without a selection.
void frmMODE::setModelLists(const QStringList &frequencyPage, const QStringList &powerPage)
{
    {
        const QSignalBlocker block0(cboPCmodel0);
        const QSignalBlocker block1(cboPCmodel1);
        cboPCmodel0->clear();
        cboPCmodel0->addItems(frequencyPage);
        cboPCmodel0->setCurrentIndex(frequencyPage.isEmpty() ? -1 : 0);
        cboPCmodel1->clear();
        cboPCmodel1->addItems(powerPage);
        cboPCmodel1->setCurrentIndex(powerPage.isEmpty() ? -1 : 0);
    }
    cboPCmodel_Click(0);
}

// For example jx "X" gives "X(U)" and "X(V)" in both lists.
void frmMODE::InitPCmodal(const QString &jx)
{
    const QStringList variants{jx + QStringLiteral("(U)"), jx + QStringLiteral("(V)")};
    setModelLists(variants, variants);
}

// Any position that has no entry in m_bandSlots, including no selection (-1), maps to -1 here.
// Band texts have the form made by bandText, so "400MHz---470MHz" puts characters 0 to 2, "400",
// into the low box Text2 and characters 9 to 11, "470", into the high box Text1.
void frmMODE::cboPCmodel_Click(int index)
{
    if (index != 0)
        return;
    const QString *band = m_texts.byPosition(m_bandSlots.value(cboPCmodel0->currentIndex(), -1));
    if (!band)
        return;
    Text2->setText(band->mid(0, 3));
    Text1->setText(band->mid(9, 3));
}

// Any typed text that is not a decimal number is refused by clearing the whole box after the
// message.
void frmMODE::checkNumber(QLineEdit *box)
{
    if (isNumber(box->text()))
        return;
    m_dialogs.message(this, QStringLiteral("请输入数字"));
    box->clear();
}

// ("400","470") gives an empty text, ("40","470") gives the three-digit message, and ("470","400")
// gives the order message. Three digits always convert, so toInt cannot fail here.
QString frmMODE::bandLimitsProblem(const QString &low, const QString &high)
{
    if (!isThreeDigits(low) || !isThreeDigits(high))
        return QStringLiteral("The band was not saved: enter each limit in MHz as a whole number of three digits "
                              "(for example 400 and 470).");
    if (low.toInt() > high.toInt())
        return QStringLiteral("The band was not saved: the low frequency %1 MHz is above the high frequency %2 MHz.")
            .arg(low, high);
    return {};
}

// ("400","470") gives "400MHz---470MHz", whose limits sit at exactly the positions that
// cboPCmodel_Click reads.
QString frmMODE::bandText(const QString &low, const QString &high)
{
    return low + QStringLiteral("MHz---") + high + QStringLiteral("MHz");
}

// Nothing is taken until the limits pass, so that a refusal loses neither
// what was typed nor the choices clicked beside it.
bool frmMODE::saveSteps(bool saveAndExit)
{
    const QString low = Text2->text();
    const QString high = Text1->text();
    const int slot = m_bandSlots.value(cboPCmodel0->currentIndex(), -1);
    QString *band = m_texts.byPosition(slot);
    // A band with an empty limit box is neither checked nor changed, but the options below are
    // still saved.
    const bool bandTyped = band && !low.isEmpty() && !high.isEmpty();
    if (bandTyped) {
        if (const QString problem = bandLimitsProblem(low, high); !problem.isEmpty()) {
            ShowFrequencyPage(true);
            m_dialogs.message(this, problem, QStringLiteral("Test  Mode"), UserDialogs::Icon::Warning);
            // Focus goes to the high box only when the low box alone is well formed. An order
            // error, or a bad low box, selects the low box.
            QLineEdit *wrong = isThreeDigits(low) && !isThreeDigits(high) ? Text1 : Text2;
            wrong->setFocus();
            wrong->selectAll();
            return false;
        }
    }

    // Reached only after the limits pass, so a refusal changes none of the options.
    m_options.crystal14MHz = optJT1->isChecked();
    m_options.ifNegative = Option1_1->isChecked();
    if (bandTyped) {
        *band = bandText(low, high);
        // Runs only for "Save and Exit", and only when a callback is set.
        if (saveAndExit && onSaveAndExit)
            onSaveAndExit(slot, *band);
    }
    // With no power level selected, the saved sPower stays as it was.
    if (cboFrequent->currentIndex() >= 0)
        m_options.sPower = cboFrequent->currentIndex();
    return true;
}

void frmMODE::closeEvent(QCloseEvent *event)
{
    // The close box saves like "Save and Exit", into the window only.
    if (isVisible() && !saveSteps(false)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmMODE::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own Esc handling would reject the dialog and save nothing. Routing Esc through
    // close() makes it save like the close box.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
