// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <optional>

#include "port_failure.h"

// The speed and framing a line is opened with.
struct LineSettings {
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// The serial port the modem is on: 9600 baud, no parity, 8 data bits, 1 stop bit, no flow
// control (or the speed and framing asked for), opened exclusively. A port that goes away (a USB
// modem unplugged, the far end of a pseudo-terminal closed) is closed at once and reported by
// lost(), once. A modem that takes what is sent slowly only delays the output: it is never taken
// for a lost port.
class ModemPort : public QObject {
    Q_OBJECT

public:
    explicit ModemPort(QObject *parent = nullptr);
    ~ModemPort() override;

    // The device a configured modem-port text selects, spaces around it ignored: a number N
    // from 1 to 32767 (of a decimal, its whole-number part) is /dev/ttyS<N-1>; an absolute path
    // (or one starting with ~/) is that path; any other name is taken under /dev (ttyUSB0,
    // serial/by-id/...). Links are followed wherever they live. Nothing is selected when the
    // text is none of these, or when what it leads to exists but is no serial device: a regular
    // file, a directory, a virtual console (tty0 to tty63), the console, ttyprintk, /dev/tty.
    // A device that does not exist is selected: opening it says so. Nothing is opened.
    static std::optional<QString> deviceFor(const QString &portText);

    // Opens the device portText selects, following symbolic links to the real device first.
    bool open(const QString &portText);
    // Opens it with this speed and framing. A line that refuses 7 data bits with a parity bit
    // (a pseudo-terminal does) runs 8 data bits without parity, and the parity bit is computed
    // here and sent as the eighth bit, which the far end cannot tell apart. With 7 data bits,
    // everything read has its eighth bit cleared.
    bool open(const QString &portText, const LineSettings &line);
    // Pushes pending output to the line, then closes. Harmless when already closed.
    void close();
    bool isOpen() const;
    // Why the last open failed.
    PortFailure failure() const { return m_failure; }
    // The device last opened or tried, links resolved.
    QString deviceName() const;

    // Discards everything received and not yet read.
    void clearInput();
    qint64 bytesWaiting() const;
    // All waiting bytes; they are removed. Empty when closed.
    QByteArray read();
    // Sends bytes as they are, pushing them to the line as fast as it takes them. False when
    // closed or when the bytes could not be queued.
    bool write(const QByteArray &bytes);
    // Sends the hang-up command ("ATH" CR) and closes the port. Harmless when already closed.
    void hangUp();
    // Hangs up a data call without a command, which would reach the far end as data: drops DTR
    // and closes the port. Harmless when already closed.
    void dropLine();
    // Bytes written and not yet handed to the line (a modem that takes them slowly).
    bool outputPending() const;

signals:
    void dataArrived();
    // Everything written has been handed to the line.
    void outputWritten();
    void lost();

private:
    void handleError(QSerialPort::SerialPortError error);
    void reportLost();
    bool hungUp() const;
    bool applyFraming(const LineSettings &line);

    QSerialPort m_port;
    QString m_device;
    PortFailure m_failure;
    bool m_lostReported = false;
    bool m_sevenBits = false;  // 7 data bits: the eighth bit of what is read is cleared
    QSerialPort::Parity m_softParity = QSerialPort::NoParity;  // computed here, sent as bit 8
};
