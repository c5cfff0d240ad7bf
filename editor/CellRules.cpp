/*
 * Parses typed decimals into sign, integer digits and fraction digits, and works on those digit
 * strings rather than on floating point. Formatting rounds through core::RoundDigits to five
 * places. The frequency check rounds to six places to get whole Hz, then tests the result against
 * the band limits and the 6.25 kHz and 5 kHz steps.
 */
#include "CellRules.h"

#include "core/DecimalDigits.h"

#include <QRegularExpression>
#include <optional>

namespace cellrules {

namespace {

struct Decimal {
    bool negative = false;
    QString integer;  // as typed, leading zeros kept
    QString fraction; // as typed
};

std::optional<Decimal> Parse(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    // Refused when both digit groups are empty, so "." and "-" fail while "462." and ".5" pass; an
    // empty text fails too.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    return Decimal{m.captured(1) == QLatin1String("-"), m.captured(2), m.captured(3)};
}

// Decimal digits rounded to `places` decimals with the codes' own rounding.
QString RoundedDigits(const Decimal &d, int places, int minIntegerDigits)
{
    const QString digits = core::RoundDigits(d.integer, d.fraction, places);
    // If RoundDigits gives "050000" for 0.5, the integer part is "0" and the decimals "50000".
    // After stripping zeros this becomes ".50000" with a minimum of 0, or "000.50000" with a
    // minimum of 3.
    QString integer = digits.left(digits.size() - places);
    const QString decimals = digits.right(places);
    while (!integer.isEmpty() && integer.front() == QLatin1Char('0'))
        integer.remove(0, 1);
    integer = integer.rightJustified(minIntegerDigits, QLatin1Char('0'));
    // A value that rounds to all zeros loses its minus sign.
    const bool zero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (d.negative && !zero ? QStringLiteral("-") : QString()) + integer + QLatin1Char('.') + decimals;
}

QString Format(const QString &text, int minIntegerDigits)
{
    const std::optional<Decimal> d = Parse(text);
    return d ? RoundedDigits(*d, 5, minIntegerDigits) : text;
}

} // namespace

bool IsNumeric(const QString &text)
{
    return Parse(text).has_value();
}

QString FormatCell(const QString &text)
{
    return Format(text, 3);
}

QString FormatEditor(const QString &text)
{
    return Format(text, 0);
}

bool IsBandText(const QString &bandLabel)
{
    static const QRegularExpression form(QStringLiteral("^\\d{3}MHz---\\d{3}MHz$"));
    return form.match(bandLabel).hasMatch();
}

Verdict CheckFrequency(const QString &text, const QString &bandLabel)
{
    bool lowerOk = false, upperOk = false;
    // For "400MHz---470MHz", characters 0-2 and 9-11 give 400 and 470.
    const int lower = bandLabel.mid(0, 3).trimmed().toInt(&lowerOk);
    const int upper = bandLabel.mid(9, 3).trimmed().toInt(&upperOk);
    const std::optional<Decimal> d = Parse(text);
    if (!lowerOk || !upperOk || !d)
        return Verdict::NotNumeric;

    // Only three integer digits fit the frequency code; 1234 MHz must not pass as 123.
    if (d->integer.size() > 3 || d->negative)
        return Verdict::OutOfRange;
    // ".5" has no integer digits and counts as 0 MHz.
    const int mhz = d->integer.isEmpty() ? 0 : d->integer.toInt();
    if (mhz < lower || mhz > upper)
        return Verdict::OutOfRange;

    // Hz rounded to a whole number, from the digits themselves.
    const QString hzDigits = RoundedDigits(Decimal{false, d->integer, d->fraction}, 6, 1).remove(QLatin1Char('.'));
    const qint64 hz = hzDigits.toLongLong();
    // 462562500 is 74010 x 6250 and passes; 462563000 is a multiple of neither step and is
    // OffStep.
    if (hz % 6250 != 0 && hz % 5000 != 0)
        return Verdict::OffStep;
    return Verdict::Valid;
}

} // namespace cellrules
