#include "RunFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstdlib> // mkdtemp
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("run-");
const QString kLockSuffix = QStringLiteral(".lock");

// A lock that counts as held only while its program runs, however long that is.
std::unique_ptr<QLockFile> lockFor(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(folder + kLockSuffix);
    lock->setStaleLockTime(0);
    return lock;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Empty when folder is, or is made, a real folder of this user's with no
// rights for anyone else (an existing one is tightened); else why it cannot
// be used. A link is not followed: whoever planted it chose where it points.
QString usePrivateFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("no folder is known for this user");
    const QByteArray name = QFile::encodeName(folder);
    if (!QDir().mkpath(QFileInfo(folder).path()))
        return QStringLiteral("it cannot be created");
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("it cannot be created: %1").arg(systemError());
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const QString why = systemError();
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && !S_ISDIR(st.st_mode))
            return S_ISLNK(st.st_mode) ? QStringLiteral("it is a symbolic link") : QStringLiteral("it is not a folder");
        return QStringLiteral("it cannot be opened: %1").arg(why);
    }
    struct stat st {};
    QString why;
    if (::fstat(fd, &st) != 0)
        why = QStringLiteral("it cannot be examined: %1").arg(systemError());
    else if (st.st_uid != ::geteuid())
        why = QStringLiteral("it belongs to another user");
    else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
        why = QStringLiteral("it cannot be made owner-only: %1").arg(systemError());
    ::close(fd);
    return why;
}

QString userName()
{
    if (const passwd *user = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(user->pw_name);
    return QString::number(::geteuid());
}

} // namespace

void RunFolder::removeLeftovers(const QString &privateFolder)
{
    const QDir dir(privateFolder);
    QSet<QString> runs;
    const QStringList names =
        dir.entryList({kPrefix + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String(".rmlock")))
            continue; // the lock file's own helper, gone with it
        runs.insert(name.endsWith(kLockSuffix) ? name.chopped(kLockSuffix.size()) : name);
    }
    for (const QString &run : std::as_const(runs)) {
        const QString folder = dir.filePath(run);
        const auto lock = lockFor(folder);
        // A running program holds its lock from before its folder is made
        // until after the folder is gone.
        if (!lock->tryLock(0))
            continue;
        if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink())
            QDir(folder).removeRecursively();
        else
            QFile::remove(folder);
        lock->unlock();
    }
}

RunFolder::RunFolder(const QString &privateFolder)
{
    QString why = usePrivateFolder(privateFolder);
    if (why.isEmpty()) {
        removeLeftovers(privateFolder);
        if (makeIn(privateFolder))
            return;
        why = QStringLiteral("no folder can be made in it");
    }
    makeTemporary(privateFolder, why);
}

bool RunFolder::makeIn(const QString &privateFolder)
{
    const QDir dir(privateFolder);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name =
            kPrefix + pid + QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 36);
        const QString folder = dir.filePath(name);
        if (attempt == 0)
            m_path = folder;
        auto lock = lockFor(folder);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError)
                continue; // a running program's name
            return false; // the private folder cannot be written
        }
        // Held by this lock, a folder of that name is a dead program's.
        if (QFileInfo::exists(folder))
            QDir(folder).removeRecursively();
        if (!dir.mkdir(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
        m_path = folder;
        m_lock = std::move(lock);
        m_made = true;
        return true;
    }
    return false;
}

// A folder of this program's alone, so it needs no lock; a killed program's
// is left to the system's cleaning of the temporary folder.
void RunFolder::makeTemporary(const QString &privateFolder, const QString &why)
{
    QString program = QCoreApplication::applicationName().toLower();
    if (program.isEmpty())
        program = QStringLiteral("program");
    QByteArray name = QFile::encodeName(
        QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2-XXXXXX").arg(program, userName())));
    const QString shown =
        privateFolder.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(QDir::toNativeSeparators(privateFolder));
    if (::mkdtemp(name.data())) { // owner-only
        m_path = QFile::decodeName(name);
        m_made = true;
        m_problem = QStringLiteral("The private folder%1 cannot be used: %2. Until the program ends, its "
                                   "files are kept in \"%3\".")
                        .arg(shown, why, QDir::toNativeSeparators(m_path));
        return;
    }
    const QString tempWhy = systemError();
    m_problem = QStringLiteral("The private folder%1 cannot be used: %2, and no folder can be made in \"%3\" "
                               "either (%4). Nothing can be read from a radio or printed.")
                    .arg(shown, why, QDir::toNativeSeparators(QDir::tempPath()), tempWhy);
    if (m_path.isEmpty())
        m_path = QDir(privateFolder.isEmpty() ? QDir::tempPath() : privateFolder).filePath(kPrefix + QLatin1Char('0'));
}

RunFolder::~RunFolder()
{
    if (!m_made)
        return;
    QDir(m_path).removeRecursively();
    if (m_lock)
        m_lock->unlock();
}
