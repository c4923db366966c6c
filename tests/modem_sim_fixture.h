// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs summora-modem-sim for a test and collects what it logs: every command it received, with
// the milliseconds since its first byte, and (with --log-results) every result it sent.
class ModemSimFixture {
public:
    struct Entry {
        double ms = 0;
        QString text;
    };

    ModemSimFixture() = default;
    ~ModemSimFixture();
    ModemSimFixture(const ModemSimFixture &) = delete;
    ModemSimFixture &operator=(const ModemSimFixture &) = delete;

    // Starts the simulator with these options and waits for its device path.
    bool start(const QStringList &options = {});
    QString devicePath() const { return m_devicePath; }
    qint64 processId() const { return m_process.processId(); }
    // Sends the signal, as a person ends the simulator, and waits: the exit status, or -1 when
    // it did not end by itself.
    int end(int signalNumber);

    // What has been logged so far (read from the simulator's output when called).
    QStringList commands();
    QList<Entry> commandLog();
    QList<Entry> resultLog();
    // When the command was received; -1 if it was not.
    double commandTime(const QString &command);

private:
    void collect();

    QProcess m_process;
    QString m_devicePath;
    QByteArray m_pending;
    QList<Entry> m_commands;
    QList<Entry> m_results;
};
