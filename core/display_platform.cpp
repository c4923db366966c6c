/*
 * Fills in QT_QPA_PLATFORM before Qt reads it and later checks which platform was loaded, so the
 * calls belong on either side of constructing the QGuiApplication.
 */
#include "display_platform.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace DisplayPlatform {

bool chooseWithFallback()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Qt tries the names from left to right.
    qputenv("QT_QPA_PLATFORM", wayland ? "wayland;xcb;offscreen" : "xcb;offscreen");
    return true;
}

bool usingOffscreenFallback(bool fallbackChosen)
{
    return fallbackChosen && QGuiApplication::platformName() == QLatin1String("offscreen");
}

}  // namespace DisplayPlatform
