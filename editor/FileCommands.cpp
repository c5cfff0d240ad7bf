/*
 * Opens and saves chp files for the window. open and saveAs ask for a path, remember it as the
 * next dialog's start, and hand it to load or save. load decodes the file's lines against the
 * window's current state and shows the result. save commits the open cell editor, then encodes the
 * state and writes it. Any failure is reported in a message box and leaves the window as it was.
 */
#include "FileCommands.h"

#include "common/UserDialogs.h"

#include <QApplication>
#include <QFileInfo>

namespace {
const QString kChpFilter = QStringLiteral("chp(*.chp);;All Files(*.*)");
}

FileCommands::FileCommands(UserDialogs &dialogs, Decode decode, Encode encode, QString saveErrorTitle, Window window)
    : m_dialogs(dialogs), m_decode(std::move(decode)), m_encode(std::move(encode)),
      m_saveErrorTitle(std::move(saveErrorTitle)), m_window(std::move(window))
{
}

void FileCommands::load(const QString &path, core::Source source)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A missing file returns without a message; the wait cursor is restored first so it is not
    // left on.
    if (!QFileInfo::exists(path)) {
        QApplication::restoreOverrideCursor();
        return;
    }
    const auto lines = core::chp::Read(path, core::chp::kLinesRead, source);
    // A read error is carried forward as a failed decode, so one message covers both cases.
    const auto state = lines ? m_decode(*lines, m_window.state()) : core::fail<core::EditorState>(lines.error());
    QApplication::restoreOverrideCursor();
    if (!state) {
        m_dialogs.message(m_window.parent, state.error(), QStringLiteral("Error"), UserDialogs::Icon::Information);
        return;
    }
    m_window.show(*state);
}

bool FileCommands::save(const QString &path)
{
    // A refused cell stops the save before anything is encoded, so the file never holds a text the
    // grid rejected.
    if (!m_window.commitOpenEditor())
        return false;
    const auto image = m_encode(m_window.state(), core::Target::File);
    const core::Status saved = image ? core::chp::Save(path, *image) : core::failed(image.error());
    if (!saved) {
        m_dialogs.message(m_window.parent, saved.error(), m_saveErrorTitle, UserDialogs::Icon::Critical);
        return false;
    }
    m_dialogs.message(m_window.parent, QStringLiteral("Successfully Saved"));
    return true;
}

void FileCommands::open()
{
    const QString path = m_dialogs.openFileName(m_window.parent, kChpFilter, m_lastFileName);
    if (path.isEmpty())
        return;
    m_lastFileName = path;
    load(path);
}

bool FileCommands::saveAs()
{
    if (!m_window.commitOpenEditor())
        return false;
    const QString path = m_dialogs.saveFileName(m_window.parent, kChpFilter, m_lastFileName);
    if (path.isEmpty())
        return false;
    m_lastFileName = path;
    return save(path);
}
