#pragma once

#include "core/EditorState.h"
#include "core/MemoryImage.h"
#include "core/Result.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class UserDialogs;

// Whether the window holds edits that the last Open, Save as, Read, Write or
// New did not see, and the question before they are dropped. Changed means
// that Save as would now write other bytes than it would have then, so an
// edit undone by hand is no change.
class UnsavedChanges {
public:
    // What the question needs of the window.
    struct Window {
        QWidget *parent = nullptr;
        std::function<core::EditorState()> state;                                   // what the window shows
        std::function<core::Result<core::MemoryImage>(const core::EditorState &)> image; // what Save as writes of it
        std::function<bool()> save; // Save as; false when it was cancelled or failed
    };

    UnsavedChanges(UserDialogs &dialogs, Window window);

    // What the window holds now is what the user has kept.
    void markUnchanged();
    bool changed() const;
    // Before edits are ended or replaced: true to go on (nothing changed,
    // saved, or discarded); false to go back with everything as it was.
    bool mayDrop();

private:
    struct Snapshot {
        core::EditorState state;
        std::optional<core::MemoryImage> image; // none where a cell has no code
    };
    Snapshot snapshot() const;

    UserDialogs &m_dialogs;
    Window m_window;
    Snapshot m_kept;
};
