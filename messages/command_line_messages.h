// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "program_arguments.h"
#include "wording.h"

// Both programs' command line: --help, --version, and why an argument is refused.
namespace Messages {

// "1.1.0"
QString versionNumber();
// Answers --help, --version or a refused argument: writes to standard output or error and
// gives the exit status.
int answerArguments(const ProgramArguments &arguments, Program program);
// The same for a program's command line that asks for no run, in the user's language, before
// the program has an application of its own.
int answerCommandLine(int argc, char **argv, Program program);

}  // namespace Messages
