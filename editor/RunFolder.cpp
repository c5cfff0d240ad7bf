#include "RunFolder.h"

#include "common/SerialLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>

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
    MakePrivateFolder(privateFolder);
    removeLeftovers(privateFolder);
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
            break;        // the private folder cannot be written
        }
        // Held by this lock, a folder of that name is a dead program's.
        if (QFileInfo::exists(folder))
            QDir(folder).removeRecursively();
        if (!dir.mkdir(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            break;
        m_path = folder;
        m_lock = std::move(lock);
        m_made = true;
        return;
    }
}

RunFolder::~RunFolder()
{
    if (!m_made)
        return;
    QDir(m_path).removeRecursively();
    m_lock->unlock();
}
