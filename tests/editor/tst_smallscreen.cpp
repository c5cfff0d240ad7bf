/*
 * Checks, under Qt's offscreen platform with three virtual screens, that the main editor window
 * and every window it opens stay within the available area of the screen they open on. It also
 * checks that on a large screen the window keeps its designed size and place. open() rebuilds the
 * window for each family with fresh fake dialogs and a fake printer that writes a PDF into a
 * temporary directory. It then places the window at a screen's top left, shows it through
 * ShowWithinScreen and runs Form_Activate. Modal windows are handled by whenModal callbacks, which
 * must be registered before the action that opens them.
 */
#include "FakePrinters.h"
#include "FakeUserDialogs.h"
#include "WhenModal.h"
#include "editor/ChannelGrid.h"
#include "editor/GridTable.h"
#include "editor/RunProgram.h"
#include "editor/mainFrm.h"
#include "heron/HeronFamily.h"
#include "osprey/OspreyFamily.h"
#include "pelican/PelicanFamily.h"
#include "print/PrnPrv.h"
#include "print/frmPreview.h"
#include "print/mdlMODEL.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Finds a screen by the name given in the JSON layout. An unknown name ends the whole run through
// qFatal rather than failing a single test, so the function needs no return after the loop.
QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    qFatal("no screen %s", qPrintable(name));
}

const Family &familyNamed(const QString &name)
{
    // Any name other than "Heron" or "Pelican" yields the Osprey family, so the data rows must
    // spell the three names exactly.
    return name == "Heron" ? HeronFamily() : name == "Pelican" ? PelicanFamily() : OspreyFamily();
}

} // namespace

// Run on three screens side by side: "small" of 800 x 600, "large" of
// 1920 x 1080 and "middle" of 1280 x 1024. The program's windows open within
// the screen they open on.
class TstSmallScreen : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The dialogs and printers are handed to every window. m_window is declared after them, so it
    // is destroyed first.
    FakeUserDialogs m_dialogs;
    FakePrinters m_printers;
    std::unique_ptr<mainFrm> m_window;

    // The window as the program opens it, on the named screen.
    mainFrm *open(const QString &family, const QString &screen)
    {
        // The old window goes before m_dialogs is replaced, since that window was built with the
        // old dialogs.
        m_window.reset();
        m_dialogs = FakeUserDialogs();
        // The fake printer writes its PDF inside the temporary directory, so nothing is left
        // behind after the run.
        m_printers.pdfPath = m_dir.filePath("page.pdf");
        m_window = std::make_unique<mainFrm>(familyNamed(family), m_dialogs,
                                             mainFrm::Environment{m_dir.path(), m_dir.path(), {}, &m_printers});
        // When the family can open a model choice, a handler is registered that accepts the next
        // modal window with its OK button, so open does not block on it.
        if (m_window->findChild<QAction *>("mnuType_0") || familyNamed(family).models->asksForModel())
            testsupport::whenModal([](QWidget *d) { d->findChild<QPushButton *>("cmdOK")->click(); });
        // The window starts at the top left of the screen's free area; ShowWithinScreen then
        // decides its final size and place on that screen.
        m_window->move(screenNamed(screen)->availableGeometry().topLeft());
        ShowWithinScreen(m_window.get());
        // Geometry checks need a window that is really shown; if it never shows, the whole run
        // ends.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("the window does not show");
        // Form_Activate is called directly, because activation is not left to the platform.
        m_window->Form_Activate();
        return m_window.get();
    }

    static void verifyWithin(QWidget *w, const QString &screen)
    {
        const QRect free = screenNamed(screen)->availableGeometry();
        // The frame geometry is checked, so the title bar and borders must also lie on the screen.
        // A failure names the widget and its frame rectangle.
        QVERIFY2(free.contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                .arg(w->objectName())
                                .arg(w->frameGeometry().x())
                                .arg(w->frameGeometry().y())
                                .arg(w->frameGeometry().width())
                                .arg(w->frameGeometry().height())));
    }

    // The band editor through its password dialog: where each opened.
    static std::pair<QRect, QRect> openBandEditor(mainFrm *w)
    {
        // Both rectangles start empty, so a caller can tell from isEmpty() that a window never
        // opened.
        QRect login, bandEditor;
        // Both handlers are registered before the menu action. The second argument names the
        // window each handler waits for: first the password dialog, then the band editor.
        testsupport::whenModal(
            [&](QWidget *d) {
                login = d->frameGeometry();
                d->findChild<QLineEdit *>("txtPassword")->setText("4815093");
                d->findChild<QPushButton *>("cmdOK")->click();
            },
            "frmLogin");
        testsupport::whenModal(
            [&](QWidget *d) {
                bandEditor = d->frameGeometry();
                // The band editor is closed as soon as its frame has been recorded, so the test
                // changes nothing in it.
                d->close();
            },
            "frmMODE");
        // The trigger comes last, because the modal dialogs it opens would block until a handler
        // closes them.
        w->findChild<QAction *>("mnuTune")->trigger();
        return {login, bandEditor};
    }

private slots:
    // Runs after each test function, so no window carries over into the next test.
    void cleanup() { m_window.reset(); }

    void mainWindowFitsTheSmallScreen_data()
    {
        QTest::addColumn<QString>("family");
        for (const char *f : {"Heron", "Pelican", "Osprey"})
            QTest::newRow(f) << QString(f);
    }
    void mainWindowFitsTheSmallScreen()
    {
        QFETCH(QString, family);
        mainFrm *w = open(family, "small");
        verifyWithin(w, "small");
        QVERIFY(w->width() < 980);
        // The layout follows: every column of the grid, the last included, is in view.
        GridTable *table = w->grid()->grid();
        // QTRY waits for the layout to settle. Header length is the summed width of all columns,
        // so fitting in the viewport, with one pixel of slack, means the last column is not cut
        // off.
        QTRY_VERIFY(table->horizontalHeader()->length() <= table->viewport()->width() + 1);
        // The table's rectangle is mapped into window coordinates, so it can be compared with the
        // window's own rect.
        const QRect tableInWindow(table->mapTo(w, QPoint(0, 0)), table->size());
        QVERIFY(w->rect().contains(tableInWindow));
    }

    void onALargeScreenNothingChanges()
    {
        // A temporary window that is never shown gives the designed size, before any fitting to a
        // screen.
        const QSize designed = mainFrm(HeronFamily(), m_dialogs, mainFrm::Environment{m_dir.path(), m_dir.path(), {}, &m_printers}).size();
        mainFrm *w = open("Heron", "large");
        QCOMPARE(w->size(), designed);
        // On the large screen the window must also stay exactly where open() placed it.
        QCOMPARE(w->pos(), screenNamed("large")->availableGeometry().topLeft());
    }

    // Wherever the main window stands on its screen, the windows it opens
    // (the model choice, the previews, the band editor and its password)
    // open wholly on that screen.
    void everyWindowOpensWithinTheScreen_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("screen");
        // Nine data rows: each of the three families on each of the three screens.
        for (const char *s : {"small", "middle", "large"})
            for (const char *f : {"Heron", "Pelican", "Osprey"})
                QTest::addRow("%s, %s", f, s) << QString(f) << QString(s);
    }
    void everyWindowOpensWithinTheScreen()
    {
        QFETCH(QString, family);
        QFETCH(QString, screen);
        const QRect free = screenNamed(screen)->availableGeometry();
        QRect modelChoice;
        // Records the frame of the model choice when it opens during open.
        if (familyNamed(family).models->asksForModel())
            testsupport::whenModal([&](QWidget *d) { modelChoice = d->frameGeometry(); });
        mainFrm *w = open(family, screen);
        verifyWithin(w, screen);
        if (familyNamed(family).models->asksForModel())
            QVERIFY(QGuiApplication::screenAt(modelChoice.center())->availableGeometry().contains(modelChoice));

        // Moved by the user into the screen's bottom right corner.
        w->move(free.bottomRight() - QPoint(w->frameGeometry().width() - 1, w->frameGeometry().height() - 1));
        QVERIFY(free.contains(w->frameGeometry()));
        if (family == "Osprey") {
            // Osprey opens its print-script preview with Ctrl+P; the other families use the print
            // preview menu action.
            QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
            print::PrnPrv *script = w->printScript().preview();
            QVERIFY(script && script->isVisible());
            verifyWithin(script, screen);
        } else {
            w->findChild<QAction *>("mnuPrintPreview")->trigger();
            QVERIFY(w->pagePreview() && w->pagePreview()->isVisible());
            verifyWithin(w->pagePreview(), screen);
        }

        const auto [login, bandEditor] = openBandEditor(w);
        // Empty rectangles would mean a handler never ran, which would make the containment checks
        // below meaningless.
        QVERIFY(!login.isEmpty() && !bandEditor.isEmpty());
        QVERIFY(free.contains(login));
        QVERIFY(free.contains(bandEditor));
    }

    // The previews and the band editor open within the small screen too.
    void previewsAndDialogsFit()
    {
        mainFrm *w = open("Heron", "small");
        w->findChild<QAction *>("mnuPrintPreview")->trigger();
        QVERIFY(w->pagePreview()->isVisible());
        verifyWithin(w->pagePreview(), "small");

        const QRect bandEditor = openBandEditor(w).second;
        QVERIFY(!bandEditor.isEmpty());
        QVERIFY(screenNamed("small")->availableGeometry().contains(bandEditor));

        // open destroys the Heron window, so w must not be used after this line.
        mainFrm *o = open("Osprey", "small");
        QTest::keyClick(o, Qt::Key_P, Qt::ControlModifier);
        print::PrnPrv *script = o->printScript().preview();
        QVERIFY(script && script->isVisible());
        verifyWithin(script, "small");
    }
};

int main(int argc, char *argv[])
{
    // The directory, and with it the screen file, lives until main returns, which covers the whole
    // test run.
    QTemporaryDir dir;
    QFile config(dir.filePath("screens.json"));
    if (!config.open(QIODevice::WriteOnly))
        return 2;
    // The screens sit side by side along x, at 0, 800 and 2720 (800 + 1920). All use 96 dpi and a
    // device pixel ratio of 1, so logical and device pixels match.
    config.write(R"({"screens": [
        {"name": "small", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "large", "x": 800, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "middle", "x": 2720, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    config.close();
    // The platform is read when the application is built, so the variable must be set before
    // QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    TstSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
