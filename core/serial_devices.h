// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// The serial devices of the machine, as the configuration window's Modem Port list offers them
// after the numbered ports. A USB modem's /dev/ttyUSB0 or /dev/ttyACM0 may change when it is
// plugged in again or a second adapter comes along; its link under /dev/serial/by-id names the
// device itself and does not, so that is the name offered where there is one.
namespace SerialDevices {

// The list starts with the port numbers 1 to this, /dev/ttyS0 to /dev/ttyS7.
constexpr int kNumberedPorts = 8;

// One device as the system describes it.
struct Device {
    QString path;  // /dev/ttyUSB0
    QString description;
    QString manufacturer;
};

// One entry of the list after the numbered ports.
struct Entry {
    QString portText;  // what the list shows, and what is saved when it is chosen
    QString device;    // the device it leads to
    QString description;
    QString manufacturer;
    friend bool operator==(const Entry &, const Entry &) = default;
};

// The entries for these devices, sorted by what they show: each by its stable link where
// stableLinks (device path to link) has one, else by its path. A device a port number selects
// is left out (it is listed as its number), and so is anything that is no modem port (a
// virtual console, the console).
QList<Entry> entries(const QList<Device> &devices, const QHash<QString, QString> &stableLinks);

// The serial devices the system reports now (QSerialPortInfo).
QList<Device> present();
// The links in folder to the devices they lead to, by device path; where several lead to one
// device, the first by name.
QHash<QString, QString> stableLinks(const QString &folder = QStringLiteral("/dev/serial/by-id"));
// entries() of what the machine has now.
QList<Entry> offered();
// Where a list of entries comes from: offered() in the program; tests give their own, as asking
// the system probes the machine's legacy serial ports (it opens them).
using Source = std::function<QList<Entry>()>;

}  // namespace SerialDevices
