#pragma once

#include "UserDialogs.h"

#include <memory>

class QFileDialog;

// The real dialogs.
class QtUserDialogs : public UserDialogs {
public:
    enum class FileAction { Open, Save };
    // The Open or Save as dialog as it is shown, set up but not yet shown. It
    // tells files apart by their name and kind alone, never by what they hold:
    // reading /proc/kmsg or a named pipe to draw it would block the program.
    static std::unique_ptr<QFileDialog> fileDialog(QWidget *parent, FileAction action, const QString &filter,
                                                   const QString &startPath);

    explicit QtUserDialogs(QString programTitle) : m_title(std::move(programTitle)) {}

    Answer message(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons) override;
    QString openFileName(QWidget *parent, const QString &filter, const QString &startPath) override;
    QString saveFileName(QWidget *parent, const QString &filter, const QString &startPath) override;

private:
    QString m_title;
};
