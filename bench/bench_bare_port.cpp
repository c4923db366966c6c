// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt program that opens a serial port, for bench_instructions to measure summora-notify
// against: what any Qt program costs to start, open the port and end.
//   bench_bare_port DEVICE
#include <QCoreApplication>
#include <QSerialPort>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QSerialPort port(QString::fromLocal8Bit(argv[1]));
    return port.open(QIODevice::ReadWrite) ? 0 : 1;
}
