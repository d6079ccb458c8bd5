#pragma once
// Where the keyboard is, as the X server and the window manager have it, and the request for it
// that a task bar makes (private to the layer).

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

class QWidget;

namespace fw::stacking {

// Asks the window manager to give a window of the program the keyboard, as a program asks: with
// `time` as the time of the player's action that led to the request, or, where `time` is 0, the
// time of the player's latest action in the program (PlayersTime), never the latest server time
// the platform has seen. Where no manager runs, or the player has done nothing in the program yet,
// the platform asks in its own way.
void AskForTheKeyboard(xcb_connection_t* connection, QWidget& window, uint32_t time = 0);

// Asks for the keyboard for a window as a task bar asks, on the player's behalf; `current` is the
// window that has it now, or none. Where no window manager runs nobody answers such a request, and
// the program gives the keyboard itself.
void AskForTheKeyboardAsATaskBar(xcb_connection_t* connection, xcb_window_t window,
                                 xcb_window_t current);

// The window the manager names as the one that has the keyboard; none when it names none.
xcb_window_t ActiveWindow(xcb_connection_t* connection);

// Whether the window is one of the program's, or lies within one.
bool WithinTheProgram(xcb_connection_t* connection, xcb_window_t window);

// Whether a focus event tells that the window itself has the keyboard now, or has it no more: not
// the pointer's window where none has it, nor a grab's moment. A focus-out event is laid out as a
// focus-in event. Nothing for any other event, or another window.
std::optional<bool> KeyboardMoved(const xcb_generic_event_t* event, xcb_window_t window);

}  // namespace fw::stacking
