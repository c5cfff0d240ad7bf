#include "WidgetRules.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <QStringListModel>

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

void FitToScreen(QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // Before its first show the frame is not known: room for a title bar and borders.
    QMargins frame(4, 36, 4, 4);
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        frame = QMargins(window->geometry().left() - window->frameGeometry().left(),
                         window->geometry().top() - window->frameGeometry().top(),
                         window->frameGeometry().right() - window->geometry().right(),
                         window->frameGeometry().bottom() - window->geometry().bottom());
    const QSize room = free.size().shrunkBy(frame);
    if (window->width() <= room.width() && window->height() <= room.height())
        return;
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    const QSize size = window->size().boundedTo(room);
    window->resize(size);
    window->move(free.left() + (free.width() - size.width() - frame.left() - frame.right()) / 2,
                 free.top() + (free.height() - size.height() - frame.top() - frame.bottom()) / 2);
}
