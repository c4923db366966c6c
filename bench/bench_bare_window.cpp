// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for bench_scale: a bare Qt window with a two-item list.
#include <QApplication>
#include <QListWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QListWidget list;
    list.addItems({QStringLiteral("Ann"), QStringLiteral("Bob")});
    list.show();
    return app.exec();
}
