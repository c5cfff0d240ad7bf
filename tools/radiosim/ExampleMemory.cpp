/*
 * Builds the memory image a new radio starts with, by running each family's own image builder on
 * an editor state loaded with example settings and channels. fill writes four channel rows and
 * three list indices into the state; a row gets the three group "1" cells only when the state's
 * group is "1". Memory picks the family: for A, the model code chooses the model and variant,
 * while B and C start from their startup state. The result is empty when the code names no model
 * of family A or when the build fails.
 */
#include "ExampleMemory.h"

#include "core/FamilyA.h"
#include "core/FamilyB.h"
#include "core/FamilyC.h"

using namespace core;

namespace example {

namespace {

// RX, TX, Dec, Enc, Busy, W/N, then the group "1" cells Scan Add, Compandor
// and Scrambler Code., then TX Power.
struct Channel {
    // The six cells every row has; the group cells follow them and the power comes last.
    const char *cells[6];
    const char *groupOne[3];
    const char *power;
};

// Four channels: fill writes rows 0 to 3 and leaves every later row as the startup state has it.
const Channel kChannels[] = {
    {{"446.00625", "446.00625", "OFF", "OFF", "No", "N"}, {"Yes", "No", "OFF"}, "Low"},
    {{"435.02500", "435.02500", "88.5", "88.5", "Yes", "W"}, {"Yes", "Yes", "3"}, "High"},
    {{"438.50000", "431.10000", "D023N", "D023N", "No", "W"}, {"No", "No", "OFF"}, "High"},
    {{"462.56250", "467.56250", "151.4", "OFF", "No", "N"}, {"Yes", "No", "OFF"}, "Middle"},
};

// Time-out "60s", squelch 3, English voice; the rest as a new window has it.
void fill(EditorState &s)
{
    // These are indices into the editor's lists, not the values themselves.
    s.lists.timeOut = 2;
    s.lists.squelch = 3;
    s.lists.voice = 2;
    for (int ch = 0; ch < int(std::size(kChannels)); ++ch) {
        const Channel &c = kChannels[ch];
        QStringList row;
        for (const char *cell : c.cells)
            row << QString::fromLatin1(cell);
        // A group "1" row has 6 + 3 + 1 = 10 cells; any other group's row has 7.
        if (s.group == QLatin1String("1"))
            for (const char *cell : c.groupOne)
                row << QString::fromLatin1(cell);
        row << QString::fromLatin1(c.power);
        s.channels[ch] = row;
    }
}

// Empty when the build failed; otherwise the first kImageSize bytes of the image, so bytes must
// hold at least that many.
QByteArray bytesOf(const Result<MemoryImage> &image)
{
    if (!image)
        return {};
    return QByteArray(reinterpret_cast<const char *>(image->bytes.data()), kImageSize);
}

} // namespace

QByteArray Memory(const QString &family, unsigned char modelCode)
{
    if (family == QLatin1String("A")) {
        // ModelCodes holds two codes per model, so index / 2 is the model and index % 2 the
        // variant: index 5 is model 2, variant 1. indexOf gives -1 for an unknown code.
        const qsizetype index = familyA::ModelCodes().indexOf(Byte(modelCode));
        if (index < 0)
            return {};
        EditorState s = familyA::StartupState();
        s.model = familyA::Models().at(index / 2);
        s.variant = int(index % 2);
        s.group = familyA::GroupOf(s.model);
        // The rows are reset to the model group's column count before fill, since the group sets
        // how wide each row is.
        s.channels = QList<QStringList>(familyA::kChannels, QStringList(familyA::ChannelColumns(s.group)));
        fill(s);
        return bytesOf(familyA::BuildImage(s, Target::Radio));
    }
    if (family == QLatin1String("C")) {
        EditorState s = familyC::StartupState();
        s.variant = 0;
        fill(s);
        return bytesOf(familyC::BuildImage(s, Target::Radio));
    }
    // Any family other than A or C is built as B.
    EditorState s = familyB::StartupState();
    fill(s);
    return bytesOf(familyB::BuildImage(s, Target::Radio));
}

} // namespace example
