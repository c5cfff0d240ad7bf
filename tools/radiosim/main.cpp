// A radio on a pseudo-terminal: prints the slave's path, then answers the
// programming software as a radio would, with optional faults.
#include "ExampleMemory.h"
#include "FamilyARadio.h"
#include "FamilyBRadio.h"
#include "FamilyCRadio.h"
#include "Faults.h"
#include "Pty.h"
#include "RadioMemory.h"
#include "Wire.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The link's path as a C string, so the signal handler can remove it without Qt; a zero first byte
// means no link was made.
char g_link[4096];

// Calls only unlink and _exit, which may run inside a signal handler, then ends the process with
// status 0.
extern "C" void RemoveLinkAndExit(int)
{
    if (g_link[0])
        ::unlink(g_link);
    ::_exit(0);
}

// The port starts at another rate, as another program may have left it, so a
// PC that closes its end too early is heard at the wrong rate.
int idleBaud(int baud)
{
    // The port is opened at this rate instead of the pacing rate: 9600 gives 38400, and 38400 or
    // any other rate gives 9600.
    return baud == 38400 ? 9600 : 38400;
}

// Reports the error on stderr and gives status 2 for main to return.
int Fail(const QString &why)
{
    QTextStream(stderr) << "radiosim: " << why << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("radiosim"));
    // Each byte leaves at its own time on the line; the kernel's default 50 us
    // of timer slack would add to every turn of the line.
    ::prctl(PR_SET_TIMERSLACK, 1UL);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays a radio on a pseudo-terminal for the programming software."));
    parser.addHelpOption();
    const QCommandLineOption family(QStringLiteral("family"), QStringLiteral("Radio family to play: A, B or C (B)."),
                                    QStringLiteral("F"), QStringLiteral("B"));
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Also make a symlink to the port here."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption memory(QStringLiteral("memory"),
                                    QStringLiteral("File of the radio's 1024 bytes; a missing one starts as the example."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("Write every received write frame here, one hex line each."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption fault(
        QStringLiteral("fault"),
        QStringLiteral("silent[:K] | nak:K | badack:K[:HH] | garbage:K | short[:K] | hangup:K | slow:MS | "
                       "acks:N | noise | long[:K] (K: block number from 0; may be repeated)."),
        QStringLiteral("F"));
    const QCommandLineOption noPace(QStringLiteral("no-pace"), QStringLiteral("Do not pace the line at the baud rate."));
    const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("Baud rate to pace at (9600)."),
                                  QStringLiteral("N"), QStringLiteral("9600"));
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Family A: the model code in block 1, hex (53; 73 for a group 1 model)."),
                                   QStringLiteral("HH"));
    const QCommandLineOption verbose(QStringLiteral("verbose"), QStringLiteral("Log every byte on stderr."));
    parser.addOptions({family, link, memory, record, fault, noPace, baud, model, verbose});
    parser.process(app);

    // The family is taken case-insensitively, so "a" plays family A.
    const QString familyName = parser.value(family).toUpper();
    if (familyName != QLatin1String("A") && familyName != QLatin1String("B") && familyName != QLatin1String("C"))
        return Fail(QStringLiteral("family %1 is not played").arg(parser.value(family)));
    if (parser.isSet(model) && familyName != QLatin1String("A"))
        return Fail(QStringLiteral("--model is for family A"));

    Faults faults;
    // Each --fault value is parsed into the same Faults, so faults add up; the first bad one stops
    // the program.
    for (const QString &f : parser.values(fault)) {
        const QString error = ParseFault(f, faults);
        if (!error.isEmpty())
            return Fail(error);
    }
    bool baudOk = false;
    // The rate also sets the pacing: ten bits per byte, rounded to the nearest microsecond, so
    // 9600 baud gives (10000000 + 4800) / 9600 = 1042 us; --no-pace gives 0.
    const int baudRate = parser.value(baud).toInt(&baudOk);
    if (!baudOk || baudRate <= 0)
        return Fail(QStringLiteral("bad baud rate %1").arg(parser.value(baud)));
    // 8N1: a start bit, 8 data bits and a stop bit.
    const qint64 byteTimeUs = parser.isSet(noPace) ? 0 : (10LL * 1000000 + baudRate / 2) / baudRate;

    RadioMemory radioMemory;
    // Taken before load, since what counts is whether the file existed when the program started.
    const bool newRadio = !QFileInfo::exists(parser.value(memory));
    if (const QString error = radioMemory.load(parser.value(memory)); !error.isEmpty())
        return Fail(error);
    if (familyName == QLatin1String("A")) {
        // The model is set before the example is built, because the example's model is read from
        // the first byte of block 0.
        if (const QString error = FamilyARadio::setModel(radioMemory, parser.value(model)); !error.isEmpty())
            return Fail(error);
    }
    // A new radio holds what its program writes for the example, so that the
    // first read shows channels; from then on it keeps what was written.
    if (newRadio) {
        const QByteArray example =
            example::Memory(familyName, static_cast<unsigned char>(radioMemory.block(0).at(0)));
        if (example.isEmpty())
            return Fail(QStringLiteral("no example for family %1").arg(familyName));
        // The example replaces block 0 and is saved at once, so later runs load it as a radio that
        // keeps what was written.
        radioMemory.setBlock(0, example);
        if (const QString error = radioMemory.save(); !error.isEmpty())
            return Fail(error);
    }

    std::unique_ptr<QFile> recordFile;
    if (parser.isSet(record)) {
        recordFile = std::make_unique<QFile>(parser.value(record));
        // Truncate makes each run's recording start empty.
        if (!recordFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return Fail(QStringLiteral("cannot write %1: %2").arg(parser.value(record), recordFile->errorString()));
    }

    Pty pty;
    if (!pty.open(idleBaud(baudRate)))
        return Fail(pty.error());

    if (parser.isSet(link)) {
        const QByteArray path = QFile::encodeName(parser.value(link));
        // The path must leave room for its terminating zero in g_link.
        if (size_t(path.size()) >= sizeof g_link)
            return Fail(QStringLiteral("link path too long"));
        ::unlink(path.constData());
        if (::symlink(QFile::encodeName(pty.slavePath()).constData(), path.constData()) != 0)
            return Fail(QStringLiteral("cannot make the link %1: %2")
                            .arg(parser.value(link), QString::fromLocal8Bit(std::strerror(errno))));
        // Copied with its terminator only after the link exists, so the handlers remove only a
        // link this process made.
        std::memcpy(g_link, path.constData(), size_t(path.size()) + 1);
    }
    std::signal(SIGTERM, RemoveLinkAndExit);
    std::signal(SIGINT, RemoveLinkAndExit);
    std::signal(SIGHUP, RemoveLinkAndExit);

    // The slave path goes to stdout and is flushed at once, so a program reading the pipe learns
    // the port before any traffic.
    std::fputs(QFile::encodeName(pty.slavePath()).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);

    if (familyName == QLatin1String("A") && parser.isSet(verbose)) {
        const auto code = static_cast<unsigned char>(radioMemory.block(0)[0]);
        QTextStream(stderr) << "radiosim: family A, model code " << QString::number(code, 16).toUpper() << ", group "
                            << FamilyARadio::groupOf(code) << Qt::endl;
    }
    // FamilyARadio and FamilyCRadio convert to FamilyBRadio, so one pointer drives any family; it
    // owns the radio for the event loop's lifetime.
    std::unique_ptr<FamilyBRadio> radioOfFamily;
    if (familyName == QLatin1String("A"))
        radioOfFamily = std::make_unique<FamilyARadio>(radioMemory, faults, recordFile.get());
    else if (familyName == QLatin1String("C"))
        radioOfFamily = std::make_unique<FamilyCRadio>(radioMemory, faults, recordFile.get());
    else
        radioOfFamily = std::make_unique<FamilyBRadio>(radioMemory, faults, recordFile.get());
    FamilyBRadio &radio = *radioOfFamily;
    // Wire serves the master end of the pty, paces bytes at byteTimeUs and adds the slow fault's
    // delay in milliseconds.
    Wire wire(pty.masterFd(), radio, byteTimeUs, faults.slowMs, baudRate);
    wire.setVerbose(parser.isSet(verbose));
    // On hang-up the link is removed and the event loop ends with status 0, as a signal would end
    // it.
    QObject::connect(&wire, &Wire::hungUp, &app, [] {
        if (g_link[0])
            ::unlink(g_link);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
