/*
 * Tells whether the window now holds other data than it last kept, and asks before such edits are
 * dropped. A snapshot pairs the window's state with the image that Save as would write of it. One
 * is taken at construction and again on each markUnchanged, and changed() compares a fresh one
 * with it.
 */
#include "UnsavedChanges.h"

#include "common/UserDialogs.h"

namespace {
const QString kQuestion = QStringLiteral("The data has been changed since it was last opened, saved, read or "
                                         "written.\nDo you want to save the changes?");
}

UnsavedChanges::UnsavedChanges(UserDialogs &dialogs, Window window)
    : m_dialogs(dialogs), m_window(std::move(window)), m_kept(snapshot())
{
}

UnsavedChanges::Snapshot UnsavedChanges::snapshot() const
{
    Snapshot s{m_window.state(), std::nullopt};
    if (const auto image = m_window.image(s.state))
        s.image = *image;
    return s;
}

void UnsavedChanges::markUnchanged() { m_kept = snapshot(); }

bool UnsavedChanges::changed() const
{
    const Snapshot now = snapshot();
    // Without an image on either side the texts on screen decide.
    if (now.image && m_kept.image)
        return *now.image != *m_kept.image;
    // A snapshot with an image against one without counts as changed; with neither, unequal states
    // decide.
    return now.image.has_value() != m_kept.image.has_value() || now.state != m_kept.state;
}

bool UnsavedChanges::mayDrop()
{
    if (!changed())
        return true;
    switch (m_dialogs.message(m_window.parent, kQuestion, QString(), UserDialogs::Icon::Warning,
                              UserDialogs::Buttons::SaveDiscardCancel)) {
    case UserDialogs::Answer::Save: return m_window.save();
    case UserDialogs::Answer::Discard: return true;
    default: return false;
    }
}
