// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What a program's command line asks for. Neither program takes arguments of its own: help and
// version are answered, anything else is refused, and neither reads a data file, opens a port
// or needs a display.
struct ProgramArguments {
    enum class Action {
        Run,          // no arguments
        ShowHelp,     // -h, --help: output goes to standard output, status 0
        ShowVersion,  // -v, --version: output goes to standard output, status 0
        Refuse,       // anything else: output is one line for standard error, kUsageStatus
    };
    static constexpr int kUsageStatus = 64;  // EX_USAGE of sysexits.h

    Action action = Action::Run;
    QString output;

    // arguments as main() received them, the program's own name first; description is the
    // help text's paragraph about what the program does.
    static ProgramArguments parse(const QStringList &arguments, const QString &program,
                                  const QString &description);
    static QStringList fromMain(int argc, char **argv);

    // For anything but Run: writes the output where it belongs and gives the exit status.
    int answer() const;
};
