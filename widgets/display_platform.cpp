// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_platform.h"

#include <QGuiApplication>
#include <QList>
#include <QtGlobal>

namespace DisplayPlatform {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

// True only when prepare() filled the variable itself. Ending up offscreen then means that no
// display was reached, and the variable has to be removed again.
bool g_fallbackChosen = false;
QtMessageHandler g_previousHandler = nullptr;
QList<HeldMessage> g_held;

// The context is dropped because its pointers need not outlive this call; the text is later passed
// on with an empty one.
void holdMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    g_held.append({type, text});
}

bool onOffscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

}  // namespace

void prepare()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        // Qt tries the names from left to right, so offscreen is reached only after the others
        // fail.
        qputenv("QT_QPA_PLATFORM", wayland ? "wayland;xcb;offscreen" : "xcb;offscreen");
        g_fallbackChosen = true;
    }
    g_previousHandler = qInstallMessageHandler(holdMessage);
}

Outcome finishChoosing()
{
    const bool fellBack = g_fallbackChosen && onOffscreen();
    // The earlier handler goes back first, or the messages passed on below would be appended to
    // the list being walked.
    qInstallMessageHandler(g_previousHandler);
    if (!fellBack) {
        for (const HeldMessage &m : std::as_const(g_held))
            qt_message_output(m.type, QMessageLogContext(), m.text);
    }
    g_held.clear();
    if (g_fallbackChosen)
        qunsetenv("QT_QPA_PLATFORM");  // not passed on to programs started from here
    return fellBack ? Outcome::OffscreenForLackOfADisplay : Outcome::AsChosen;
}

bool hasVisibleDisplay()
{
    return !onOffscreen() && QGuiApplication::platformName() != QLatin1String("minimal");
}

}  // namespace DisplayPlatform
