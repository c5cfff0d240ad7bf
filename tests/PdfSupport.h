#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

// Reads printed PDF files back with poppler's tools.
namespace testsupport {

inline QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPageCount(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (from 1), or of every page with page 0.
inline QString pdfText(const QString &path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << path << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

// A page drawn as a picture, for files whose text layer is lost on the way
// (a print queue that converts it).
inline QImage pdfPagePicture(const QString &path, int page, const QString &scratchStem)
{
    runTool(QStringLiteral("pdftoppm"), {"-r", "72", "-f", QString::number(page), "-l", QString::number(page), "-png",
                                         "-singlefile", path, scratchStem});
    return QImage(scratchStem + QStringLiteral(".png"));
}

// One word of a page as pdftotext places it, in points from the page's top left.
struct WordBox {
    QString word;
    QRectF box;
};

inline QList<WordBox> pdfWordBoxes(const QString &path, int page = 1)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {"-bbox", "-f", QString::number(page), "-l",
                                                                QString::number(page), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<WordBox> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({m.captured(5), QRectF(from, to)});
    }
    return words;
}

// Pairs of words whose boxes cover each other by more than tolerance points
// both ways, as "a / b (w x h pt)".
inline QStringList overlappingWords(const QList<WordBox> &words, double tolerance = 0.5)
{
    QStringList found;
    for (int i = 0; i < words.size(); ++i)
        for (int j = i + 1; j < words.size(); ++j) {
            const QRectF both = words[i].box.intersected(words[j].box);
            if (both.width() > tolerance && both.height() > tolerance)
                found << QStringLiteral("%1 / %2 (%3 x %4 pt)")
                             .arg(words[i].word, words[j].word)
                             .arg(both.width(), 0, 'f', 1)
                             .arg(both.height(), 0, 'f', 1);
        }
    return found;
}

// A page drawn as a picture of the given size in pixels.
inline QImage pdfPageImage(const QString &path, int page, const QSize &size, const QString &scratchStem)
{
    runTool(QStringLiteral("pdftoppm"), {"-scale-to-x", QString::number(size.width()), "-scale-to-y",
                                         QString::number(size.height()), "-f", QString::number(page), "-l",
                                         QString::number(page), "-png", "-singlefile", path, scratchStem});
    return QImage(scratchStem + QStringLiteral(".png"));
}

// The share of a's dark pixels that have a dark pixel of b at most one pixel
// away: 1 when b shows every stroke of a in the same place.
inline double inkFoundIn(const QImage &a, const QImage &b)
{
    const auto dark = [](const QImage &i, int x, int y) {
        return x >= 0 && y >= 0 && x < i.width() && y < i.height() && qGray(i.pixel(x, y)) < 128;
    };
    int ink = 0, found = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y))
                continue;
            ++ink;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = dark(b, x + dx, y + dy);
            found += near;
        }
    return ink ? double(found) / ink : 0;
}

inline int darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 160;
    return n;
}

} // namespace testsupport
