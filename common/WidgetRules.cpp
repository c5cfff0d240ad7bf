#include "WidgetRules.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <QStringListModel>
#include <algorithm>

void KeepTypedText(QComboBox *combo)
{
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A completer with nothing to offer: no inline completion, and its case
    // sensitivity makes the list match typed text only exactly.
    auto *completer = new QCompleter(new QStringListModel(combo), combo);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    combo->setCompleter(completer);
}

int TitleBarWidth(const QString &title)
{
    // The title bar's font is the window manager's; the application font is
    // the closest guess. Room for the icon and the three buttons besides.
    constexpr int kDecoration = 150;
    const QFont font = QApplication::font("QMdiSubWindowTitleBar");
    return QFontMetrics(font).horizontalAdvance(title) + kDecoration;
}

namespace {

// The frame the window manager adds; before the first show a guess with
// room for a title bar and borders.
QMargins frameOf(const QWidget *window)
{
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        return QMargins(window->geometry().left() - window->frameGeometry().left(),
                        window->geometry().top() - window->frameGeometry().top(),
                        window->frameGeometry().right() - window->geometry().right(),
                        window->frameGeometry().bottom() - window->geometry().bottom());
    return QMargins(4, 36, 4, 4);
}

// A window larger than room is made smaller.
QSize boundedSize(QWidget *window, const QSize &room)
{
    if (window->width() > room.width() || window->height() > room.height()) {
        window->setMinimumSize(window->minimumSize().boundedTo(room));
        window->resize(window->size().boundedTo(room));
    }
    return window->size();
}

} // namespace

void FitToScreen(QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize room = free.size().shrunkBy(frame);
    if (window->width() <= room.width() && window->height() <= room.height())
        return;
    const QSize size = boundedSize(window, room);
    window->move(free.left() + (free.width() - size.width() - frame.left() - frame.right()) / 2,
                 free.top() + (free.height() - size.height() - frame.top() - frame.bottom()) / 2);
}

void PlaceOver(QWidget *window, const QWidget *owner)
{
    const QRect ownerFrame = owner ? owner->frameGeometry() : QRect();
    QScreen *screen = owner ? QGuiApplication::screenAt(ownerFrame.center()) : nullptr;
    if (!screen)
        screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    QRect placed(QPoint(0, 0), boundedSize(window, free.size().shrunkBy(frame)).grownBy(frame));
    placed.moveCenter(owner ? ownerFrame.center() : free.center());
    placed.moveLeft(std::clamp(placed.left(), free.left(), free.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), free.top(), free.bottom() + 1 - placed.height()));
    window->move(placed.topLeft());
}
