#include "TestSupport.h"
#include "common/QtUserDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using Action = QtUserDialogs::FileAction;
Q_DECLARE_METATYPE(Action)

namespace {

const QString kFilter = QStringLiteral("chp(*.chp);;All Files(*.*)");

// The first folder listed in a folder: what the dialog shows whatever the filter.
QString firstFolderIn(const QString &folder)
{
    const QStringList dirs = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return dirs.isEmpty() ? QString() : dirs.constFirst();
}

} // namespace

// The Open and Save as dialogs list every folder at once, whatever its files
// are: kernel files that block when read, devices, named pipes.
class TestFileDialog : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true); // the dialog keeps its last folder in the user's settings
        QDir(m_dir.path()).mkdir("sub");
        QVERIFY(::mkfifo(QFile::encodeName(m_dir.filePath("radio.chp")).constData(), 0600) == 0);
        testsupport::writeFile(m_dir.filePath("picture.chp"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 0));
        testsupport::writeFile(m_dir.filePath("empty.chp"), QByteArray());
    }

    void listsAnyFolderAtOnce_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("startPath");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder");
        const QString here = m_dir.filePath("out.chp");
        QTest::newRow("Open, /proc/ typed") << Action::Open << QString() << "/proc/" << "/proc";
        QTest::newRow("Save as, /proc/self/ typed") << Action::Save << here << "/proc/self/" << "/proc/self";
        QTest::newRow("Open, /sys/kernel/ typed") << Action::Open << here << "/sys/kernel/" << "/sys/kernel";
        QTest::newRow("Save as, /dev/ typed") << Action::Save << here << "/dev/" << "/dev";
        QTest::newRow("Open, a named pipe's folder typed") << Action::Open << "/proc" << m_dir.path() + "/"
                                                           << m_dir.path();
        // Where a failed Save as into /proc leaves the next one.
        QTest::newRow("Save as after a failed save into /proc") << Action::Save << "/proc/out.chp" << "" << "/proc";
    }
    void listsAnyFolderAtOnce()
    {
        QFETCH(Action, action);
        QFETCH(QString, startPath);
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        std::unique_ptr<QFileDialog> dialog = QtUserDialogs::fileDialog(nullptr, action, kFilter, startPath);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        if (!typed.isEmpty()) {
            auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            name->setFocus();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
        }
        QTRY_COMPARE_WITH_TIMEOUT(dialog->directory().absolutePath(), folder, 3000);
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        const QString listed = QDir(folder).filePath(firstFolderIn(folder));
        QTRY_VERIFY_WITH_TIMEOUT(model->index(listed).isValid(), 3000);
        QVERIFY(!dialog->grab().isNull()); // draws every listed entry
        if (folder == m_dir.path()) {
            QTRY_VERIFY_WITH_TIMEOUT(model->index(m_dir.filePath("radio.chp")).isValid(), 3000);
            // A file's type comes from its name, never from what it holds.
            const QModelIndex picture = model->index(m_dir.filePath("picture.chp"));
            QTRY_VERIFY_WITH_TIMEOUT(!model->type(picture).isEmpty(), 3000);
            QCOMPARE(model->type(picture), model->type(model->index(m_dir.filePath("empty.chp"))));
        }
        dialog->reject();
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
