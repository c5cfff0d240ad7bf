#include "DataPage.h"

#include <algorithm>

namespace print {

namespace {

const QString kPageFont = QStringLiteral("宋体");
constexpr float kRowStep = 0.6f;
constexpr double kGapTwips = 50;  // half a blank kept free before the neighbour
constexpr double kSmallest = 0.5; // a text shrinks to half its size, then is cut short

// Draws texts within the room the page gives them, measured on paper.
class Fitter {
public:
    Fitter(PaintTarget &target, const QSizeF &areaTwips) : m_target(target)
    {
        if (areaTwips.width() > 0 && areaTwips.height() > 0) {
            m_twipsPerUnitX = areaTwips.width() / kPageScaleWidth;
            m_twipsPerUnitY = areaTwips.height() / kPageScaleHeight;
        }
    }

    // room: page units free to the right; lineRoom: page units free below
    // for a title that may take two lines (0: one line only).
    void draw(const QPointF &at, const QString &text, const PrintFont &font, double room, double lineRoom = 0)
    {
        if (m_twipsPerUnitX <= 0 || text.isEmpty() || room <= 0) {
            m_target.drawText(at, text, font);
            return;
        }
        const double roomTwips = room * m_twipsPerUnitX - kGapTwips;
        // Blanks at the end cover nothing.
        const double width = TextWidthTwips(text.trimmed(), font);
        if (width <= roomTwips) {
            m_target.drawText(at, text, font);
            return;
        }
        PrintFont one = font;
        one.size = font.size * roomTwips / width;
        if (lineRoom > 0 && drawOnTwoLines(at, text, font, roomTwips, lineRoom, one.size))
            return;
        if (one.size >= font.size * kSmallest) {
            m_target.drawText(at, text, one);
            return;
        }
        one.size = font.size * kSmallest;
        m_target.drawText(at, cutShort(text, one, roomTwips), one);
    }

private:
    // Splits at the blank that gives the narrowest pair of lines; false when
    // two lines would not be larger than one shrunk line.
    bool drawOnTwoLines(const QPointF &at, const QString &text, const PrintFont &font, double roomTwips,
                        double lineRoom, double oneLineSize)
    {
        QString first, second;
        double widest = 0;
        for (qsizetype i = text.indexOf(QLatin1Char(' ')); i > 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
            const QString a = text.left(i).trimmed(), b = text.mid(i + 1).trimmed();
            if (a.isEmpty() || b.isEmpty())
                continue;
            const double w = std::max(TextWidthTwips(a, font), TextWidthTwips(b, font));
            if (first.isEmpty() || w < widest) {
                first = a;
                second = b;
                widest = w;
            }
        }
        if (first.isEmpty())
            return false;
        PrintFont two = font;
        two.size = font.size * std::min({1.0, roomTwips / widest,
                                         lineRoom * m_twipsPerUnitY / (2 * TextHeightTwips(font))});
        if (two.size <= oneLineSize)
            return false;
        m_target.drawText(at, first, two);
        m_target.drawText({at.x(), at.y() + TextHeightTwips(two) / m_twipsPerUnitY}, second, two);
        return true;
    }

    static QString cutShort(const QString &text, const PrintFont &font, double roomTwips)
    {
        const QString ellipsis(QChar(0x2026));
        qsizetype low = 0, high = text.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (TextWidthTwips(text.left(mid) + ellipsis, font) <= roomTwips)
                low = mid;
            else
                high = mid - 1;
        }
        return text.left(low) + ellipsis;
    }

    PaintTarget &m_target;
    double m_twipsPerUnitX = 0;
    double m_twipsPerUnitY = 0;
};

} // namespace

double PageRatio(const QSizeF &pictureInches, const QSizeF &pageInches)
{
    if (pageInches.width() <= 0 || pageInches.height() <= 0)
        return 0;
    const double byHeight = pictureInches.height() / pageInches.height();
    const double byWidth = pictureInches.width() / pageInches.width();
    return byHeight < byWidth ? byHeight : byWidth;
}

double FirstPageRowY(int row) { return double(7.0f + kRowStep * float(row)); }
double ContinuationRowY(int row, int first) { return double(1.3f + kRowStep * float(row - first + 1)); }

void DrawDataPage(PaintTarget &target, const DataPageLayout &layout, const DataPageData &data, double ratio, bool isPrinter,
                  const QSizeF &areaTwips)
{
    const QRectF pageScale(0, 0, kPageScaleWidth, kPageScaleHeight);
    target.setScale(pageScale);
    Fitter fit(target, areaTwips);
    const double right = kPageScaleWidth;

    fit.draw({2.3, 1.3}, QStringLiteral("The Page of Data-setting"), {kPageFont, 30 * ratio, true}, right - 2.3);
    fit.draw({2.3, 2}, QStringLiteral("一、The Part of Function Setting"), {kPageFont, 28 * ratio, true}, right - 2.3);
    const PrintFont settingFont{kPageFont, 25 * ratio, false};
    for (int i = 0; i < layout.settings.size(); ++i) {
        const PageSetting &s = layout.settings.at(i);
        double next = right; // the nearest setting to the right on the same line
        for (const PageSetting &other : layout.settings)
            if (other.at.y() == s.at.y() && other.at.x() > s.at.x())
                next = std::min(next, other.at.x());
        fit.draw(s.at, s.label + data.texts.value(i), settingFont, next - s.at.x());
    }
    fit.draw({2.3, 6}, QStringLiteral("二、The Part of Channel Information"), {kPageFont, 28 * ratio, true}, right - 2.3);

    const PrintFont cellFont{kPageFont, 22 * ratio, false};
    const PrintGrid &grid = data.grid;
    const auto columnX = [&](int c) { return layout.columnX ? layout.columnX(c, target.scale().width()) : 0.0; };
    // The room of a cell reaches to the next text of its row, or the page's edge.
    const auto room = [&](int r, int c) {
        const double x = columnX(c);
        for (int n = c + 1; n < grid.cols(); ++n)
            if (!grid.cell(r, n).isEmpty() && columnX(n) > x)
                return columnX(n) - x;
        return right - x;
    };
    const auto drawCell = [&](int r, int c, double y) {
        fit.draw({columnX(c), y}, grid.cell(r, c), cellFont, room(r, c), r == 0 ? double(kRowStep) : 0.0);
    };
    const float pageBottom = float(kPageScaleHeight);
    bool continued = false; // a continuation page has been started
    int first = 0;          // the row that began the current continuation page
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            double y = FirstPageRowY(r);
            if (isPrinter && float(y) > pageBottom) {
                if (!continued || float(ContinuationRowY(r, first)) > pageBottom - 1) {
                    first = r;
                    if (!target.newPage())
                        return;
                    continued = true;
                    target.setScale(pageScale);
                    for (int t = 0; t < grid.cols(); ++t)
                        drawCell(0, t, 1.3);
                }
                y = ContinuationRowY(r, first);
            }
            drawCell(r, c, y);
        }
    }
}

} // namespace print
