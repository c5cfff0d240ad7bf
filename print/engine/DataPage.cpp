#include "DataPage.h"

#include <algorithm>

namespace print {

namespace {

const QString kPageFont = QStringLiteral("宋体");
constexpr float kRowStep = 0.6f;
constexpr double kGapTwips = 50; // half a blank kept free before the neighbour

// One column title of the table: where it starts and what it says.
struct Title {
    double x;
    QString text;
};

// Draws texts within the room the page gives them, measured on paper.
class Fitter {
public:
    Fitter(PaintTarget &target, const QSizeF &paperTwips, double smallest) : m_target(target), m_smallest(smallest)
    {
        if (paperTwips.width() > kEdgeTwips * 2 && paperTwips.height() > 0) {
            m_twipsPerUnitX = paperTwips.width() / kPageScaleWidth;
            m_twipsPerUnitY = paperTwips.height() / kPageScaleHeight;
        }
    }

    // Where texts end: a quarter inch before the paper's edge.
    double right() const
    {
        return active() ? kPageScaleWidth - (kEdgeTwips + kSlackTwips) / m_twipsPerUnitX : kPageScaleWidth;
    }

    // room: page units free to the right. A text too wide shrinks, down to
    // the smallest size, and is then cut short.
    void draw(const QPointF &at, const QString &text, const PrintFont &font, double room)
    {
        if (!active() || text.isEmpty() || room <= 0) {
            m_target.drawText(at, text, font);
            return;
        }
        PrintFont f = font;
        f.size = std::max(f.size, m_smallest);
        const double roomTwips = twips(room);
        const double width = inkWidth(text, f);
        if (width <= roomTwips) {
            m_target.drawText(at, text, f);
            return;
        }
        PrintFont one = f;
        one.size = std::max(m_smallest, f.size * roomTwips / width);
        while (one.size > m_smallest && inkWidth(text, one) > roomTwips)
            one.size = std::max(m_smallest, one.size * 0.98);
        m_target.drawText(at, inkWidth(text, one) <= roomTwips ? text : cutShort(text, one, roomTwips), one);
    }

    // The column titles of one table row, all in one size. A title too wide
    // for the room to its neighbour takes further lines, or starts on a line
    // below its neighbours' words, within the row's height; only when no
    // arrangement fits does the row shrink, down to the smallest size.
    void drawTitles(double y, const QList<Title> &titles, const PrintFont &font)
    {
        if (!active()) {
            for (const Title &t : titles)
                m_target.drawText({t.x, y}, t.text, font);
            return;
        }
        PrintFont f = font;
        f.size = std::max(f.size, m_smallest);
        QList<Piece> pieces;
        while (!arrange(titles, f, false, pieces) && f.size > m_smallest)
            f.size = std::max(m_smallest, f.size * 0.95);
        if (pieces.isEmpty())
            arrange(titles, f, true, pieces);
        const double lineHeight = TextHeightTwips(f) / m_twipsPerUnitY;
        for (const Piece &p : pieces)
            m_target.drawText({p.x, y + p.line * lineHeight}, p.text, f);
    }

private:
    struct Piece {
        double x;
        int line;
        QString text;
    };

    bool active() const { return m_twipsPerUnitX > 0; }
    double twips(double room) const { return room * m_twipsPerUnitX - kGapTwips; }
    // Blanks at the end cover nothing.
    static double inkWidth(const QString &text, const PrintFont &font)
    {
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1).isSpace())
            --end;
        return TextWidthTwips(text.left(end), font);
    }

    // Places the titles from the right: each on the first line from which
    // its words fit, line by line, before the next word to their right. With
    // cut, a title that fits nowhere is cut short on the first line.
    bool arrange(const QList<Title> &titles, const PrintFont &font, bool cut, QList<Piece> &pieces) const
    {
        pieces.clear();
        const int lines = std::max(1, int(double(kRowStep) * m_twipsPerUnitY / TextHeightTwips(font) + 1e-9));
        QList<QList<int>> used(titles.size()); // the lines each title takes
        const auto roomOn = [&](qsizetype i, int line) {
            double end = right();
            for (qsizetype j = i + 1; j < titles.size(); ++j)
                if (used[j].contains(line) && titles[j].x > titles[i].x)
                    end = std::min(end, titles[j].x);
            return twips(end - titles[i].x);
        };
        for (qsizetype i = titles.size() - 1; i >= 0; --i) {
            const QString &text = titles[i].text;
            const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            QList<Piece> placed;
            for (int first = 0; first < lines && placed.isEmpty(); ++first) {
                if (inkWidth(text, font) <= roomOn(i, first)) {
                    placed.append({titles[i].x, first, text});
                    break;
                }
                int line = first;
                QString current;
                bool fits = true;
                for (const QString &word : words) {
                    const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
                    if (inkWidth(longer, font) <= roomOn(i, line)) {
                        current = longer;
                        continue;
                    }
                    if (current.isEmpty() || ++line >= lines || inkWidth(word, font) > roomOn(i, line)) {
                        fits = false;
                        break;
                    }
                    placed.append({titles[i].x, line - 1, current});
                    current = word;
                }
                if (fits)
                    placed.append({titles[i].x, line, current});
                else
                    placed.clear();
            }
            if (placed.isEmpty()) {
                if (!cut)
                    return false;
                placed.append({titles[i].x, 0, cutShort(text, font, roomOn(i, 0))});
            }
            for (const Piece &p : placed)
                used[i].append(p.line);
            pieces += placed;
        }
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
    double m_smallest;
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
                  const QSizeF &paperTwips, double smallest)
{
    const QRectF pageScale(0, 0, kPageScaleWidth, kPageScaleHeight);
    target.setScale(pageScale);
    Fitter fit(target, paperTwips, smallest);
    const double right = fit.right();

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
    const auto drawTitles = [&](double y) {
        QList<Title> titles;
        for (int c = 0; c < grid.cols(); ++c)
            titles.append({columnX(c), grid.cell(0, c)});
        fit.drawTitles(y, titles, cellFont);
    };
    const auto drawCell = [&](int r, int c, double y) {
        if (r == 0) {
            if (c == 0)
                drawTitles(y);
        } else {
            fit.draw({columnX(c), y}, grid.cell(r, c), cellFont, room(r, c));
        }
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
                    drawTitles(1.3);
                }
                y = ContinuationRowY(r, first);
            }
            drawCell(r, c, y);
        }
    }
}

} // namespace print
