#include <QApplication>
#include <cstdio>

#include "display_platform.h"
#include "summora_program.h"

int main(int argc, char *argv[])
{
    DisplayPlatform::prepare();
    QApplication app(argc, argv);
    if (DisplayPlatform::fellBackToOffscreen()) {
        std::fputs(
            "summora: needs a graphical display; start it from a desktop session "
            "(DISPLAY or WAYLAND_DISPLAY must name a running display)\n",
            stderr);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Summora"));

    SummoraProgram program;
    // exit() leaves every event loop, a message box's included, where quit() would first ask
    // each window to close and give up at one that refuses.
    QObject::connect(&program, &SummoraProgram::ended, &app, &QCoreApplication::exit);
    program.start();
    const int status = app.exec();
    // Windows closed during the last event handled are deleted now, not left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
