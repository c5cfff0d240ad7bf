/*
 * Encodes the editor's function-block settings into memory-image bytes and decodes them back. On
 * save, AssembleImage runs the given blocks writer on a fresh image, then the record writer once
 * per channel row, and stops at the first failure. On load, LoadImage requires every line and a
 * listed model code before handing back the image. ReadSettings turns each byte back into a list
 * position by searching the same encoders the writers use. EmptyState gives a fresh state with
 * map::kChannels empty rows.
 */
#include "FunctionBlocks.h"
#include "ChannelRecord.h"
#include "Context.h"
#include "ImageMap.h"
#include "mdlFunction.h"

namespace core {

Result<Byte> OptionByte(int moni, int batterySave, const QString &crystal, const QString &polarity)
{
    // Eight characters only when each of the four values is one character; a longer text, if
    // BinToHex accepts it at all, gives no two hex digits and is refused by the size check below.
    const QString bits = QString::number(moni) + QString::number(batterySave) + crystal + polarity + QStringLiteral("0000");
    const auto hex = BinToHex(bits);
    if (!hex)
        return fail<Byte>(hex.error());
    if (hex->size() != 2)
        return fail<Byte>(QStringLiteral("Type mismatch: \"%1\" is not an option byte").arg(bits));
    const auto v = HexToInt(*hex);
    if (!v)
        return fail<Byte>(v.error());
    // Keeps only the low byte of the parsed value.
    return Byte(*v & 0xFF);
}

Result<Byte> OptionByte(const EditorState &s)
{
    const auto bit = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return OptionByte(s.lists.moni, s.lists.batterySave, bit(s.band.crystal14MHz), bit(s.band.ifNegative));
}

// Index 0..10 gives 3 x index, so 10 gives 30 (0x1E); an index out of range writes 0x00, the same
// byte as index 0.
Byte TimeOutByte(int index) { return index >= 0 && index <= 10 ? Byte(3 * index) : 0x00; }
Byte PowerStepByte(int sPower) { return sPower >= 0 && sPower <= 10 ? Byte(5 * sPower) : 0x00; }

// Index 0 and any unknown index write 0xFF, so a byte of 0xFF reads back as position 0.
Byte VoiceByte(int index)
{
    switch (index) {
    case 1: return 0x00;
    case 2: return 0x01;
    default: return 0xFF;
    }
}

// Index 1 writes 0x00; every other index writes 0xFF.
Byte ScanByte(int index) { return index == 1 ? 0x00 : 0xFF; }

Status WriteFunctionBlock1(MemoryImage &image, Byte modelCode, const Result<Byte> &option, const EditorState &s)
{
    // A failed option byte returns before any byte is set, so the image is left as it was.
    if (!option)
        return failed(option.error());
    map::Set(image, map::kModelCode, modelCode);
    map::Set(image, map::kOptionByte, *option);
    map::Set(image, map::kTimeOut, TimeOutByte(s.lists.timeOut));
    // Squelch is stored as its index itself; squelchByte mirrors this on reading, so only 0..9
    // load back.
    map::Set(image, map::kSquelch, Byte(s.lists.squelch));
    map::Set(image, map::kPowerStep, PowerStepByte(s.band.sPower));
    return success();
}

void WriteFunctionBlock2(MemoryImage &image, const EditorState &s)
{
    map::Set(image, map::kVoice, VoiceByte(s.lists.voice));
    map::Set(image, map::kScan, ScanByte(s.lists.scan));
}

Result<MemoryImage> AssembleImage(const BlocksWriter &functionBlocks, const QList<QStringList> &channels,
                                  const RecordWriter &write)
{
    MemoryImage image;
    if (const Status blocks = functionBlocks(image); !blocks)
        return fail<MemoryImage>(blocks.error());
    // Rows past map::kChannels are ignored; the record writer gets the zero-based channel index.
    for (int ch = 0; ch < channels.size() && ch < map::kChannels; ++ch)
        if (const Status written = write(image, ch, channels.at(ch)); !written)
            return fail<MemoryImage>(written.error());
    return image;
}

QString ChannelName(int ch) { return QStringLiteral("Channel %1").arg(ch + 1); }

Status AllLinesRead(const ChpLines &lines)
{
    if (lines.lines.size() < chp::kLinesRead)
        return failed(QStringLiteral("Line %1 is missing.").arg(lines.lines.size() + 1));
    return success();
}

Result<Byte> KnownModelCode(const MemoryImage &image, const QList<Byte> &codes)
{
    const Byte code = map::Get(image, map::kModelCode);
    if (codes.contains(code))
        return code;
    return fail<Byte>(QStringLiteral("The model code 0x%1 names none of this program's models; nothing was loaded.")
                          .arg(HexByte(code)));
}

Result<LoadedImage> LoadImage(const ChpLines &lines, const QList<Byte> &codes)
{
    if (const Status all = AllLinesRead(lines); !all)
        return fail<LoadedImage>(all.error());
    const MemoryImage image = map::ImageOf(lines);
    const auto code = KnownModelCode(image, codes);
    if (!code)
        return fail<LoadedImage>(code.error());
    return LoadedImage{image, *code};
}

namespace {

// The list position whose byte the encoder gives, or -1: only the bytes the saver writes load,
// since any other, rounded to a list item, would save as another byte.
int positionOf(Byte b, Byte (*encode)(int), int count)
{
    // Returns the first index whose encoding matches. With PowerStepByte, 0x0F gives 3, while 0x10
    // matches no index and gives -1.
    for (int index = 0; index < count; ++index)
        if (encode(index) == b)
            return index;
    return -1;
}

Byte squelchByte(int level) { return Byte(level); }

} // namespace

Status ReadSettings(const MemoryImage &image, const OptionBits &bits, EditorState &s, Source source)
{
    // Capitalizes the first letter for the setting name, so "time-out" is shown as "Time-out",
    // while the token label keeps the lowercase text.
    const auto bad = [source](map::Field f, const char *what, const QString &token, const char *names) {
        QString setting = QLatin1String(what);
        setting[0] = setting.at(0).toUpper();
        return failed(CodeRefused(source, f.line(), QLatin1String(what) + QStringLiteral(" token"), setting, token,
                                  QStringLiteral("names no %1").arg(QLatin1String(names))));
    };
    const Byte option = map::Get(image, map::kOptionByte);
    // With the default bits, an option byte of 0xA0 gives moni 1, battery save 0, crystal 1 and IF
    // polarity 0.
    const auto bit = [option](int at) { return (option >> at) & 1; };
    s.lists.moni = bit(bits.moni);
    s.lists.batterySave = bit(bits.batterySave);
    s.band.crystal14MHz = bit(bits.crystal);
    s.band.ifNegative = bit(bits.ifNegative);
    // A bit of -1 means the family has no such setting, and that field of s keeps its value.
    if (bits.sound >= 0)
        s.lists.sound = bit(bits.sound);
    if (bits.scrambler >= 0)
        s.lists.scrambler = bit(bits.scrambler);

    struct Setting {
        map::Field field;
        Byte (*encode)(int);
        int count;
        int *position;
        const char *what;
        const char *names;
    };
    // Each count is the number of list positions that positionOf tries: 11 covers indices 0..10,
    // and 3 for voice covers 0..2.
    const Setting settings[] = {
        {map::kTimeOut, TimeOutByte, 11, &s.lists.timeOut, "time-out", "time-out"},
        {map::kSquelch, squelchByte, 10, &s.lists.squelch, "squelch", "squelch level"},
        {map::kPowerStep, PowerStepByte, 11, &s.band.sPower, "power step", "power step"},
        {map::kVoice, VoiceByte, 3, &s.lists.voice, "voice", "voice"},
        {map::kScan, ScanByte, 2, &s.lists.scan, "scan", "scan setting"},
    };
    // The first unknown byte stops the loop. The option bits and the settings read before it stay
    // written in s.
    for (const Setting &setting : settings) {
        const Byte b = map::Get(image, setting.field);
        const int position = positionOf(b, setting.encode, setting.count);
        if (position < 0)
            return bad(setting.field, setting.what, HexByte(b), setting.names);
        *setting.position = position;
    }
    return success();
}

EditorState EmptyState(int columns)
{
    EditorState s;
    // Each row holds columns empty cells.
    for (int ch = 0; ch < map::kChannels; ++ch)
        s.channels << QStringList(columns, QString());
    return s;
}

} // namespace core
