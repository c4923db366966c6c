// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

#include "messages.h"
#include "records.h"
#include "serial_devices.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The configuration window: pager delay, modem port and initialization string. Its fields are
// filled from configure.dzr only when it is created, so what was typed and cancelled is still
// there at the next Config; OK checks the values and replaces the file.
class Form3 : public QWidget {
    Q_OBJECT

public:
    // The serial devices to list after the numbered ports; read again each time the window is
    // shown, so that a modem plugged in meanwhile is there.
    using PortSource = SerialDevices::Source;

    // Filled with the configuration as read from the file.
    explicit Form3(const ConfigRecord &config, PortSource ports = SerialDevices::offered);

    QLabel *Label2 = nullptr;         // "Pager Delay:"
    QComboBox *Combo2 = nullptr;      // pager delay
    QLabel *Label3 = nullptr;         // "Seconds"
    QLabel *Label1 = nullptr;         // "Modem Port:"
    QComboBox *Combo1 = nullptr;      // modem port
    QLabel *Label4 = nullptr;         // "Initialization:"
    QLineEdit *Text1 = nullptr;       // initialization string
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel
    QPushButton *Command3 = nullptr;  // Help

    // What is typed, by role.
    QString delayText() const;
    QString portText() const;
    QString initText() const;

signals:
    void helpRequested();
    // The settings could not be written; the program says why, and the window keeps them.
    void fileFailure(const Messages::FileFailure &failure);

public slots:
    void saveConfiguration();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Why the typed values cannot be used, or an empty text when they can.
    QString refusal() const;
    // Lists the devices after the numbered ports, keeping what the box shows; true when the
    // list changed.
    bool listPorts(const QList<SerialDevices::Entry> &ports);
    // Places the controls; a box grown for a long device name widens the window.
    void layOut();

    PortSource m_ports;
    QList<SerialDevices::Entry> m_listed;
    bool m_shownBefore = false;
};
