// SPDX-License-Identifier: GPL-3.0-or-later
// What a launcher does before it starts a program on Wayland: asks the compositor for an
// activation token (xdg_activation_v1), which it hands the program in XDG_ACTIVATION_TOKEN so that
// the program's window may take the focus. Prints the token on a line of its own.
//   activation_token [APP_ID]
// Exits with 1, saying why, when the compositor cannot be reached or gives no token.
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "xdg-activation-v1-client-protocol.h"

namespace {

struct State {
    xdg_activation_v1 *activation = nullptr;
    std::string token;
    bool done = false;
};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *state = static_cast<State *>(data);
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        state->activation = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    }
}

void globalRemoved(void *, wl_registry *, uint32_t) {}

const wl_registry_listener kRegistryListener{global, globalRemoved};

void tokenDone(void *data, xdg_activation_token_v1 *, const char *token)
{
    auto *state = static_cast<State *>(data);
    state->token = token;
    state->done = true;
}

const xdg_activation_token_v1_listener kTokenListener{tokenDone};

int fail(const char *why)
{
    std::fprintf(stderr, "activation_token: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return fail("cannot connect to the Wayland compositor (WAYLAND_DISPLAY)");
    State state;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &state);
    wl_display_roundtrip(display);
    if (!state.activation) {
        wl_display_disconnect(display);
        return fail("the compositor offers no xdg_activation_v1");
    }
    xdg_activation_token_v1 *token = xdg_activation_v1_get_activation_token(state.activation);
    xdg_activation_token_v1_add_listener(token, &kTokenListener, &state);
    if (argc > 1)
        xdg_activation_token_v1_set_app_id(token, argv[1]);
    xdg_activation_token_v1_commit(token);
    while (!state.done && wl_display_dispatch(display) >= 0) {
    }
    xdg_activation_token_v1_destroy(token);
    xdg_activation_v1_destroy(state.activation);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!state.done || state.token.empty())
        return fail("the compositor gave no token");
    std::printf("%s\n", state.token.c_str());
    return 0;
}
