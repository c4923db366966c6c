// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Why a modem port could not be opened, as the system told it.
struct PortFailure {
    enum class Kind {
        InUse,             // another program holds it (a lock file, or the device is exclusive)
        PermissionDenied,  // EACCES: the user may not open the device
        NoSuchDevice,      // ENOENT, ENODEV, ENXIO: nothing there, or a link that leads nowhere
        NotATerminal,      // what the text names is no serial device
        Other,             // anything else; systemText says what
    };

    Kind kind = Kind::Other;
    qint64 pid = 0;      // InUse: the process holding the port, 0 when none could be named
    QString systemText;  // Other: the system's own words (strerror)
};
