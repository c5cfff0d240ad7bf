#include "FakeUserDialogs.h"
#include "RadioWindow.h"
#include "TestSupport.h"
#include "WhenModal.h"
#include "core/ChpFile.h"
#include "core/FamilyA.h"
#include "core/FamilyB.h"
#include "core/FamilyC.h"
#include "editor/ChannelGrid.h"
#include "editor/mainFrm.h"
#include "heron/HeronFamily.h"
#include "osprey/OspreyFamily.h"
#include "pelican/PelicanFamily.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace core;

namespace {

using testsupport::bytesOf;
using testsupport::whenModal;

// What a window of each family needs here: its description, its simulator,
// the model its model question is answered with, and a state of that model.
struct FamilyCase {
    const Family &family;
    QString simFamily;
    int modelPosition; // the model question's answer; -1: a family that does not ask
    std::function<EditorState()> state;
    std::function<Result<MemoryImage>(const EditorState &, Target)> build;
};

FamilyCase familyCase(const QString &name)
{
    if (name == "Heron")
        return {HeronFamily(), "B", 1, [] {
                    EditorState s = familyB::StartupState();
                    s.model = "QZ236";
                    s.variant = 1;
                    return s;
                }, familyB::BuildImage};
    if (name == "Pelican")
        return {PelicanFamily(), "A", 4, [] {
                    EditorState s = familyA::StartupState();
                    s.model = "QZ510";
                    s.variant = 1;
                    s.group = "1";
                    s.lists.sound = 1;
                    s.lists.scrambler = 0;
                    s.channels = QList<QStringList>(16, QStringList(familyA::ChannelColumns("1")));
                    return s;
                }, familyA::BuildImage};
    return {OspreyFamily(), "C", -1, [] {
                EditorState s = familyC::StartupState();
                s.variant = 4;
                return s;
            }, familyC::BuildImage};
}

const QStringList kFamilies{"Heron", "Pelican", "Osprey"};

// Each family's models as File > New (or Osprey's model box) offers them, and their variants.
QList<QPair<int, int>> modelsOf(const QString &family)
{
    const int models = family == "Heron" ? 2 : 6;
    const int variants = family == "Osprey" ? 1 : 2;
    QList<QPair<int, int>> all;
    for (int m = 0; m < models; ++m)
        for (int v = 0; v < variants; ++v)
            all << qMakePair(m, v);
    return all;
}

// A whole file's lines as their data tokens, as a write's frames carry them.
QStringList dataOf(const QStringList &lines)
{
    QStringList data;
    for (const QString &line : lines)
        data << line.mid(12);
    return data;
}

// The option byte of a saved file or of the radio's memory.
int optionByteOf(const QByteArray &chpFile)
{
    return chpFile.mid(24, 2).toInt(nullptr, 16);
}

} // namespace

// What every family's window does alike with the model code and the band
// editor's crystal and IF choices.
class TstFamilyWindows : public QObject, testsupport::RadioWindows {
    Q_OBJECT

    mainFrm *make(const FamilyCase &c, const QByteArray &memory = {})
    {
        openWindow(c.family, {"--family", c.simFamily, "--no-pace"}, memory);
        const int position = c.modelPosition;
        if (position >= 0)
            whenModal([position](QWidget *d) {
                d->findChild<QComboBox *>("cmbJX")->setCurrentIndex(position);
                d->findChild<QPushButton *>("cmdOK")->click();
            }, "frmJXXZ");
        m_window->Form_Activate();
        m_window->grid()->grid()->moveTo(1, 0);
        return m_window.get();
    }

    QAction *action(const QString &name)
    {
        QAction *a = m_window->findChild<QAction *>(name);
        if (!a || !a->isEnabled())
            qFatal("no enabled action %s", qPrintable(name));
        return a;
    }

    // Edit > Test Mode, the password typed in; act runs in the band editor,
    // which is then left by "Save and Exit". Returns the choices it showed.
    QPair<bool, bool> testMode(std::function<void(QWidget *)> act = {})
    {
        QPair<bool, bool> shown{false, false};
        whenModal([&shown, act](QWidget *gate) {
            auto *password = gate->findChild<QLineEdit *>("txtPassword");
            QTest::keyClicks(password, "4815093");
            QTest::mouseClick(gate->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
            whenModal([&shown, act](QWidget *editor) {
                shown = {editor->findChild<QRadioButton *>("optJT1")->isChecked(),
                         editor->findChild<QRadioButton *>("Option1_1")->isChecked()};
                if (act)
                    act(editor);
                auto *tree = editor->findChild<QTreeWidget *>("tremode");
                const auto items = tree->findItems("Save and Exit", Qt::MatchExactly | Qt::MatchRecursive);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
            }, "frmMODE");
        }, "frmLogin");
        action("mnuTune")->trigger();
        return shown;
    }

    QByteArray saveAs(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        m_dialogs.fileNames.enqueue(path);
        action("mnuSave")->trigger();
        return testsupport::readBytes(path);
    }

    void addFamilyRows()
    {
        QTest::addColumn<QString>("family");
        for (const QString &f : kFamilies)
            QTest::newRow(qPrintable(f)) << f;
    }

private slots:
    // A load or a read sets the crystal and IF choices; the band editor shows
    // them, keeps them when left untouched, and only its buttons change them.
    void bandChoicesAreOneState_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("source"); // "file", "read", or "change" (a file, then 13MHz clicked)
        for (const QString &f : kFamilies)
            for (const char *source : {"file", "read", "change"})
                QTest::addRow("%s %s", qPrintable(f), source) << f << QString(source);
    }
    void bandChoicesAreOneState()
    {
        QFETCH(QString, family);
        QFETCH(QString, source);
        const FamilyCase c = familyCase(family);
        EditorState s = c.state();
        s.lists.moni = 1;
        s.lists.batterySave = 0;
        s.band.crystal14MHz = true;
        s.band.ifNegative = true;
        const MemoryImage image = *c.build(s, Target::File);
        const int loadedByte = image.bytes[4];

        mainFrm *w = make(c, source == "read" ? bytesOf(*c.build(s, Target::Radio)) : QByteArray());
        if (source == "read") {
            action("mnuRead")->trigger();
        } else {
            const QString in = m_dir.filePath("in.chp");
            testsupport::writeFile(in, testsupport::crlf(chp::FormatImage(image)));
            m_dialogs.fileNames.enqueue(in);
            action("mnuOpen")->trigger();
        }
        QCOMPARE(w->band(), s.band);

        const bool change = source == "change";
        const auto shown = testMode([change](QWidget *editor) {
            if (change)
                QTest::mouseClick(editor->findChild<QRadioButton *>("optJT0"), Qt::LeftButton);
        });
        QCOMPARE(shown, qMakePair(true, true));

        // The crystal bit is the third of a group "0" byte, the fifth of a group "1" byte.
        const int crystalBit = s.group == "1" ? 0x08 : 0x20;
        const int expected = change ? loadedByte & ~crystalBit : loadedByte;
        QCOMPARE(optionByteOf(saveAs("out.chp")), expected);
        QCOMPARE(testMode(), qMakePair(!change, true));

        if (source == "read") {
            action("mnuWrite")->trigger();
            QTRY_COMPARE(m_radio->recordedFrames().size(), kBlockCount);
            QCOMPARE(m_radio->recordedFrames().first().mid(24, 2).toInt(nullptr, 16), expected);
        }
    }

    // A file the program wrote opens and saves as the same bytes, for the
    // default file of every model and after edits, and a write after the
    // open sends what the save stores (but the radio's own last used channel).
    void ownFilesSaveBackToTheSameBytes_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("edited");
        for (const QString &f : kFamilies)
            for (const auto &[model, variant] : modelsOf(f))
                for (bool edited : {false, true})
                    QTest::addRow("%s %d%s%s", qPrintable(f), model, variant ? "(V)" : "", edited ? " edited" : "")
                        << f << model << variant << edited;
    }
    void ownFilesSaveBackToTheSameBytes()
    {
        QFETCH(QString, family);
        QFETCH(int, model);
        QFETCH(int, variant);
        QFETCH(bool, edited);
        FamilyCase c = familyCase(family);
        if (c.modelPosition >= 0)
            c.modelPosition = model;
        mainFrm *w = make(c);
        auto *box = w->findChild<QComboBox *>("cboPCmodel");
        const int position = family == "Osprey" ? model : variant;
        if (box->currentIndex() != position) {
            box->setCurrentIndex(position);
            emit box->activated(position);
        }
        if (edited) {
            const int columns = w->grid()->grid()->Cols() - 1;
            const QStringList used = columns == 10
                ? QStringList{"446.00625", "446.00625", "OFF", "OFF", "Yes", "N", "No", "Yes", "3", "Middle"}
                : QStringList{"446.00625", "446.00625", "OFF", "OFF", "Yes", "N", "Low"};
            const QStringList busyOff = columns == 10
                ? QStringList{"440.00000", "OFF", "OFF", "OFF", "OFF", "W", "OFF", "OFF", "OFF", "High"}
                : QStringList{"440.00000", "OFF", "OFF", "OFF", "OFF", "W", "High"};
            for (int col = 1; col <= columns; ++col) {
                w->grid()->setCellText(2, col, used.at(col - 1));
                w->grid()->setCellText(5, col, busyOff.at(col - 1));
            }
        }
        const QByteArray first = saveAs("first.chp");
        const Byte code = family == "Heron"   ? familyB::ModelCode(familyB::Models().at(model), variant)
                          : family == "Pelican" ? familyA::ModelCode(familyA::Models().at(model), variant)
                                                : familyC::Models().at(model).code;
        QCOMPARE(first.mid(12, 2), HexByte(code).toLatin1()); // the model the row names
        m_dialogs.fileNames.enqueue(m_dir.filePath("first.chp"));
        action("mnuOpen")->trigger();
        QCOMPARE(saveAs("again.chp"), first);

        action("mnuWrite")->trigger();
        QTRY_COMPARE(m_radio->recordedFrames().size(), kBlockCount);
        QStringList sent = dataOf(m_radio->recordedFrames());
        QStringList stored = dataOf(testsupport::crlfFileLines(m_dir.filePath("first.chp")));
        if (family == "Pelican") // function block 2, d7: the last used channel goes to the radio alone
            sent[1].chop(2), stored[1].chop(2);
        QCOMPARE(sent, stored);
    }

    // A refused file names its fault and leaves the window as it was.
    void refusedFilesSayWhy_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("says"); // %1: the path
        QList<QPair<QString, QString>> faults{
            {"CR alone", "Line 1: the lines end in CR alone; a chp file's lines end in CR LF or LF."},
            {"tabs", "Line 1 holds a tab where a blank belongs."},
            {"short line", "Line 1 has 1 value of the 12 a line needs."},
            {"thirteen values", "Line 3 has 13 values where a line has 12."},
            {"%2 00 20 08", "Line 5 does not start with the block's address: it starts \"%2 00 20 08\" where "
                            "\"52 00 20 08\" belongs."},
            {"52 p0 A0 08", "Line 21 does not start with the block's address: it starts \"52 p0 A0 08\" where "
                            "\"52 00 A0 08\" belongs."},
            {"52 00 D: 08", "Line 27 does not start with the block's address: it starts \"52 00 D: 08\" where "
                            "\"52 00 D0 08\" belongs."},
            {"lines swapped", "Line 3 does not start with the block's address: it starts \"52 00 18 08\" where "
                              "\"52 00 10 08\" belongs."},
            {"named pipe", "\"%1\" is a named pipe, not a regular file: only a chp file can be opened."},
            {"device", "\"%1\" is a device, not a regular file: only a chp file can be opened."},
            {"folder", "\"%1\" is a folder, not a regular file: only a chp file can be opened."},
            {"socket", "\"%1\" is a socket, not a regular file: only a chp file can be opened."},
        };
        for (const auto &[kind, why] : testsupport::noTextKinds())
            faults.append({kind, QString("The file is no chp text file: %1.").arg(why)});
        for (const QString &f : kFamilies)
            for (const auto &[fault, says] : faults)
                QTest::addRow("%s %s", qPrintable(f), qPrintable(fault)) << f << fault << says;
    }
    void refusedFilesSayWhy()
    {
        QFETCH(QString, family);
        QFETCH(QString, fault);
        QFETCH(QString, says);
        const FamilyCase c = familyCase(family);
        EditorState s = c.state();
        s.channels[0][0] = "462.56250";
        QStringList lines = chp::FormatImage(*c.build(s, Target::File));
        static int files = 0; // the fixture's folder stays for the whole suite
        QString path = m_dir.filePath(QStringLiteral("bad%1.chp").arg(++files));
        QByteArray text;
        int socketFd = -1;
        if (fault == "CR alone") {
            text = lines.join('\r').toLatin1() + '\r';
        } else if (fault == "tabs") {
            lines[0].replace(' ', '\t');
        } else if (fault == "short line") {
            lines[0] = "52";
        } else if (fault == "thirteen values") {
            lines[2].insert(11, " 08");
        } else if (fault.startsWith("%2") || fault.startsWith("52 ")) {
            const int line = fault.startsWith("%2") ? 5 : fault.contains("p0") ? 21 : 27;
            lines[line - 1].replace(0, 11, fault);
        } else if (fault == "lines swapped") {
            lines.swapItemsAt(2, 3);
        } else if (fault.startsWith("UTF-16") || fault == "binary" || fault == "NUL bytes") {
            text = testsupport::noTextFile(fault, lines);
        } else if (fault == "named pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (fault == "device") {
            path = "/dev/zero";
        } else if (fault == "folder") {
            path = m_dir.path();
        } else if (fault == "socket") {
            path = m_dir.filePath(QStringLiteral("s%1").arg(files));
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
            QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        }
        if (!QFileInfo::exists(path))
            testsupport::writeFile(path, text.isEmpty() ? testsupport::crlf(lines) : text);

        mainFrm *w = make(c);
        w->grid()->setCellText(2, 1, "440.00000");
        const EditorState before = w->currentState();
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the channel above is not saved first
        m_dialogs.fileNames.enqueue(path);
        QElapsedTimer clock;
        clock.start();
        action("mnuOpen")->trigger();
        QVERIFY(clock.elapsed() < 2000);
        if (socketFd >= 0)
            ::close(socketFd);
        QVERIFY(!m_dialogs.shown.isEmpty());
        QCOMPARE(m_dialogs.texts().last(), says.contains("%1") ? says.arg(path) : says);
        QCOMPARE(w->currentState(), before);
    }

    // Values stand apart by any blanks: a doubled blank, or one in front of
    // every line, loads the values themselves, and Save writes single blanks.
    void blanksBetweenValuesDoNotShiftThem_data() { addFamilyRows(); }
    void blanksBetweenValuesDoNotShiftThem()
    {
        QFETCH(QString, family);
        const FamilyCase c = familyCase(family);
        EditorState s = c.state();
        s.channels[0][0] = "462.56250";
        s.channels[0][1] = "462.56250";
        const QStringList lines = chp::FormatImage(*c.build(s, Target::File));
        QStringList spaced = lines;
        spaced[0].replace(' ', "  ");
        spaced[2].replace(0, 3, "52  ");
        for (QString &line : spaced)
            line.prepend(' ');
        const QString path = m_dir.filePath("spaced.chp");
        testsupport::writeFile(path, testsupport::crlf(spaced));
        mainFrm *w = make(c);
        m_dialogs.fileNames.enqueue(path);
        action("mnuOpen")->trigger();
        QCOMPARE(m_dialogs.texts().size(), 0);
        QCOMPARE(w->grid()->cellText(1, 1), QString("462.56250"));
        QCOMPARE(w->grid()->cellText(1, 2), QString("462.56250"));
        QCOMPARE(saveAs("single.chp"), testsupport::crlf(lines));
    }

    // A read refused for the radio's data names the channel and the column,
    // not a line of a file the operator does not have, and loads nothing.
    void refusedReadNamesTheChannel_data() { addFamilyRows(); }
    void refusedReadNamesTheChannel()
    {
        QFETCH(QString, family);
        const FamilyCase c = familyCase(family);
        EditorState s = c.state();
        s.channels[2][0] = "446.00625";
        MemoryImage image = *c.build(s, Target::Radio);
        // Channel 3's encode tone: a flag no tone has in Osprey's index code, a hex digit in the others'.
        const int at = 0x10 + 2 * 16 + 8 + 2;
        const QString code = family == "Osprey" ? "90 05" : "3F 06";
        image.bytes[at] = Byte(code.left(2).toInt(nullptr, 16));
        image.bytes[at + 1] = Byte(code.right(2).toInt(nullptr, 16));

        mainFrm *w = make(c, bytesOf(image));
        w->grid()->setCellText(2, 1, "440.00000");
        const EditorState before = w->currentState();
        m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the edit above is dropped by the read
        action("mnuRead")->trigger();
        QVERIFY(!m_dialogs.shown.isEmpty());
        QCOMPARE(m_dialogs.texts().last(), QStringLiteral("Channel 3, QT/DQT Enc: the radio holds %1, which is no tone").arg(code));
        QCOMPARE(w->currentState(), before);
    }

    // A model code outside the family's table has no known layout: the file or
    // the radio's image is refused whole, naming the code, and the window stays.
    void unknownModelCodeIsRefused_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("read");
        for (const QString &f : kFamilies)
            for (int code : {0x00, 0x60, 0xFF})
                for (bool read : {false, true})
                    if (!(read && f == "Pelican" && code == 0xFF)) // the simulator plays that one as 53
                        QTest::addRow("%s %02X %s", qPrintable(f), code, read ? "read" : "file") << f << code << read;
    }
    void unknownModelCodeIsRefused()
    {
        QFETCH(QString, family);
        QFETCH(int, code);
        QFETCH(bool, read);
        const FamilyCase c = familyCase(family);
        EditorState s = c.state();
        s.lists.moni = 1;
        s.channels[0][0] = "446.00625";
        MemoryImage image = *c.build(s, read ? Target::Radio : Target::File);
        image.bytes[0] = Byte(code);

        mainFrm *w = make(c, read ? bytesOf(image) : QByteArray());
        w->grid()->setCellText(2, 1, "440.00000");
        const EditorState before = w->currentState();
        const QString hexBefore = w->modelHex();
        if (read) {
            m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the cell above is not saved first
            action("mnuRead")->trigger();
        } else {
            const QString in = m_dir.filePath("odd.chp");
            testsupport::writeFile(in, testsupport::crlf(chp::FormatImage(image)));
            m_dialogs.fileNames.enqueue(in);
            m_dialogs.answers.enqueue(UserDialogs::Answer::Discard); // the cell above is not saved first
            action("mnuOpen")->trigger();
        }
        QCOMPARE(m_dialogs.texts().last(), QStringLiteral("The model code 0x%1 names none of this program's models; "
                                                          "nothing was loaded.")
                                               .arg(HexByte(Byte(code))));
        QCOMPARE(w->currentState(), before);
        QCOMPARE(w->modelHex(), hexBefore);
    }
};

QTEST_MAIN(TstFamilyWindows)
#include "tst_familywindows.moc"
