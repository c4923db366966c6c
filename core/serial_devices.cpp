// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_devices.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSet>
#include <algorithm>

#include "modem_port.h"

namespace SerialDevices {

namespace {

// ttyUSB2 before ttyUSB10: runs of digits compare by their value.
bool naturallyBefore(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            const QStringView runA = QStringView(a).mid(i, endA - i);
            const QStringView runB = QStringView(b).mid(j, endB - j);
            // Equal values compare by length then text, so that 02 and 2 still differ.
            const auto valueA = runA.toULongLong();
            const auto valueB = runB.toULongLong();
            if (valueA != valueB)
                return valueA < valueB;
            if (runA != runB)
                return runA < runB;
            i = endA;
            j = endB;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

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
        if (numbered.contains(device.path) || seen.contains(device.path) ||
            !ModemPort::deviceFor(device.path))
            continue;
        seen.insert(device.path);
        list.append({stableLinks.value(device.path, device.path), device.path, device.description,
                     device.manufacturer});
    }
    std::sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) {
        return naturallyBefore(a.portText, b.portText);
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
