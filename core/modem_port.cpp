#include "modem_port.h"

#include <poll.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <chrono>

namespace {

constexpr int kHighestPortNumber = 32767;
constexpr qint32 kBaudRate = 9600;
// How long close() waits for output the line has not taken yet. A modem at 9600 baud takes a
// command in a few milliseconds; a port that takes nothing for this long is not going to.
constexpr std::chrono::milliseconds kCloseFlushLimit{500};

// Names serial devices go by under /dev.
bool looksSerial(const QString &name)
{
    static const QRegularExpression kSerialName(QStringLiteral(
        R"(^(tty[A-Za-z0-9_.:+-]+|pts/[0-9]+|(rfcomm|ircomm)[0-9]+|modem[0-9]*|serial/.+)$)"));
    return kSerialName.match(name).hasMatch();
}

}  // namespace

ModemPort::ModemPort(QObject *parent) : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &ModemPort::dataArrived);
    connect(&m_port, &QSerialPort::errorOccurred, this, &ModemPort::handleError);
}

ModemPort::~ModemPort()
{
    close();
}

std::optional<QString> ModemPort::deviceFor(const QString &portText)
{
    const QString text = portText.trimmed();
    static const QRegularExpression kNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (kNumber.match(text).hasMatch()) {
        bool ok = false;
        const int number = text.toInt(&ok);
        if (!ok || number < 1 || number > kHighestPortNumber)
            return std::nullopt;
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    }

    static const QString kDev = QStringLiteral("/dev/");
    const QString path = text.startsWith(u'/') ? text : kDev + text;
    if (!path.startsWith(kDev))
        return std::nullopt;
    const QString name = path.mid(kDev.size());
    static const QRegularExpression kComponent(QStringLiteral("^[A-Za-z0-9_.:+-]+$"));
    const QStringList components = name.split(u'/');
    for (const QString &component : components) {
        if (component == u"." || component == u".." || !kComponent.match(component).hasMatch())
            return std::nullopt;
    }
    if (looksSerial(name))
        return path;
    // Another name must be a link to a serial device, as /dev/modem or /dev/serial/by-id/...
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.startsWith(kDev) || !looksSerial(target.mid(kDev.size())))
        return std::nullopt;
    return path;
}

bool ModemPort::open(const QString &portText)
{
    close();
    const std::optional<QString> device = deviceFor(portText);
    if (!device) {
        m_device.clear();
        m_errorString = tr("%1 is not a serial port").arg(portText);
        return false;
    }
    // Open the device a link such as /dev/modem names, so that the lock taken is the real
    // device's and another program opening it by its own name finds it in use.
    const QString canonical = QFileInfo(*device).canonicalFilePath();
    m_device = canonical.isEmpty() ? *device : canonical;
    m_port.setPortName(m_device);
    m_port.setBaudRate(kBaudRate);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_lostReported = false;
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_errorString = m_port.errorString();
        return false;
    }
    m_errorString.clear();
    return true;
}

void ModemPort::close()
{
    if (!m_port.isOpen())
        return;
    m_port.flush();
    const QDeadlineTimer deadline(kCloseFlushLimit, Qt::PreciseTimer);
    while (m_port.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!m_port.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            break;
    }
    m_port.close();
}

bool ModemPort::isOpen() const
{
    return m_port.isOpen();
}

QString ModemPort::errorString() const
{
    return m_errorString;
}

QString ModemPort::deviceName() const
{
    return m_device;
}

void ModemPort::clearInput()
{
    if (!m_port.isOpen())
        return;
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
}

qint64 ModemPort::bytesWaiting() const
{
    return m_port.isOpen() ? m_port.bytesAvailable() : 0;
}

QByteArray ModemPort::read()
{
    if (!m_port.isOpen())
        return {};
    return m_port.readAll();
}

bool ModemPort::write(const QByteArray &bytes)
{
    if (!m_port.isOpen())
        return false;
    if (m_port.write(bytes) != bytes.size())
        return false;
    m_port.flush();
    return true;
}

void ModemPort::handleError(QSerialPort::SerialPortError error)
{
    // A vanished device reads as ResourceError. A pseudo-terminal whose other end closed reads
    // end-of-file instead, which QSerialPort reports as ReadError over and over; the line is
    // hung up then, which poll shows. A write to such a line fails with WriteError.
    const bool readOrWrite = error == QSerialPort::ReadError || error == QSerialPort::WriteError;
    if (error == QSerialPort::ResourceError || (readOrWrite && hungUp()))
        reportLost();
}

bool ModemPort::hungUp() const
{
    if (!m_port.isOpen())
        return false;
    pollfd fd{static_cast<int>(m_port.handle()), POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void ModemPort::reportLost()
{
    m_port.close();
    if (m_lostReported)
        return;
    m_lostReported = true;
    emit lost();
}

void ModemPort::hangUp()
{
    write(QByteArrayLiteral("ATH\r"));
    close();
}
