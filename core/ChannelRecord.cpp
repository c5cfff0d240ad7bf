/*
 * Moves one channel's seven grid cells into the memory image and back. write encodes each used
 * cell, using the record's tone rule for the two tone cells, and sets it at the channel's field;
 * it writes nothing for unused cells. read decodes all seven fields first, then walks the columns
 * in order and reports the first failure. For a file, the failure names the file's line; for the
 * radio, it names the channel, the column and the raw bytes. readAll runs read for each channel in
 * order.
 */
#include "ChannelRecord.h"
#include "Context.h"
#include "FunctionBlocks.h"
#include "ImageMap.h"

namespace core {

using namespace map::record;

const QStringList &ChannelColumnTitles()
{
    static const QStringList titles{"RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "Busy ", "W/N", "TX Power"};
    return titles;
}

// Columns are counted from 1: column 5 gives "Busy" without the title's trailing blank.
QString ColumnName(int column) { return ChannelColumnTitles().at(column - 1).trimmed(); }

Status ChannelRecord::write(MemoryImage &image, int ch, const QStringList &row) const
{
    // QStringList::value gives an empty string past the end, so a short row leaves its missing
    // cells unused.
    const auto cell = [&](int column) { return row.value(column - 1); };
    const auto at = [ch](map::Field f) { return map::InChannel(ch, f); };
    int column = 1;
    // One column counter runs through both loops: 1 and 2 for the frequencies, then 3 and 4 for
    // the tones.
    for (const map::Field f : {kRxFrequency, kTxFrequency}) {
        if (IsUsedCell(cell(column))) {
            const auto code = EncodeFrequency(cell(column));
            if (!code)
                return within(fail<Done>(code.error()), ColumnName(column));
            map::Set(image, at(f), *code);
        }
        ++column;
    }
    for (const map::Field f : {kDecodeTone, kEncodeTone}) {
        if (IsUsedCell(cell(column))) {
            const auto code = tone.encode(cell(column));
            if (!code)
                return within(fail<Done>(code.error()), ColumnName(column));
            map::Set(image, at(f), *code);
        }
        ++column;
    }
    // With busyByte false, the family's own byte d4 is left as it is.
    if (busyByte && IsUsedCell(cell(5)))
        map::Set(image, at(kBusy), BusyByte(cell(5)));
    if (IsUsedCell(cell(6)))
        map::Set(image, at(kWideNarrow), WideNarrowByte(cell(6)));
    // powerCase lets the radio writer accept texts such as "high".
    if (IsUsedCell(cell(7)))
        map::Set(image, at(kPower), PowerByte(cell(7), powerCase));
    return success();
}

QString RadioHolds(const QString &place, const QStringList &code, const QString &which)
{
    return QStringLiteral("%1: the radio holds %2, which %3").arg(place, code.join(QLatin1Char(' ')), which);
}

QString CodeRefused(Source source, int line, const QString &fileName, const QString &radioPlace, const QString &code,
                    const QString &which)
{
    // From the radio the place and code are named; from a file, the line, the file name and the
    // quoted code.
    if (source == Source::Radio)
        return RadioHolds(radioPlace, {code}, which);
    return QStringLiteral("Line %1: %2 \"%3\" %4").arg(line).arg(fileName, code, which);
}

Result<QStringList> ChannelRecord::read(const MemoryImage &image, int ch, Source source) const
{
    const auto tokens = [&](map::Field f) { return map::Tokens(image, map::InChannel(ch, f)); };
    const auto frequency = [&](map::Field f) {
        const QStringList d = tokens(f);
        return ReadFrequency(d.at(0), d.at(1), d.at(2), d.at(3));
    };
    const auto toneOf = [&](map::Field f) {
        const QStringList d = tokens(f);
        return tone.read(d.at(0), d.at(1));
    };
    // Every field is decoded before any is checked. With busyByte false, the busy cell is an empty
    // text that counts as success.
    const Result<QString> cells[] = {
        frequency(kRxFrequency),
        frequency(kTxFrequency),
        toneOf(kDecodeTone),
        toneOf(kEncodeTone),
        busyByte ? ReadBusy(tokens(kBusy).at(0)) : QString(),
        ReadWideNarrow(tokens(kWideNarrow).at(0)),
        ReadPower(tokens(kPower).at(0)),
    };
    // Both arrays run in column order, parallel to cells.
    const map::Field fields[] = {kRxFrequency, kTxFrequency, kDecodeTone, kEncodeTone, kBusy, kWideNarrow, kPower};
    const char *what[] = {"frequency", "frequency", "tone", "tone", "busy lock", "bandwidth", "power"};
    QStringList row;
    for (int column = 1; column <= 7; ++column) {
        const Result<QString> &cell = cells[column - 1];
        if (!cell) {
            const map::Field field = map::InChannel(ch, fields[column - 1]);
            // The radio message shows the field's raw tokens, since no cell text exists for them.
            if (source == Source::Radio)
                return fail<QStringList>(RadioHolds(ChannelName(ch) + QStringLiteral(", ") + ColumnName(column),
                                                    map::Tokens(image, field),
                                                    QStringLiteral("is no %1").arg(QLatin1String(what[column - 1]))));
            const QString line = QStringLiteral("Line %1").arg(field.line());
            return fail<QStringList>(within(within(cell, ColumnName(column), QStringLiteral(" ")), line).error());
        }
        row << *cell;
    }
    return row;
}

Result<QList<QStringList>> ChannelRecord::readAll(const MemoryImage &image, Source source) const
{
    QList<QStringList> rows;
    // The first failing channel ends the loop, and the rows read before it are dropped.
    for (int ch = 0; ch < map::kChannels; ++ch) {
        const auto row = read(image, ch, source);
        if (!row)
            return fail<QList<QStringList>>(row.error());
        rows << *row;
    }
    return rows;
}

} // namespace core
