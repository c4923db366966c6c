// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_messages.h"

#include <unistd.h>

namespace Messages {

namespace {

// A message whose advice stands on a line of its own.
QString onItsOwnLine(const QString &what, const QString &advice)
{
    return what + u'\n' + advice;
}

}  // namespace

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
    const QString endIt = Text::tr("End it there, then start Summora again.");
    if (host.isEmpty() || pid <= 0) {
        return onItsOwnLine(
            Text::tr("Summora is already running for %1 on another machine that shares the "
                     "folder.")
                .arg(folder),
            endIt);
    }
    //: %1 is the data folder, %2 the machine, %3 the process.
    return onItsOwnLine(Text::tr("Summora is already running for %1 on %2 (process %3).")
                            .arg(folder, host, QString::number(pid)),
                        endIt);
}

QString otherProgramHoldsFolder(const QString &folder, const QString &program, qint64 pid)
{
    const QString endIt = Text::tr("End that program, then start Summora again.");
    if (program.isEmpty()) {
        return onItsOwnLine(Text::tr("The data folder %1 is locked by another program, unknown "
                                     "(process %2), not by Summora.")
                                .arg(folder, QString::number(pid)),
                            endIt);
    }
    //: %2 is the name of the program that holds the folder, %3 its process.
    return onItsOwnLine(Text::tr("The data folder %1 is locked by another program, %2 (process "
                                 "%3), not by Summora.")
                            .arg(folder, program, QString::number(pid)),
                        endIt);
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
    //: %1 is the data folder.
    QString text = Text::tr(
                       "The data folder %1 is on a file system mounted read-only: Summora shows "
                       "the pager list and pages, but cannot add, edit or delete contacts, change "
                       "the settings or keep the page history.")
                       .arg(folder);
    if (unfinished) {
        text = sentences(text, Text::tr("An edit or a delete that was under way when Summora "
                                        "last ended is finished at its first start on a folder "
                                        "it can write."));
    }
    //: The last line is a command.
    return sentences(
        text,
        Text::tr("To make changes, mount the folder for writing, then start Summora "
                 "again:\n%1")
            .arg(asRoot(QStringLiteral("mount -o remount,rw %1").arg(shellQuoted(mountPoint)))));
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

QString needsDisplay()
{
    //: Written after "summora: " on standard error.
    return Text::tr(
        "needs a graphical display; start it from a desktop session (DISPLAY or "
        "WAYLAND_DISPLAY must name a running display)");
}

QString withoutWindow(const QString &loaderError)
{
    //: Written after "summora-notify: " on standard error; %1 is why the window could not load.
    return Text::tr("running without a window: %1").arg(loaderError);
}

}  // namespace Messages
