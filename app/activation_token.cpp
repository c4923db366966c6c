// SPDX-License-Identifier: GPL-3.0-or-later
#include "activation_token.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr char kXdgActivationToken[] = "XDG_ACTIVATION_TOKEN";
constexpr char kDesktopStartupId[] = "DESKTOP_STARTUP_ID";
// A startup notification message travels in pieces of this many bytes.
constexpr int kStartupMessagePiece = 20;

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A value of a startup notification message: quoted when it holds a space, a quote or a
// backslash.
QByteArray startupValue(const QByteArray &value)
{
    if (!value.contains(' ') && !value.contains('"') && !value.contains('\\'))
        return value;
    QByteArray quoted = value;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + '"';
}

// Tells the window manager which launch the window answers, so that it brings the window forward
// as of the launcher's click (the id carries its time), and the launcher that the launch is
// over, which ends its busy cursor.
void answerStartup(QWidget *window, const QByteArray &startupId)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    const auto xWindow = static_cast<xcb_window_t>(window->winId());
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xWindow), nullptr),
        &std::free);
    if (!geometry)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xWindow,
                        atom(connection, "_NET_STARTUP_ID"), atom(connection, "UTF8_STRING"), 8,
                        static_cast<uint32_t>(startupId.size()), startupId.constData());

    // The message goes to the root window in pieces, the first of its own type, with the
    // closing NUL byte.
    const QByteArray message = "remove: ID=" + startupValue(startupId);
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    const auto length = message.size() + 1;
    for (qsizetype sent = 0; sent < length; sent += kStartupMessagePiece) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = geometry->root;
        event.type = sent == 0 ? begin : more;
        std::memcpy(
            event.data.data8, message.constData() + sent,
            static_cast<std::size_t>(std::min<qsizetype>(length - sent, kStartupMessagePiece)));
        xcb_send_event(connection, 0, geometry->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_flush(connection);
}

}  // namespace

ActivationToken ActivationToken::fromEnvironment()
{
    return {qgetenv(kXdgActivationToken), qgetenv(kDesktopStartupId)};
}

void ActivationToken::prepareFirstWindow() const
{
    if (onWayland() && xdgActivation.isEmpty() && !startupId.isEmpty())
        qputenv(kXdgActivationToken, startupId);
}

void ActivationToken::activate(QWidget *window) const
{
    if (onWayland()) {
        const QByteArray token = xdgActivation.isEmpty() ? startupId : xdgActivation;
        if (!token.isEmpty())
            qputenv(kXdgActivationToken, token);
        window->activateWindow();
        // Qt has taken the token as the window asked to be activated. One it did not take (the
        // compositor activates no window on request) would otherwise go to a later window.
        qunsetenv(kXdgActivationToken);
        return;
    }
    if (onX11() && !startupId.isEmpty())
        answerStartup(window, startupId);
    window->activateWindow();
}
