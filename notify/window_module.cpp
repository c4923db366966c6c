// SPDX-License-Identifier: GPL-3.0-or-later
// The window module of summora-notify, loaded only when a display is named: it creates the
// graphical application object and the window, so the program itself needs no window system.
#include <QApplication>

#include "display_platform.h"
#include "notify_window.h"
#include "window_parts.h"

extern "C" {

// Creates the application object. hasDisplay tells whether windows can be seen; without one
// (a display named but unreachable) the program runs on the offscreen platform, windowless.
Q_DECL_EXPORT QCoreApplication *summora_notify_create_application(int *argc, char **argv,
                                                                  bool *hasDisplay)
{
    DisplayPlatform::prepare();
    auto *app = new QApplication(*argc, argv);
    DisplayPlatform::finishChoosing();
    *hasDisplay = DisplayPlatform::hasVisibleDisplay();
    WindowParts::setUpApplication();
    WindowParts::setProgramIcon();
    return app;
}

Q_DECL_EXPORT NotifyUi *summora_notify_create_window()
{
    return new DIALER;
}

}  // extern "C"
