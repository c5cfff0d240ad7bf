/*
 * Builds and decodes the memory image of the six family A models, whose table position puts them
 * in group "0" or group "1". BuildImage gives AssembleImage two writers. The function-block writer
 * makes a group-dependent option byte and block 2. The channel writer writes the standard record
 * and, for group "1", a flags byte and a scrambler code. DecodeImage reverses this: the model code
 * picks the model, variant and group, and group "1" rows are rebuilt into ten cells. loadedFlags
 * carries flags bytes from a decode to the next build.
 */
#include "FamilyA.h"
#include "ChannelRecord.h"
#include "Context.h"
#include "FunctionBlocks.h"
#include "ImageMap.h"
#include "mdlFunction.h"

#include <algorithm>

namespace core::familyA {

namespace {

const QString kGroup0 = QStringLiteral("0");
const QString kGroup1 = QStringLiteral("1");

// Group "1" cells past the shared Busy and W/N, columns 7..10.
constexpr int kScanAddColumn = 7;
// Grid columns are counted from 1, since cell() reads row.value(column - 1). Column 10 supplies
// the seventh field of the shared record, TX Power.
constexpr int kCompandorColumn = 8;
constexpr int kScramblerColumn = 9;
constexpr int kGroupOnePowerColumn = 10;

// Grid titles of columns 1.., for messages that name a cell.
const QStringList &ColumnTitles(const QString &group)
{
    static const QStringList group0 = ChannelColumnTitles();
    // Group "1" takes the first six standard titles and four of its own, ten in all, which
    // ChannelColumns then reports.
    static const QStringList group1 =
        ChannelColumnTitles().mid(0, 6) + QStringList{"Scan Add", "Compandor", "Scrambler Code.", "TX Power"};
    return group == kGroup1 ? group1 : group0;
}

// The "(U)" code of each model; "(V)" is the next one up.
const Byte kUCodes[] = {0x53, 0x51, 0x55, 0x71, 0x73, 0x75};

// Group "1": Moni, Battery Save, Sound, Scrambler, crystal, IF polarity, 00.
constexpr OptionBits kGroupOneBits{7, 6, 3, 2, 5, 4};

} // namespace

const QStringList &Models()
{
    static const QStringList models{"QZ70", "QZ236", "QZ71", "QZ236star", "QZ510", "QZ410"};
    return models;
}

QString GroupOf(const QString &model)
{
    const int position = Models().indexOf(model);
    if (position < 0)
        return QString();
    return position < 3 ? kGroup0 : kGroup1;
}

int ChannelColumns(const QString &group) { return int(ColumnTitles(group).size()); }

Byte ModelCode(const QString &model, int variant)
{
    // An unknown model counts as position 0, and any variant but 1 counts as "(U)". For example,
    // "QZ236star" with variant 1 is position 3 and index 7, giving 0x71 + 1 = 0x72.
    return ModelCodes().at(2 * qMax(0, int(Models().indexOf(model))) + (variant == 1 ? 1 : 0));
}

const QList<Byte> &ModelCodes()
{
    static const QList<Byte> codes = [] {
        QList<Byte> all;
        for (Byte u : kUCodes)
            all << u << Byte(u + 1);
        return all;
    }();
    return codes;
}

Result<Byte> OptionByte(const EditorState &s)
{
    if (s.group == kGroup0)
        return core::OptionByte(s);
    if (s.group != kGroup1)
        return fail<Byte>(QStringLiteral("no model group"));
    const FunctionLists &l = s.lists;
    if (l.moni < 0 || l.batterySave < 0 || l.scrambler < 0)
        return fail<Byte>(QStringLiteral("Moni, Battery Save and Scrambler need a selection"));
    const auto digit = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // Moni, Battery Save and Scrambler enter as their list positions, so "Disable" (1) sets their
    // bit, while any Sound position but 0 sets its bit. For example, 0, 1, 0, 1 with a 14.4MHz
    // crystal and positive IF give "01011000", which is 0x58.
    const QString bits = QString::number(l.moni) + QString::number(l.batterySave) + digit(l.sound != 0) +
                         QString::number(l.scrambler) + digit(s.band.crystal14MHz) + digit(s.band.ifNegative) +
                         QStringLiteral("00");
    const auto hex = BinToHex(bits);
    if (!hex)
        return fail<Byte>(hex.error());
    const auto v = HexToInt(*hex);
    if (hex->size() != 2 || !v)
        return fail<Byte>(QStringLiteral("Type mismatch: \"%1\" is not an option byte").arg(bits));
    return Byte(*v & 0xFF);
}

Byte LastUsedChannel(const QList<QStringList> &channels)
{
    // Scans down from the last row that both the grid and the 16 channels have. For example, RX
    // Frequency text in rows 1 and 3 only gives 0x03.
    for (int row = qMin(int(channels.size()), kChannels); row >= 1; --row)
        if (!channels.at(row - 1).value(0).isEmpty())
            return Byte(row);
    return Byte(kChannels);
}

namespace {

void writeFunctionBlock2(MemoryImage &image, const EditorState &s, Target target)
{
    WriteFunctionBlock2(image, s);
    // The list position is clamped to 0..15 and stored one up, 0x01..0x10, which is the range
    // DecodeImage accepts back.
    if (s.group == kGroup1)
        map::Set(image, map::kPriorityChannel, Byte(qBound(0, s.lists.priority, kChannels - 1) + 1));
    // A file image does not get this field written.
    if (target == Target::Radio)
        map::Set(image, map::kLastUsedChannel, LastUsedChannel(s.channels));
}

Status writeFunctionBlocks(MemoryImage &image, const EditorState &s, Target target)
{
    if (const Status block1 = WriteFunctionBlock1(image, ModelCode(s.model, s.variant), familyA::OptionByte(s), s); !block1)
        return block1;
    writeFunctionBlock2(image, s, target);
    return success();
}

// Group "0" keeps the standard record; group "1" keeps d4 and d7 for its own fields.
ChannelRecord recordFor(const QString &group, Target target)
{
    return ChannelRecord{kBcdTones, PowerCaseFor(target), group != kGroup1};
}

Status writeChannel(MemoryImage &image, int ch, const QStringList &row, const QString &group, Target target,
                    std::optional<Byte> loadedFlags)
{
    const ChannelRecord record = recordFor(group, target);
    if (group != kGroup1)
        return record.write(image, ch, row.mid(0, 7));
    const auto cell = [&](int column) { return row.value(column - 1); };
    // The shared cells, with TX Power from its own column.
    if (const Status shared = record.write(image, ch, row.mid(0, 6) << cell(kGroupOnePowerColumn)); !shared)
        return shared;
    // This is written after the shared record, so the Busy slot ends up holding the flags byte.
    // Busy is grid column 5.
    map::Set(image, map::InChannel(ch, map::record::kBusy),
             RowFlagsByte(cell(5), cell(kScanAddColumn), cell(kCompandorColumn), loadedFlags));
    // A channel whose TX Power cell holds no value gets no scrambler code written, and its
    // Scrambler Code text is not checked.
    if (IsUsedCell(cell(kGroupOnePowerColumn))) {
        const auto scrambler = ScramblerByte(cell(kScramblerColumn));
        if (!scrambler)
            return within(failed(scrambler.error()), ColumnTitles(group).at(kScramblerColumn - 1));
        map::Set(image, map::InChannel(ch, map::record::kScrambler), *scrambler);
    }
    return success();
}

} // namespace

Byte ChannelFlagsByte(const QString &busy, const QString &scanAdd, const QString &compandor)
{
    const auto yes = [](const QString &t) { return t == QLatin1String("Yes"); };
    // Busy is stored inverted: "Yes" clears bit 0. For example, Busy "Yes", Scan Add "Yes" and
    // Compandor "No" give 0x02, while Busy "No" alone gives 0x01.
    return Byte((yes(compandor) ? 0x04 : 0) | (yes(scanAdd) ? 0x02 : 0) | (yes(busy) ? 0 : 0x01));
}

QStringList FlagTexts(Byte flags)
{
    const auto yesNo = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
    // For example, 0xFF reads "No", "Yes", "Yes", and 0x00 reads "Yes", "No", "No".
    return {yesNo((flags & 0x01) == 0), yesNo(flags & 0x02), yesNo(flags & 0x04)};
}

Byte RowFlagsByte(const QString &busy, const QString &scanAdd, const QString &compandor, std::optional<Byte> loaded)
{
    const QStringList cells{busy, scanAdd, compandor};
    // The loaded byte stands only while all three cells read exactly as FlagTexts showed it. For
    // example, a loaded 0xFF still showing "No", "Yes", "Yes" goes back as 0xFF, not as the
    // composed 0x07.
    if (loaded && FlagTexts(*loaded) == cells)
        return *loaded;
    if (std::none_of(cells.begin(), cells.end(), IsUsedCell))
        return 0xFF;
    return ChannelFlagsByte(busy, scanAdd, compandor);
}

Result<Byte> ScramblerByte(const QString &text)
{
    if (!IsUsedCell(text))
        return Byte(0xFF);
    bool ok = false;
    const int code = text.toInt(&ok);
    // Comparing with QString::number(code) refuses texts such as "03" or "+3" that toInt alone
    // would accept.
    if (!ok || code < 1 || code > 8 || text != QString::number(code))
        return fail<Byte>(QStringLiteral("Scrambler Code \"%1\" is not OFF or 1 to 8").arg(text));
    return Byte(code);
}

Result<MemoryImage> BuildImage(const EditorState &s, Target target)
{
    return AssembleImage([&](MemoryImage &image) { return writeFunctionBlocks(image, s, target); }, s.channels,
                         [&](MemoryImage &image, int ch, const QStringList &row) {
                             // loadedFlags is keyed by 0-based channel; a channel without an entry
                             // composes its flags byte from its cells.
                             const auto loaded = s.loadedFlags.contains(ch) ? std::optional<Byte>(s.loadedFlags.value(ch))
                                                                            : std::nullopt;
                             return within(writeChannel(image, ch, row, s.group, target, loaded), ChannelName(ch),
                                           QStringLiteral(", "));
                         });
}

Result<EditorState> DecodeImage(const ChpLines &file, const EditorState &current)
{
    if (file.lines.isEmpty())
        return fail<EditorState>(QStringLiteral("Line 1 is missing."));
    const MemoryImage image = map::ImageOf(file);
    // The model code is checked before the line count, so an unknown code is what gets reported,
    // even for a short file.
    const auto code = KnownModelCode(image, ModelCodes());
    if (!code)
        return fail<EditorState>(code.error());
    if (const Status all = AllLinesRead(file); !all)
        return fail<EditorState>(all.error());
    EditorState s = current;
    // Starts from the current state but drops the flags bytes kept from the previous file.
    s.loadedFlags.clear();
    const int index = int(ModelCodes().indexOf(*code));
    s.model = Models().at(index / 2);
    s.variant = index % 2;
    s.group = GroupOf(s.model);
    const bool groupOne = s.group == kGroup1;

    if (const Status settings = ReadSettings(image, groupOne ? kGroupOneBits : OptionBits{}, s, file.source); !settings)
        return fail<EditorState>(settings.error());

    // Rows are first read in the standard layout, with TX Power as the seventh cell; group "1"
    // reshapes them below.
    const auto rows = recordFor(s.group, Target::File).readAll(image, file.source);
    if (!rows)
        return fail<EditorState>(rows.error());
    s.channels = *rows;

    // Reset so that a group "0" file does not keep the priority of the state it replaces.
    s.lists.priority = 0;
    if (!groupOne)
        return s;
    // The saver writes 01..10; any other byte would come back as channel 1's.
    const Byte priority = map::Get(image, map::kPriorityChannel);
    if (priority < 1 || priority > kChannels)
        return fail<EditorState>(CodeRefused(file.source, map::kPriorityChannel.line(),
                                             QStringLiteral("priority channel token"), QStringLiteral("Priority channel"),
                                             HexByte(priority), QStringLiteral("names no channel")));
    s.lists.priority = priority - 1;

    for (int ch = 0; ch < kChannels; ++ch) {
        const Byte flags = map::Get(image, map::InChannel(ch, map::record::kBusy));
        const map::Field scramblerField = map::InChannel(ch, map::record::kScrambler);
        const Byte code = map::Get(image, scramblerField);
        // Only the codes a cell can hold: 0xFF and 0x01..0x08.
        if (code != 0xFF && (code < 1 || code > 8))
            return fail<EditorState>(CodeRefused(file.source, scramblerField.line(), QStringLiteral("Scrambler Code"),
                                                 ChannelName(ch) + QStringLiteral(", Scrambler Code"), HexByte(code),
                                                 QStringLiteral("is not OFF or 1 to 8")));
        const QStringList shown = FlagTexts(flags);
        const QStringList standard = s.channels.at(ch);
        // The row becomes ten cells. The first six are kept, with Busy (column 5) replaced by the
        // flags byte's reading. Scan Add, Compandor, the scrambler text and TX Power from the
        // standard seventh cell follow.
        QStringList row = standard.mid(0, 6);
        row[4] = shown.at(0);
        row << shown.at(1) << shown.at(2)
            << (code == 0xFF ? QStringLiteral("OFF") : QString::number(code)) << standard.at(6);
        s.channels[ch] = row;
        // Bits 3-7 cannot come back from the cells, so any byte using them, 0xFF included, is kept
        // to be written back unchanged.
        if (flags & 0xF8)
            s.loadedFlags.insert(ch, flags);
    }
    return s;
}

EditorState StartupState()
{
    // Uses the group "0" column count, no model name, and Time Out at list position 1.
    EditorState s = EmptyState(ChannelColumns(kGroup0));
    s.model.clear();
    s.group = kGroup0;
    s.lists.timeOut = 1;
    return s;
}

} // namespace core::familyA
