// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_devices.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSet>
#include <algorithm>

#include "modem_port.h"

namespace SerialDevices {

namespace {

// Builds the list of serial devices by joining two views of the machine, the ports the system
// reports and the links that lead to them. The device path is the key between the two, so both
// sides must spell it alike. offered() gathers both afresh on each call, and entries() then
// filters, names and sorts them.
QSet<QString> numberedDevices()
{
    QSet<QString> devices;
    for (int port = 1; port <= kNumberedPorts; ++port) {
        if (const std::optional<QString> device = ModemPort::deviceFor(QString::number(port)))
            devices.insert(*device);
    }
    return devices;
}

}  // namespace

QList<Entry> entries(const QList<Device> &devices, const QHash<QString, QString> &stableLinks)
{
    const QSet<QString> numbered = numberedDevices();
    QSet<QString> seen;
    QList<Entry> list;
    for (const Device &device : devices) {
        // Tested on the device path, not the link, so a numbered port stays out even when a link
        // leads to it.
        if (numbered.contains(device.path) || seen.contains(device.path) ||
            !ModemPort::deviceFor(device.path))
            continue;
        seen.insert(device.path);
        list.append({stableLinks.value(device.path, device.path), device.path, device.description,
                     device.manufacturer});
    }
    // ttyUSB2 before ttyUSB10: runs of digits compare by their value.
    QCollator collator{QLocale(QLocale::English)};
    collator.setNumericMode(true);
    std::sort(list.begin(), list.end(), [&](const Entry &a, const Entry &b) {
        // Numeric mode can rank different texts as equal, such as ttyUSB1 and ttyUSB01; the plain
        // comparison then keeps their order fixed.
        const int order = collator.compare(a.portText, b.portText);
        return order != 0 ? order < 0 : a.portText < b.portText;
    });
    return list;
}

QList<Device> present()
{
    QList<Device> devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        devices.append({info.systemLocation(), info.description(), info.manufacturer()});
    return devices;
}

// A missing or empty folder gives an empty hash, and entries() then falls back to the plain paths.
QHash<QString, QString> stableLinks(const QString &folder)
{
    QHash<QString, QString> links;
    const QDir dir(folder);
    // By name, so that the first of several links to one device is always the same one.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!entry.isSymLink())
            continue;
        // udev's links are relative (../../ttyUSB0); where they lead need not exist to be named.
        const QString device = QDir::cleanPath(dir.absoluteFilePath(entry.symLinkTarget()));
        // By now ../../ttyUSB0 has become /dev/ttyUSB0, the form entries() looks up. insert()
        // overwrites, so without this test the last name would win.
        if (!links.contains(device))
            links.insert(device, entry.absoluteFilePath());
    }
    return links;
}

QList<Entry> offered()
{
    return entries(present(), stableLinks());
}

}  // namespace SerialDevices
