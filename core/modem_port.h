#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <optional>

// The serial port the modem is on: 9600 baud, no parity, 8 data bits, 1 stop bit, no flow
// control, opened exclusively. A port that goes away (a USB modem unplugged, the far end of a
// pseudo-terminal closed) is closed at once and reported by lost(), once.
class ModemPort : public QObject {
    Q_OBJECT

public:
    explicit ModemPort(QObject *parent = nullptr);
    ~ModemPort() override;

    // The device a configured modem-port text selects: a number N from 1 to 32767 (spaces
    // around it allowed) is /dev/ttyS<N-1>; a serial device name such as ttyUSB0, /dev/ttyACM0
    // or /dev/pts/5 is that device under /dev. Anything else selects nothing. Nothing is opened.
    static std::optional<QString> deviceFor(const QString &portText);

    // Opens the device portText selects, following symbolic links to the real device first.
    bool open(const QString &portText);
    // Pushes pending output to the line, then closes. Harmless when already closed.
    void close();
    bool isOpen() const;
    // Why the last open failed.
    QString errorString() const;
    // The device last opened or tried, links resolved.
    QString deviceName() const;

    // Discards everything received and not yet read.
    void clearInput();
    qint64 bytesWaiting() const;
    // All waiting bytes; they are removed. Empty when closed.
    QByteArray read();
    // Sends bytes as they are and pushes them to the line at once. False when closed or when
    // the bytes could not be queued.
    bool write(const QByteArray &bytes);
    // Sends the hang-up command ("ATH" CR) and closes the port. Harmless when already closed.
    void hangUp();

signals:
    void dataArrived();
    void lost();

private:
    void handleError(QSerialPort::SerialPortError error);
    void reportLost();
    bool hungUp() const;

    QSerialPort m_port;
    QString m_device;
    QString m_errorString;
    bool m_lostReported = false;
};
