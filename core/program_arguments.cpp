// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_arguments.h"

#include <QCommandLineParser>

ProgramArguments ProgramArguments::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // -platform is one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);

    ProgramArguments result;
    if (!parser.parse(arguments)) {
        result.action = Action::Refuse;
        result.parserError = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        result.action = Action::Refuse;
        result.unexpectedArgument = parser.positionalArguments()[0];
    } else if (parser.isSet(help)) {
        result.action = Action::ShowHelp;
    } else if (parser.isSet(version)) {
        result.action = Action::ShowVersion;
    }
    return result;
}

QStringList ProgramArguments::fromMain(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
