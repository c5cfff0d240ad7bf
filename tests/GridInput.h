#pragma once

#include "editor/ChannelGrid.h"
#include "editor/GridTable.h"
#include "editor/mainFrm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// A window's channel grid driven as the operator drives it: the mouse opens a
// cell's editor, keys type and pick. The window must be shown.
namespace testsupport {

inline void clickChannelCell(mainFrm *w, int row, int col)
{
    GridTable *t = w->grid()->grid();
    const QModelIndex cell = t->model()->index(row - 1, col);
    t->scrollTo(cell);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(cell).center());
}

// Types text into row's RX Frequency and takes it with Enter.
inline void typeRx(mainFrm *w, int row, const QString &text)
{
    clickChannelCell(w, row, 1);
    auto *editor = w->findChild<QLineEdit *>(QStringLiteral("txtTxFreq"));
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Opens the cell's list, moves to item with the arrow keys and takes it with
// Enter; true when the cell then holds item.
[[nodiscard]] inline bool pickItem(mainFrm *w, int row, int col, const QString &item)
{
    clickChannelCell(w, row, col);
    auto *list = w->findChild<QComboBox *>(QStringLiteral("cmbCKTX1"));
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 4, list->height() / 2));
    if (!QTest::qWaitFor([list] { return list->view()->isVisible(); }))
        return false;
    const int steps = list->findText(item) - list->currentIndex();
    for (int k = 0; k < qAbs(steps); ++k)
        QTest::keyClick(list->view(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list->view(), Qt::Key_Return);
    return QTest::qWaitFor([list] { return !list->view()->isVisible(); }) && w->grid()->cellText(row, col) == item;
}

} // namespace testsupport
