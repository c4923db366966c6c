// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "wording.h"

// The programs' start and end: another program that has the data folder or the name a second
// start asks on, a folder where nothing can be written, no display, no window module, and the
// fatal message's box.
namespace Messages {

// Another program has the data folder: a summora of this machine that does not answer, one on
// another machine (host empty when not known), or a program that is not summora.
QString otherDoesNotAnswer(const QString &folder, qint64 pid);
QString otherMachine(const QString &folder, const QString &host, qint64 pid);
QString otherProgramHoldsFolder(const QString &folder, const QString &program, qint64 pid);
// A program that took the name on which a second start of summora asks the first to come
// forward (pid 0 when not known).
struct NameTaker {
    qint64 pid = 0;
    uint uid = 0;
    QString program;
};
// A second start: another summora has the folder, but it cannot be asked to come forward.
QString otherUnreachable(const QString &folder, qint64 pid, const NameTaker &taker);
// The first: no second start can bring it forward.
QString nameTaken(const NameTaker &taker);
// At start, on a folder where nothing can be written (mountPoint: where its file system is
// mounted); unfinished: an edit or a delete was under way when summora last ended.
QString readOnlyFolder(const QString &folder, const QString &mountPoint, bool unfinished);
// Add, Edit, Delete or Config on that folder.
QString readOnlyRefusal(const QString &folder);
// The fatal message's box: the message, and that the program ends.
QString fatalBoxText(const QString &message);
QString needsDisplay();
// The window module could not be loaded (the loader's words): the page goes on without a window.
QString withoutWindow(const QString &loaderError);

}  // namespace Messages
