/*
 * Fits a page's drawing onto a printer sheet. The page is first drawn into BoundsTarget to learn
 * the paper area it inks. PlacePage turns that area into a scale and offset that keep it inside
 * SafeArea. The page is then drawn again through PlacedTarget, which applies the placement and
 * forwards each call to the printable target. PaperScale converts the user scale to paper twips
 * for both targets, and BoundsTarget measures with fonts enlarged by the same 8-point floor that
 * printedFont applies, so the bounds allow for texts that do not shrink with the page.
 */
#include "Placement.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace print {

namespace {

// Positions in the user's scale, turned into twips of the paper.
class PaperScale {
public:
    // Until set() is called, the user scale is the paper itself, so positions are already in
    // twips.
    explicit PaperScale(const QSizeF &paper) : m_paper(paper), m_scale(QPointF(0, 0), paper) {}

    void set(const QRectF &scale) { m_scale = scale; }
    const QRectF &get() const { return m_scale; }
    QPointF toPaper(const QPointF &p) const
    {
        // For example, scale (0,0,100,100) on paper 11907 wide maps x=50 to 5953.5 twips; an axis
        // of zero extent maps to 0.
        return {m_scale.width() != 0 ? (p.x() - m_scale.left()) * m_paper.width() / m_scale.width() : 0,
                m_scale.height() != 0 ? (p.y() - m_scale.top()) * m_paper.height() / m_scale.height() : 0};
    }
    double widthToUser(double twips) const { return m_paper.width() != 0 ? twips * m_scale.width() / m_paper.width() : 0; }
    double heightToUser(double twips) const
    {
        return m_paper.height() != 0 ? twips * m_scale.height() / m_paper.height() : 0;
    }

private:
    QSizeF m_paper;
    QRectF m_scale;
};

// The size a text prints at when its page is scaled: never below 8 points
// unless the page asks for less.
PrintFont printedFont(const PrintFont &font, double scale)
{
    PrintFont f = font;
    // With scale 0.5, a 10 pt text prints at 8 and a 20 pt text at 10, while 6 pt stays 6, because
    // a size already below 8 is not raised.
    f.size = std::max(font.size * scale, std::min(font.size, kSmallestPoints));
    return f;
}

// Collects where the page draws, in twips of the paper, as it would print
// at the given scale.
class BoundsTarget : public PaintTarget {
public:
    BoundsTarget(const QSizeF &paper, double scale) : m_paper(paper), m_scale(paper), m_pageScale(scale) {}

    QRectF bounds;

    void setScale(const QRectF &scale) override { m_scale.set(scale); }
    QRectF scale() const override { return m_scale.get(); }
    void drawText(const QPointF &topLeft, const QString &text, const PrintFont &font) override
    {
        // Blanks draw no ink.
        qsizetype end = text.size();
        // Trailing blanks are trimmed so they add no width to the bounds.
        while (end > 0 && text.at(end - 1).isSpace())
            --end;
        const QPointF at = m_scale.toPaper(topLeft);
        // What starts beyond the sheet (rows below a picture's page) is never seen.
        if (end == 0 || !QRectF(QPointF(0, 0), m_paper).contains(at))
            return;
        const PrintFont f = pageFont(font);
        add(QRectF(at, QSizeF(TextWidthTwips(text.left(end), f), TextHeightTwips(f))));
    }
    double textWidth(const QString &text, const PrintFont &font) const override
    {
        return m_scale.widthToUser(TextWidthTwips(text, pageFont(font)));
    }
    double textHeight(const PrintFont &font) const override { return m_scale.heightToUser(TextHeightTwips(pageFont(font))); }
    void drawLine(const QPointF &from, const QPointF &to, const QColor &) override
    {
        add(QRectF(m_scale.toPaper(from), m_scale.toPaper(to)).normalized());
    }
    void drawBox(const QRectF &box, const QColor &, const BoxFill &) override
    {
        add(QRectF(m_scale.toPaper(box.topLeft()), m_scale.toPaper(box.bottomRight())).normalized());
    }
    bool newPage() override { return true; }

private:
    // The font as it prints, in the page's own size.
    PrintFont pageFont(const PrintFont &font) const
    {
        // Takes the size after the floor and divides it back by the page scale. At scale 0.5, 10
        // pt prints at 8, which is 16 pt on the unscaled page, so the measured width is the room
        // the text takes before placement shrinks it.
        PrintFont f = printedFont(font, m_pageScale);
        f.size /= m_pageScale;
        return f;
    }
    // Starts from the first rectangle added rather than uniting it with the empty default at the
    // origin.
    void add(const QRectF &r) { bounds = bounds.isNull() ? r : bounds.united(r); }

    QSizeF m_paper;
    PaperScale m_scale;
    double m_pageScale;
};

// Draws the page, laid out on the paper, onto the printable area.
class PlacedTarget : public PaintTarget {
public:
    // inner's scale is read once here, so it must be set before construction; later changes to it
    // are not seen.
    PlacedTarget(PaintTarget &inner, const Sheet &sheet, const Placement &place)
        : m_inner(inner), m_sheet(sheet), m_place(place), m_scale(sheet.paper), m_innerScale(inner.scale())
    {
    }

    void setScale(const QRectF &scale) override { m_scale.set(scale); }
    QRectF scale() const override { return m_scale.get(); }
    void drawText(const QPointF &topLeft, const QString &text, const PrintFont &font) override
    {
        m_inner.drawText(toInner(topLeft), text, printedFont(font, m_place.scale));
    }
    double textWidth(const QString &text, const PrintFont &font) const override
    {
        const double printable = m_sheet.printable.width();
        // Inner units become printable twips, then dividing by the placement scale undoes the
        // shrink, and the result is turned into the page's user units. With placement 0.5, a
        // printed width of 1000 twips reports 2000 paper twips.
        const double twips = m_innerScale.width() != 0
            ? m_inner.textWidth(text, printedFont(font, m_place.scale)) * printable / m_innerScale.width()
            : 0;
        return m_scale.widthToUser(twips / m_place.scale);
    }
    double textHeight(const PrintFont &font) const override
    {
        const double printable = m_sheet.printable.height();
        const double twips = m_innerScale.height() != 0
            ? m_inner.textHeight(printedFont(font, m_place.scale)) * printable / m_innerScale.height()
            : 0;
        return m_scale.heightToUser(twips / m_place.scale);
    }
    void drawLine(const QPointF &from, const QPointF &to, const QColor &color) override
    {
        m_inner.drawLine(toInner(from), toInner(to), color);
    }
    void drawBox(const QRectF &box, const QColor &outline, const BoxFill &fill) override
    {
        m_inner.drawBox(QRectF(toInner(box.topLeft()), toInner(box.bottomRight())), outline, fill);
    }
    bool newPage() override { return m_inner.newPage(); }

private:
    QPointF toInner(const QPointF &p) const
    {
        // A user point becomes paper twips, is placed on the sheet, and is then taken relative to
        // the printable area's corner, because inner's scale covers only that area.
        const QPointF on = m_place.map(m_scale.toPaper(p)) - m_sheet.printable.topLeft();
        const QSizeF printable = m_sheet.printable.size();
        return {m_innerScale.left() + (printable.width() != 0 ? on.x() * m_innerScale.width() / printable.width() : 0),
                m_innerScale.top() + (printable.height() != 0 ? on.y() * m_innerScale.height() / printable.height() : 0)};
    }

    PaintTarget &m_inner;
    Sheet m_sheet;
    Placement m_place;
    PaperScale m_scale;
    QRectF m_innerScale;
};

} // namespace

QRectF SafeArea(const Sheet &sheet)
{
    // For A4 paper 11907 twips wide, x runs from 360 to 11547, cut further by the printable area
    // when there is one.
    const QRectF inside = QRectF(QPointF(0, 0), sheet.paper).adjusted(kEdgeTwips, kEdgeTwips, -kEdgeTwips, -kEdgeTwips);
    return sheet.printable.isEmpty() ? inside : inside.intersected(sheet.printable);
}

Placement PlacePage(const QRectF &content, const Sheet &sheet)
{
    const QRectF safe = SafeArea(sheet).adjusted(0, 0, -kSlackTwips, -kSlackTwips);
    // When nothing was drawn, there is no room, or the content already fits, the identity
    // placement is returned: scale 1 and a zero offset.
    if (content.isNull() || safe.isEmpty() || safe.contains(content))
        return {};
    const double w = content.width(), h = content.height();
    // Finds the largest scale, never above 1, at which content starting at corner still ends
    // inside safe's right and bottom edges; a zero width or height sets no limit on that axis.
    const auto fit = [&](const QPointF &corner) {
        double s = 1;
        if (w > 0)
            s = std::min(s, (safe.right() - corner.x()) / w);
        if (h > 0)
            s = std::min(s, (safe.bottom() - corner.y()) / h);
        return s;
    };
    QPointF corner(std::max(content.left(), safe.left()), std::max(content.top(), safe.top()));
    double s = fit(corner);
    // A corner so far in that the page would have to shrink to half of what
    // the area holds moves to the area's corner instead.
    if (s < fit(safe.topLeft()) / 2) {
        // For example, with safe right 11527 and content 3000 wide at x=10500, the fit is
        // 1027/3000 ≈ 0.34, below half of 1, so the content moves to the safe area's left edge at
        // scale 1.
        corner = safe.topLeft();
        s = fit(corner);
    }
    s = std::max(s, 0.01);
    // The offset makes the content's top left land on corner: topLeft*s + (corner - topLeft*s) =
    // corner.
    return {s, corner - content.topLeft() * s};
}

void DrawPlaced(PaintTarget &printable, const Sheet &sheet, const PageDrawing &draw)
{
    Placement place;
    double scale = 1;
    // Texts kept at 8 points take more room on a smaller page: measured again.
    for (int i = 0; i < 4; ++i) {
        BoundsTarget bounds(sheet.paper, scale);
        draw(bounds, kSmallestPoints / scale);
        place = PlacePage(bounds.bounds, sheet);
        // Stops once placing needs no more shrinking than the fonts were measured for. Otherwise
        // the smaller scale is measured again, for at most four passes, and the last placement is
        // kept either way.
        if (place.scale >= scale - 1e-9)
            break;
        scale = place.scale;
    }
    PlacedTarget placed(printable, sheet, place);
    // smallest is 8 / scale, so at scale 0.5 a 16-point text prints at exactly 8 points.
    draw(placed, kSmallestPoints / place.scale);
}

void DrawPaperPicture(QImage &image, const Sheet &sheet, const PageDrawing &draw)
{
    constexpr double kDotsPerInch = 1200; // a printer's; the picture's own pixels would round the letters' widths
    constexpr double kDotsPerTwip = kDotsPerInch / 1440;
    // Fonts resolve their point sizes against the image's resolution, so this sets the letters at
    // 1200 dpi.
    image.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
    // Filled before the check, so a sheet without paper leaves a white picture.
    image.fill(Qt::white);
    if (sheet.paper.isEmpty() || image.isNull())
        return;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Fits the whole paper, counted in 1200-dpi dots, onto the image's pixels: A4 width is about
    // 9922 dots, so on a 601-pixel image the x factor is about 0.061.
    painter.scale(image.width() / (sheet.paper.width() * kDotsPerTwip),
                  image.height() / (sheet.paper.height() * kDotsPerTwip));
    // The device rect is the printable area in dots, and the user scale is set to its size in
    // twips before DrawPlaced builds PlacedTarget, which reads that scale only once.
    PainterTarget target(painter, QRectF(sheet.printable.topLeft() * kDotsPerTwip, sheet.printable.size() * kDotsPerTwip));
    target.setScale(QRectF(QPointF(0, 0), sheet.printable.size()));
    DrawPlaced(target, sheet, draw);
}

} // namespace print
