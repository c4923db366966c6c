// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line_messages.h"

#include <QCoreApplication>
#include <cstdio>

#include "dialling_rules.h"
#include "translations.h"
#include "version.h"

namespace Messages {

QString versionNumber()
{
    return QStringLiteral("%1.%2.%3")
        .arg(SUMMORA_VERSION_MAJOR)
        .arg(SUMMORA_VERSION_MINOR)
        .arg(SUMMORA_VERSION_PATCH);
}

int answerArguments(const ProgramArguments &arguments, Program program)
{
    const QString name =
        program == Program::Summora ? QStringLiteral("summora") : QStringLiteral("summora-notify");
    QString text;
    switch (arguments.action) {
        case ProgramArguments::Action::Run:
            return 0;
        case ProgramArguments::Action::ShowHelp:
            if (program == Program::Summora) {
                //: The answer to summora --help. Keep the options' names and the lines within
                //: 80 columns.
                text = Text::tr(
                    "Usage: summora [option]\n"
                    "Keeps a list of pager contacts and pages them through a modem.\n"
                    "It needs a graphical display. See summora(1).\n\n"
                    "Options:\n"
                    "  -h, --help     Show this help and end.\n"
                    "  -v, --version  Show the version and end.\n");
            } else {
                //: The answer to summora-notify --help. Keep the options' names, NAME and
                //: DIGITS as they are, and the lines within 80 columns.
                text = Text::tr(
                    "Usage: summora-notify [--contact NAME] [--message DIGITS] [--alert "
                    "PAYLOAD]\n"
                    "Pages the contact marked for Auto Notify in Summora once, then "
                    "ends.\n"
                    "\n"
                    "Options:\n"
                    "  --contact NAME    Page the contact of that name instead, "
                    "written exactly as\n"
                    "                    Summora's list shows it, in UTF-8.\n"
                    "  --message DIGITS  Key in DIGITS, 1 to %n digits and nothing "
                    "else, instead of\n"
                    "                    the contact's stored message; an empty DIGITS "
                    "keys in the\n"
                    "                    stored one.\n"
                    "  --alert PAYLOAD   Page for the Alertmanager notification whose "
                    "JSON PAYLOAD\n"
                    "                    is given: an alert paged within the window "
                    "is not paged\n"
                    "                    again, and a request for an alert being paged "
                    "waits for\n"
                    "                    that page and ends as it does.\n"
                    "  --alert-file FILE The same, with the notification in FILE "
                    "(one too large\n"
                    "                    for an argument, as the hook hands it over).\n"
                    "  --alert-window SECONDS\n"
                    "                    The window, 3600 seconds unless given.\n"
                    "  -h, --help        Show this help and end.\n"
                    "  -v, --version     Show the version and end.\n"
                    "\n"
                    "Exit status: 0 paged (or paged already), 1 the page failed, 2 "
                    "nothing to page,\n"
                    "3 a data file is missing or unreadable, or no contact has that "
                    "name,\n"
                    "4 cancelled, 64 an unknown argument, a message that is not "
                    "digits or a\n"
                    "payload that is no notification. See summora-notify(1).\n",
                    nullptr, DiallingRules::kMaxDigits);
            }
            break;
        case ProgramArguments::Action::ShowVersion:
            text = name + u' ' + versionNumber() + u'\n';
            break;
        case ProgramArguments::Action::Refuse: {
            QString why = arguments.parserError;
            if (!arguments.unknownOption.isNull()) {
                why = Text::tr("Unknown option '%1'.").arg(arguments.unknownOption);
            } else if (!arguments.missingValue.isNull()) {
                why = Text::tr("Missing value after '%1'.").arg(arguments.missingValue);
            } else if (!arguments.unexpectedValue.isNull()) {
                why = Text::tr("Unexpected value after '%1'.").arg(arguments.unexpectedValue);
            } else if (!arguments.unexpectedArgument.isNull()) {
                why = Text::tr("Unexpected argument '%1'.").arg(arguments.unexpectedArgument);
            } else if (!arguments.repeatedOption.isNull()) {
                why = Text::tr("The option '--%1' is given more than once.")
                          .arg(arguments.repeatedOption);
            } else if (!arguments.refusedMessage.isNull()) {
                why = Text::tr(
                          "The message '%1' of --message must be digits only, at most %n of "
                          "them, without spaces or characters such as -, ( or ).",
                          nullptr, DiallingRules::kMaxDigits)
                          .arg(shownValue(arguments.refusedMessage));
            } else if (arguments.refusedAlert) {
                why = Text::tr(
                    "The value of --alert is not an Alertmanager notification: a JSON object "
                    "with its groupKey, as Alertmanager's webhook sends it.");
            } else if (!arguments.refusedAlertFile.isEmpty()) {
                why = Text::tr(
                          "The file '%1' of --alert-file holds no Alertmanager notification: a "
                          "JSON object with its groupKey, as Alertmanager's webhook sends it.")
                          .arg(shownValue(arguments.refusedAlertFile));
            } else if (!arguments.unreadableAlertFile.isEmpty()) {
                //: %2 is the system's reason.
                why = Text::tr("The file '%1' of --alert-file cannot be read: %2.")
                          .arg(shownValue(arguments.unreadableAlertFile),
                               systemText(arguments.alertFileError));
            } else if (arguments.bothAlerts) {
                why = Text::tr(
                    "Give the notification with --alert or with --alert-file, not with "
                    "both.");
            } else if (!arguments.refusedWindow.isNull()) {
                why = Text::tr(
                          "The value '%1' of --alert-window must be a whole number of seconds, "
                          "at most a year.")
                          .arg(shownValue(arguments.refusedWindow));
            } else if (!arguments.notText.isNull()) {
                //: %1 is the argument, each byte of it that is not UTF-8 written as a
                //: backslash, x and the byte's two hexadecimal digits.
                why = Text::tr("The argument '%1' is not valid UTF-8 text.")
                          .arg(shownBytes(arguments.notText));
            }
            //: %1 is the program's name, %2 why its command line is refused.
            std::fputs(qUtf8Printable(Text::tr("%1: %2 See '%1 --help'.\n").arg(name, why)),
                       stderr);
            return ProgramArguments::kUsageStatus;
        }
    }
    std::fputs(qUtf8Printable(text), stdout);
    return 0;
}

int answerCommandLine(int argc, char **argv, Program program)
{
    // Qt sees the program's name only: an argument meant for the program is not Qt's option.
    int qtArgc = 1;
    QCoreApplication answering(qtArgc, argv);
    Translations::install();
    return answerArguments(ProgramArguments::parse(argc, argv, program), program);
}

}  // namespace Messages
