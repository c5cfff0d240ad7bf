#pragma once

#include "core/ChannelCodes.h"

#include <QtGui/QAction> // the path works for suites that do not link Qt GUI
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

// Helpers that several suites share.
namespace testsupport {

// Bytes as "50 62 25 46".
inline QString hex(const auto &bytes)
{
    QStringList t;
    for (core::Byte b : bytes)
        t << core::HexByte(b);
    return t.join(' ');
}

// The lines of the file that the window saves right after start-up.
inline QStringList startupFile()
{
    QStringList lines{"52 00 00 08 53 FF FF FF 00 00 04 19", "52 00 08 08 FF FF FF FF FF FF FF FF"};
    for (int k = 2; k < 128; ++k)
        lines << QStringLiteral("52 0%1 %2 08 FF FF FF FF FF FF FF FF").arg(k * 8 / 256).arg(core::HexByte(core::Byte(k * 8 % 256)));
    return lines;
}

inline QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

// Files that are no text, by kind: lines in "UTF-16 LE" or "UTF-16 BE",
// each also with a byte-order mark ("... mark"); "binary" (seeded random
// bytes, none of them NUL) and "NUL bytes". Paired with the cause a refusal names.
inline QList<QPair<QString, QString>> noTextKinds()
{
    const QString utf16 = QStringLiteral("it is written in UTF-16, not as plain text");
    return {{"UTF-16 LE", utf16},
            {"UTF-16 LE mark", utf16},
            {"UTF-16 BE", utf16},
            {"UTF-16 BE mark", utf16},
            {"binary", "its first line holds bytes that are not text"},
            {"NUL bytes", "it holds NUL bytes"}};
}
inline QByteArray noTextFile(const QString &kind, const QStringList &lines)
{
    if (kind == QLatin1String("NUL bytes"))
        return QByteArray(8192, '\0');
    if (kind == QLatin1String("binary")) {
        QRandomGenerator random(7);
        QByteArray bytes(8192, '\0');
        for (char &b : bytes)
            b = char(random.bounded(1, 256));
        return bytes;
    }
    const bool le = kind.contains(QLatin1String("LE"));
    QByteArray out = !kind.endsWith(QLatin1String("mark")) ? QByteArray() : le ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : crlf(lines)) {
        out += le ? c : '\0';
        out += le ? '\0' : c;
    }
    return out;
}

// The lines of a file whose lines end in CR LF; none when it cannot be read.
inline QStringList crlfFileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A file's bytes; "<missing>" for a file that cannot be read, so two missing
// files never compare equal to an expected empty one by accident.
inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes a file, making its folder; false when it cannot be written whole.
inline bool writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Writes a fixture file; one that cannot be written ends the test run, since
// nothing after it would mean anything.
inline void writeFile(const QString &path, const QByteArray &data)
{
    if (!writeBytes(path, data))
        qFatal("cannot write %s", qPrintable(path));
}

// Runs a window's command the way the operator reaches it: through its menu
// item or toolbar button, which must be there and enabled. False, with the
// reason logged, when it is not; nothing is triggered then.
[[nodiscard]] inline bool trigger(const QObject *window, const QString &name)
{
    QAction *a = window ? window->findChild<QAction *>(name) : nullptr;
    if (!a || !a->isEnabled() || !a->isVisible()) {
        qWarning("%s is %s", qPrintable(name), !a ? "missing" : !a->isEnabled() ? "disabled" : "hidden");
        return false;
    }
    a->trigger();
    return true;
}

} // namespace testsupport

// What suites with a main window share; only where the widgets are at hand.
#if __has_include(<QMainWindow>)
#include "FakeUserDialogs.h"
#include "WhenModal.h"
#include "editor/Family.h"
#include "editor/ModelScheme.h"
#include "editor/mainFrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace testsupport {

// Answers the password gate as the operator does: types the password and clicks OK.
inline void login(QWidget *gate, const QString &password = QStringLiteral("4815093"))
{
    auto *field = gate->findChild<QLineEdit *>("txtPassword");
    field->clear();
    QTest::keyClicks(field, password);
    QTest::mouseClick(gate->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
}

// A window past its first activation; where the family asks for the model,
// the model at modelPosition of the question's list is chosen.
inline std::unique_ptr<mainFrm> activatedWindow(const Family &family, UserDialogs &dialogs,
                                                const mainFrm::Environment &env, int modelPosition = 0)
{
    auto w = std::make_unique<mainFrm>(family, dialogs, env);
    if (family.models->asksForModel())
        whenModal([modelPosition](QWidget *d) {
            d->findChild<QComboBox *>("cmbJX")->setCurrentIndex(modelPosition);
            d->findChild<QPushButton *>("cmdOK")->click();
        }, "frmJXXZ");
    w->Form_Activate();
    return w;
}

// Writes a chp file and opens it through File > Open, as the operator would.
[[nodiscard]] inline bool openChp(QObject *window, FakeUserDialogs &dialogs, const QString &path, const QByteArray &content)
{
    writeFile(path, content);
    dialogs.fileNames.enqueue(path);
    return trigger(window, QStringLiteral("mnuOpen"));
}

} // namespace testsupport
#endif
