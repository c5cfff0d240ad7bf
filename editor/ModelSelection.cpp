/*
 * Keeps the window's current model, group and channel count in step with File > New, the model
 * dialog and the model box, following the family's scheme. Unless the scheme has a fixed list,
 * start, choose and typeChosen fill the box with the model's "(U)" and "(V)" variants through
 * fillVariants. Each fill selects position 0 with the box's signals blocked and then calls the
 * modelBoxChanged hook itself, so the window's handler runs once per fill. currentSlot, fillState
 * and applyState translate between the box's position and the editor state.
 */
#include "ModelSelection.h"

#include "common/frmJXXZ.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

ModelSelection::ModelSelection(const ModelScheme &scheme, UserDialogs &dialogs, QComboBox *modelBox, QWidget *window,
                               WindowHooks hooks)
    : QObject(window), m_scheme(scheme), m_dialogs(dialogs), m_box(modelBox), m_window(window),
      m_hooks(std::move(hooks))
{
    // Empty for schemes with variants; those fill the box later in fillVariants.
    m_box->addItems(m_scheme.fixedItems());
}

void ModelSelection::buildNewMenu(QMenu *file)
{
    // Without a model list no New menu is made and m_newMenu stays null.
    if (!m_scheme.asksForModel())
        return;
    m_newMenu = file->addMenu(QStringLiteral("New(&N)"));
    m_newMenu->setObjectName(QStringLiteral("mnuNew"));
    m_newMenu->menuAction()->setObjectName(QStringLiteral("mnuNew"));
    const QStringList items = m_scheme.newMenuItems();
    for (int i = 0; i < items.size(); ++i)
        addItem(i, items.at(i));
    if (!m_items.isEmpty())
        m_items.first()->setChecked(true);
}

void ModelSelection::addItem(int i, const QString &caption)
{
    QAction *a = m_newMenu->addAction(caption);
    a->setObjectName(QStringLiteral("mnuType%1").arg(i));
    a->setCheckable(true);
    // Item i gets Ctrl+F(1+i): item 0 is Ctrl+F1, item 2 is Ctrl+F3.
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_F1 + i)));
    connect(a, &QAction::triggered, this, [this, a, i] {
        // The check mark moves only once the window has taken the new model.
        a->setChecked(!a->isChecked());
        m_hooks.newItemChosen(i);
    });
    m_items << a;
}

void ModelSelection::buildMenu(const QString &list, const QString &current)
{
    if (!m_menuBuilt) {
        // The list ends with two separators: the last name is part u - 2.
        const QStringList parts = list.isEmpty() ? QStringList() : list.split(QLatin1Char(';'));
        // Example: "A;B;;" splits into A, B, "", "", four parts, so i runs over 0 and 1 and only A
        // and B become items.
        for (int i = 0; i <= int(parts.size()) - 3; ++i) {
            // Items beyond those File > New already has are created; existing ones are only
            // renamed.
            if (i >= m_items.size())
                addItem(i, parts.at(i));
            m_items.at(i)->setText(parts.at(i));
        }
        m_menuBuilt = true;
    }
    // Runs on every call, so later calls only move the check mark to the item whose text equals
    // current.
    for (QAction *a : std::as_const(m_items))
        a->setChecked(a->text() == current);
}

void ModelSelection::start()
{
    m_group = m_scheme.startGroup();
    if (!m_scheme.fixedItems().isEmpty())
        return;
    // A scheme that starts without a model uses the dialog's answer, which is empty until choose
    // has been accepted.
    m_model = m_scheme.startsWithoutModel() ? m_answer : m_scheme.models().value(0);
    fillVariants(m_model);
}

void ModelSelection::selectPosition(int position)
{
    {
        // The blocker keeps the box from firing its own handler; modelBoxChanged then runs exactly
        // once, explicitly.
        const QSignalBlocker block(m_box);
        m_box->setCurrentIndex(position);
    }
    m_hooks.modelBoxChanged();
}

void ModelSelection::fillVariants(const QString &model)
{
    {
        const QSignalBlocker block(m_box);
        m_box->clear();
        m_box->addItems({model + QStringLiteral("(U)"), model + QStringLiteral("(V)")});
    }
    selectPosition(0);
    m_hooks.setupGrid(m_channels);
}

bool ModelSelection::choose()
{
    frmJXXZ dialog(m_dialogs, m_scheme.models(), m_answer, m_window);
    dialog.strMenuItem = m_menuList;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_menuList = dialog.strMenuItem;
    if (dialog.itemChosen()) {
        // Only a chosen item resets the channel count to 16 and may change the group; an accepted
        // dialog without a choice keeps both.
        m_channels = 16;
        const QString group = m_scheme.groupOf(dialog.chosenPosition());
        if (!group.isEmpty())
            m_group = group;
    }
    if (m_scheme.menuFromDialog()) {
        m_model = m_answer;
        buildMenu(m_menuList, m_answer);
    }
    fillVariants(m_answer);
    return true;
}

void ModelSelection::typeChosen(int index)
{
    m_channels = 16;
    const QString group = m_scheme.groupOf(index);
    if (!group.isEmpty())
        m_group = group;
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setChecked(i == index);
    // An index beyond the items gives an empty model name, so the box then holds just "(U)" and
    // "(V)".
    m_model = m_items.value(index) ? m_items.at(index)->text() : QString();
    fillVariants(m_model);
    m_hooks.setupGrid(m_channels);
}

std::optional<ModelSlot> ModelSelection::currentSlot() const
{
    QString model = m_box->currentText();
    // With variants the text ends in "(U)" or "(V)"; chop(3) leaves the name, so "X(V)" gives "X"
    // at position 1.
    if (m_scheme.fixedItems().isEmpty())
        model.chop(3);
    return m_scheme.slot(model, m_box->currentIndex());
}

const GridDescription *ModelSelection::groupGrid()
{
    if (!m_scheme.hasGroups())
        return nullptr;
    if (m_group.isEmpty())
        m_group = m_scheme.startGroup();
    // A group left empty falls back to the start group before the grid is looked up.
    return &m_scheme.grid(m_group);
}

void ModelSelection::fillState(core::EditorState &s) const
{
    QString model = m_box->currentText();
    model.chop(3);
    // With a fixed model list the position alone names the model.
    s.model = m_scheme.fixedItems().isEmpty() ? model : QString();
    s.variant = m_box->currentIndex();
    s.group = m_group;
}

void ModelSelection::applyState(const core::EditorState &s)
{
    // Variant families rebuild the grid and box from the state's model; fixed-list families only
    // move the box, and only when the position differs, so an equal position runs no handler.
    if (m_scheme.fixedItems().isEmpty()) {
        m_channels = 16;
        if (m_scheme.hasGroups() && !s.group.isEmpty())
            m_group = s.group;
        m_hooks.setupGrid(16);
        fillVariants(s.model);
        selectPosition(s.variant);
    } else if (s.variant != m_box->currentIndex()) {
        selectPosition(s.variant); // the model box's handler runs as for a user's choice
    }
}
