// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>

#include "display_platform.h"
#include "messages.h"
#include "program_arguments.h"
#include "summora_program.h"

int main(int argc, char *argv[])
{
    // Before the window system: --help answers without a display.
    const ProgramArguments arguments = ProgramArguments::parse(
        ProgramArguments::fromMain(argc, argv), ProgramArguments::Program::Summora);
    if (arguments.action != ProgramArguments::Action::Run)
        return Messages::answerArguments(arguments, Messages::Program::Summora);

    DisplayPlatform::prepare();
    QApplication app(argc, argv);
    if (DisplayPlatform::finishChoosing() == DisplayPlatform::Outcome::OffscreenForLackOfADisplay) {
        std::fprintf(stderr, "summora: %s\n", qUtf8Printable(Messages::needsDisplay()));
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Summora"));

    SummoraProgram program;
    return program.exec();
}
