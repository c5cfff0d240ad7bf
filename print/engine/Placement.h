#pragma once

#include "PaintTarget.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QImage;

namespace print {

// A printer's sheet in twips: the paper and the part of it the printer can
// print on.
struct Sheet {
    QSizeF paper;
    QRectF printable;

    // A sheet whose printer leaves margins (twips) unprinted.
    static Sheet withMargins(const QSizeF &paper, const QMarginsF &margins)
    {
        return {paper, QRectF(QPointF(0, 0), paper).marginsRemoved(margins)};
    }
};

// No text comes nearer to the paper's edge than a quarter inch, and none is
// printed smaller than 8 points.
inline constexpr double kEdgeTwips = 360;
// Widths measured for the layout may differ from the printed ones by a hair.
inline constexpr double kSlackTwips = 20;
inline constexpr double kSmallestPoints = 8;

// Where every text of a page must lie: the printable area, a quarter inch
// clear of the paper's edges.
QRectF SafeArea(const Sheet &sheet);

// A page laid out in twips of the paper, put on the sheet: paper point p
// lands at p * scale + offset.
struct Placement {
    double scale = 1;
    QPointF offset;
    QPointF map(const QPointF &p) const { return p * scale + offset; }
};

// A page whose drawing (content, in twips of the paper) lies in the safe
// area stays where it is. Otherwise it is scaled down as one picture, its
// top left corner kept where the page puts it unless the printer cannot
// print there.
Placement PlacePage(const QRectF &content, const Sheet &sheet);

// Draws a page onto a target: page gets a target whose scale covers the
// paper in twips, and smallest is the size in points below which a text of
// the page would print smaller than 8 points.
using PageDrawing = std::function<void(PaintTarget &page, double smallest)>;

// Draws the page onto printable, a target whose scale covers the sheet's
// printable area: measured first, then placed by PlacePage. A text that
// the scaling would make smaller than 8 points prints at 8 points.
void DrawPlaced(PaintTarget &printable, const Sheet &sheet, const PageDrawing &draw);

// Draws a sheet as a printer draws it, placed the same way, onto image
// scaled as one picture; the fonts are set at a printer's resolution, so
// that texts keep the widths they have on paper.
void DrawPaperPicture(QImage &image, const Sheet &sheet, const PageDrawing &draw);

} // namespace print
