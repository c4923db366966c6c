// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered from the event loop, so that a
// program being ended can hang up the modem and put data back before it goes. Should that not
// be over within kEndLimit of the first signal (a wait in the kernel, a disk that takes seconds
// to write), the program ends at once: with 128 + the signal's number, as the signal would have
// ended it, or with what the program said it would end with (setEndLimitExit()).
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Ending cleanly takes milliseconds; what could take longer is a wait in the kernel (a full
    // serial line, a hung file system) that no event loop interrupts. Short of a second, so that
    // the program is gone within one.
    static constexpr std::chrono::milliseconds kEndLimit{900};
    // For setEndLimitExit(): the status the signal itself gives, 128 + its number.
    static constexpr int kSignalStatus = -1;

    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // Should the second run out from now on, the program ends with this status, after writing
    // this line, if any, with its line end to standard error. Set when what is left to do is worth
    // less than ending in time, and what that would cost can be said in advance.
    static void setEndLimitExit(int status, const QByteArray &line);
    // Back to kSignalStatus, and no line.
    static void clearEndLimitExit();

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
