// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What a program's command line asks for. Neither program takes arguments of its own: help and
// version are answered, anything else is refused, and neither reads a data file, opens a port
// or needs a display. The answers are worded where they are written (widgets/messages).
struct ProgramArguments {
    enum class Action {
        Run,          // no arguments
        ShowHelp,     // -h, --help: output goes to standard output, status 0
        ShowVersion,  // -v, --version: output goes to standard output, status 0
        Refuse,       // anything else: one line on standard error, kUsageStatus
    };
    static constexpr int kUsageStatus = 64;  // EX_USAGE of sysexits.h

    Action action = Action::Run;
    // With Refuse, one of: the command-line parser's own words, or the argument it did not
    // expect.
    QString parserError;
    QString unexpectedArgument;

    // arguments as main() received them, the program's own name first.
    static ProgramArguments parse(const QStringList &arguments);
    static QStringList fromMain(int argc, char **argv);
};
