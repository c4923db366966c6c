// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QWidget;

// What a launcher (a desktop's menu or dock, a file manager) hands a program it starts so that
// the program's window may take the focus: a window system lets a program bring a window forward
// over another program's only with it. On Wayland it is a token of the compositor's, in
// XDG_ACTIVATION_TOKEN; on X11 a startup notification's id, in DESKTOP_STARTUP_ID, which also
// ends the launcher's busy cursor. Launchers built on GLib before 2.76 (Debian 12's GNOME among
// them) hand the Wayland token over in DESKTOP_STARTUP_ID.
struct ActivationToken {
    QByteArray xdgActivation;  // XDG_ACTIVATION_TOKEN
    QByteArray startupId;      // DESKTOP_STARTUP_ID

    bool isEmpty() const { return xdgActivation.isEmpty() && startupId.isEmpty(); }
    bool operator==(const ActivationToken &) const = default;

    // As this program was started. Read before the application object exists: on X11 it takes
    // DESKTOP_STARTUP_ID out of the environment.
    static ActivationToken fromEnvironment();

    // This program's own first window is to be shown with it: on Wayland Qt takes the token from
    // XDG_ACTIVATION_TOKEN as it shows a window, so a token handed over in DESKTOP_STARTUP_ID is
    // put there.
    void prepareFirstWindow() const;

    // Brings the window forward and gives it the focus with the token another start was given,
    // in the way the window system in use takes it.
    void activate(QWidget *window) const;
};
