/*
 * Works out which window manager runs and which requests suit it. CurrentManager reads the
 * manager's name and supported hints through the root window and keeps them between calls; WaysOf
 * turns them into a Ways by name and hint, keeping nothing itself. Callers pass the result of the
 * first straight to the second.
 */
#include "framework/desktop/window_manager_internal.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/desktop/x_properties_internal.h"

namespace fw::stacking {

// The reference is to one shared object, which a later call overwrites when the check window has
// changed.
const Manager& CurrentManager(xcb_connection_t* connection) {
    static Manager manager;
    const xcb_atom_t check_atom = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> check =
        Words(connection, Root(connection), check_atom, XCB_ATOM_WINDOW);
    // A check window left behind by a manager that has ended no longer names itself.
    const bool running =
        !check.empty() &&
        Words(connection, check[0], check_atom, XCB_ATOM_WINDOW) == std::vector<uint32_t>{check[0]};
    const xcb_window_t now = running ? check[0] : xcb_window_t{XCB_WINDOW_NONE};
    // The check window is asked for at each call, the name and hints only when it differs. With no
    // manager before or now, both sides are XCB_WINDOW_NONE and the empty entry is returned.
    if (now == manager.check) return manager;
    manager = Manager{};
    manager.check = now;
    if (now == XCB_WINDOW_NONE) return manager;
    manager.name =
        Text(connection, now, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"));
    // Lower case lets "KWin" match "kwin" in WaysOf; the unsigned char keeps UTF-8 bytes above 127
    // from reaching tolower as negative values, which is undefined.
    std::transform(manager.name.begin(), manager.name.end(), manager.name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    manager.supported =
        Words(connection, Root(connection), Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return manager;
}

Ways WaysOf(xcb_connection_t* connection, const Manager& manager) {
    Ways ways;
    if (manager.check == XCB_WINDOW_NONE) return ways;
    // Matches only at the start of the name, so "kwin_x11" counts as "kwin".
    const auto named = [&manager](const char* name) { return manager.name.rfind(name, 0) == 0; };
    const bool has_layer_above = manager.Supports(Atom(connection, "_NET_WM_STATE")) &&
                                 manager.Supports(Atom(connection, "_NET_WM_STATE_ABOVE"));
    const bool has_restack = manager.Supports(Atom(connection, "_NET_RESTACK_WINDOW"));
    if (has_layer_above && named("xfwm4")) {
        ways.behind = Behind::kRaiseOverKeeperHeldAbove;
    } else if (has_layer_above && has_restack &&
               (named("metacity") || named("mutter") || named("openbox") || named("icewm"))) {
        ways.behind = Behind::kRaiseBothWhileKeeperAbove;
    } else {
        ways.behind = has_restack ? Behind::kRestackRequest : Behind::kConfigureRequest;
    }
    ways.withhold_input_at_map = named("fluxbox") || named("icewm") ||
                                 !manager.Supports(Atom(connection, "_NET_WM_USER_TIME"));
    // Without the layer above, these four keep the default, kBehindOnceMapped.
    if ((named("xfwm4") || named("openbox") || named("fluxbox") || named("icewm")) &&
        has_layer_above) {
        ways.at_map = Ways::AtMap::kKeeperHeldAbove;
    } else if (named("metacity") || named("mutter") || named("kwin")) {
        ways.at_map = Ways::AtMap::kManagersOwnPlace;
    }
    ways.raises_what_it_activates = named("metacity") || named("mutter") || named("kwin");
    ways.grants_whatever_time =
        named("xfwm4") || named("openbox") || named("fluxbox") || named("icewm");
    ways.numbers_equal_captions = named("kwin");
    ways.raises_what_a_transient_stands_for = named("xfwm4");
    // Any other manager, and kwin without the hint, keeps kNever, at which KeepPlace moves
    // nothing.
    if (named("xfwm4")) {
        ways.put_back = Ways::PutBack::kConfigureRequest;
    } else if (named("kwin") && manager.Supports(Atom(connection, "_NET_MOVERESIZE_WINDOW"))) {
        ways.put_back = Ways::PutBack::kMoveResizeRequest;
    }
    return ways;
}

}  // namespace fw::stacking
