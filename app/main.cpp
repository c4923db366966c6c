// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "activation_token.h"
#include "display_platform.h"
#include "error_output.h"
#include "messages.h"
#include "program_arguments.h"
#include "summora_program.h"
#include "translations.h"

int main(int argc, char *argv[])
{
    ErrorOutput::outliveClosedReader();
    // Before the window system: --help answers without a display, in the user's language.
    const ProgramArguments arguments =
        ProgramArguments::parse(argc, argv, ProgramArguments::Program::Summora);
    if (arguments.action != ProgramArguments::Action::Run)
        return Messages::answerCommandLine(argc, argv, ProgramArguments::Program::Summora);

    // Before the application: on X11 it takes the launcher's startup id out of the environment.
    const ActivationToken launch = ActivationToken::fromEnvironment();
    DisplayPlatform::prepare();
    QApplication app(argc, argv);
    Translations::install();
    if (DisplayPlatform::finishChoosing() == DisplayPlatform::Outcome::OffscreenForLackOfADisplay) {
        ErrorOutput::writeLine(Messages::needsDisplay());
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Summora"));

    SummoraProgram program(launch);
    return program.exec();
}
