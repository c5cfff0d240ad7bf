#include "RunProgram.h"
#include "EndSignals.h"
#include "RunFolder.h"
#include "mainFrm.h"

#include "common/InstalledFiles.h"
#include "common/QtUserDialogs.h"
#include "common/SerialLink.h"
#include "common/frmSplash.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

mainFrm::Environment ProgramEnvironment(const QString &programDir, const QString &userSettingsFolder,
                                        const QString &privateFolder, UserDialogs &dialogs)
{
    mainFrm::Environment env;
    const SettingsLocation settings = ChooseSettingsFolder(programDir, userSettingsFolder);
    env.programDir = programDir;
    env.settingsDir = settings.folder;
    // The received scratch file and the print script, apart from every other
    // program of the user.
    env.runFolder = std::make_shared<const RunFolder>(privateFolder);
    env.dataDir = env.runFolder->path();
    for (const QString &problem : {settings.problem, env.runFolder->problem()})
        if (!problem.isEmpty())
            dialogs.message(nullptr, problem, QString(), UserDialogs::Icon::Warning);
    return env;
}

void ShowWithinScreen(mainFrm *window)
{
    window->fitToScreen();
    window->show();
}

int RunEditorProgram(int argc, char *argv[], const Family &(*familyOf)())
{
    QApplication app(argc, argv);
    const Family &family = familyOf();
    QApplication::setApplicationName(family.title);
    QGuiApplication::setDesktopFileName(DesktopEntryName(family.title));
    initCommonImages();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/program.png")));

    QtUserDialogs dialogs(family.title);
    std::unique_ptr<mainFrm> window;
    // Ended from outside, the program ends as on Exit: no transfer left
    // running, the port closed and its lock gone. Queued, because showing the
    // splash may already deliver the signal, before exec(). Caught from before
    // the start-up messages on, so that even then the program's folder goes
    // with it: exit(), unlike quit(), also ends a message's own event loop.
    bool ended = false;
    EndSignals ends;
    QObject::connect(
        &ends, &EndSignals::received, &app,
        [&] {
            ended = true;
            if (!window) {
                QCoreApplication::exit(0);
                return;
            }
            window->endProgram();
        },
        Qt::QueuedConnection);

    const mainFrm::Environment env =
        ProgramEnvironment(QCoreApplication::applicationDirPath(),
                           QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                           QFileInfo(ReceivedScratchPath()).path(), dialogs);
    // Ended while a start-up message was up: exit() closed the message, and
    // there was no event loop of the program's yet that it could end.
    if (ended)
        return 0;

    frmSplash splash;
    QObject::connect(&splash, &frmSplash::showMainWindow, [&] {
        if (!window) {
            window = std::make_unique<mainFrm>(family, dialogs, env);
            QObject::connect(window.get(), &mainFrm::programEnded, &app, &QCoreApplication::quit);
            ShowWithinScreen(window.get());
        }
    });
    splash.show();
    return app.exec();
}
