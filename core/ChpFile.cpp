#include "ChpFile.h"
#include "FileWrite.h"

#include <QBuffer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace core::chp {

namespace {

// Far more than a chp line needs, yet a file that is no chp file is not read whole into memory.
constexpr qint64 kMaxLineLength = 4096;

QString notRegular(const QString &path, mode_t mode)
{
    const QString kind = S_ISDIR(mode)                     ? QStringLiteral("a folder")
                         : S_ISFIFO(mode)                  ? QStringLiteral("a named pipe")
                         : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("a device")
                         : S_ISSOCK(mode)                  ? QStringLiteral("a socket")
                                                           : QStringLiteral("something else");
    return QStringLiteral("\"%1\" is %2, not a regular file: only a chp file can be opened.").arg(path, kind);
}

// One or two hex digits, in either case.
std::optional<Byte> hexToken(const QString &t)
{
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    int value = 0;
    for (QChar c : t) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return Byte(value);
}

// "52", the block's address and "08", each as one hex value.
bool startsWithAddress(const QStringList &tokens, int block)
{
    const BlockAddress a = AddressOfBlock(block);
    const Byte expected[] = {0x52, a.high, a.low, 0x08};
    for (int t = 0; t < 4; ++t) {
        const auto value = hexToken(tokens.at(t));
        if (!value || *value != expected[t])
            return false;
    }
    return true;
}

QString lineStart(int block)
{
    const BlockAddress a = AddressOfBlock(block);
    return QStringLiteral("52 %1 %2 08").arg(HexByte(a.high), HexByte(a.low));
}

// Empty when the first line may be chp text; else why the file is no text
// at all, which tells the user more than the first fault found in it would.
QString whyNoText(QByteArray first)
{
    if (const qsizetype end = first.indexOf('\n'); end >= 0)
        first.truncate(end + 1);
    if (first.startsWith("\xFF\xFE") || first.startsWith("\xFE\xFF"))
        return QStringLiteral("it is written in UTF-16, not as plain text");
    if (first.contains('\0')) {
        // Plain characters in UTF-16 have a NUL in every other byte.
        bool evenNul = true, oddNul = true;
        for (qsizetype i = 0; i < first.size(); ++i)
            if (first[i] != '\0')
                (i % 2 ? oddNul : evenNul) = false;
        return evenNul != oddNul ? QStringLiteral("it is written in UTF-16, not as plain text")
                                 : QStringLiteral("it holds NUL bytes");
    }
    if (first.startsWith("\xEF\xBB\xBF"))
        first.remove(0, 3);
    for (char c : std::as_const(first))
        if ((uchar(c) < 0x20 || uchar(c) > 0x7E) && c != '\t' && c != '\r' && c != '\n')
            return QStringLiteral("its first line holds bytes that are not text");
    return QString();
}

Result<ChpLines> parseDevice(QIODevice &in, int count, Source source)
{
    if (const QString why = whyNoText(in.peek(kMaxLineLength + 3)); !why.isEmpty())
        return fail<ChpLines>(QStringLiteral("The file is no chp text file: %1.").arg(why));
    ChpLines out;
    out.source = source;
    for (int n = 1; n <= count; ++n) {
        if (in.atEnd())
            return fail<ChpLines>(n == 1 ? QStringLiteral("The file is empty.")
                                         : QStringLiteral("Line %1 is missing: a chp file has at least %2 lines.").arg(n).arg(count));
        // A whole line: its end, CR LF or LF, is read with it or the line is too long.
        QByteArray bytes = in.readLine(kMaxLineLength + 3);
        const bool whole = bytes.endsWith('\n') || in.atEnd();
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        // A CR with more after it ends a line that the reader did not take as one.
        if (bytes.contains('\r'))
            return fail<ChpLines>(
                QStringLiteral("Line %1: the lines end in CR alone; a chp file's lines end in CR LF or LF.").arg(n));
        if (!whole || bytes.size() > kMaxLineLength)
            return fail<ChpLines>(QStringLiteral("Line %1 is longer than %2 characters: it is no chp line.")
                                      .arg(n)
                                      .arg(kMaxLineLength));
        if (n == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3); // a byte-order mark that an editor put in front
        // Blanks and tabs at the end are ignored.
        while (bytes.endsWith(' ') || bytes.endsWith('\t'))
            bytes.chop(1);
        if (bytes.contains('\t'))
            return fail<ChpLines>(QStringLiteral("Line %1 holds a tab where a blank belongs.").arg(n));
        for (char c : bytes)
            if (uchar(c) < 0x20 || uchar(c) > 0x7E)
                return fail<ChpLines>(QStringLiteral("Line %1 is not text.").arg(n));
        QStringList tokens = QString::fromLatin1(bytes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.size() < kTokensPerLine)
            return fail<ChpLines>(QStringLiteral("Line %1 has %2 %3 of the %4 a line needs.")
                                      .arg(n)
                                      .arg(tokens.size())
                                      .arg(tokens.size() == 1 ? QStringLiteral("value") : QStringLiteral("values"))
                                      .arg(kTokensPerLine));
        if (tokens.size() > kTokensPerLine)
            return fail<ChpLines>(
                QStringLiteral("Line %1 has %2 values where a line has %3.").arg(n).arg(tokens.size()).arg(kTokensPerLine));
        // The radio's reply headers mean nothing to the loader; a file's lines are in their places.
        if (source == Source::File && !startsWithAddress(tokens, n - 1))
            return fail<ChpLines>(QStringLiteral("Line %1 does not start with the block's address: it starts \"%2\" where "
                                                 "\"%3\" belongs.")
                                      .arg(n)
                                      .arg(tokens.mid(0, 4).join(QLatin1Char(' ')), lineStart(n - 1)));
        for (int t = 4; t < kTokensPerLine; ++t) {
            const auto value = hexToken(tokens.at(t));
            if (!value)
                return fail<ChpLines>(QStringLiteral("Line %1, value %2 (\"%3\") is not hexadecimal.").arg(n).arg(t + 1).arg(tokens.at(t)));
            // One spelling per byte from here on: "ff" reads as "FF", "f" as "0F".
            tokens[t] = HexByte(*value);
        }
        out.lines << tokens;
    }
    return out;
}

} // namespace

QString FormatLine(int block, const Block &data)
{
    const BlockAddress a = AddressOfBlock(block);
    QString line = QStringLiteral("52 %1 %2 08").arg(HexByte(a.high), HexByte(a.low));
    for (Byte b : data)
        line += QLatin1Char(' ') + HexByte(b);
    return line;
}

QStringList FormatImage(const MemoryImage &image)
{
    QStringList lines;
    for (int k = 0; k < kBlockCount; ++k)
        lines << FormatLine(k, image.block(k));
    return lines;
}

Status Save(const QString &path, const MemoryImage &image)
{
    QByteArray text;
    for (const QString &line : FormatImage(image))
        text += line.toLatin1() + "\r\n";
    const Status written = ReplaceFile(path, text);
    if (!written)
        return failed(QStringLiteral("Cannot save \"%1\": %2").arg(path, written.error()));
    return success();
}

Result<ChpLines> Read(const QString &path, int count, Source source)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return fail<ChpLines>(notRegular(path, info.st_mode));
    // Not blocking: a pipe put in the file's place after the check must not hold the window.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail<ChpLines>(QStringLiteral("Cannot open \"%1\": %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail<ChpLines>(notRegular(path, info.st_mode));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail<ChpLines>(QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString()));
    }
    return parseDevice(file, count, source);
}

Result<ChpLines> Parse(const QByteArray &text, int count, Source source)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return parseDevice(buffer, count, source);
}

} // namespace core::chp
