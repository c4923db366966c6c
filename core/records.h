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

    bool operator==(const ContactRecord &) const = default;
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

    bool operator==(const PageTarget &) const = default;
};

// Why a data file or the data folder could not be used: what happened, as data, never as a
// sentence; each program words it (with its own advice) where it shows it. A file that cannot be
// read is fatal: the program cannot go on without it. A file that cannot be written is left as
// it was, and what was being saved stays where the user typed it.
struct FileProblem {
    enum class Kind {
        Missing,          // it does not exist
        Unreadable,       // it cannot be opened or read (error)
        NotRegular,       // something else is where a data file belongs (fileType)
        TooLarge,         // it is larger than the most a data file may hold
        ShortRecord,      // its last record has fewer fields than its readers need (fieldCount)
        UnstorableValue,  // a value holds a double quote or a line break, which the format cannot
                          // (value: with Read, the name of the record read that holds it)
        LimitReached,     // the write would make it larger than the most a data file may hold
        NotWritten,       // a write failed (error): a full disk, no permission
        UnsafeLink,       // a link to a file that is not the user's own regular file, that
                          // others may change, or in a folder others may change (linkTarget)
        DanglingLink,     // a link to nothing (linkTarget): nothing is written through it
        LinkLoop,         // a link that leads, through links, back to itself: to no file
        HardLinked,       // a file that has other names too (links: how many in all), which a
                          // write through this one would change
        Locked,           // another program held its lock all the while (holder: its process,
                          // 0 when not on this machine or not known)
        NotLocked,        // the system refused to lock it (error)
        NamelessRecord,   // it holds a contact without a name, which cannot be put back
        NotAFolder,       // the data folder's path names something else (fileType)
        ForeignOwner,     // the data folder belongs to another user (owner)
        OpenToOthers,     // other users may change the data folder (mode)
        NotCreated,       // the data folder could not be created (error)
        NotSetUp,         // the data folder holds nothing yet: summora sets it up at its start
        NoSuchContact,    // the contact file holds no contact of that name (value)
    };
    enum class Access { Read, Write };
    enum class Subject { DataFile, DataFolder };
    enum class FileType {
        RegularFile,
        Folder,
        NamedPipe,
        CharacterDevice,
        BlockDevice,
        Socket,
        Other
    };

    QString path;
    Kind kind = Kind::Unreadable;
    Access access = Access::Read;
    Subject subject = Subject::DataFile;
    int error = 0;  // errno, for Unreadable, NotWritten, NotCreated and NotLocked
    FileType fileType = FileType::Other;
    unsigned owner = 0;  // user ID
    unsigned mode = 0;   // permission bits
    int fieldCount = 0;
    QString value;
    QString linkTarget;
    qint64 holder = 0;   // Locked: the process holding the lock
    unsigned links = 0;  // HardLinked: the file's names
};

// A problem with a file that had to be read ends the program that needs it; one with a file
// being written leaves the file as it was, and the program goes on.
inline bool endsProgram(const FileProblem &problem)
{
    return problem.access == FileProblem::Access::Read;
}
