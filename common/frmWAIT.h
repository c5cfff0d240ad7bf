#pragma once

#include "SerialLink.h"
#include "core/MemoryImage.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QIODevice;
class QProgressBar;
class QPushButton;
class QTimer;
class UserDialogs;

// Users always get the defaults; tests shorten them.
struct TransferTiming {
    int startDelayMs = 500;
    int timeoutMs = core::link::kTimeoutMs;
    int wakeIntervalMs = core::link::kWakeIntervalMs;
};

// The modal dialog inside which one read or write transfer runs. The caller opens
// the port, gives the dialog its job, calls exec() and then asks result(); the
// port is closed when exec() returns, whatever the outcome.
class frmWAIT : public QDialog {
    Q_OBJECT
public:
    enum class Result { Completed, Cancelled, Failed };

    using Timing = TransferTiming;

    explicit frmWAIT(UserDialogs &dialogs, QWidget *parent = nullptr, Timing timing = Timing());
    ~frmWAIT() override;

    bool blnn = false;           // true: write to the radio; false: read it
    // False once the user has confirmed Cancel. Kept for callers that look;
    // no wait polls it: the confirmed Cancel reaches the link as cancel(),
    // which ends the transfer at its next step.
    bool blnReandOrWrite = true;

    // A read: the replies go into scratchPath, created afresh (ReceivedScratchPath() by default).
    void setReadJob(QIODevice *port, const QString &scratchPath = ReceivedScratchPath());
    // A write of the whole 1024-byte image.
    void setWriteJob(QIODevice *port, const core::MemoryImage &image);

    Result result() const { return m_result; }
    // The blocks that arrived in a read; complete only when result() is Completed.
    const core::MemoryImage &receivedImage() const;

    void reject() override; // Escape and the close button ask like Cancel does
    // Stops the transfer as a confirmed Cancel does, without asking: the program is ending.
    void stopTransfer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1_Timer();
    void cmdCancel_Click();
    void onFinished(SerialLink::Outcome outcome, QString message);

    UserDialogs &m_dialogs;
    Timing m_timing;
    QPointer<QIODevice> m_port;
    QString m_scratchPath;
    core::MemoryImage m_image;
    SerialLink *m_link = nullptr;
    QTimer *Timer1 = nullptr;
    QProgressBar *pgbCount = nullptr;
    QPushButton *cmdCancel = nullptr;
    bool m_started = false;
    bool m_stopping = false; // the program is ending: nothing more is said
    Result m_result = Result::Failed;
};
