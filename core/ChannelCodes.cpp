/*
 * Converts channel grid cell texts to and from the bytes stored in the memory image. Frequencies
 * are eight BCD digits stored least significant byte first. Tones are either CTCSS in BCD tenths
 * of a hertz, or DCS codes whose high byte puts 8 or C above the first code digit. The Encode
 * functions check the text and fail with a sentence. The Decode functions rebuild text from hex
 * tokens without any check. The Read functions decode and then encode again, and they accept a
 * code only when this gives back the same tokens. Busy, bandwidth and power each map a fixed set
 * of texts to one byte.
 */
#include "ChannelCodes.h"
#include "DecimalDigits.h"
#include "ToneLists.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace core {

namespace {

// Only the digits 0-9, A-F and a-f: no blank, sign, prefix or NUL.
int hexValue(QChar c)
{
    // Compares UTF-16 code units, so look-alike digits outside ASCII give -1.
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Two digits become one byte, high digit first: 'A' and '5' give 0xA5. A bad digit fails with the
// whole context text.
Result<Byte> hexPair(QChar high, QChar low, const QString &context)
{
    const int h = hexValue(high), l = hexValue(low);
    if (h < 0 || l < 0)
        return fail<Byte>(QStringLiteral("\"%1\" does not fit its code").arg(context));
    return Byte(h * 16 + l);
}

// A tone in hertz as "000.0", rounded half away from zero on its decimal
// digits (67.05 gives 067.1), never through binary floating point.
std::optional<QString> toneText(const QString &text)
{
    // Accepts an optional plus sign, integer digits and an optional fraction, such as "67.05",
    // ".5" or "5.".
    static const QRegularExpression number(QStringLiteral("^\\+?(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    // Rejects a lone "." or "+": both captures are empty.
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(2) == 0))
        return std::nullopt;
    QString digits = RoundDigits(m.captured(1), m.captured(2), 1); // tenths
    // Leading zeros are dropped only while more than four digits remain. So 01234 becomes 1234,
    // but 12345 stays five long and gives 1234.5, which EncodeTone then refuses by its length.
    while (digits.size() > 4 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    digits = digits.rightJustified(4, QLatin1Char('0'));
    // Puts the point before the last digit: 0885 gives 088.5.
    return digits.left(digits.size() - 1) + QLatin1Char('.') + digits.back();
}

} // namespace

bool IsUsedCell(const QString &text)
{
    return !text.trimmed().isEmpty() && text != QLatin1String("OFF");
}

int HexDigit(QChar c) { return hexValue(c); }

QString HexByte(Byte b)
{
    // Width 2, base 16, padded with zero and then upper-cased: 0x0a gives "0A".
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

Result<FrequencyCode> EncodeFrequency(const QString &s)
{
    // For "462.56250", d0 = 50 (characters 7 and 8), d1 = 62 (characters 5 and 6), d2 = 25
    // (characters 2 and 4, jumping the point) and d3 = 46.
    if (s.size() != 9 || s.at(3) != QLatin1Char('.'))
        return fail<FrequencyCode>(QStringLiteral("Frequency \"%1\" is not of the form 000.00000").arg(s));
    const auto d0 = hexPair(s.at(7), s.at(8), s);
    const auto d1 = hexPair(s.at(5), s.at(6), s);
    const auto d2 = hexPair(s.at(2), s.at(4), s);
    const auto d3 = hexPair(s.at(0), s.at(1), s);
    // Any bad pair fails with the one form message instead of the pair's own message.
    for (const auto *r : {&d0, &d1, &d2, &d3})
        if (!r->ok())
            return fail<FrequencyCode>(QStringLiteral("Frequency \"%1\" is not of the form 000.00000").arg(s));
    return FrequencyCode{*d0, *d1, *d2, *d3};
}

QString DecodeFrequency(const QString &d0, const QString &d1, const QString &d2, const QString &d3)
{
    // Reverses EncodeFrequency: 46, 25, 62, 50 give "46" + "2" + "." + "5" + "62" + "50" =
    // "462.56250".
    const QString text = d3 + d2.left(1) + QLatin1Char('.') + d2.right(1) + d1 + d0;
    // The check runs over the joined text, so an FF that spans two tokens also reads as OFF.
    return text.contains(QLatin1String("FF")) ? QStringLiteral("OFF") : text;
}

Result<ToneCode> EncodeTone(const QString &text)
{
    const auto bad = [&] { return fail<ToneCode>(QStringLiteral("QT/DQT \"%1\" does not fit its code").arg(text)); };
    // An index at or past kFirstNormalDcs takes the DCS branch.
    const int pos = FindStringPrefix(QtDqtIndexList(), text);
    if (pos >= kFirstNormalDcs) {
        // The digits come from the cell text itself, as typed.
        if (text.size() < 4)
            return bad();
        // For a text such as D023N in this branch, characters 2 and 3 give lo 0x23, and character
        // 1 under the 8 gives hi 0x80; from kFirstInvertedDcs on, the top digit is C.
        const auto lo = hexPair(text.at(2), text.at(3), text);
        const auto hi = hexPair(pos >= kFirstInvertedDcs ? QLatin1Char('C') : QLatin1Char('8'), text.at(1), text);
        if (!lo || !hi)
            return bad();
        return ToneCode{*lo, *hi};
    }
    const std::optional<QString> tone = toneText(text);
    // 800 Hz and more would come back as a DCS code, whose top digit is 8.
    if (!tone || tone->size() != 5 || tone->front() == QLatin1Char('8'))
        return bad();
    const QString &u = *tone; // "000.0"
    // "088.5" gives lo 0x85 from characters 2 and 4, and hi 0x08.
    const auto lo = hexPair(u.at(2), u.at(4), text);
    const auto hi = hexPair(u.at(0), u.at(1), text);
    if (!lo || !hi)
        return bad();
    return ToneCode{*lo, *hi};
}

QString DecodeTone(const QString &lo, const QString &hi)
{
    QString text;
    // hi 80 with lo 23 gives D023N; hi C0 gives D023I.
    if (hi.startsWith(QLatin1Char('8')))
        text = QLatin1Char('D') + hi.right(1) + lo + QLatin1Char('N');
    else if (hi.startsWith(QLatin1Char('C')))
        text = QLatin1Char('D') + hi.right(1) + lo + QLatin1Char('I');
    else {
        // hi 08 with lo 85 gives "088.5"; the leading zero is then dropped, giving "88.5".
        text = hi + lo.left(1) + QLatin1Char('.') + lo.right(1);
        if (text.startsWith(QLatin1Char('0')))
            text = text.right(4);
    }
    return text.contains(QLatin1String("FF")) ? QStringLiteral("OFF") : text;
}

// Any other used text writes as 0xFF, the same byte ReadBusy reads as "No".
Byte BusyByte(const QString &text) { return text == QLatin1String("Yes") ? 0x00 : 0xFF; }
Byte WideNarrowByte(const QString &text) { return text == QLatin1String("W") ? 0xFF : 0xFC; }

Byte PowerByte(const QString &text, Qt::CaseSensitivity cs)
{
    if (text.compare(QLatin1String("High"), cs) == 0)
        return 0xFF;
    if (text.compare(QLatin1String("Middle"), cs) == 0)
        return 0x55;
    // Any text that is neither High nor Middle writes the Low byte.
    return 0x00;
}

Result<QString> ReadFrequency(const QString &d0, const QString &d1, const QString &d2, const QString &d3)
{
    const QString digits = d3 + d2 + d1 + d0;
    // OFF is tested before the digit check because F is no decimal digit; only all four bytes FF
    // give OFF here.
    if (digits == QLatin1String("FFFFFFFF"))
        return QStringLiteral("OFF");
    const bool decimal = digits.size() == 8 && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c.unicode() >= '0' && c.unicode() <= '9';
    });
    if (!decimal)
        return fail<QString>(QStringLiteral("code \"%1 %2 %3 %4\" is no frequency").arg(d0, d1, d2, d3));
    return DecodeFrequency(d0, d1, d2, d3);
}

Result<QString> ReadTone(const QString &lo, const QString &hi)
{
    const QString text = DecodeTone(lo, hi);
    // OFF encodes again as FF FF. So lo 12 with hi FF decodes to OFF, through "FF1.2", but fails
    // the comparison. The comparison is against upper-case text, so the tokens must be upper case.
    const auto code = text == QLatin1String("OFF") ? Result<ToneCode>(ToneCode{0xFF, 0xFF}) : EncodeTone(text);
    if (!code || HexByte((*code)[0]) != lo || HexByte((*code)[1]) != hi)
        return fail<QString>(QStringLiteral("code \"%1 %2\" is no tone").arg(lo, hi));
    return text;
}

namespace {

Result<QString> readByte(const QString &token, std::initializer_list<std::pair<const char *, const char *>> table,
                         const char *what)
{
    // Exact match against the table; a token in no entry fails with its own text and what was
    // expected.
    for (const auto &[code, text] : table)
        if (token == QLatin1String(code))
            return QString::fromLatin1(text);
    return fail<QString>(QStringLiteral("code \"%1\" is no %2").arg(token, QLatin1String(what)));
}

} // namespace

Result<QString> ReadBusy(const QString &token) { return readByte(token, {{"00", "Yes"}, {"FF", "No"}}, "busy lock"); }
Result<QString> ReadWideNarrow(const QString &token) { return readByte(token, {{"FF", "W"}, {"FC", "N"}}, "bandwidth"); }
Result<QString> ReadPower(const QString &token)
{
    return readByte(token, {{"FF", "High"}, {"55", "Middle"}, {"00", "Low"}}, "power");
}

} // namespace core
