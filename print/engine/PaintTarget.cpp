/*
 * Turns page drawing given in a user scale into QPainter calls, and measures text in twips.
 * PrintFont::toQFont installs the font substitutions once before it builds any QFont, so every
 * font made here sees them. PainterTarget maps user points linearly from m_scale onto m_device and
 * maps device distances back, so the sizes it reports are in the same user units its draw calls
 * take. The free measuring functions resolve fonts on a one-pixel image set to 1440 dots per inch,
 * so one device unit is one twip.
 */
#include "PaintTarget.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <mutex>

namespace print {

namespace {

// Sizes the platform cannot draw are kept inside what a font can have.
double drawableSize(double points) { return std::clamp(points, 0.5, 2000.0); }

} // namespace

QFont PrintFont::toQFont() const
{
    // Called first so that a family named by the page resolves through the substitutions before
    // any QFont is made from it.
    InstallPrintFonts();
    QFont f(name);
    f.setPointSizeF(drawableSize(size));
    f.setBold(bold);
    return f;
}

void InstallPrintFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A Song (Ming) face first: its narrow Latin letters keep the table's columns apart.
        const QStringList cjk{"AR PL UMing CN", "Noto Serif CJK SC", "WenQuanYi Zen Hei", "Noto Sans CJK SC"};
        QFont::insertSubstitutions(QStringLiteral("宋体"), cjk);
        QFont::insertSubstitutions(QStringLiteral("SimSun"), cjk);
        QFont::insertSubstitutions(QStringLiteral("Arial"), {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"});
    });
}

QColor ColorFromNumber(long long number)
{
    // Only the low 24 bits count, and red is the lowest byte: 0x0000FF gives (255,0,0), and -1
    // masks to 0xFFFFFF, which is white.
    const auto n = static_cast<unsigned long long>(number) & 0xFFFFFFu;
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

namespace {

const QImage &twipsDevice()
{
    // Built once at 1440 dots per inch, expressed per metre (an inch is 0.0254 m); metrics taken
    // against this device come out in twips.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(1440 / 0.0254));
        image.setDotsPerMeterY(qRound(1440 / 0.0254));
        return image;
    }();
    return device;
}

} // namespace

double TextWidthTwips(const QString &text, const PrintFont &font)
{
    return QFontMetricsF(font.toQFont(), &twipsDevice()).horizontalAdvance(text);
}

double TextHeightTwips(const PrintFont &font)
{
    return QFontMetricsF(font.toQFont(), &twipsDevice()).height();
}

PainterTarget::PainterTarget(QPainter &painter, const QRectF &deviceRect, std::function<bool()> newPage)
    : m_painter(painter), m_device(deviceRect), m_scale(deviceRect), m_newPage(std::move(newPage))
{
}

QPointF PainterTarget::toDevice(const QPointF &p) const
{
    // Linear map from the user scale onto the device rect; an axis of zero extent collapses to the
    // device rect's left or top edge. For example, scale width 11907 onto a 600-wide device gives
    // sx ≈ 0.0504.
    const double sx = m_scale.width() != 0 ? m_device.width() / m_scale.width() : 0;
    const double sy = m_scale.height() != 0 ? m_device.height() / m_scale.height() : 0;
    return {m_device.left() + (p.x() - m_scale.left()) * sx, m_device.top() + (p.y() - m_scale.top()) * sy};
}

double PainterTarget::xToUser(double dx) const
{
    // Inverts toDevice's factor for distances only, so no offsets are applied; returns 0 when the
    // device rect has no width.
    return m_device.width() != 0 ? dx * m_scale.width() / m_device.width() : 0;
}

double PainterTarget::yToUser(double dy) const
{
    return m_device.height() != 0 ? dy * m_scale.height() / m_device.height() : 0;
}

QFont PainterTarget::deviceFont(const PrintFont &font) const
{
    // A point size is resolved against the painter's device, not the screen.
    return QFont(font.toQFont(), m_painter.device());
}

void PainterTarget::drawText(const QPointF &topLeft, const QString &text, const PrintFont &font)
{
    if (text.isEmpty())
        return;
    const QFont f = deviceFont(font);
    m_painter.setFont(f);
    m_painter.setPen(Qt::black);
    const QPointF at = toDevice(topLeft);
    // QPainter places text on its baseline, so the ascent is added to turn the line's top into
    // that baseline.
    m_painter.drawText(QPointF(at.x(), at.y() + QFontMetricsF(f, m_painter.device()).ascent()), text);
}

double PainterTarget::textWidth(const QString &text, const PrintFont &font) const
{
    return xToUser(QFontMetricsF(deviceFont(font), m_painter.device()).horizontalAdvance(text));
}

double PainterTarget::textHeight(const PrintFont &font) const
{
    return yToUser(QFontMetricsF(deviceFont(font), m_painter.device()).height());
}

void PainterTarget::drawLine(const QPointF &from, const QPointF &to, const QColor &color)
{
    // Width 0 is a cosmetic pen: it is one device pixel wide whatever the painter's transform.
    m_painter.setPen(QPen(color, 0));
    m_painter.drawLine(toDevice(from), toDevice(to));
}

void PainterTarget::drawBox(const QRectF &box, const QColor &outline, const BoxFill &fill)
{
    static const Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                             Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // Script styles 0..7 index the table; any other value draws no fill.
    const Qt::BrushStyle style = fill.style >= 0 && fill.style < 8 ? kStyles[fill.style] : Qt::NoBrush;
    m_painter.setPen(QPen(outline, 0));
    m_painter.setBrush(QBrush(fill.color, style));
    // normalized() keeps the rectangle positive when the corners come in reverse order or the
    // scale flips an axis.
    m_painter.drawRect(QRectF(toDevice(box.topLeft()), toDevice(box.bottomRight())).normalized());
    // The brush is cleared so that later drawing through the same painter is unfilled.
    m_painter.setBrush(Qt::NoBrush);
}

} // namespace print
