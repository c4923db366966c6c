// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <type_traits>
#include <variant>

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
//
// Each kind of problem is a type of its own that holds what that kind needs and nothing else, so
// that a detail that does not apply to a kind cannot be set: a problem is its path and one of
// these kinds.
struct FileProblem {
    enum class Access { Read, Write };
    enum class FileType {
        RegularFile,
        Folder,
        NamedPipe,
        CharacterDevice,
        BlockDevice,
        Socket,
        Other
    };

    // A data file.
    struct Missing {};   // it does not exist
    struct Unreadable {  // it cannot be opened or read
        int error = 0;   // errno
    };
    struct NotRegular {  // something else is where a data file belongs
        FileType type = FileType::Other;
        Access access = Access::Read;
    };
    struct TooLarge {};      // it is larger than the most a data file may hold
    struct ShortRecord {     // its last record has fewer fields than its readers need
        int fieldCount = 0;  // how many they need
    };
    struct QuoteInRecord {  // a record read holds a double quote or a line break, which the
                            // format cannot write back
        QString name;       // the name of that record
    };
    struct UnstorableValue {};  // a value to write holds a double quote or a line break
    struct LimitReached {};     // the write would make it larger than the most a data file holds
    struct NotWritten {         // a write failed: a full disk, no permission
        int error = 0;          // errno
    };
    struct UnsafeLink {  // a link to a file that is not the user's own regular file, that others
                         // may change, or in a folder others may change
        QString target;
        Access access = Access::Read;
    };
    struct DanglingLink {  // a link to nothing: nothing is written through it
        QString target;
        Access access = Access::Read;
    };
    struct LinkLoop {  // a link that leads, through links, back to itself: to no file
        Access access = Access::Read;
    };
    struct HardLinked {      // a file that has other names too, which a write through this one
                             // would change
        unsigned links = 0;  // how many names in all
    };
    struct Locked {         // another program held its lock all the while
        qint64 holder = 0;  // its process, 0 when not on this machine or not known
    };
    struct NotLocked {  // the system refused to lock it
        int error = 0;  // errno
    };
    struct NamelessRecord {};  // it holds a contact without a name, which cannot be put back
    struct NoSuchContact {     // the contact file holds no contact of that name
        QString name;
    };

    // The data folder.
    struct FolderMissing {};   // it does not exist
    struct FolderUnreadable {  // it cannot be looked at
        int error = 0;         // errno
    };
    struct NotAFolder {  // its path names something else
        FileType type = FileType::Other;
    };
    struct ForeignOwner {    // it belongs to another user
        unsigned owner = 0;  // user ID
    };
    struct OpenToOthers {   // other users may change it
        unsigned mode = 0;  // permission bits
    };
    struct FolderNotCreated {  // it could not be created
        int error = 0;         // errno
    };
    struct NotSetUp {};  // it holds nothing yet: summora sets it up at its start

    using Kind = std::variant<Missing, Unreadable, NotRegular, TooLarge, ShortRecord, QuoteInRecord,
                              UnstorableValue, LimitReached, NotWritten, UnsafeLink, DanglingLink,
                              LinkLoop, HardLinked, Locked, NotLocked, NamelessRecord,
                              NoSuchContact, FolderMissing, FolderUnreadable, NotAFolder,
                              ForeignOwner, OpenToOthers, FolderNotCreated, NotSetUp>;

    QString path;
    Kind kind;

    template <class K>
    bool is() const
    {
        return std::holds_alternative<K>(kind);
    }
    // The kind's details, or null when the problem is of another kind.
    template <class K>
    const K *as() const
    {
        return std::get_if<K>(&kind);
    }
    // Whether the file was being read or written: where a kind happens both ways, it says which.
    Access access() const;
};

inline FileProblem::Access FileProblem::access() const
{
    return std::visit(
        [](const auto &details) {
            using K = std::decay_t<decltype(details)>;
            if constexpr (requires { details.access; })
                return details.access;
            else if constexpr (std::is_same_v<K, UnstorableValue> ||
                               std::is_same_v<K, LimitReached> || std::is_same_v<K, NotWritten> ||
                               std::is_same_v<K, HardLinked> || std::is_same_v<K, Locked> ||
                               std::is_same_v<K, NotLocked> || std::is_same_v<K, NamelessRecord> ||
                               std::is_same_v<K, FolderNotCreated>)
                return Access::Write;
            else
                return Access::Read;
        },
        kind);
}

// A problem with a file that had to be read ends the program that needs it; one with a file
// being written leaves the file as it was, and the program goes on.
inline bool endsProgram(const FileProblem &problem)
{
    return problem.access() == FileProblem::Access::Read;
}
