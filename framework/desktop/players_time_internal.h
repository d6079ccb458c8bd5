#pragma once
// The time of the player's latest action in the program, as the X server stamped it (private to
// the layer). Every request of the program's for the keyboard carries it, as the window manager
// conventions ask: a manager that prevents focus stealing then refuses, and raises nothing for, a
// request that the player has left behind by a click or key in another program since. The latest
// time the program has seen of any event will not do: the manager's own answer to the player's
// click elsewhere (the other program's window it names active) is stamped after that click.

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace fw::stacking {

// Whether the event is the player's click (or touch), or press of a key where `keys`, in a window
// of the program, as the server tells it: a core event, or one of the input extension, from which
// the platform takes the mouse.
bool PlayersPress(xcb_connection_t* connection, const xcb_generic_event_t* event, bool keys);

// The program's X window a press of the player's (a click, a touch, a key) came to; none for any
// other event.
xcb_window_t PressedIn(xcb_connection_t* connection, const xcb_generic_event_t* event);

// A mouse button's press or release, as the server tells it (a core event, or one of the input
// extension): the button, the window it came to, and the point in that window.
struct MouseButton {
    bool pressed = false;
    uint32_t button = 0;
    xcb_window_t window = XCB_WINDOW_NONE;
    double x = 0;
    double y = 0;
};
// None for any other event.
std::optional<MouseButton> MouseButtonOf(xcb_connection_t* connection,
                                         const xcb_generic_event_t* event);

// The server time of a press of the player's (a click, a touch, a key) in a window of the program;
// 0 for any other event.
uint32_t PressedAt(xcb_connection_t* connection, const xcb_generic_event_t* event);

// Follows the player's actions in the program from now on (from the first window it shows).
void FollowThePlayer(xcb_connection_t* connection);

// The server time of the player's latest action in the program: a click or key in one of its
// windows, a click on the close button of one's title bar, and the user time the program gave each
// of its windows (the platform writes there the time of each click and key, and the time a window
// shown with the keyboard was shown at, which a manager that prevents focus stealing holds the
// program's later requests to); or, where later, the time at which the manager last moved the
// keyboard into the program (at the player's pick in a task bar or on a frame, or as a window of it
// went), which a manager may hold the program's next request to as well. 0 while there is none.
uint32_t PlayersTime(xcb_connection_t* connection);

// Whether server time `a` comes after `b` (server times wrap around after 49.7 days).
inline bool Later(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) > 0;
}

}  // namespace fw::stacking
