// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include <pwd.h>
#include <unistd.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>

#include "data_directory.h"
#include "record_format.h"
#include "safe_file.h"
#include "version.h"

namespace Messages {

namespace {

// A value longer than this is cut when shown: a message is read, not scrolled.
constexpr qsizetype kShownChars = 60;
constexpr qsizetype kShownHead = 40;

QString secondsText(std::chrono::milliseconds length)
{
    if (length == std::chrono::seconds(1))
        return QStringLiteral("1 second");
    return QStringLiteral("%1 seconds").arg(static_cast<double>(length.count()) / 1000.0);
}

QString systemText(int error)
{
    return qt_error_string(error);
}

QString typeText(FileProblem::FileType type)
{
    using Type = FileProblem::FileType;
    switch (type) {
        case Type::RegularFile:
            return QStringLiteral("regular file");
        case Type::Folder:
            return QStringLiteral("folder");
        case Type::NamedPipe:
            return QStringLiteral("named pipe (FIFO)");
        case Type::CharacterDevice:
            return QStringLiteral("character device");
        case Type::BlockDevice:
            return QStringLiteral("block device");
        case Type::Socket:
            return QStringLiteral("socket");
        case Type::Other:
            break;
    }
    return QStringLiteral("special file");
}

QString userName()
{
    if (const struct passwd *entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

// The group that may open the serial devices on Debian.
const QString kSerialGroup = QStringLiteral("dialout");

// A word of a command as a shell takes it: as it is where it needs no quotes.
QString shellWord(const QString &word)
{
    static const QRegularExpression kPlain(QStringLiteral("^[A-Za-z0-9._+-]+$"));
    return kPlain.match(word).hasMatch() ? word : shellQuoted(word);
}

// A command as the user runs it as root on Debian, where sudo need not be installed: su asks
// for root's password. The command goes in double quotes where that keeps it as it is, so that
// the paths it names in single quotes stay readable.
QString asRoot(const QString &command)
{
    static const QRegularExpression kSpecial(QStringLiteral(R"([$`"\\!])"));
    return QStringLiteral("su - -c ") +
           (command.contains(kSpecial) ? shellQuoted(command) : u'"' + command + u'"');
}

// What a modem port looks like, wherever a port is refused.
QString portAdvice()
{
    return QStringLiteral("use a number such as 1, or a device such as /dev/ttyUSB0.");
}

QString megabytes()
{
    return QString::number(SafeFile::kMaxBytes / (1024 * 1024));
}

// Which data file a path names, whatever the case of its name.
bool isFile(const FileProblem &problem, const QString &name)
{
    return QFileInfo(problem.path).fileName().compare(name, Qt::CaseInsensitive) == 0;
}

// How to make a data file anew when there is no backup: what that gives, and the command.
struct Fresh {
    QString gives;
    QString command;
};
Fresh freshFile(const FileProblem &problem, Messages::Program program)
{
    const QString path = shellQuoted(problem.path);
    if (isFile(problem, DataDirectory::kConfigFile)) {
        return {QStringLiteral("write the first-start settings into it (then set the Modem Port "
                               "in Summora's Config window)"),
                QStringLiteral("printf '\"10\",\"2\",\"ATDT\"\\r\\n' > %1").arg(path)};
    }
    if (isFile(problem, DataDirectory::kPrimaryFile)) {
        return {program == Program::Notify
                    ? QStringLiteral("create it empty (then, in Summora, check the Auto Notify box "
                                     "of the contact to page)")
                    : QStringLiteral("create it empty, with no contact marked for Auto Notify"),
                QStringLiteral("touch %1").arg(path)};
    }
    if (isFile(problem, DataDirectory::kContactFile))
        return {QStringLiteral("start with an empty list"), QStringLiteral("touch %1").arg(path)};
    if (isFile(problem, DataDirectory::kPageLog))
        return {QStringLiteral("let the next page start a new one"), QString()};
    // The files Summora writes for itself: nothing is lost without them.
    return {QStringLiteral("remove it"), QStringLiteral("rm -f %1").arg(path)};
}

// Two commands, the second only when there is one.
QString andThen(const QString &first, const QString &second)
{
    return second.isEmpty() ? first : first + QStringLiteral(" && ") + second;
}

// Advice that ends in a command: the command is always last, on a line of its own after a
// colon, with nothing after it, so that it can be selected and copied whole. (Where a message
// must be one line, the line break becomes a space.)
QString withCommand(const QString &advice, const QString &command)
{
    return command.isEmpty() ? advice + u'.' : advice + QStringLiteral(":\n") + command;
}

QString dataFileText(const FileProblem &problem, Messages::Program program)
{
    using Kind = FileProblem::Kind;
    const QString path = shellQuoted(problem.path);
    const QString moveAway =
        QStringLiteral("mv %1 %2").arg(path, shellQuoted(problem.path + QStringLiteral(".moved")));
    const Fresh fresh = freshFile(problem, program);
    switch (problem.kind) {
        case Kind::Missing:
            return withCommand(
                QStringLiteral("does not exist. Restore it from a backup, or %1").arg(fresh.gives),
                fresh.command);
        case Kind::Unreadable:
            if (problem.error == EACCES || problem.error == EPERM) {
                return withCommand(
                    QStringLiteral("cannot be read (%1). Make it yours to read and "
                                   "write")
                        .arg(systemText(problem.error)),
                    asRoot(QStringLiteral("chown %1: %2").arg(shellWord(userName()), path)) +
                        QStringLiteral(" && chmod 600 %1").arg(path));
            }
            return QStringLiteral("cannot be read (%1). Restore it from a backup.")
                .arg(systemText(problem.error));
        case Kind::NotRegular:
            return withCommand(QStringLiteral("is a %1, not a data file. Move it away, then "
                                              "restore the file from a backup, or %2")
                                   .arg(typeText(problem.fileType), fresh.gives),
                               andThen(moveAway, fresh.command));
        case Kind::TooLarge:
            return withCommand(QStringLiteral("is larger than %1 MiB, far more than a data file "
                                              "holds, so it is not the right file. Move it away, "
                                              "then restore the file from a backup, or %2")
                                   .arg(megabytes(), fresh.gives),
                               andThen(moveAway, fresh.command));
        case Kind::ShortRecord:
            return QStringLiteral(
                       "ends in an incomplete record: each record needs %1 fields, in "
                       "double quotes and separated by commas. Complete its last "
                       "record with a text editor%2.")
                .arg(problem.fieldCount)
                .arg(program == Program::Summora ? QStringLiteral(", then start Summora again")
                                                 : QString());
        case Kind::UnstorableValue:
            if (problem.access == FileProblem::Access::Read) {
                return QStringLiteral(
                           "holds a double quote or a line break inside the record of "
                           "\"%1\". Correct that record with a text editor.")
                    .arg(shownValue(problem.value));
            }
            return QStringLiteral("cannot hold a double quote or a line break in a value.");
        case Kind::LimitReached:
            if (isFile(problem, DataDirectory::kContactFile)) {
                return QStringLiteral(
                           "has reached its limit of %1 MiB. Delete contacts you no "
                           "longer need, then try again.")
                    .arg(megabytes());
            }
            return QStringLiteral("has reached its limit of %1 MiB.").arg(megabytes());
        case Kind::NotWritten:
            if (problem.error == ENOSPC || problem.error == EDQUOT) {
                return QStringLiteral(
                           "cannot be written (%1). Free some disk space, then try "
                           "again.")
                    .arg(systemText(problem.error));
            }
            if (problem.error == EACCES || problem.error == EPERM) {
                const QString folder = shellQuoted(QFileInfo(problem.path).absolutePath());
                return withCommand(
                    QStringLiteral("cannot be written (%1). Make the data folder and its files "
                                   "yours to write to, then try again")
                        .arg(systemText(problem.error)),
                    asRoot(QStringLiteral("chown -R %1: %2").arg(shellWord(userName()), folder)) +
                        QStringLiteral(" && chmod 700 %1").arg(folder));
            }
            return QStringLiteral("cannot be written (%1).").arg(systemText(problem.error));
        case Kind::UnsafeLink:
            return withCommand(QStringLiteral("is a link to %1, which is not a file of your own "
                                              "that only you can change, in a folder that only "
                                              "you can change. Put the file itself in the data "
                                              "folder, after checking what it holds")
                                   .arg(problem.linkTarget),
                               QStringLiteral("cp --remove-destination %1 %2 && chmod 600 %2")
                                   .arg(shellQuoted(problem.linkTarget), path));
        case Kind::DanglingLink:
            return withCommand(QStringLiteral("is a link to %1, which does not exist, and "
                                              "Summora writes nothing through such a link. "
                                              "Remove the link, then restore the file from a "
                                              "backup, or %2")
                                   .arg(problem.linkTarget, fresh.gives),
                               andThen(QStringLiteral("rm %1").arg(path), fresh.command));
        case Kind::NamelessRecord:
            return withCommand(QStringLiteral("holds a contact without a name, which Summora "
                                              "cannot put back into the pager list. Look at "
                                              "what it holds, add the contact again with a "
                                              "name if you need it, then remove the file"),
                               QStringLiteral("rm %1").arg(path));
        case Kind::Locked:
            if (problem.holder > 0) {
                return QStringLiteral(
                           "is locked by another program (process %1), which has "
                           "held it too long.")
                    .arg(problem.holder);
            }
            return QStringLiteral(
                "is locked by another program, which has held it too long. It may run on "
                "another machine that shares the data folder.");
        case Kind::NotLocked:
            if (problem.error == ENOLCK || problem.error == EOPNOTSUPP || problem.error == ENOSYS ||
                problem.error == EINVAL) {
                return QStringLiteral(
                           "cannot be locked (%1): the file system of the data folder does not "
                           "lock files, which Summora needs so that two programs never change "
                           "the same file at once. On NFS, mount it without the nolock option "
                           "and with the lock service (rpc.statd) running.")
                    .arg(systemText(problem.error));
            }
            return QStringLiteral("cannot be locked (%1).").arg(systemText(problem.error));
        case Kind::NoSuchContact:
            return QStringLiteral(
                       "holds no contact named \"%1\". Give the name exactly as Summora's list "
                       "shows it: capitals, spaces and accents count.")
                .arg(shownValue(problem.value));
        case Kind::NotAFolder:
        case Kind::ForeignOwner:
        case Kind::OpenToOthers:
        case Kind::NotCreated:
        case Kind::NotSetUp:
            break;
    }
    return QStringLiteral("cannot be used.");
}

QString folderText(const FileProblem &problem, Messages::Program program)
{
    using Kind = FileProblem::Kind;
    const QString path = shellQuoted(problem.path);
    switch (problem.kind) {
        case Kind::Missing:
            if (program == Program::Notify) {
                return QStringLiteral(
                           "Summora is not set up for the user %1: the data folder %2 "
                           "does not exist. Start summora as %1, set the Modem Port in "
                           "its Config window, add the contact to page and check its "
                           "Auto Notify box.")
                    .arg(userName(), problem.path);
            }
            return QStringLiteral("The data folder %1 does not exist.").arg(problem.path);
        case Kind::NotSetUp:
            // What summora makes at its first start, file by file, is the wrong way in.
            return QStringLiteral(
                       "Summora is not set up for the user %1: the data folder %2 is empty. "
                       "Start summora as %1, set the Modem Port in its Config window, add the "
                       "contact to page and check its Auto Notify box.")
                .arg(userName(), problem.path);
        case Kind::NotAFolder:
            return withCommand(
                QStringLiteral("The data folder %1 is a %2, not a folder. Move it away, and "
                               "summora makes a new one at its next start")
                    .arg(problem.path, typeText(problem.fileType)),
                QStringLiteral("mv %1 %2")
                    .arg(path, shellQuoted(problem.path + QStringLiteral(".moved"))));
        case Kind::ForeignOwner:
            return withCommand(
                QStringLiteral("The data folder %1 belongs to another user (user "
                               "ID %2), and Summora uses only a data folder of "
                               "your own. Make it yours")
                    .arg(problem.path)
                    .arg(problem.owner),
                asRoot(QStringLiteral("chown -R %1: %2").arg(shellWord(userName()), path)));
        case Kind::OpenToOthers:
            return withCommand(
                QStringLiteral("The data folder %1 can be changed by other users (its mode is "
                               "%2). Make it yours alone")
                    .arg(problem.path, QString::number(problem.mode, 8).rightJustified(4, u'0')),
                QStringLiteral("chmod 700 %1").arg(path));
        case Kind::NotCreated:
            return withCommand(QStringLiteral("The data folder %1 cannot be created (%2). Check "
                                              "that you may write to the folder above it")
                                   .arg(problem.path, systemText(problem.error)),
                               QStringLiteral("ls -ld %1")
                                   .arg(shellQuoted(QFileInfo(problem.path).absolutePath())));
        default:
            break;
    }
    return QStringLiteral("The data folder %1 cannot be read (%2).")
        .arg(problem.path, systemText(problem.error));
}

}  // namespace

QString fileProblem(const FileProblem &problem, Program program)
{
    if (problem.subject == FileProblem::Subject::DataFolder)
        return folderText(problem, program);
    return QStringLiteral("The data file %1 %2").arg(problem.path, dataFileText(problem, program));
}

QString fieldName(DiallingRules::Field field)
{
    using DiallingRules::Field;
    switch (field) {
        case Field::PagerName:
            return QStringLiteral("Pager Name");
        case Field::PagerNumber:
            return QStringLiteral("Pager Number");
        case Field::NumericMessage:
            return QStringLiteral("Numeric Message");
        case Field::PagerDelay:
            return QStringLiteral("Pager Delay");
        case Field::ModemPort:
            return QStringLiteral("Modem Port");
        case Field::InitString:
            return QStringLiteral("Initialization");
    }
    return {};
}

QString quoteRefusal(const QString &value, DiallingRules::Field field)
{
    if (RecordWriter::valueAllowed(value))
        return {};
    return QStringLiteral("The %1 cannot contain a double quote (\"). Please remove it.")
        .arg(fieldName(field));
}

QString typedRefusal(DiallingRules::Field field, const QString &text)
{
    using DiallingRules::Field;
    switch (field) {
        case Field::PagerNumber:
        case Field::NumericMessage:
            return QStringLiteral(
                       "The %1 must be digits only, at most %2 of them, without spaces or "
                       "characters such as -, ( or ).")
                .arg(fieldName(field))
                .arg(DiallingRules::kMaxDigits);
        case Field::PagerDelay:
            return QStringLiteral("The %1 must be a whole number of seconds from 0 to %2.")
                .arg(fieldName(field))
                .arg(DiallingRules::kMaxPagerDelaySeconds);
        case Field::ModemPort:
            return QStringLiteral("The %1 \"%2\" is not a serial port: %3")
                .arg(fieldName(field), shownValue(text), portAdvice());
        case Field::InitString:
            return QStringLiteral(
                       "The Initialization string must be 1 to %1 characters: letters, digits, "
                       "spaces and the signs on a keyboard, without a double quote or an "
                       "accented letter. Most modems take ATDT.")
                .arg(DiallingRules::kMaxInitStringChars);
        case Field::PagerName:
            break;  // any text but a double quote
    }
    return {};
}

QString diallingLine(const PageTarget &target)
{
    return QStringLiteral("Dialing ") + target.name + QStringLiteral(" at ") + target.number +
           QStringLiteral(".");
}

QString unusableValue(const DiallingRules::Unusable &unusable)
{
    using DiallingRules::Field;
    const QString value = shownValue(unusable.value);
    const auto digitsAdvice = [&] {
        return DiallingRules::hasTooManyDigits(unusable.value)
                   ? QStringLiteral("use at most %1 digits").arg(DiallingRules::kMaxDigits)
                   : QStringLiteral("use digits only");
    };
    switch (unusable.field) {
        case Field::PagerNumber:
            return QStringLiteral("The pager number \"%1\" cannot be dialled: %2.")
                .arg(value, digitsAdvice());
        case Field::NumericMessage:
            return QStringLiteral("The pager message \"%1\" cannot be sent: %2.")
                .arg(value, digitsAdvice());
        case Field::PagerDelay:
            return QStringLiteral(
                       "The pager delay \"%1\" is not a usable number of seconds: use a whole "
                       "number from 0 to %2.")
                .arg(value, QString::number(DiallingRules::kMaxPagerDelaySeconds));
        case Field::InitString:
            return QStringLiteral(
                       "The initialization string \"%1\" cannot be used: use 1 to %2 printable "
                       "characters, such as ATDT, and no double quote.")
                .arg(value, QString::number(DiallingRules::kMaxInitStringChars));
        case Field::ModemPort:
            return QStringLiteral(
                       "The modem port \"%1\" is not a serial port. Set the Modem Port in "
                       "Summora's Config window to a number such as 1, or a device such as "
                       "/dev/ttyUSB0.")
                .arg(value);
        case Field::PagerName:
            break;  // never dialled
    }
    return {};
}

QString portFailureReason(const PortFailure &failure)
{
    switch (failure.kind) {
        case PortFailure::Kind::InUse:
            if (failure.pid > 0) {
                return QStringLiteral(
                           "It is in use by another program (process %1). Wait for it to end, "
                           "or choose another Modem Port in Summora's Config window.")
                    .arg(failure.pid);
            }
            return QStringLiteral(
                "It is in use by another program. Wait for it to end, or choose another Modem "
                "Port in Summora's Config window.");
        case PortFailure::Kind::PermissionDenied:
            if (failure.group == kSerialGroup) {
                return withCommand(
                    QStringLiteral("Permission denied: only members of the dialout group may "
                                   "open it. Choose another Modem Port in Summora's Config "
                                   "window, or join the group (then log in again) with root's "
                                   "password"),
                    asRoot(QStringLiteral("adduser %1 dialout").arg(shellWord(userName()))));
            }
            // Another user's device: a virtual modem, a pseudo-terminal, started by another user.
            if (!failure.owner.isEmpty() && failure.owner != userName()) {
                return QStringLiteral(
                           "Permission denied: %1 belongs to %2 (group %3), and you may not "
                           "open it. Choose another Modem Port in Summora's Config window, or "
                           "start what makes that device (the modem simulator, socat) as your "
                           "own user.")
                    .arg(failure.device, failure.owner, failure.group);
            }
            return QStringLiteral(
                "Permission denied: you may not open it. Choose another Modem Port in "
                "Summora's Config window.");
        case PortFailure::Kind::NoSuchDevice:
            return QStringLiteral(
                "There is no such device. Check that the modem is plugged in, or choose another "
                "Modem Port in Summora's Config window.");
        case PortFailure::Kind::NothingAtPath:
            return QStringLiteral(
                "There is no such device. Start what makes it at that path (the modem "
                "simulator, socat or another program), or choose another Modem Port in "
                "Summora's Config window.");
        case PortFailure::Kind::NotATerminal:
            return QStringLiteral(
                "It is not a serial port. Set the Modem Port in Summora's Config window to a "
                "number such as 1, or a device such as /dev/ttyUSB0.");
        case PortFailure::Kind::Other:
            break;
    }
    QString text = failure.systemText.trimmed();
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text.isEmpty()) {
        return QStringLiteral(
            "The system gave no reason. Check the modem and its cable, or choose another Modem "
            "Port in Summora's Config window.");
    }
    return QStringLiteral(
               "%1. Check the modem and its cable, or choose another Modem Port in Summora's "
               "Config window.")
        .arg(text);
}

QString pageResult(const PageResult &result, const QString &name, Program program)
{
    using Outcome = PageResult::Outcome;
    switch (result.outcome) {
        case Outcome::Paged:
        case Outcome::Cancelled:
            return {};
        case Outcome::PortUnavailable:
            // The first sentence is each program's own, word for word.
            return QStringLiteral("Comm Port ") + shownValue(result.portText) +
                   (program == Program::Summora
                        ? QStringLiteral(" not available. Change the CommPort property to another "
                                         "port.")
                        : QStringLiteral(" not available. Change the CommPort property to another "
                                         "port in the main program.")) +
                   u'\n' + portFailureReason(result.portFailure);
        case Outcome::ModemFailed:
            return QStringLiteral("Paging %1 failed: the modem answered %2.")
                .arg(shownValue(name), QString::fromLatin1(result.modemCode));
        case Outcome::LineLost:
            return QStringLiteral("Paging %1 failed: the connection to the modem was lost.")
                .arg(shownValue(name));
        case Outcome::NoReply:
            return QStringLiteral("Paging %1 failed: the modem did not answer within %2.")
                .arg(shownValue(name), secondsText(result.replyLimit));
        case Outcome::UnusableValue:
            return result.unusable ? unusableValue(*result.unusable) : QString();
    }
    return {};
}

bool isFatal(const FileFailure &failure)
{
    return endsProgram(failure.problem);
}

namespace {

QString whatFailed(const FileFailure &failure)
{
    const QString name = shownValue(failure.contact.name);
    switch (failure.operation) {
        case Operation::Edit:
            return QStringLiteral("%1 could not be opened for editing").arg(name);
        case Operation::Save:
            return QStringLiteral("The contact could not be saved");
        case Operation::PutBack:
            return QStringLiteral(
                       "The contact %1 (pager number %2, message %3) could not be "
                       "written back to the contact file")
                .arg(name, shownValue(failure.contact.number), shownValue(failure.contact.message));
        case Operation::Delete:
            return QStringLiteral("%1 could not be deleted").arg(name);
        case Operation::ClearAutoNotify:
            return QStringLiteral(
                       "%1 was deleted, but the Auto Notify contact could not be "
                       "cleared")
                .arg(name);
        case Operation::Page:
            return QStringLiteral("%1 could not be paged").arg(name);
        case Operation::SaveSettings:
            return QStringLiteral("The settings could not be saved");
        case Operation::Start:
            return QStringLiteral(
                "A contact that was being edited when Summora ended could "
                "not be put back");
        case Operation::ListContacts:
        case Operation::OpenSettings:
            break;
    }
    return {};
}

// What happens to what could not be written, where summora keeps it for later.
QString keptFor(const FileFailure &failure)
{
    if (failure.problem.kind == FileProblem::Kind::NamelessRecord)
        return {};  // kept, but never put back: the advice says what to do
    switch (failure.operation) {
        case Operation::PutBack:
        case Operation::Start:
            return QStringLiteral(
                "; it stays in the recovery file, and Summora puts it back at "
                "its next start");
        case Operation::ClearAutoNotify:
            return QStringLiteral("; Summora clears it at its next start");
        default:
            break;
    }
    return {};
}

}  // namespace

QString fileFailure(const FileFailure &failure)
{
    const QString problem = fileProblem(failure.problem, Program::Summora);
    if (isFatal(failure))
        return problem;
    // The problem's advice, with any command, comes last.
    return whatFailed(failure) + keptFor(failure) + QStringLiteral(": ") + problem;
}

QString nothingSelectedToEdit()
{
    return QStringLiteral("You must first select a record to edit.");
}

QString nothingSelectedToPage()
{
    return QStringLiteral("You must first select a person to page.");
}

QString beingEdited(const QString &name)
{
    return QStringLiteral("%1 is being edited. Save or cancel the edit first.")
        .arg(shownValue(name));
}

QString requiredFieldsQuestion()
{
    return QStringLiteral(
        "The Pager Name, Number and Numeric Message fields are required "
        "fields. Would you like to cancel this record entry?");
}

QString primaryConflict(const QString &primaryName, const QString &name)
{
    const QString primary = shownValue(primaryName);
    return primary + QStringLiteral(" is already the primary contact. Edit ") + primary +
           QStringLiteral("'s record before making ") + shownValue(name) +
           QStringLiteral(" the primary contact.");
}

QString putBackWithoutMark(const QString &primaryName, const QString &name)
{
    return QStringLiteral(
               "%1 is already the primary contact, so %2 was put back without Auto "
               "Notify.")
        .arg(shownValue(primaryName), shownValue(name));
}

QString recoveredAtStart(const QString &name, const QString &primaryName)
{
    QString text =
        QStringLiteral("%1's record was put back: Summora ended while it was being edited.")
            .arg(name);
    if (!primaryName.isEmpty()) {
        text += QStringLiteral(
                    " %1 is already the primary contact, so %2 is no longer marked "
                    "for Auto Notify.")
                    .arg(primaryName, name);
    }
    return text;
}

QString otherDoesNotAnswer(const QString &folder, qint64 pid)
{
    // SIGTERM ends it, hanging up a call first; a stopped one takes it once continued.
    return QStringLiteral(
               "Summora is already running for %1 but does not answer.\n"
               "It is process %2. If its window does not come back, end it with this command, "
               "then start Summora again:\n"
               "kill -TERM %2 && kill -CONT %2")
        .arg(folder)
        .arg(pid);
}

QString otherMachine(const QString &folder, const QString &host, qint64 pid)
{
    if (host.isEmpty() || pid <= 0) {
        return QStringLiteral(
                   "Summora is already running for %1 on another machine that shares the "
                   "folder.\nEnd it there, then start Summora again.")
            .arg(folder);
    }
    return QStringLiteral(
               "Summora is already running for %1 on %2 (process %3).\n"
               "End it there, then start Summora again.")
        .arg(folder, host)
        .arg(pid);
}

QString otherProgramHoldsFolder(const QString &folder, const QString &program, qint64 pid)
{
    return QStringLiteral(
               "The data folder %1 is locked by another program, %2 (process %3), not by "
               "Summora.\nEnd that program, then start Summora again.")
        .arg(folder, program.isEmpty() ? QStringLiteral("unknown") : program)
        .arg(pid);
}

QString fatalBoxText(const QString &message)
{
    return message + QStringLiteral("\n\nSummora will now close.");
}

QString withoutWindow(const QString &loaderError)
{
    return QStringLiteral("running without a window: ") + loaderError;
}

QString needsDisplay()
{
    return QStringLiteral(
        "needs a graphical display; start it from a desktop session "
        "(DISPLAY or WAYLAND_DISPLAY must name a running display)");
}

QString nothingToPage()
{
    return QStringLiteral(
        "No contact is marked for Auto Notify. In Summora, select the contact to page, press "
        "Edit, check its Auto Notify box and press OK.");
}

QString cancelled()
{
    return QStringLiteral("Cancelled.");
}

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
                text = QStringLiteral(
                    "Usage: summora [option]\n"
                    "Keeps a list of pager contacts and pages them through a modem.\n"
                    "It needs a graphical display. See summora(1).\n\n"
                    "Options:\n"
                    "  -h, --help     Show this help and end.\n"
                    "  -v, --version  Show the version and end.\n");
            } else {
                text = QStringLiteral(
                           "Usage: summora-notify [--contact NAME] [--message DIGITS]\n"
                           "Pages the contact marked for Auto Notify in Summora once, then ends.\n"
                           "\n"
                           "Options:\n"
                           "  --contact NAME    Page the contact of that name instead, written "
                           "exactly as\n"
                           "                    Summora's list shows it.\n"
                           "  --message DIGITS  Key in DIGITS (1 to %1 digits) instead of the "
                           "contact's\n"
                           "                    stored message; an empty DIGITS keys in the "
                           "stored one.\n"
                           "  -h, --help        Show this help and end.\n"
                           "  -v, --version     Show the version and end.\n"
                           "\n"
                           "Exit status: 0 paged, 1 the page failed, 2 nothing to page, 3 a data "
                           "file is\n"
                           "missing or unreadable, or no contact has that name, 4 cancelled, 64 an "
                           "unknown\n"
                           "argument or a message that is not digits. See summora-notify(1).\n")
                           .arg(DiallingRules::kMaxDigits);
            }
            break;
        case ProgramArguments::Action::ShowVersion:
            text = name + u' ' + versionNumber() + u'\n';
            break;
        case ProgramArguments::Action::Refuse: {
            QString why = arguments.parserError;
            if (!arguments.unexpectedArgument.isNull()) {
                why = QStringLiteral("Unexpected argument '%1'.").arg(arguments.unexpectedArgument);
            } else if (!arguments.repeatedOption.isNull()) {
                why = QStringLiteral("The option '--%1' is given more than once.")
                          .arg(arguments.repeatedOption);
            } else if (!arguments.refusedMessage.isNull()) {
                why = QStringLiteral(
                          "The message '%1' of --message must be digits only, at most %2 of "
                          "them, without characters such as -, ( or ).")
                          .arg(shownValue(arguments.refusedMessage))
                          .arg(DiallingRules::kMaxDigits);
            }
            std::fputs(qUtf8Printable(QStringLiteral("%1: %2 See '%1 --help'.\n").arg(name, why)),
                       stderr);
            return ProgramArguments::kUsageStatus;
        }
    }
    std::fputs(qUtf8Printable(text), stdout);
    return 0;
}

QString pageOutcome(PageLog::Outcome outcome)
{
    using Outcome = PageLog::Outcome;
    switch (outcome) {
        case Outcome::Paged:
            return QStringLiteral("Paged");
        case Outcome::Cancelled:
            return QStringLiteral("Cancelled");
        case Outcome::Busy:
            return QStringLiteral("Line busy");
        case Outcome::NoDialtone:
            return QStringLiteral("No dial tone");
        case Outcome::NoCarrier:
            return QStringLiteral("No carrier");
        case Outcome::NoAnswer:
            return QStringLiteral("No answer");
        case Outcome::Error:
            return QStringLiteral("Modem error");
        case Outcome::NoReply:
            return QStringLiteral("Modem did not answer");
        case Outcome::LostPort:
            return QStringLiteral("Modem connection lost");
        case Outcome::PortFailure:
            return QStringLiteral("Port not available");
        case Outcome::Unusable:
            return QStringLiteral("Cannot be sent");
        case Outcome::NothingToPage:
            return QStringLiteral("No Auto Notify contact");
    }
    return {};
}

QString pageSource(PageLog::Source source)
{
    return source == PageLog::Source::Summora ? QStringLiteral("Summora")
                                              : QStringLiteral("Auto Notify");
}

QString pageLogNotWritten(const FileProblem &problem, Program program)
{
    const QString lead = QStringLiteral("This page is missing from the page history: ");
    if (problem.kind == FileProblem::Kind::NotWritten &&
        (problem.error == ENOSPC || problem.error == EDQUOT)) {
        // Not "try again": the page itself went out as it did.
        return lead + QStringLiteral(
                          "the data file %1 cannot be written (%2). Free some disk space for "
                          "the next pages to be recorded.")
                          .arg(problem.path, systemText(problem.error));
    }
    if (problem.kind == FileProblem::Kind::LimitReached) {
        // The cut keeps it far below the limit: what is there is not the program's history.
        return lead + withCommand(QStringLiteral("the data file %1 has reached its limit of %2 "
                                                 "MiB. Move it away, and the next page starts a "
                                                 "new one")
                                      .arg(problem.path, megabytes()),
                                  QStringLiteral("mv %1 %2")
                                      .arg(shellQuoted(problem.path),
                                           shellQuoted(problem.path + QStringLiteral(".moved"))));
    }
    return lead + fileProblem(problem, program);
}

QString pageLogProblem(const PageLog::Appended &appended, Program program)
{
    if (appended.notWritten)
        return pageLogNotWritten(*appended.notWritten, program);
    if (appended.notCut) {
        // The record is there: only the file's length is at stake.
        return QStringLiteral(
                   "The page history was not cut to its newest %1 records; the next page tries "
                   "again. ")
                   .arg(PageLog::kKeptRecords) +
               fileProblem(*appended.notCut, program);
    }
    return {};
}

QString pageLogLate()
{
    return QStringLiteral(
        "This page may be missing from the page history: the program was ended before its "
        "record was written to the disk.");
}

QString pageLogUnreadable(const FileProblem &problem)
{
    return QStringLiteral("The page history cannot be read. ") +
           fileProblem(problem, Program::Summora);
}

QString pageLogLinesPassedOver(int lines, const QString &path)
{
    if (lines == 1)
        return QStringLiteral("One line of %1 holds no page record and is not listed.").arg(path);
    return QStringLiteral("%1 lines of %2 hold no page record and are not listed.")
        .arg(lines)
        .arg(path);
}

QString portEntryDescription(const SerialDevices::Entry &entry)
{
    QString text =
        entry.description.isEmpty() ? QStringLiteral("Serial device") : entry.description;
    if (!entry.manufacturer.isEmpty() && entry.manufacturer != entry.description)
        text += QStringLiteral(" by ") + entry.manufacturer;
    // A stable link's entry says where it leads today, which is what other tools show.
    if (entry.portText != entry.device)
        text += QStringLiteral(", ") + entry.device;
    return text;
}

QString shownValue(const QString &value)
{
    const QString head = value.size() > kShownChars ? value.left(kShownHead) : value;
    QString shown;
    for (const QChar c : head) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    if (head.size() < value.size())
        shown += QStringLiteral("\u2026 (%1 characters)").arg(value.size());
    return shown;
}

QString shellQuoted(const QString &path)
{
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

}  // namespace Messages
