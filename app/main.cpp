// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>

#include "display_platform.h"
#include "program_arguments.h"
#include "summora_program.h"

int main(int argc, char *argv[])
{
    // Before the window system: --help answers without a display.
    const ProgramArguments arguments = ProgramArguments::parse(
        ProgramArguments::fromMain(argc, argv), QStringLiteral("summora"),
        QStringLiteral("Keeps a list of pager contacts and pages them through a modem.\n"
                       "It needs a graphical display. See summora(1)."));
    if (arguments.action != ProgramArguments::Action::Run)
        return arguments.answer();

    DisplayPlatform::prepare();
    QApplication app(argc, argv);
    if (DisplayPlatform::finishChoosing() == DisplayPlatform::Outcome::OffscreenForLackOfADisplay) {
        std::fputs(
            "summora: needs a graphical display; start it from a desktop session "
            "(DISPLAY or WAYLAND_DISPLAY must name a running display)\n",
            stderr);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Summora"));

    SummoraProgram program;
    return program.exec();
}
