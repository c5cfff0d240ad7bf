#pragma once

#include "MemoryImage.h"
#include "Result.h"
#include <QList>
#include <QStringList>

namespace core {

// Where lines come from: a chp file the operator chose, or the received
// scratch file of a read, whose headers are the radio's and are not checked.
// A file's refusal names its line; a read's names the radio's setting or
// channel cell, since the operator has no file to look at.
enum class Source { File, Radio };

// The twelve values of the lines that a loader uses; values t4..t11 are checked
// hex and come as two upper-case digits, whatever their case or length in the file.
struct ChpLines {
    QList<QStringList> lines;
    Source source = Source::File;
};

namespace chp {

constexpr int kLinesRead = 34;
constexpr int kTokensPerLine = 12;

// "52 00 10 08 50 62 25 46 50 62 25 46": one line per image block.
QString FormatLine(int block, const Block &data);
QStringList FormatImage(const MemoryImage &image);

// Writes all 128 lines with CRLF through a temporary file beside path, so a
// failed save leaves the old file as it was.
Status Save(const QString &path, const MemoryImage &image);

// Reads and checks lines 1..count of a chp file or of the received scratch
// file (LF or CRLF). A line is twelve values with blanks between them, any
// number of them, before and after too; a file's line starts "52", its
// block's address and "08". Reads no more than it needs, and refuses at once
// a path that is no regular file (a pipe, a device, a folder, a socket), and
// as a whole a file that is no text (UTF-16, NUL bytes, binary first line).
Result<ChpLines> Read(const QString &path, int count = kLinesRead, Source source = Source::File);
Result<ChpLines> Parse(const QByteArray &text, int count = kLinesRead, Source source = Source::File);

} // namespace chp
} // namespace core
