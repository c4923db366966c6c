// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_arguments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QFile>
#include <QUtf8StringView>
#include <algorithm>
#include <cerrno>

#include "alert_identity.h"
#include "dialling_rules.h"

namespace {

// What the command line may give as a message: the digits alone. A caller's value is not typed
// into a field that a person can see, so a space or a line end around the digits is a fault of
// the caller's (a template, a quoting), not a slip of the hand.
bool isGivenDigits(const QString &text)
{
    if (text.isEmpty() || text.size() > DiallingRules::kMaxDigits)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Far more than any notification Alertmanager sends (thousands of alerts); a larger file is
// refused as too large rather than read into memory.
constexpr qint64 kLargestAlertFile = 16 * 1024 * 1024;

// The file a notification was handed over in: 0, or the error. Only a regular file is read, and
// without waiting (a FIFO in its place is refused).
int readAlertFile(const QString &path, QByteArray &payload)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    } else if (st.st_size > kLargestAlertFile) {
        error = EFBIG;
    } else {
        payload.resize(st.st_size);
        qsizetype done = 0;
        while (done < payload.size()) {
            const ssize_t got =
                ::read(fd, payload.data() + done, static_cast<std::size_t>(payload.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                error = errno;
            if (got <= 0)
                break;
            done += got;
        }
        payload.resize(done);
    }
    ::close(fd);
    return error;
}

// A window of more than a year is a mistake, not a setting.
constexpr std::chrono::seconds kLongestAlertWindow{366 * 24 * 3600};

// What the parser refused, found from the arguments, so that the refusal is worded as the
// program's own (Qt's parser words it with quotes and phrases of its own).
void refuseAsParsed(const QCommandLineParser &parser, const QStringList &arguments,
                    ProgramArguments &result)
{
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        result.unknownOption = unknown.constFirst();
        return;
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(u'-'))
            continue;
        const QString written = argument.section(u'=', 0, 0);
        const QString name = written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool takesValue =
            name == QLatin1String("contact") || name == QLatin1String("message");
        if (takesValue && !argument.contains(u'=') && i + 1 == arguments.size()) {
            result.missingValue = written;
            return;
        }
        if (!takesValue && argument.contains(u'=')) {
            result.unexpectedValue = written;
            return;
        }
    }
    result.parserError = parser.errorText();
}

}  // namespace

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
    const QCommandLineOption alert(QStringLiteral("alert"), QString(), QStringLiteral("PAYLOAD"));
    const QCommandLineOption alertFile(QStringLiteral("alert-file"), QString(),
                                       QStringLiteral("FILE"));
    const QCommandLineOption alertWindow(QStringLiteral("alert-window"), QString(),
                                         QStringLiteral("SECONDS"));
    parser.addOption(help);
    parser.addOption(version);
    if (program == Program::Notify) {
        parser.addOption(contact);
        parser.addOption(message);
        parser.addOption(alert);
        parser.addOption(alertFile);
        parser.addOption(alertWindow);
    }

    ProgramArguments result;
    if (!parser.parse(arguments)) {
        result.action = Action::Refuse;
        refuseAsParsed(parser, arguments, result);
        return result;
    }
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
    for (const QCommandLineOption *option :
         {&contact, &message, &alert, &alertFile, &alertWindow}) {
        if (parser.values(*option).size() > 1) {
            result.action = Action::Refuse;
            result.repeatedOption = option->names().constFirst();
            return result;
        }
    }
    result.contact = parser.value(contact);
    // Only an empty message means the stored one (a caller's missing field).
    const QString given = parser.value(message);
    if (!given.isEmpty() && !isGivenDigits(given)) {
        result.action = Action::Refuse;
        result.refusedMessage = given;
        return result;
    }
    result.message = given;

    // An empty payload is a caller's missing field, as an empty message is. A payload larger
    // than an argument may be comes in a file.
    QByteArray payload = parser.value(alert).toUtf8();
    const QString path = parser.value(alertFile);
    if (!payload.isEmpty() && !path.isEmpty()) {
        result.action = Action::Refuse;
        result.bothAlerts = true;
        return result;
    }
    if (!path.isEmpty()) {
        const int error = readAlertFile(path, payload);
        if (error != 0) {
            result.action = Action::Refuse;
            result.unreadableAlertFile = path;
            result.alertFileError = error;
            return result;
        }
    }
    if (!payload.isEmpty()) {
        const std::optional<QString> identity = AlertIdentity::ofPayload(payload);
        if (!identity) {
            result.action = Action::Refuse;
            result.refusedAlert = path.isEmpty();
            result.refusedAlertFile = path;
            return result;
        }
        result.alert = *identity;
    }
    if (parser.isSet(alertWindow)) {
        const QString seconds = parser.value(alertWindow);
        bool number = false;
        const qlonglong value = seconds.toLongLong(&number);
        if (!isGivenDigits(seconds) || !number || value > kLongestAlertWindow.count()) {
            result.action = Action::Refuse;
            result.refusedWindow = seconds;
            return result;
        }
        result.alertWindow = std::chrono::seconds(value);
    }
    return result;
}

ProgramArguments ProgramArguments::parse(int argc, char **argv, Program program)
{
    // Bytes that are no text would be read with U+FFFD in their place, and a name would then
    // match another name that holds it.
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        if (!QUtf8StringView(bytes).isValidUtf8()) {
            ProgramArguments result;
            result.action = Action::Refuse;
            result.notText = bytes;
            return result;
        }
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));
    return parse(arguments, program);
}
