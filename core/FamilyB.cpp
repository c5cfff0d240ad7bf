/*
 * Builds and decodes the memory image of family B's two models, each with a "(U)" and a "(V)"
 * variant. It uses the shared option byte, function blocks and standard channel record. BuildImage
 * assembles the function blocks and 16 records. DecodeImage accepts only the four table codes and
 * fills the model, variant, settings and rows from the loaded image.
 */
#include "FamilyB.h"
#include "ChannelRecord.h"
#include "Context.h"
#include "FunctionBlocks.h"
#include "ImageMap.h"

namespace core::familyB {

const QStringList &Models()
{
    static const QStringList models{QStringLiteral("QZ70"), QStringLiteral("QZ236")};
    return models;
}

Byte ModelCode(const QString &model, int variant)
{
    const int position = Models().indexOf(model);
    // Codes count down from the table's end, and an unknown name counts as position 0. "QZ70"
    // gives c = 2 and 0x53, "QZ236" gives c = 1 and 0x51, and variant 1 adds one.
    const int c = position < 0 ? 2 : 2 - position;
    const Byte u = Byte(0x50 + 2 * c - 1);
    return variant == 1 ? Byte(u + 1) : u;
}

Result<Byte> OptionByte(const EditorState &s) { return core::OptionByte(s); }

namespace {

ChannelRecord recordFor(Target target) { return ChannelRecord{kBcdTones, PowerCaseFor(target)}; }

Status writeFunctionBlocks(MemoryImage &image, const EditorState &s)
{
    if (const Status block1 = WriteFunctionBlock1(image, ModelCode(s.model, s.variant), familyB::OptionByte(s), s); !block1)
        return block1;
    WriteFunctionBlock2(image, s);
    return success();
}

} // namespace

Result<MemoryImage> BuildImage(const EditorState &s, Target target)
{
    const ChannelRecord record = recordFor(target);
    return AssembleImage([&](MemoryImage &image) { return writeFunctionBlocks(image, s); }, s.channels,
                         [&](MemoryImage &image, int ch, const QStringList &row) {
                             // A failing row's error names its channel.
                             return within(record.write(image, ch, row), ChannelName(ch));
                         });
}

Result<EditorState> DecodeImage(const ChpLines &file, const EditorState &current)
{
    QList<Byte> codes;
    for (const QString &model : Models())
        codes << ModelCode(model, 0) << ModelCode(model, 1);
    const auto loaded = LoadImage(file, codes);
    if (!loaded)
        return fail<EditorState>(loaded.error());
    EditorState s = current;
    const int index = int(codes.indexOf(loaded->modelCode));
    s.model = Models().at(index / 2);
    s.variant = index % 2;
    if (const Status settings = ReadSettings(loaded->image, OptionBits{}, s, file.source); !settings)
        return fail<EditorState>(settings.error());
    const auto rows = recordFor(Target::File).readAll(loaded->image, file.source);
    if (!rows)
        return fail<EditorState>(rows.error());
    s.channels = *rows;
    return s;
}

EditorState StartupState() { return EmptyState(kChannelColumns); }

} // namespace core::familyB
