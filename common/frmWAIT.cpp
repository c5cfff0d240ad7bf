/*
 * Runs one read or write transfer with the radio inside a modal dialog that shows a progress bar
 * and a Cancel button. The caller gives the job through setReadJob or setWriteJob before the
 * dialog is shown. The first show starts a single-shot timer. Its timeout creates the SerialLink,
 * wires the link's progress, caption and finished signals to the dialog, and starts the transfer.
 * onFinished turns the link's outcome into result(), shows any message and closes the dialog.
 * Cancel, Escape and a close during a transfer all lead to cmdCancel_Click, which holds the link
 * or the timer while the user confirms; stopTransfer ends the transfer without asking.
 */
#include "frmWAIT.h"

#include "UserDialogs.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The button's text once a transfer has completed; cmdCancel_Click compares against it to tell a
// finished dialog from a running one.
const QString kOk = QStringLiteral("OK");
// Added to the link's message when a write ends early after at least one block went out.
const QString kWrittenInPart = QStringLiteral("The radio was written only in part. Please write it again.");
}

frmWAIT::frmWAIT(UserDialogs &dialogs, QWidget *parent, Timing timing)
    : QDialog(parent), m_dialogs(dialogs), m_timing(timing)
{
    setObjectName(QStringLiteral("frmWAIT"));
    // Only the first caption: the link's captionChanged replaces it during the transfer.
    setWindowTitle(QStringLiteral("Read the data from the transceiver。。。"));
    setModal(true);

    pgbCount = new QProgressBar(this);
    pgbCount->setObjectName(QStringLiteral("pgbCount"));
    // Uses the same scale as the values the link sends through progressChanged, so they can be set
    // on the bar directly.
    pgbCount->setRange(0, core::link::kProgressMaximum);
    pgbCount->setValue(0);
    // A bar without a percentage text, as the transfer dialog always had; it
    // then repaints only when the bar has grown by a chunk, not at every block.
    pgbCount->setTextVisible(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Enter from pressing Cancel.
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWAIT::cmdCancel_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgbCount);
    layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
    resize(420, 110);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The transfer starts startDelayMs after the first show, and only once.
    Timer1->setSingleShot(true);
    Timer1->setInterval(m_timing.startDelayMs);
    connect(Timer1, &QTimer::timeout, this, &frmWAIT::Timer1_Timer);
}

frmWAIT::~frmWAIT() = default;

void frmWAIT::setReadJob(QIODevice *port, const QString &scratchPath)
{
    // false makes Timer1_Timer start a read instead of a write.
    blnn = false;
    m_port = port;
    m_scratchPath = scratchPath;
}

void frmWAIT::setWriteJob(QIODevice *port, const core::MemoryImage &image)
{
    blnn = true;
    m_port = port;
    m_image = image;
}

const core::MemoryImage &frmWAIT::receivedImage() const
{
    // Until the timer has created the link there is nothing received, so an empty image is
    // returned; afterwards it is the link's protocol image, which lives as long as the dialog.
    static const core::MemoryImage none;
    return m_link ? m_link->protocol().image() : none;
}

void frmWAIT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; m_started keeps a second show from starting a second transfer.
    if (!m_started) {
        m_started = true;
        blnReandOrWrite = true;
        Timer1->start();
    }
}

void frmWAIT::Timer1_Timer()
{
    // The link exists only from here on, so a null m_link tells cmdCancel_Click and stopTransfer
    // that the dialog is still in its start delay.
    m_link = new SerialLink(m_port, m_timing.timeoutMs, this);
    m_link->setWakeIntervalMs(m_timing.wakeIntervalMs);
    connect(m_link, &SerialLink::progressChanged, pgbCount, &QProgressBar::setValue);
    connect(m_link, &SerialLink::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_link, &SerialLink::finished, this, &frmWAIT::onFinished);
    if (blnn)
        m_link->startWrite(m_image);
    else
        m_link->startRead(m_scratchPath);
}

void frmWAIT::onFinished(SerialLink::Outcome outcome, QString message)
{
    using Outcome = SerialLink::Outcome;
    // A write stopped after its first frame leaves the radio holding part
    // old, part new data: the user must know to write again.
    const bool writtenInPart =
        blnn && outcome != Outcome::Completed && m_link && m_link->protocol().blocksTransferred() > 0;
    // An empty message becomes the warning alone; otherwise the warning follows the message after
    // a blank line.
    if (writtenInPart)
        message = message.isEmpty() ? kWrittenInPart : message + QStringLiteral("\n\n") + kWrittenInPart;
    // Completed is the only outcome that accepts; every other case records its result, may show a
    // message and then rejects.
    switch (outcome) {
    case Outcome::Completed:
        m_result = Result::Completed;
        pgbCount->setValue(core::link::kProgressMaximum);
        cmdCancel->setText(kOk);
        accept();
        return;
    case Outcome::Cancelled:
        m_result = Result::Cancelled;
        // A cancelled read, or a cancelled write that sent nothing, closes silently; so does any
        // cancel made by stopTransfer.
        if (writtenInPart && !m_stopping)
            m_dialogs.message(this, message, QStringLiteral("Information"), UserDialogs::Icon::Warning);
        break;
    case Outcome::TimedOut:
        m_result = Result::Failed;
        m_dialogs.message(this, message, QStringLiteral("Information"), UserDialogs::Icon::Information);
        break;
    case Outcome::NotAcknowledged:
        m_result = Result::Failed;
        // A refusal from the radio is shown with no title and no icon.
        m_dialogs.message(this, message, QString(), UserDialogs::Icon::None);
        break;
    case Outcome::DeviceFailed:
        m_result = Result::Failed;
        m_dialogs.message(this, message, QStringLiteral("Information"), UserDialogs::Icon::Critical);
        break;
    }
    done(QDialog::Rejected);
}

void frmWAIT::cmdCancel_Click()
{
    // After completion the button reads OK and only closes the dialog.
    if (cmdCancel->text() == kOk) {
        done(m_result == Result::Completed ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    const bool running = m_link && m_link->isRunning();
    // A null m_link passes here: in the start delay there is no link, and the timer is paused
    // instead.
    if (m_link && (!running || m_link->isClosing()))
        return; // the transfer has just ended and the dialog is closing
    // The transfer stands still while the user decides, as it did when the question was modal.
    if (running)
        m_link->pause();
    else
        Timer1->stop();
    // The question is modal, so the paused link or stopped timer waits until it is answered.
    const auto answer = m_dialogs.message(this, QStringLiteral("Are you sure"), QStringLiteral("Information"),
                                          UserDialogs::Icon::None, UserDialogs::Buttons::OkCancel);
    if (answer != UserDialogs::Answer::Ok) {
        if (running)
            m_link->resume();
        else
            Timer1->start();
        return;
    }
    // Records the confirmation before the link or the dialog ends.
    blnReandOrWrite = false;
    if (running) {
        m_link->cancel(); // ends in onFinished, which closes the dialog
        return;
    }
    // With no link there is no finished signal to come, so the dialog sets the result, closes the
    // port itself and ends.
    m_result = Result::Cancelled;
    if (m_port && m_port->isOpen())
        m_port->close();
    done(QDialog::Rejected);
}

void frmWAIT::stopTransfer()
{
    blnReandOrWrite = false;
    // Makes onFinished skip the written-in-part warning.
    m_stopping = true;
    if (m_link) {
        m_link->cancel(); // ends in onFinished once the port is closed, which closes the dialog
        return;
    }
    Timer1->stop();
    m_result = Result::Cancelled;
    if (m_port && m_port->isOpen())
        m_port->close();
    done(QDialog::Rejected);
}

void frmWAIT::reject()
{
    // Without this override, Escape would close the dialog while the link kept running.
    cmdCancel_Click();
}

void frmWAIT::closeEvent(QCloseEvent *event)
{
    // A close during a transfer is refused and becomes the Cancel question; otherwise the default
    // close runs.
    if (m_link && m_link->isRunning()) {
        event->ignore();
        cmdCancel_Click();
        return;
    }
    QDialog::closeEvent(event);
}
