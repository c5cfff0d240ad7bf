#include "QtUserDialogs.h"

#include "WidgetRules.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QMessageBox>
#include <QMimeDatabase>

namespace {

// The file dialog asks for every listed entry's icon and type, partly on the
// GUI thread; Qt's own answer reads the file when its name does not tell.
class NameAndKindIcons final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo &info) const override
    {
        // A folder or a drive is told by its kind already.
        if (info.isDir())
            return QFileIconProvider::type(info);
        // From the name, or for a pipe or device from its kind.
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }
};

// Lives as long as its dialog, which does not own its icon provider.
class IconsOfDialog final : public QObject {
public:
    using QObject::QObject;
    NameAndKindIcons icons;
};

} // namespace

UserDialogs::Answer QtUserDialogs::message(QWidget *parent, const QString &text, const QString &title, Icon icon,
                                           Buttons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? m_title : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        break;
    }
    // A short text would make the box too narrow for its own title. Added
    // last: setting the icon or the buttons lays the box out anew.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return buttons == Buttons::Ok ? Answer::Ok : (buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
    }
}

std::unique_ptr<QFileDialog> QtUserDialogs::fileDialog(QWidget *parent, FileAction action, const QString &filter,
                                                       const QString &startPath)
{
    auto dialog = std::make_unique<QFileDialog>(parent, QString(), startPath, filter);
    // The desktop's own dialog would not take the icon provider.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(&(new IconsOfDialog(dialog.get()))->icons);
    if (action == FileAction::Open) {
        dialog->setFileMode(QFileDialog::ExistingFile);
        return dialog;
    }
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets the first filter's ("chp").
    const QString first = filter.section(QStringLiteral(";;"), 0, 0);
    const int star = first.indexOf(QStringLiteral("*."));
    if (star >= 0)
        dialog->setDefaultSuffix(first.mid(star + 2).section(QLatin1Char(')'), 0, 0));
    return dialog;
}

namespace {

QString ChosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtUserDialogs::openFileName(QWidget *parent, const QString &filter, const QString &startPath)
{
    return ChosenFile(*fileDialog(parent, FileAction::Open, filter, startPath));
}

QString QtUserDialogs::saveFileName(QWidget *parent, const QString &filter, const QString &startPath)
{
    return ChosenFile(*fileDialog(parent, FileAction::Save, filter, startPath));
}
