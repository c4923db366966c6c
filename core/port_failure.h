// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Why a modem port could not be opened, as the system told it, with what the user needs to know
// to mend it.
struct PortFailure {
    enum class Kind {
        InUse,             // another program holds it (a lock file, or the device is exclusive)
        PermissionDenied,  // EACCES: the user may not open the device (device, owner, group)
        NoSuchDevice,      // nothing at a path under /dev: a modem unplugged, a port the machine
                           // does not have
        NothingAtPath,     // nothing at a path outside /dev, or a link there that leads nowhere:
                           // what makes it (a virtual modem, socat) is not running
        NotATerminal,      // what the text names is no serial device
        StaleLock,         // a lock file names a process that no longer runs, and this user
                           // may not remove it (lockFile, pid, owner)
        Other,             // anything else; systemText says what
    };

    Kind kind = Kind::Other;
    qint64 pid = 0;           // InUse: the process holding the port, 0 when none could be named;
                              // StaleLock: the process the lock file names
    QString systemText = {};  // Other: the system's own words (strerror)
    QString device = {};      // PermissionDenied: the device refused, links resolved
    QString owner = {};       // PermissionDenied: the device's owner and group, by name; StaleLock:
    QString group = {};       // the lock file's owner
    QString lockFile = {};    // StaleLock: the lock file, links resolved
};
