/*
 * Rounds a decimal held as digit strings: it pads the fraction, keeps `places` digits, and carries
 * a one up through any trailing nines.
 */
#include "DecimalDigits.h"

namespace core {

QString RoundDigits(const QString &integer, const QString &fraction, int places)
{
    const QString padded = fraction.leftJustified(places + 1, QLatin1Char('0'));
    QString digits = integer + padded.left(places);
    // For example, "462", "562505" and 5 keep "46256250"; the next digit is '5', so the result is
    // "46256251".
    if (padded.at(places) >= QLatin1Char('5')) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    return digits;
}

} // namespace core
