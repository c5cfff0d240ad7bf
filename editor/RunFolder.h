#pragma once

#include <QString>
#include <memory>

class QLockFile;

// A running program's own folder inside the user's private folder, for its
// scratch file and print script, so that two programs of one user never
// write each other's files. Made owner-only and held by a lock file beside
// it; removed, with its lock, when this object goes.
//
// The private folder is used only as a real folder of the user's own, made
// owner-only. When it is not (missing and not to be made, a link, a file,
// another user's), the run folder is a fresh owner-only folder in the
// temporary folder instead, and problem() says why and where.
class RunFolder {
public:
    // Removes what ended programs left in privateFolder first, then makes the folder.
    explicit RunFolder(const QString &privateFolder);
    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    // A path inside privateFolder even when no folder could be made at all,
    // so that a file put there fails with a name the user can look for.
    QString path() const { return m_path; }

    // Not empty: the private folder could not be used; for the user.
    QString problem() const { return m_problem; }

    // Removes the folders of programs that no longer run: those whose lock
    // no running program holds (killed programs leave theirs behind).
    static void removeLeftovers(const QString &privateFolder);

private:
    bool makeIn(const QString &privateFolder);
    void makeTemporary(const QString &privateFolder, const QString &why);

    QString m_path;
    QString m_problem;
    std::unique_ptr<QLockFile> m_lock;
    bool m_made = false;
};
