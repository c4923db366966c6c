// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUtf8StringView>
#include <cerrno>
#include <cstdio>

#include "data_directory.h"
#include "data_files.h"
#include "record_format.h"
#include "safe_file.h"
#include "translations.h"
#include "version.h"

// Every text is a whole sentence (or several) with numbered arguments, so that a translation can
// put each part where its language wants it. Arguments go in with one arg() call: a name that
// holds "%2" stays as it is. A count is %n: an English text is written for several, and where
// the count can be one, a text of its own says it for one.
namespace Messages {

namespace {

// Gives the texts of this namespace their translation context, "Messages".
class Text {
    Q_DECLARE_TR_FUNCTIONS(Messages)
};

// A value longer than this is cut when shown: a message is read, not scrolled.
constexpr qsizetype kShownChars = 60;
constexpr qsizetype kShownHead = 40;

QString systemText(int error)
{
    return qt_error_string(error);
}

// What a file is, with its article, as in "The data file … is a folder".
QString typeText(FileProblem::FileType type)
{
    using Type = FileProblem::FileType;
    switch (type) {
        case Type::RegularFile:
            return Text::tr("a regular file");
        case Type::Folder:
            return Text::tr("a folder");
        case Type::NamedPipe:
            return Text::tr("a named pipe (FIFO)");
        case Type::CharacterDevice:
            return Text::tr("a character device");
        case Type::BlockDevice:
            return Text::tr("a block device");
        case Type::Socket:
            return Text::tr("a socket");
        case Type::Other:
            break;
    }
    return Text::tr("a special file");
}

QString userNamed(uid_t uid)
{
    if (const struct passwd *entry = ::getpwuid(uid))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

QString userName()
{
    return userNamed(::geteuid());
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

int megabytes()
{
    return static_cast<int>(SafeFile::kMaxBytes / (1024 * 1024));
}

// Which data file a path names, whatever the case of its name.
bool isFile(const FileProblem &problem, const QString &name)
{
    return QFileInfo(problem.path).fileName().compare(name, Qt::CaseInsensitive) == 0;
}

// How a data file is made anew when there is no backup, by what it holds.
enum class Fresh {
    Settings,         // the first-start settings
    PrimaryToNotify,  // an empty primary file, then a contact checked for Auto Notify
    Primary,          // an empty primary file: nobody marked for Auto Notify
    Contacts,         // an empty pager list
    PageLog,          // nothing: the next page starts a new history
    Remove,           // the files Summora writes for itself: nothing is lost without them
};
constexpr int kFreshWays = 6;

Fresh freshWay(const FileProblem &problem, Program program)
{
    if (isFile(problem, DataDirectory::kConfigFile))
        return Fresh::Settings;
    if (isFile(problem, DataDirectory::kPrimaryFile))
        return program == Program::Notify ? Fresh::PrimaryToNotify : Fresh::Primary;
    if (isFile(problem, DataDirectory::kContactFile))
        return Fresh::Contacts;
    if (isFile(problem, DataDirectory::kPageLog))
        return Fresh::PageLog;
    return Fresh::Remove;
}

// The command that makes the file anew; none for the page history.
QString freshCommand(Fresh way, const QString &path)
{
    switch (way) {
        case Fresh::Settings:
            // The line holds double quotes only: in single quotes the shell keeps it as it is.
            return QStringLiteral("printf '%1\\r\\n' > %2")
                .arg(DataFiles::defaultConfigurationLine(), path);
        case Fresh::PrimaryToNotify:
        case Fresh::Primary:
        case Fresh::Contacts:
            return QStringLiteral("touch %1").arg(path);
        case Fresh::PageLog:
            break;
        case Fresh::Remove:
            return QStringLiteral("rm -f %1").arg(path);
    }
    return {};
}

// Two commands, the second only when there is one.
QString andThen(const QString &first, const QString &second)
{
    return second.isEmpty() ? first : first + QStringLiteral(" && ") + second;
}

// A data file that must be restored from a backup or made anew: what is wrong with it, and the
// way to make it anew for each kind of file. The command that does it comes last, on a line of
// its own after a colon, so that it can be selected and copied whole. (Where a message must be
// one line, the line break becomes a space.)
//
// Missing: %1 the file, %2 the command (none for the page history and Summora's own files).
constexpr const char *kMissing[kFreshWays] = {
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 does not exist. Restore it from a backup, or write the "
                      "first-start settings into it (then set the Modem Port in Summora's Config "
                      "window):\n%2"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 does not exist. Restore it from a backup, or create it "
                      "empty (then, in Summora, check the Auto Notify box of the contact to "
                      "page):\n%2"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 does not exist. Restore it from a backup, or create it "
                      "empty, with no contact marked for Auto Notify:\n%2"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 does not exist. Restore it from a backup, or start with an "
                      "empty list:\n%2"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 does not exist. Restore it from a backup, or let the next "
                      "page start a new one."),
    // A file Summora writes for itself and reads back at once: nothing to restore.
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 does not exist: Summora writes it for itself and reads it "
                      "back at once, and another program removed it in between. Try again."),
};
// Not a regular file: %1 the file, %2 what it is ("a folder"), %3 the commands.
constexpr const char *kNotRegular[kFreshWays] = {
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is %2, not a data file. Move it away, then restore the "
                      "file from a backup, or write the first-start settings into it (then set the "
                      "Modem Port in Summora's Config window):\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is %2, not a data file. Move it away, then restore the "
                      "file from a backup, or create it empty (then, in Summora, check the Auto "
                      "Notify box of the contact to page):\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is %2, not a data file. Move it away, then restore the "
                      "file from a backup, or create it empty, with no contact marked for Auto "
                      "Notify:\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is %2, not a data file. Move it away, then restore the "
                      "file from a backup, or start with an empty list:\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is %2, not a data file. Move it away, then restore the "
                      "file from a backup, or let the next page start a new one:\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is %2, not a data file. Move it away, then restore the "
                      "file from a backup, or remove it:\n%3"),
};
// Larger than the limit: %1 the file, %n the limit in MiB, %2 the commands.
constexpr const char *kTooLarge[kFreshWays] = {
    QT_TRANSLATE_N_NOOP("Messages",
                        "The data file %1 is larger than %n MiB, far more than a data file holds, "
                        "so it is not the right file. Move it away, then restore the file from a "
                        "backup, or write the first-start settings into it (then set the Modem "
                        "Port in Summora's Config window):\n%2"),
    QT_TRANSLATE_N_NOOP("Messages",
                        "The data file %1 is larger than %n MiB, far more than a data file holds, "
                        "so it is not the right file. Move it away, then restore the file from a "
                        "backup, or create it empty (then, in Summora, check the Auto Notify box "
                        "of the contact to page):\n%2"),
    QT_TRANSLATE_N_NOOP("Messages",
                        "The data file %1 is larger than %n MiB, far more than a data file holds, "
                        "so it is not the right file. Move it away, then restore the file from a "
                        "backup, or create it empty, with no contact marked for Auto Notify:\n%2"),
    QT_TRANSLATE_N_NOOP("Messages",
                        "The data file %1 is larger than %n MiB, far more than a data file holds, "
                        "so it is not the right file. Move it away, then restore the file from a "
                        "backup, or start with an empty list:\n%2"),
    QT_TRANSLATE_N_NOOP("Messages",
                        "The data file %1 is larger than %n MiB, far more than a data file holds, "
                        "so it is not the right file. Move it away, then restore the file from a "
                        "backup, or let the next page start a new one:\n%2"),
    QT_TRANSLATE_N_NOOP("Messages",
                        "The data file %1 is larger than %n MiB, far more than a data file holds, "
                        "so it is not the right file. Move it away, then restore the file from a "
                        "backup, or remove it:\n%2"),
};
// A link to nothing: %1 the file, %2 where it leads, %3 the commands.
constexpr const char *kDanglingLink[kFreshWays] = {
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link to %2, which does not exist, and Summora writes "
                      "nothing through such a link. Remove the link, then restore the file from a "
                      "backup, or write the first-start settings into it (then set the Modem Port "
                      "in Summora's Config window):\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link to %2, which does not exist, and Summora writes "
                      "nothing through such a link. Remove the link, then restore the file from a "
                      "backup, or create it empty (then, in Summora, check the Auto Notify box of "
                      "the contact to page):\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link to %2, which does not exist, and Summora writes "
                      "nothing through such a link. Remove the link, then restore the file from a "
                      "backup, or create it empty, with no contact marked for Auto Notify:\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link to %2, which does not exist, and Summora writes "
                      "nothing through such a link. Remove the link, then restore the file from a "
                      "backup, or start with an empty list:\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link to %2, which does not exist, and Summora writes "
                      "nothing through such a link. Remove the link, then restore the file from a "
                      "backup, or let the next page start a new one:\n%3"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link to %2, which does not exist, and Summora writes "
                      "nothing through such a link. Remove the link, then restore the file from a "
                      "backup, or remove it:\n%3"),
};

// A link that leads back to itself: %1 the file, %2 the commands.
constexpr const char *kLinkLoop[kFreshWays] = {
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link that leads back to itself through links, to no "
                      "file at all, and Summora reads and writes nothing through it. Remove the "
                      "link, then restore the file from a backup, or write the first-start "
                      "settings into it (then set the Modem Port in Summora's Config window):\n%2"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link that leads back to itself through links, to no "
                      "file at all, and Summora reads and writes nothing through it. Remove the "
                      "link, then restore the file from a backup, or create it empty (then, in "
                      "Summora, check the Auto Notify box of the contact to page):\n%2"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link that leads back to itself through links, to no "
                      "file at all, and Summora reads and writes nothing through it. Remove the "
                      "link, then restore the file from a backup, or create it empty, with no "
                      "contact marked for Auto Notify:\n%2"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link that leads back to itself through links, to no "
                      "file at all, and Summora reads and writes nothing through it. Remove the "
                      "link, then restore the file from a backup, or start with an empty "
                      "list:\n%2"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link that leads back to itself through links, to no "
                      "file at all, and Summora reads and writes nothing through it. Remove the "
                      "link, then restore the file from a backup, or let the next page start a "
                      "new one:\n%2"),
    // Summora's own files: nothing is lost without them.
    QT_TRANSLATE_NOOP("Messages",
                      "The data file %1 is a link that leads back to itself through links, to no "
                      "file at all, and Summora reads and writes nothing through it. Remove the "
                      "link:\n%2"),
};

QString translated(const char *const (&texts)[kFreshWays], Fresh way, int n = -1)
{
    return Text::tr(texts[static_cast<int>(way)], nullptr, n);
}

QString dataFileText(const FileProblem &problem, Program program)
{
    using Kind = FileProblem::Kind;
    const QString &file = problem.path;
    const QString path = shellQuoted(problem.path);
    const QString moveAway =
        QStringLiteral("mv %1 %2").arg(path, shellQuoted(problem.path + QStringLiteral(".moved")));
    const Fresh fresh = freshWay(problem, program);
    const QString remake = freshCommand(fresh, path);
    switch (problem.kind) {
        case Kind::Missing:
            if (remake.isEmpty() || fresh == Fresh::Remove)
                return translated(kMissing, fresh).arg(file);
            return translated(kMissing, fresh).arg(file, remake);
        case Kind::Unreadable:
            if (problem.error == EACCES || problem.error == EPERM) {
                return Text::tr(
                           "The data file %1 cannot be read (%2). Make it yours to read and "
                           "write:\n%3")
                    .arg(file, systemText(problem.error),
                         asRoot(QStringLiteral("chown %1: %2").arg(shellWord(userName()), path)) +
                             QStringLiteral(" && chmod 600 %1").arg(path));
            }
            return Text::tr("The data file %1 cannot be read (%2). Restore it from a backup.")
                .arg(file, systemText(problem.error));
        case Kind::NotRegular:
            return translated(kNotRegular, fresh)
                .arg(file, typeText(problem.fileType), andThen(moveAway, remake));
        case Kind::TooLarge:
            return translated(kTooLarge, fresh, megabytes()).arg(file, andThen(moveAway, remake));
        case Kind::ShortRecord:
            if (program == Program::Summora) {
                return Text::tr(
                           "The data file %1 ends in an incomplete record: each record needs "
                           "%n fields, in double quotes and separated by commas. Complete its "
                           "last record with a text editor, then start Summora again.",
                           nullptr, problem.fieldCount)
                    .arg(file);
            }
            return Text::tr(
                       "The data file %1 ends in an incomplete record: each record needs %n "
                       "fields, in double quotes and separated by commas. Complete its last "
                       "record with a text editor.",
                       nullptr, problem.fieldCount)
                .arg(file);
        case Kind::UnstorableValue:
            if (problem.access == FileProblem::Access::Read) {
                return Text::tr(
                           "The data file %1 holds a double quote or a line break inside the "
                           "record of \"%2\". Correct that record with a text editor.")
                    .arg(file, shownValue(problem.value));
            }
            return Text::tr(
                       "The data file %1 cannot hold a double quote or a line break in a "
                       "value.")
                .arg(file);
        case Kind::LimitReached:
            if (isFile(problem, DataDirectory::kContactFile)) {
                return Text::tr(
                           "The data file %1 has reached its limit of %n MiB. Delete "
                           "contacts you no longer need, then try again.",
                           nullptr, megabytes())
                    .arg(file);
            }
            return Text::tr("The data file %1 has reached its limit of %n MiB.", nullptr,
                            megabytes())
                .arg(file);
        case Kind::NotWritten:
            if (problem.error == ENOSPC || problem.error == EDQUOT) {
                return Text::tr(
                           "The data file %1 cannot be written (%2). Free some disk space, "
                           "then try again.")
                    .arg(file, systemText(problem.error));
            }
            if (problem.error == EACCES || problem.error == EPERM) {
                const QString folder = shellQuoted(QFileInfo(problem.path).absolutePath());
                return Text::tr(
                           "The data file %1 cannot be written (%2). Make the data folder "
                           "and its files yours to write to, then try again:\n%3")
                    .arg(file, systemText(problem.error),
                         asRoot(
                             QStringLiteral("chown -R %1: %2").arg(shellWord(userName()), folder)) +
                             QStringLiteral(" && chmod 700 %1").arg(folder));
            }
            return Text::tr("The data file %1 cannot be written (%2).")
                .arg(file, systemText(problem.error));
        case Kind::UnsafeLink:
            return Text::tr(
                       "The data file %1 is a link to %2, which is not a file of your own "
                       "that only you can change, in a folder that only you can change. Put "
                       "the file itself in the data folder, after checking what it "
                       "holds:\n%3")
                .arg(file, problem.linkTarget,
                     QStringLiteral("cp --remove-destination %1 %2 && chmod 600 %2")
                         .arg(shellQuoted(problem.linkTarget), path));
        case Kind::DanglingLink:
            return translated(kDanglingLink, fresh)
                .arg(file, problem.linkTarget, andThen(QStringLiteral("rm %1").arg(path), remake));
        case Kind::LinkLoop: {
            const QString removeLink = QStringLiteral("rm %1").arg(path);
            return translated(kLinkLoop, fresh)
                .arg(file, fresh == Fresh::Remove ? removeLink : andThen(removeLink, remake));
        }
        case Kind::HardLinked:
            // Said of the lock file, which summora makes anew when it is missing.
            return Text::tr(
                       "The data file %1 has %n names (hard links): it is also a file of "
                       "another name, which Summora's writes to it would change. Remove this "
                       "name (the file stays under its others), and Summora makes a file of "
                       "its own at its next start:\n%2",
                       nullptr, static_cast<int>(problem.links))
                .arg(file, QStringLiteral("rm %1").arg(path));
        case Kind::NamelessRecord:
            return Text::tr(
                       "The data file %1 holds a contact without a name, which Summora "
                       "cannot put back into the pager list. Look at what it holds, add the "
                       "contact again with a name if you need it, then remove the "
                       "file:\n%2")
                .arg(file, QStringLiteral("rm %1").arg(path));
        case Kind::Locked:
            if (problem.holder > 0) {
                return Text::tr(
                           "The data file %1 is locked by another program (process %2), "
                           "which has held it too long.")
                    .arg(file, QString::number(problem.holder));
            }
            return Text::tr(
                       "The data file %1 is locked by another program, which has held it "
                       "too long. It may run on another machine that shares the data "
                       "folder.")
                .arg(file);
        case Kind::NotLocked:
            if (SafeFile::cannotLock(problem.error)) {
                //: rpc.statd is the name of NFS's lock service; nolock is a mount option.
                return Text::tr(
                           "The data file %1 cannot be locked (%2): the file system of the "
                           "data folder does not lock files, which Summora needs so that two "
                           "programs never change the same file at once. On NFS, mount it "
                           "without the nolock option and with the lock service (rpc.statd) "
                           "running.")
                    .arg(file, systemText(problem.error));
            }
            return Text::tr("The data file %1 cannot be locked (%2).")
                .arg(file, systemText(problem.error));
        case Kind::NoSuchContact:
            return Text::tr(
                       "The data file %1 holds no contact named \"%2\". Give the name "
                       "exactly as Summora's list shows it: capitals, spaces and accents "
                       "count.")
                .arg(file, shownValue(problem.value));
        case Kind::NotAFolder:
        case Kind::ForeignOwner:
        case Kind::OpenToOthers:
        case Kind::NotCreated:
        case Kind::NotSetUp:
            break;
    }
    return Text::tr("The data file %1 cannot be used.").arg(file);
}

QString folderText(const FileProblem &problem, Program program)
{
    using Kind = FileProblem::Kind;
    const QString &folder = problem.path;
    const QString path = shellQuoted(problem.path);
    switch (problem.kind) {
        case Kind::Missing:
            if (program == Program::Notify) {
                return Text::tr(
                           "Summora is not set up for the user %1: the data folder %2 does "
                           "not exist. Start summora as %1, set the Modem Port in its Config "
                           "window, add the contact to page and check its Auto Notify box.")
                    .arg(userName(), folder);
            }
            return Text::tr("The data folder %1 does not exist.").arg(folder);
        case Kind::NotSetUp:
            // What summora makes at its first start, file by file, is the wrong way in.
            return Text::tr(
                       "Summora is not set up for the user %1: the data folder %2 is empty. "
                       "Start summora as %1, set the Modem Port in its Config window, add "
                       "the contact to page and check its Auto Notify box.")
                .arg(userName(), folder);
        case Kind::NotAFolder:
            return Text::tr(
                       "The data folder %1 is %2, not a folder. Move it away, and summora "
                       "makes a new one at its next start:\n%3")
                .arg(folder, typeText(problem.fileType),
                     QStringLiteral("mv %1 %2")
                         .arg(path, shellQuoted(problem.path + QStringLiteral(".moved"))));
        case Kind::ForeignOwner:
            return Text::tr(
                       "The data folder %1 belongs to another user (user ID %2), and "
                       "Summora uses only a data folder of your own. Make it yours:\n%3")
                .arg(folder, QString::number(problem.owner),
                     asRoot(QStringLiteral("chown -R %1: %2").arg(shellWord(userName()), path)));
        case Kind::OpenToOthers:
            return Text::tr(
                       "The data folder %1 can be changed by other users (its mode is %2). "
                       "Make it yours alone:\n%3")
                .arg(folder, QString::number(problem.mode, 8).rightJustified(4, u'0'),
                     QStringLiteral("chmod 700 %1").arg(path));
        case Kind::NotCreated:
            return Text::tr(
                       "The data folder %1 cannot be created (%2). Check that you may write "
                       "to the folder above it:\n%3")
                .arg(folder, systemText(problem.error),
                     QStringLiteral("ls -ld %1")
                         .arg(shellQuoted(QFileInfo(problem.path).absolutePath())));
        default:
            break;
    }
    return Text::tr("The data folder %1 cannot be read (%2).")
        .arg(folder, systemText(problem.error));
}

}  // namespace

QString fileProblem(const FileProblem &problem, Program program)
{
    if (problem.subject == FileProblem::Subject::DataFolder)
        return folderText(problem, program);
    return dataFileText(problem, program);
}

QString fieldName(DiallingRules::Field field)
{
    using DiallingRules::Field;
    // The names the windows give the fields, without the colon of their labels.
    switch (field) {
        case Field::PagerName:
            return Text::tr("Pager Name");
        case Field::PagerNumber:
            return Text::tr("Pager Number");
        case Field::NumericMessage:
            return Text::tr("Numeric Message");
        case Field::PagerDelay:
            return Text::tr("Pager Delay");
        case Field::ModemPort:
            return Text::tr("Modem Port");
        case Field::InitString:
            return Text::tr("Initialization");
    }
    return {};
}

namespace {

QString typedRefusal(DiallingRules::Field field, const QString &text)
{
    using DiallingRules::Field;
    switch (field) {
        case Field::PagerNumber:
        case Field::NumericMessage:
            //: %1 is the field's name as its window labels it: Pager Number or Numeric Message.
            return Text::tr(
                       "The %1 must be digits only, at most %n of them, without spaces or "
                       "characters such as -, ( or ).",
                       nullptr, DiallingRules::kMaxDigits)
                .arg(fieldName(field));
        case Field::PagerDelay:
            //: %1 is the field's name as its window labels it: Pager Delay.
            return Text::tr("The %1 must be a whole number of seconds from 0 to %2.")
                .arg(fieldName(field), QString::number(DiallingRules::kMaxPagerDelaySeconds));
        case Field::ModemPort:
            //: %1 is the field's name as its window labels it: Modem Port; %2 what was typed.
            return Text::tr(
                       "The %1 \"%2\" is not a serial port: use a number such as 1, or a "
                       "device such as /dev/ttyUSB0.")
                .arg(fieldName(field), shownValue(text));
        case Field::InitString:
            //: ATDT is the modem command that dials by tone.
            return Text::tr(
                "The Initialization string must be 1 to %n characters: letters, "
                "digits, spaces and the signs on a keyboard, without a double quote "
                "or an accented letter. Most modems take ATDT.",
                nullptr, DiallingRules::kMaxInitStringChars);
        case Field::PagerName:
            break;  // any text but a double quote
    }
    return {};
}

}  // namespace

QString refusal(const DiallingRules::Refused &refused)
{
    if (refused.why == DiallingRules::Refused::Why::Quote) {
        //: %1 is a field's name as its window labels it: Pager Name, Modem Port...
        return Text::tr("The %1 cannot contain a double quote (\"). Please remove it.")
            .arg(fieldName(refused.field));
    }
    return typedRefusal(refused.field, refused.text);
}

QString diallingLine(const PageTarget &target)
{
    //: %1 is the contact's name, %2 the pager number being dialled.
    return Text::tr("Dialing %1 at %2.").arg(target.name, target.number);
}

QString unusableValue(const DiallingRules::Unusable &unusable)
{
    using DiallingRules::Field;
    const QString value = shownValue(unusable.value);
    const bool tooMany = DiallingRules::hasTooManyDigits(unusable.value);
    switch (unusable.field) {
        case Field::PagerNumber:
            if (tooMany) {
                return Text::tr(
                           "The pager number \"%1\" cannot be dialled: use at most %n "
                           "digits.",
                           nullptr, DiallingRules::kMaxDigits)
                    .arg(value);
            }
            return Text::tr("The pager number \"%1\" cannot be dialled: use digits only.")
                .arg(value);
        case Field::NumericMessage:
            if (tooMany) {
                return Text::tr("The pager message \"%1\" cannot be sent: use at most %n digits.",
                                nullptr, DiallingRules::kMaxDigits)
                    .arg(value);
            }
            return Text::tr("The pager message \"%1\" cannot be sent: use digits only.").arg(value);
        case Field::PagerDelay:
            return Text::tr(
                       "The pager delay \"%1\" is not a usable number of seconds: use a "
                       "whole number from 0 to %2.")
                .arg(value, QString::number(DiallingRules::kMaxPagerDelaySeconds));
        case Field::InitString:
            return Text::tr(
                       "The initialization string \"%1\" cannot be used: use 1 to %n "
                       "printable characters, such as ATDT, and no double quote.",
                       nullptr, DiallingRules::kMaxInitStringChars)
                .arg(value);
        case Field::ModemPort:
            return Text::tr(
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
                return Text::tr(
                           "It is in use by another program (process %1). Wait for it to "
                           "end, or choose another Modem Port in Summora's Config window.")
                    .arg(failure.pid);
            }
            return Text::tr(
                "It is in use by another program. Wait for it to end, or choose "
                "another Modem Port in Summora's Config window.");
        case PortFailure::Kind::PermissionDenied:
            if (failure.group == kSerialGroup) {
                //: dialout is the name of the group; %1 is the command that joins it.
                return Text::tr(
                           "Permission denied: only members of the dialout group may open "
                           "it. Choose another Modem Port in Summora's Config window, or "
                           "join the group (then log in again) with root's password:\n%1")
                    .arg(asRoot(QStringLiteral("adduser %1 dialout").arg(shellWord(userName()))));
            }
            // Another user's device: a virtual modem, a pseudo-terminal, started by another user.
            if (!failure.owner.isEmpty() && failure.owner != userName()) {
                //: %1 is the device, %2 the user it belongs to, %3 its group.
                return Text::tr(
                           "Permission denied: %1 belongs to %2 (group %3), and you may not "
                           "open it. Choose another Modem Port in Summora's Config window, "
                           "or start what makes that device (the modem simulator, socat) as "
                           "your own user.")
                    .arg(failure.device, failure.owner, failure.group);
            }
            return Text::tr(
                "Permission denied: you may not open it. Choose another Modem Port "
                "in Summora's Config window.");
        case PortFailure::Kind::NoSuchDevice:
            return Text::tr(
                "There is no such device. Check that the modem is plugged in, or "
                "choose another Modem Port in Summora's Config window.");
        case PortFailure::Kind::NothingAtPath:
            return Text::tr(
                "There is no such device. Start what makes it at that path (the "
                "modem simulator, socat or another program), or choose another Modem "
                "Port in Summora's Config window.");
        case PortFailure::Kind::NotATerminal:
            return Text::tr(
                "It is not a serial port. Set the Modem Port in Summora's Config "
                "window to a number such as 1, or a device such as /dev/ttyUSB0.");
        case PortFailure::Kind::StaleLock: {
            const QString remove = QStringLiteral("rm ") + shellWord(failure.lockFile);
            if (failure.owner == userName()) {
                //: %1 is the lock file, %2 the process it names; %3 is the command that
                //: removes the file, on a line of its own.
                return Text::tr(
                           "It is not in use: its lock file %1 was left behind by process %2, "
                           "which no longer runs. Remove that stale lock file:\n%3")
                    .arg(failure.lockFile, QString::number(failure.pid), remove);
            }
            //: %1 is the lock file, %2 the process it names; %3 is the command that removes
            //: the file, on a line of its own.
            return Text::tr(
                       "It is not in use: its lock file %1 was left behind by process %2, which "
                       "no longer runs. Remove that stale lock file, with root's password:\n%3")
                .arg(failure.lockFile, QString::number(failure.pid), asRoot(remove));
        }
        case PortFailure::Kind::Other:
            break;
    }
    QString text = failure.systemText.trimmed();
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text.isEmpty()) {
        return Text::tr(
            "The system gave no reason. Check the modem and its cable, or choose "
            "another Modem Port in Summora's Config window.");
    }
    //: %1 is the system's reason, without its full stop.
    return Text::tr(
               "%1. Check the modem and its cable, or choose another Modem Port in "
               "Summora's Config window.")
        .arg(text);
}

QString pageResult(const PageResult &result, const QString &name, Program program)
{
    using Outcome = PageResult::Outcome;
    const QString shownName = shownValue(name);
    switch (result.outcome) {
        case Outcome::Paged:
        case Outcome::Cancelled:
            return {};
        case Outcome::PortUnavailable:
            // The first sentence is each program's own, word for word.
            if (program == Program::Summora) {
                //: "Comm Port" and "CommPort property" are the program's traditional words for
                //: the modem port; %1 is the port, %2 the reason, on a line of its own.
                return Text::tr(
                           "Comm Port %1 not available. Change the CommPort property to "
                           "another port.\n%2")
                    .arg(shownValue(result.portText), portFailureReason(result.portFailure));
            }
            //: "Comm Port" and "CommPort property" are the program's traditional words for the
            //: modem port; %1 is the port, %2 the reason, on a line of its own.
            return Text::tr(
                       "Comm Port %1 not available. Change the CommPort property to another "
                       "port in the main program.\n%2")
                .arg(shownValue(result.portText), portFailureReason(result.portFailure));
        case Outcome::ModemFailed:
            //: %2 is the modem's own answer, such as BUSY or NO CARRIER.
            return Text::tr("Paging %1 failed: the modem answered %2.")
                .arg(shownName, QString::fromLatin1(result.modemCode));
        case Outcome::LineLost:
            return Text::tr("Paging %1 failed: the connection to the modem was lost.")
                .arg(shownName);
        case Outcome::NoReply: {
            const qint64 ms = result.replyLimit.count();
            if (ms % 1000 != 0) {
                //: %2 is a number of seconds with a fraction, such as 0.5, in the user's
                //: locale's way of writing numbers.
                return Text::tr("Paging %1 failed: the modem did not answer within %2 seconds.")
                    .arg(shownName, QLocale().toString(static_cast<double>(ms) / 1000.0, 'g',
                                                       QLocale::FloatingPointShortest));
            }
            const int seconds = static_cast<int>(ms / 1000);
            if (seconds == 1) {
                return Text::tr("Paging %1 failed: the modem did not answer within %n second.",
                                nullptr, seconds)
                    .arg(shownName);
            }
            return Text::tr("Paging %1 failed: the modem did not answer within %n seconds.",
                            nullptr, seconds)
                .arg(shownName);
        }
        case Outcome::UnusableValue:
            return result.unusable ? unusableValue(*result.unusable) : QString();
    }
    return {};
}

QString pageRecordReason(const PageResult &result, const QString &name, Program program)
{
    if (result.outcome == PageResult::Outcome::Paged && result.lineLostAfterMessage) {
        return Text::tr(
            "The message had gone out; then the connection to the modem was lost during the "
            "final wait.");
    }
    return pageResult(result, name, program);
}

QString recordedReason(const PageLog::Reason &reason, const QString &name, PageLog::Source source)
{
    using Kind = PageLog::Reason::Kind;
    const Program program = source == PageLog::Source::Summora ? Program::Summora : Program::Notify;
    switch (reason.kind) {
        case Kind::Call:
            return pageRecordReason(reason.call, name, program);
        case Kind::NothingToPage:
            return nothingToPage();
        case Kind::NoNumber:
            return unusableValue({DiallingRules::Field::PagerNumber, {}});
        case Kind::Cancelled:
            return cancelled();
        case Kind::LineStalled:
            return lineStalled(name, reason.stalled);
    }
    return {};
}

bool isFatal(const FileFailure &failure)
{
    return endsProgram(failure.problem);
}

QString fileFailure(const FileFailure &failure)
{
    const QString problem = fileProblem(failure.problem, Program::Summora);
    if (isFatal(failure))
        return problem;
    // What failed, what happens to what could not be written where summora keeps it for later,
    // and last the problem's advice, with any command.
    const QString name = shownValue(failure.contact.name);
    // A contact without a name is kept, but never put back: the advice says what to do.
    const bool kept = failure.problem.kind != FileProblem::Kind::NamelessRecord;
    switch (failure.operation) {
        case Operation::Edit:
            return Text::tr("%1 could not be opened for editing: %2").arg(name, problem);
        case Operation::Save:
            return Text::tr("The contact could not be saved: %1").arg(problem);
        case Operation::PutBack: {
            const QString number = shownValue(failure.contact.number);
            const QString message = shownValue(failure.contact.message);
            if (kept) {
                return Text::tr(
                           "The contact %1 (pager number %2, message %3) could not be "
                           "written back to the contact file; it stays in the recovery "
                           "file, and Summora puts it back at its next start: %4")
                    .arg(name, number, message, problem);
            }
            return Text::tr(
                       "The contact %1 (pager number %2, message %3) could not be written "
                       "back to the contact file: %4")
                .arg(name, number, message, problem);
        }
        case Operation::Delete:
            // With nothing selected, Delete rewrites the contact file all the same.
            if (failure.contact.name.isEmpty())
                return Text::tr(
                           "No contact was selected, and the contact file could not be "
                           "rewritten: %1")
                    .arg(problem);
            return Text::tr("%1 could not be deleted: %2").arg(name, problem);
        case Operation::ClearAutoNotify:
            if (kept) {
                return Text::tr(
                           "%1 was deleted, but the Auto Notify contact could not be "
                           "cleared; Summora clears it at its next start: %2")
                    .arg(name, problem);
            }
            return Text::tr("%1 was deleted, but the Auto Notify contact could not be cleared: %2")
                .arg(name, problem);
        case Operation::Page:
            return Text::tr("%1 could not be paged: %2").arg(name, problem);
        case Operation::SaveSettings:
            return Text::tr("The settings could not be saved: %1").arg(problem);
        case Operation::Start:
            if (kept) {
                return Text::tr(
                           "A contact that was being edited when Summora ended could not be "
                           "put back; it stays in the recovery file, and Summora puts it "
                           "back at its next start: %1")
                    .arg(problem);
            }
            return Text::tr(
                       "A contact that was being edited when Summora ended could not be put "
                       "back: %1")
                .arg(problem);
        case Operation::ListContacts:
        case Operation::OpenSettings:
            break;  // only reads, whose problems end the program
    }
    return problem;
}

QString nothingSelectedToEdit()
{
    return Text::tr("You must first select a record to edit.");
}

QString nothingSelectedToPage()
{
    return Text::tr("You must first select a person to page.");
}

QString beingEdited(const QString &name)
{
    return Text::tr("%1 is being edited. Save or cancel the edit first.").arg(shownValue(name));
}

QString requiredFieldsQuestion()
{
    return Text::tr(
        "The Pager Name, Number and Numeric Message fields are required fields. "
        "Would you like to cancel this record entry?");
}

QString primaryConflict(const QString &primaryName, const QString &name)
{
    //: The primary contact is the one marked for Auto Notify; %1 is it, %2 the contact saved.
    return Text::tr(
               "%1 is already the primary contact. Edit %1's record before making %2 the "
               "primary contact.")
        .arg(shownValue(primaryName), shownValue(name));
}

QString putBackWithoutMark(const QString &primaryName, const QString &name)
{
    return Text::tr("%1 is already the primary contact, so %2 was put back without Auto Notify.")
        .arg(shownValue(primaryName), shownValue(name));
}

QString recoveredAtStart(const QString &name, const QString &primaryName)
{
    if (primaryName.isEmpty()) {
        return Text::tr("%1's record was put back: Summora ended while it was being edited.")
            .arg(name);
    }
    return Text::tr(
               "%1's record was put back: Summora ended while it was being edited. %2 is "
               "already the primary contact, so %1 is no longer marked for Auto Notify.")
        .arg(name, primaryName);
}

QString otherDoesNotAnswer(const QString &folder, qint64 pid)
{
    // SIGTERM ends it, hanging up a call first; a stopped one takes it once continued.
    //: %1 is the data folder, %2 the process; the last line is a command.
    return Text::tr(
               "Summora is already running for %1 but does not answer.\n"
               "It is process %2. If its window does not come back, end it with this "
               "command, then start Summora again:\n"
               "kill -TERM %2 && kill -CONT %2")
        .arg(folder, QString::number(pid));
}

QString otherMachine(const QString &folder, const QString &host, qint64 pid)
{
    if (host.isEmpty() || pid <= 0) {
        return Text::tr(
                   "Summora is already running for %1 on another machine that shares the "
                   "folder.\nEnd it there, then start Summora again.")
            .arg(folder);
    }
    //: %1 is the data folder, %2 the machine, %3 the process.
    return Text::tr(
               "Summora is already running for %1 on %2 (process %3).\n"
               "End it there, then start Summora again.")
        .arg(folder, host, QString::number(pid));
}

QString otherProgramHoldsFolder(const QString &folder, const QString &program, qint64 pid)
{
    if (program.isEmpty()) {
        return Text::tr(
                   "The data folder %1 is locked by another program, unknown (process %2), "
                   "not by Summora.\nEnd that program, then start Summora again.")
            .arg(folder, QString::number(pid));
    }
    //: %2 is the name of the program that holds the folder, %3 its process.
    return Text::tr(
               "The data folder %1 is locked by another program, %2 (process %3), not by "
               "Summora.\nEnd that program, then start Summora again.")
        .arg(folder, program, QString::number(pid));
}

QString otherUnreachable(const QString &folder, qint64 pid, const NameTaker &taker)
{
    if (taker.uid == ::geteuid()) {
        //: %1 is the data folder, %2 the process of summora, %3 and %4 the process and name of
        //: the program that answers in its place.
        return Text::tr(
                   "Summora is already running for %1 (process %2), but another program of "
                   "yours, %4 (process %3), has taken the name on which Summora is asked to "
                   "come forward, so its window cannot be brought forward from here.\n"
                   "Bring Summora's window forward yourself, or end %4, then end Summora and "
                   "start it again.")
            .arg(folder, QString::number(pid), QString::number(taker.pid), taker.program);
    }
    //: %1 is the data folder, %2 the process of summora, %3 the process and %4 the user of the
    //: program that answers in its place.
    return Text::tr(
               "Summora is already running for %1 (process %2), but process %3 of the user %4 "
               "has taken the name on which Summora is asked to come forward, so its window "
               "cannot be brought forward from here.\n"
               "Bring Summora's window forward yourself.")
        .arg(folder, QString::number(pid), QString::number(taker.pid), userNamed(taker.uid));
}

QString nameTaken(const NameTaker &taker)
{
    if (taker.pid <= 0) {
        return Text::tr(
            "Another program has taken the name on which a second start of Summora asks this "
            "one to come forward, so starting Summora again will not bring this window "
            "forward. Once that program has ended, end Summora and start it again.");
    }
    if (taker.uid == ::geteuid()) {
        //: %1 is the name of the program, %2 its process.
        return Text::tr(
                   "Another program of yours, %1 (process %2), has taken the name on which a "
                   "second start of Summora asks this one to come forward, so starting Summora "
                   "again will not bring this window forward. End %1, then end Summora and "
                   "start it again.")
            .arg(taker.program, QString::number(taker.pid));
    }
    //: %1 is the process, %2 the user it runs as.
    return Text::tr(
               "Process %1 of the user %2 has taken the name on which a second start of Summora "
               "asks this one to come forward, so starting Summora again will not bring this "
               "window forward. Ask %2 or the administrator to end that process, then end "
               "Summora and start it again.")
        .arg(QString::number(taker.pid), userNamed(taker.uid));
}

QString readOnlyFolder(const QString &folder, const QString &mountPoint, bool unfinished)
{
    const QString command =
        asRoot(QStringLiteral("mount -o remount,rw %1").arg(shellQuoted(mountPoint)));
    if (unfinished) {
        //: %1 is the data folder; the last line is a command.
        return Text::tr(
                   "The data folder %1 is on a file system mounted read-only: Summora shows the "
                   "pager list and pages, but cannot add, edit or delete contacts, change the "
                   "settings or keep the page history. An edit or a delete that was under way "
                   "when Summora last ended is finished at its first start on a folder it can "
                   "write. To make changes, mount the folder for writing, then start Summora "
                   "again:\n%2")
            .arg(folder, command);
    }
    //: %1 is the data folder; the last line is a command.
    return Text::tr(
               "The data folder %1 is on a file system mounted read-only: Summora shows the "
               "pager list and pages, but cannot add, edit or delete contacts, change the "
               "settings or keep the page history. To make changes, mount the folder for "
               "writing, then start Summora again:\n%2")
        .arg(folder, command);
}

QString readOnlyRefusal(const QString &folder)
{
    return Text::tr(
               "The data folder %1 is mounted read-only, so Summora cannot change its contacts "
               "or settings.")
        .arg(folder);
}

QString fatalBoxText(const QString &message)
{
    return Text::tr("%1\n\nSummora will now close.").arg(message);
}

QString withoutWindow(const QString &loaderError)
{
    //: Written after "summora-notify: " on standard error; %1 is why the window could not load.
    return Text::tr("running without a window: %1").arg(loaderError);
}

QString needsDisplay()
{
    //: Written after "summora: " on standard error.
    return Text::tr(
        "needs a graphical display; start it from a desktop session (DISPLAY or "
        "WAYLAND_DISPLAY must name a running display)");
}

QString nothingToPage()
{
    return Text::tr(
        "No contact is marked for Auto Notify. In Summora, select the contact to "
        "page, press Edit, check its Auto Notify box and press OK.");
}

QString cancelled()
{
    return Text::tr("Cancelled.");
}

QString alreadyPaged(const QString &name, const QString &when)
{
    //: %1 is the contact, %2 the time of the page as the page history gives it.
    return Text::tr("%1 was paged for this alert at %2; the page is not sent again.")
        .arg(shownValue(name), when);
}

QString notPagedByAnother(const QString &name, const QString &when, const QString &reason)
{
    //: %1 is the contact, %2 the time the other request ended, %3 what it was told.
    return Text::tr(
               "Another request for this alert, which ended at %2, did not page %1: %3 Try "
               "again later.")
        .arg(shownValue(name), when, reason);
}

QString lineStalled(const QString &name, std::chrono::seconds waited)
{
    //: %1 is the contact.
    return Text::tr(
               "Paging %1 failed: the page before it in the line for the modem has had the port "
               "for more than %n seconds and has not ended. Look for a summora-notify that "
               "hangs, or end it.",
               nullptr, static_cast<int>(waited.count()))
        .arg(shownValue(name));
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

QString pageOutcome(PageLog::Outcome outcome)
{
    using Outcome = PageLog::Outcome;
    switch (outcome) {
        case Outcome::Paged:
            return Text::tr("Paged");
        case Outcome::Cancelled:
            return Text::tr("Cancelled");
        case Outcome::Busy:
            return Text::tr("Line busy");
        case Outcome::NoDialtone:
            return Text::tr("No dial tone");
        case Outcome::NoCarrier:
            return Text::tr("No carrier");
        case Outcome::NoAnswer:
            return Text::tr("No answer");
        case Outcome::Error:
            return Text::tr("Modem error");
        case Outcome::NoReply:
            return Text::tr("Modem did not answer");
        case Outcome::LostPort:
            return Text::tr("Modem connection lost");
        case Outcome::PortFailure:
            return Text::tr("Port not available");
        case Outcome::Unusable:
            return Text::tr("Cannot be sent");
        case Outcome::NothingToPage:
            return Text::tr("No Auto Notify contact");
    }
    return {};
}

QString pageSource(PageLog::Source source)
{
    //: Which program paged: summora-notify, which pages the contact marked for Auto Notify.
    return source == PageLog::Source::Summora ? QStringLiteral("Summora") : Text::tr("Auto Notify");
}

QString pageLogNotWritten(const FileProblem &problem, Program program)
{
    if (problem.kind == FileProblem::Kind::NotWritten &&
        (problem.error == ENOSPC || problem.error == EDQUOT)) {
        // Not "try again": the page itself went out as it did.
        return Text::tr(
                   "This page is missing from the page history: the data file %1 cannot be "
                   "written (%2). Free some disk space for the next pages to be recorded.")
            .arg(problem.path, systemText(problem.error));
    }
    if (problem.kind == FileProblem::Kind::LimitReached) {
        // The cut keeps it far below the limit: what is there is not the program's history.
        return Text::tr(
                   "This page is missing from the page history: the data file %1 has "
                   "reached its limit of %n MiB. Move it away, and the next page starts a "
                   "new one:\n%2",
                   nullptr, megabytes())
            .arg(problem.path, QStringLiteral("mv %1 %2")
                                   .arg(shellQuoted(problem.path),
                                        shellQuoted(problem.path + QStringLiteral(".moved"))));
    }
    //: %1 is the data file's problem, in sentences of its own.
    return Text::tr("This page is missing from the page history: %1")
        .arg(fileProblem(problem, program));
}

QString pageLogProblem(const PageLog::Appended &appended, Program program)
{
    if (appended.notWritten)
        return pageLogNotWritten(*appended.notWritten, program);
    if (appended.notCut) {
        // The record is there: only the file's length is at stake.
        return Text::tr(
                   "The page history was not cut to its newest %n records; the next page "
                   "tries again. %1",
                   nullptr, PageLog::kKeptRecords)
            .arg(fileProblem(*appended.notCut, program));
    }
    return {};
}

QString pageLogLate()
{
    return Text::tr(
        "This page may be missing from the page history: the program was ended "
        "before its record was written to the disk.");
}

QString pageLogUnreadable(const FileProblem &problem)
{
    return Text::tr("The page history cannot be read. %1")
        .arg(fileProblem(problem, Program::Summora));
}

QString pageLogLinesPassedOver(int lines, const QString &path)
{
    if (lines == 1) {
        return Text::tr("One line of %1 holds no page record and is not listed.", nullptr, lines)
            .arg(path);
    }
    return Text::tr("%n lines of %1 hold no page record and are not listed.", nullptr, lines)
        .arg(path);
}

QString portEntryDescription(const SerialDevices::Entry &entry)
{
    const QString description =
        entry.description.isEmpty() ? Text::tr("Serial device") : entry.description;
    const bool byMaker = !entry.manufacturer.isEmpty() && entry.manufacturer != entry.description;
    // A stable link's entry says where it leads today, which is what other tools show.
    const bool leads = entry.portText != entry.device;
    if (byMaker && leads) {
        //: A serial device of the Modem Port list: %1 what it is, %2 its maker, %3 the device
        //: its stable link leads to now.
        return Text::tr("%1 by %2, %3").arg(description, entry.manufacturer, entry.device);
    }
    if (byMaker) {
        //: A serial device of the Modem Port list: %1 what it is, %2 its maker.
        return Text::tr("%1 by %2").arg(description, entry.manufacturer);
    }
    if (leads) {
        //: A serial device of the Modem Port list: %1 what it is, %2 the device its stable link
        //: leads to now.
        return Text::tr("%1, %2").arg(description, entry.device);
    }
    return description;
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
    if (head.size() == value.size())
        return shown;
    //: A value cut to its first characters, and its length.
    return Text::tr("%1… (%n characters)", nullptr, static_cast<int>(value.size())).arg(shown);
}

QString shownBytes(const QByteArray &bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes.at(i));
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        const QByteArray piece = bytes.mid(i, length);
        if (piece.size() == length && QUtf8StringView(piece).isValidUtf8()) {
            text += QString::fromUtf8(piece);
            i += length;
        } else {
            text += QStringLiteral("\\x%1").arg(lead, 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return shownValue(text);
}

QString shellQuoted(const QString &path)
{
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

}  // namespace Messages
