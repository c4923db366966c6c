// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_arguments.h"

#include <QCommandLineParser>

#include "dialling_rules.h"

// The checks run in a fixed order and the first that applies decides: parser error, stray
// argument, help, version, then the page options. So --help wins over a repeated --contact, but
// not over an unknown option.
ProgramArguments ProgramArguments::parse(const QStringList &arguments, Program program)
{
    QCommandLineParser parser;
    // -platform is one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption contact(QStringLiteral("contact"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption message(QStringLiteral("message"), QString(),
                                     QStringLiteral("DIGITS"));
    parser.addOption(help);
    parser.addOption(version);
    // Left unregistered for summora, so that the parser refuses them there as unknown options.
    if (program == Program::Notify) {
        parser.addOption(contact);
        parser.addOption(message);
    }

    ProgramArguments result;
    // parse() only reports an error, where process() would print it and exit by itself.
    if (!parser.parse(arguments)) {
        result.action = Action::Refuse;
        result.parserError = parser.errorText();
        return result;
    }
    // An unquoted name ends up here: --contact Joe Smith leaves Smith over.
    if (!parser.positionalArguments().isEmpty()) {
        result.action = Action::Refuse;
        result.unexpectedArgument = parser.positionalArguments()[0];
        return result;
    }
    if (parser.isSet(help)) {
        result.action = Action::ShowHelp;
        return result;
    }
    if (parser.isSet(version)) {
        result.action = Action::ShowVersion;
        return result;
    }
    if (program == Program::Summora)
        return result;

    // Which of two contacts or messages was meant cannot be known.
    for (const QCommandLineOption *option : {&contact, &message}) {
        // value() would quietly give the last of several, so the full list is counted.
        if (parser.values(*option).size() > 1) {
            result.action = Action::Refuse;
            result.repeatedOption = option->names().constFirst();
            return result;
        }
    }
    result.contact = parser.value(contact);
    // A message is checked as one typed into the entry window; an empty one is no message.
    const QString given = parser.value(message);
    // Blank text is let through before the digit check, since a caller may pass an empty field.
    if (!given.trimmed().isEmpty() && !DiallingRules::isTypedDigits(given)) {
        result.action = Action::Refuse;
        result.refusedMessage = given;
        return result;
    }
    result.message = given.trimmed();
    return result;
}

QStringList ProgramArguments::fromMain(int argc, char **argv)
{
    // The program's name stays first, as the parser skips the first entry.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
