// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_messages.h"

#include <QFileInfo>
#include <cerrno>
#include <iterator>

#include "data_directory.h"
#include "data_files.h"
#include "safe_file.h"

// A problem is told in whole sentences, each translated alone: what is wrong, then what to do.
// Each kind of file is made anew in its own way, and the advice before that way depends on what
// stands in the file's place, so the advice is a sentence of its own for each of them, never a
// copy of what is wrong with the file. A command the advice gives comes last, on a line of its
// own after a colon, so that it can be selected and copied whole. (Where a message must be one
// line, the line break becomes a space.)
namespace Messages {

namespace {

using Type = FileProblem::FileType;

int megabytes()
{
    return static_cast<int>(SafeFile::kMaxBytes / (1024 * 1024));
}

// Which data file a path names, whatever the case of its name.
bool isFile(const QString &path, const QString &name)
{
    return QFileInfo(path).fileName().compare(name, Qt::CaseInsensitive) == 0;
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

Fresh freshWay(const QString &path, Program program)
{
    if (isFile(path, DataDirectory::kConfigFile))
        return Fresh::Settings;
    if (isFile(path, DataDirectory::kPrimaryFile))
        return program == Program::Notify ? Fresh::PrimaryToNotify : Fresh::Primary;
    if (isFile(path, DataDirectory::kContactFile))
        return Fresh::Contacts;
    if (isFile(path, DataDirectory::kPageLog))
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

// What to do about a data file that must be restored from a backup or made anew, by the way
// it is made anew (Fresh); %1 is the command. For a file that is missing:
constexpr const char *kRestore[kFreshWays] = {
    QT_TRANSLATE_NOOP("Messages",
                      "Restore it from a backup, or write the first-start settings into it (then "
                      "set the Modem Port in Summora's Config window):\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Restore it from a backup, or create it empty (then, in Summora, check the "
                      "Auto Notify box of the contact to page):\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Restore it from a backup, or create it empty, with no contact marked for "
                      "Auto Notify:\n%1"),
    QT_TRANSLATE_NOOP("Messages", "Restore it from a backup, or start with an empty list:\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Restore it from a backup, or let the next page start a new one."),
    // A file Summora writes for itself and reads back at once: nothing to restore.
    QT_TRANSLATE_NOOP("Messages", "Try again."),
};
// For something else in the file's place, which is moved away first:
constexpr const char *kMoveAway[kFreshWays] = {
    QT_TRANSLATE_NOOP("Messages",
                      "Move it away, then restore the file from a backup, or write the "
                      "first-start settings into it (then set the Modem Port in Summora's Config "
                      "window):\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Move it away, then restore the file from a backup, or create it empty "
                      "(then, in Summora, check the Auto Notify box of the contact to page):\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Move it away, then restore the file from a backup, or create it empty, "
                      "with no contact marked for Auto Notify:\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Move it away, then restore the file from a backup, or start with an empty "
                      "list:\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Move it away, then restore the file from a backup, or let the next page "
                      "start a new one:\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Move it away, then restore the file from a backup, or remove it:\n%1"),
};
// For a link in the file's place, which is removed first:
constexpr const char *kRemoveLink[kFreshWays] = {
    QT_TRANSLATE_NOOP("Messages",
                      "Remove the link, then restore the file from a backup, or write the "
                      "first-start settings into it (then set the Modem Port in Summora's Config "
                      "window):\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Remove the link, then restore the file from a backup, or create it empty "
                      "(then, in Summora, check the Auto Notify box of the contact to page):\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Remove the link, then restore the file from a backup, or create it empty, "
                      "with no contact marked for Auto Notify:\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Remove the link, then restore the file from a backup, or start with an "
                      "empty list:\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Remove the link, then restore the file from a backup, or let the next "
                      "page start a new one:\n%1"),
    QT_TRANSLATE_NOOP("Messages",
                      "Remove the link, then restore the file from a backup, or remove it:\n%1"),
};

QString advice(const char *const (&texts)[kFreshWays], Fresh way, const QString &command)
{
    const QString text = Text::tr(texts[static_cast<int>(way)]);
    return command.isEmpty() ? text : text.arg(command);
}

// What stands in a data file's or the data folder's place, each in a sentence of its own; %1 is
// the path. A data file is never said to be a regular file, nor the folder a folder.
struct InPlace {
    Type type;
    const char *ofFile;
    const char *ofFolder;
};
constexpr InPlace kInPlace[] = {
    {Type::RegularFile, nullptr,
     QT_TRANSLATE_NOOP("Messages", "The data folder %1 is a regular file, not a folder.")},
    {Type::Folder, QT_TRANSLATE_NOOP("Messages", "The data file %1 is a folder, not a data file."),
     nullptr},
    {Type::NamedPipe,
     QT_TRANSLATE_NOOP("Messages", "The data file %1 is a named pipe (FIFO), not a data file."),
     QT_TRANSLATE_NOOP("Messages", "The data folder %1 is a named pipe (FIFO), not a folder.")},
    {Type::CharacterDevice,
     QT_TRANSLATE_NOOP("Messages", "The data file %1 is a character device, not a data file."),
     QT_TRANSLATE_NOOP("Messages", "The data folder %1 is a character device, not a folder.")},
    {Type::BlockDevice,
     QT_TRANSLATE_NOOP("Messages", "The data file %1 is a block device, not a data file."),
     QT_TRANSLATE_NOOP("Messages", "The data folder %1 is a block device, not a folder.")},
    {Type::Socket, QT_TRANSLATE_NOOP("Messages", "The data file %1 is a socket, not a data file."),
     QT_TRANSLATE_NOOP("Messages", "The data folder %1 is a socket, not a folder.")},
    // Anything else, and what is never said of its own kind.
    {Type::Other,
     QT_TRANSLATE_NOOP("Messages", "The data file %1 is a special file, not a data file."),
     QT_TRANSLATE_NOOP("Messages", "The data folder %1 is a special file, not a folder.")},
};

QString inPlace(Type type, bool ofFolder, const QString &path)
{
    const InPlace *found = &kInPlace[std::size(kInPlace) - 1];
    for (const InPlace &entry : kInPlace) {
        if (entry.type == type && (ofFolder ? entry.ofFolder : entry.ofFile))
            found = &entry;
    }
    return Text::tr(ofFolder ? found->ofFolder : found->ofFile).arg(path);
}

// Each kind of problem of a data file or the data folder, worded for the program that shows it.
class Wording {
public:
    Wording(const QString &path, Program program)
        : m_file(path),
          m_path(shellQuoted(path)),
          m_program(program),
          m_fresh(freshWay(path, program)),
          m_remake(freshCommand(m_fresh, m_path))
    {
    }

    QString operator()(const FileProblem::Missing &) const
    {
        if (m_fresh == Fresh::Remove) {
            return sentences(Text::tr("The data file %1 does not exist: Summora writes it for "
                                      "itself and reads it back at once, and another program "
                                      "removed it in between.")
                                 .arg(m_file),
                             advice(kRestore, m_fresh, {}));
        }
        return sentences(Text::tr("The data file %1 does not exist.").arg(m_file),
                         advice(kRestore, m_fresh, m_remake));
    }

    QString operator()(const FileProblem::Unreadable &problem) const
    {
        const QString wrong = Text::tr("The data file %1 cannot be read (%2).")
                                  .arg(m_file, systemText(problem.error));
        if (problem.error == EACCES || problem.error == EPERM) {
            return sentences(
                wrong,
                Text::tr("Make it yours to read and write:\n%1")
                    .arg(asRoot(QStringLiteral("chown %1: %2").arg(shellWord(userName()), m_path)) +
                         QStringLiteral(" && chmod 600 %1").arg(m_path)));
        }
        return sentences(wrong, Text::tr("Restore it from a backup."));
    }

    QString operator()(const FileProblem::NotRegular &problem) const
    {
        return sentences(inPlace(problem.type, false, m_file),
                         advice(kMoveAway, m_fresh, andThen(moveAway(), m_remake)));
    }

    QString operator()(const FileProblem::TooLarge &) const
    {
        return sentences(Text::tr("The data file %1 is larger than %n MiB, far more than a data "
                                  "file holds, so it is not the right file.",
                                  nullptr, megabytes())
                             .arg(m_file),
                         advice(kMoveAway, m_fresh, andThen(moveAway(), m_remake)));
    }

    QString operator()(const FileProblem::ShortRecord &problem) const
    {
        return sentences(Text::tr("The data file %1 ends in an incomplete record: each record "
                                  "needs %n fields, in double quotes and separated by commas.",
                                  nullptr, problem.fieldCount)
                             .arg(m_file),
                         m_program == Program::Summora
                             ? Text::tr("Complete its last record with a text editor, then start "
                                        "Summora again.")
                             : Text::tr("Complete its last record with a text editor."));
    }

    QString operator()(const FileProblem::QuoteInRecord &problem) const
    {
        return sentences(Text::tr("The data file %1 holds a double quote or a line break inside "
                                  "the record of \"%2\".")
                             .arg(m_file, shownValue(problem.name)),
                         Text::tr("Correct that record with a text editor."));
    }

    QString operator()(const FileProblem::UnstorableValue &) const
    {
        return Text::tr("The data file %1 cannot hold a double quote or a line break in a value.")
            .arg(m_file);
    }

    QString operator()(const FileProblem::LimitReached &) const
    {
        const QString wrong =
            Text::tr("The data file %1 has reached its limit of %n MiB.", nullptr, megabytes())
                .arg(m_file);
        if (m_fresh != Fresh::Contacts)
            return wrong;
        return sentences(wrong, Text::tr("Delete contacts you no longer need, then try again."));
    }

    QString operator()(const FileProblem::NotWritten &problem) const
    {
        const QString wrong = Text::tr("The data file %1 cannot be written (%2).")
                                  .arg(m_file, systemText(problem.error));
        if (problem.error == ENOSPC || problem.error == EDQUOT)
            return sentences(wrong, Text::tr("Free some disk space, then try again."));
        if (problem.error == EACCES || problem.error == EPERM) {
            const QString folder = shellQuoted(QFileInfo(m_file).absolutePath());
            return sentences(
                wrong,
                Text::tr("Make the data folder and its files yours to write to, then try "
                         "again:\n%1")
                    .arg(asRoot(
                             QStringLiteral("chown -R %1: %2").arg(shellWord(userName()), folder)) +
                         QStringLiteral(" && chmod 700 %1").arg(folder)));
        }
        return wrong;
    }

    QString operator()(const FileProblem::UnsafeLink &problem) const
    {
        return sentences(
            Text::tr("The data file %1 is a link to %2, which is not a file of your own that "
                     "only you can change, in a folder that only you can change.")
                .arg(m_file, problem.target),
            Text::tr("Put the file itself in the data folder, after checking what it holds:\n%1")
                .arg(QStringLiteral("cp --remove-destination %1 %2 && chmod 600 %2")
                         .arg(shellQuoted(problem.target), m_path)));
    }

    QString operator()(const FileProblem::DanglingLink &problem) const
    {
        return sentences(Text::tr("The data file %1 is a link to %2, which does not exist, and "
                                  "Summora writes nothing through such a link.")
                             .arg(m_file, problem.target),
                         advice(kRemoveLink, m_fresh, andThen(removeCommand(), m_remake)));
    }

    QString operator()(const FileProblem::LinkLoop &) const
    {
        const QString wrong = Text::tr(
                                  "The data file %1 is a link that leads back to itself through "
                                  "links, to no file at all, and Summora reads and writes "
                                  "nothing through it.")
                                  .arg(m_file);
        // Summora's own files: nothing is lost without them.
        if (m_fresh == Fresh::Remove)
            return sentences(wrong, Text::tr("Remove the link:\n%1").arg(removeCommand()));
        return sentences(wrong, advice(kRemoveLink, m_fresh, andThen(removeCommand(), m_remake)));
    }

    QString operator()(const FileProblem::HardLinked &problem) const
    {
        // Said of the lock file, which summora makes anew when it is missing.
        return sentences(Text::tr("The data file %1 has %n names (hard links): it is also a file "
                                  "of another name, which Summora's writes to it would change.",
                                  nullptr, static_cast<int>(problem.links))
                             .arg(m_file),
                         Text::tr("Remove this name (the file stays under its others), and "
                                  "Summora makes a file of its own at its next start:\n%1")
                             .arg(removeCommand()));
    }

    QString operator()(const FileProblem::Locked &problem) const
    {
        if (problem.holder > 0) {
            return Text::tr(
                       "The data file %1 is locked by another program (process %2), which has "
                       "held it too long.")
                .arg(m_file, QString::number(problem.holder));
        }
        return sentences(Text::tr("The data file %1 is locked by another program, which has "
                                  "held it too long.")
                             .arg(m_file),
                         Text::tr("It may run on another machine that shares the data folder."));
    }

    QString operator()(const FileProblem::NotLocked &problem) const
    {
        if (!SafeFile::cannotLock(problem.error)) {
            return Text::tr("The data file %1 cannot be locked (%2).")
                .arg(m_file, systemText(problem.error));
        }
        return sentences(
            Text::tr("The data file %1 cannot be locked (%2): the file system of the data folder "
                     "does not lock files, which Summora needs so that two programs never "
                     "change the same file at once.")
                .arg(m_file, systemText(problem.error)),
            //: rpc.statd is the name of NFS's lock service; nolock is a mount option.
            Text::tr("On NFS, mount it without the nolock option and with the lock service "
                     "(rpc.statd) running."));
    }

    QString operator()(const FileProblem::NamelessRecord &) const
    {
        return sentences(Text::tr("The data file %1 holds a contact without a name, which "
                                  "Summora cannot put back into the pager list.")
                             .arg(m_file),
                         Text::tr("Look at what it holds, add the contact again with a name if "
                                  "you need it, then remove the file:\n%1")
                             .arg(removeCommand()));
    }

    QString operator()(const FileProblem::NoSuchContact &problem) const
    {
        return sentences(Text::tr("The data file %1 holds no contact named \"%2\".")
                             .arg(m_file, shownValue(problem.name)),
                         Text::tr("Give the name exactly as Summora's list shows it: capitals, "
                                  "spaces and accents count."));
    }

    QString operator()(const FileProblem::FolderMissing &) const
    {
        if (m_program == Program::Notify) {
            return sentences(Text::tr("Summora is not set up for the user %1: the data folder %2 "
                                      "does not exist.")
                                 .arg(userName(), m_file),
                             setUp());
        }
        return Text::tr("The data folder %1 does not exist.").arg(m_file);
    }

    QString operator()(const FileProblem::NotSetUp &) const
    {
        // What summora makes at its first start, file by file, is the wrong way in.
        return sentences(
            Text::tr("Summora is not set up for the user %1: the data folder %2 is empty.")
                .arg(userName(), m_file),
            setUp());
    }

    QString operator()(const FileProblem::FolderUnreadable &problem) const
    {
        return Text::tr("The data folder %1 cannot be read (%2).")
            .arg(m_file, systemText(problem.error));
    }

    QString operator()(const FileProblem::NotAFolder &problem) const
    {
        return sentences(
            inPlace(problem.type, true, m_file),
            Text::tr("Move it away, and summora makes a new one at its next start:\n%1")
                .arg(moveAway()));
    }

    QString operator()(const FileProblem::ForeignOwner &problem) const
    {
        return sentences(
            Text::tr("The data folder %1 belongs to another user (user ID %2), and "
                     "Summora uses only a data folder of your own.")
                .arg(m_file, QString::number(problem.owner)),
            Text::tr("Make it yours:\n%1")
                .arg(asRoot(QStringLiteral("chown -R %1: %2").arg(shellWord(userName()), m_path))));
    }

    QString operator()(const FileProblem::OpenToOthers &problem) const
    {
        return sentences(
            Text::tr("The data folder %1 can be changed by other users (its mode is %2).")
                .arg(m_file, QString::number(problem.mode, 8).rightJustified(4, u'0')),
            Text::tr("Make it yours alone:\n%1").arg(QStringLiteral("chmod 700 %1").arg(m_path)));
    }

    QString operator()(const FileProblem::FolderNotCreated &problem) const
    {
        return sentences(Text::tr("The data folder %1 cannot be created (%2).")
                             .arg(m_file, systemText(problem.error)),
                         Text::tr("Check that you may write to the folder above it:\n%1")
                             .arg(QStringLiteral("ls -ld %1")
                                      .arg(shellQuoted(QFileInfo(m_file).absolutePath()))));
    }

private:
    QString moveAway() const
    {
        return QStringLiteral("mv %1 %2")
            .arg(m_path, shellQuoted(m_file + QStringLiteral(".moved")));
    }

    QString removeCommand() const { return QStringLiteral("rm %1").arg(m_path); }

    QString setUp() const
    {
        return Text::tr(
                   "Start summora as %1, set the Modem Port in its Config window, add the "
                   "contact to page and check its Auto Notify box.")
            .arg(userName());
    }

    const QString &m_file;  // the path as shown
    const QString m_path;   // the path as a command names it
    const Program m_program;
    const Fresh m_fresh;
    const QString m_remake;
};

}  // namespace

QString fileProblem(const FileProblem &problem, Program program)
{
    return std::visit(Wording(problem.path, program), problem.kind);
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
    const bool kept = !failure.problem.is<FileProblem::NamelessRecord>();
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

QString pageLogNotWritten(const FileProblem &problem, Program program)
{
    if (const auto *notWritten = problem.as<FileProblem::NotWritten>();
        notWritten && (notWritten->error == ENOSPC || notWritten->error == EDQUOT)) {
        // Not "try again": the page itself went out as it did.
        return Text::tr(
                   "This page is missing from the page history: the data file %1 cannot be "
                   "written (%2). Free some disk space for the next pages to be recorded.")
            .arg(problem.path, systemText(notWritten->error));
    }
    if (problem.is<FileProblem::LimitReached>()) {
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
    return Text::tr("%n lines of %1 hold no page record and are not listed.", nullptr, lines)
        .arg(path);
}

}  // namespace Messages
