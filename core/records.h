// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A field value of a data file. A null QString is an absent value (nothing was read for it): it
// compares equal to the empty text and unequal to every non-empty one, exactly like an empty field.

// One contact of the pager list, as held in pagerfile.dzr.
struct ContactRecord {
    QString name;         // the key shown in the pager list
    QString number;       // the pager's telephone number as dialled
    QString message;      // the numeric message keyed in after the pager answers
    bool notify = false;  // marked for Auto Notify when last saved
};

// The modem settings of configure.dzr, each kept as the text the user typed.
struct ConfigRecord {
    QString pagerDelay;  // whole seconds between the dial and the message
    QString modemPort;   // port number, or a serial device name under /dev
    QString initString;  // command prefix, normally ATDT
};

// The contact to page: from page.tmp (summora) or primary.dzr (summora-notify).
struct PageTarget {
    QString name;
    QString number;
    QString message;
};

// Why a data file or the data folder could not be used. A file that cannot be read is fatal:
// the program cannot go on without it. A file that cannot be written leaves it as it was, and
// what was being saved stays where the user typed it.
struct FileProblem {
    enum class Access { Read, Write };
    enum class Subject { DataFile, DataFolder };

    QString path;
    QString reason;  // what went wrong, as a sentence fragment ("does not exist")
    Access access = Access::Read;
    Subject subject = Subject::DataFile;

    // One line for the user: which file, what is wrong, and what to do about it.
    QString message() const;
};
