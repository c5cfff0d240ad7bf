#pragma once

#include <QString>
#include <memory>

class QLockFile;

// A running program's own folder inside the user's private folder, for its
// scratch file and print script, so that two programs of one user never
// write each other's files. Made owner-only and held by a lock file beside
// it; removed, with its lock, when this object goes.
class RunFolder {
public:
    // Removes what ended programs left in privateFolder first, then makes the folder.
    explicit RunFolder(const QString &privateFolder);
    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    // A path inside privateFolder even when the folder could not be made, so
    // that a file put there fails with a name the user can look for.
    QString path() const { return m_path; }

    // Removes the folders of programs that no longer run: those whose lock
    // no running program holds (killed programs leave theirs behind).
    static void removeLeftovers(const QString &privateFolder);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_made = false;
};
