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
    if (!program.start())
        return program.exitStatus();
    const int status = app.exec();
    return program.exitStatus() != 0 ? program.exitStatus() : status;
}
