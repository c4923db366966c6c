// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_arguments.h"

#include <QCommandLineParser>
#include <cstdio>

#include "version.h"

ProgramArguments ProgramArguments::parse(const QStringList &arguments, const QString &program,
                                         const QString &description)
{
    QCommandLineParser parser;
    // -platform is one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);

    QString problem;
    if (!parser.parse(arguments))
        problem = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        problem = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);
    if (!problem.isEmpty()) {
        return {Action::Refuse, QStringLiteral("%1: %2 See '%1 --help'.\n").arg(program, problem)};
    }
    if (parser.isSet(help)) {
        return {Action::ShowHelp, QStringLiteral("Usage: %1 [option]\n%2\n\n"
                                                 "Options:\n"
                                                 "  -h, --help     Show this help and end.\n"
                                                 "  -v, --version  Show the version and end.\n")
                                      .arg(program, description)};
    }
    if (parser.isSet(version)) {
        return {Action::ShowVersion, QStringLiteral("%1 %2.%3.%4\n")
                                         .arg(program)
                                         .arg(SUMMORA_VERSION_MAJOR)
                                         .arg(SUMMORA_VERSION_MINOR)
                                         .arg(SUMMORA_VERSION_PATCH)};
    }
    return {};
}

QStringList ProgramArguments::fromMain(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int ProgramArguments::answer() const
{
    const bool refused = action == Action::Refuse;
    std::fputs(qUtf8Printable(output), refused ? stderr : stdout);
    return refused ? kUsageStatus : 0;
}
