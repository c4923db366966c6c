// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

// What a program's command line asks for. summora takes no arguments of its own; summora-notify
// takes the contact and the message to page, and the alert it pages for. Help and version are
// answered, anything else is refused, and neither reads a data file, opens a port or needs a
// display for that. The answers are worded by the program that gives them (messages/).
struct ProgramArguments {
    enum class Program { Summora, Notify };
    enum class Action {
        Run,          // no arguments, or only the page options of summora-notify
        ShowHelp,     // -h, --help: output goes to standard output, status 0
        ShowVersion,  // -v, --version: output goes to standard output, status 0
        Refuse,       // anything else: one line on standard error, kUsageStatus
    };
    static constexpr int kUsageStatus = 64;  // EX_USAGE of sysexits.h

    Action action = Action::Run;
    // With Refuse, one of: an option the program does not know (its name without dashes), an
    // option whose value is missing or that takes none but was given one (as written), the
    // argument it did not expect, an option given more than once, a message that is not
    // digits, or an argument whose bytes are not text in the encoding the programs read their
    // arguments in (UTF-8); else the command-line parser's own words.
    QString unknownOption;
    QString missingValue;
    QString unexpectedValue;
    QString parserError;
    QString unexpectedArgument;
    QString repeatedOption;
    QString refusedMessage;
    bool refusedAlert = false;    // --alert given something that is no notification
    QString refusedAlertFile;     // --alert-file naming a file that holds none
    bool bothAlerts = false;      // --alert and --alert-file both given
    QString unreadableAlertFile;  // --alert-file naming a file that cannot be read
    int alertFileError = 0;       // why (errno)
    QString refusedWindow;        // --alert-window given something that is no count of seconds
    QByteArray notText;

    // summora-notify's page options; empty when not given, or given empty (a caller's missing
    // field): then the Auto Notify contact, and the contact's stored message.
    QString contact;
    QString message;  // digits only
    // --alert (or --alert-file, the notification in a file): the identity of the Alertmanager
    // notification this page is for (AlertIdentity); empty when not given, or given empty.
    // --alert-window: how long a page of that identity keeps another request for it from paging.
    QString alert;
    static constexpr std::chrono::seconds kDefaultAlertWindow{3600};
    std::chrono::seconds alertWindow = kDefaultAlertWindow;

    // arguments as main() received them, the program's own name first.
    static ProgramArguments parse(const QStringList &arguments, Program program);
    // The same from main()'s own arguments, which must be text.
    static ProgramArguments parse(int argc, char **argv, Program program);
};
