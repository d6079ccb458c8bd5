#pragma once
// What the desktop code reads and writes on the X server (private to the layer): the platform's
// connection, atoms, the properties and hints of windows, and the requests sent to the window
// manager as client messages.

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

class QWindow;

namespace fw::stacking {

// The X connection the platform works on; nullptr on any other platform.
xcb_connection_t* Connection();

xcb_window_t Root(xcb_connection_t* connection);

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// A property of 32-bit words, or of text; empty when the window has no such property of that
// type, or is gone.
std::vector<uint32_t> Words(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type);
std::string Text(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                 xcb_atom_t type);

// Sends a request to the window manager as a client message to the root window.
void SendToManager(xcb_connection_t* connection, const void* event);

void SendMessage(xcb_connection_t* connection, xcb_window_t window, const char* type,
                 const std::vector<uint32_t>& data);

// The source indications of EWMH requests.
constexpr uint32_t kFromApplication = 1;
constexpr uint32_t kFromPager = 2;  // the only source openbox takes a restack from

// Whether the window is in the layer above the others, and puts it there or takes it out.
bool IsAbove(xcb_connection_t* connection, xcb_window_t window);
void SetAbove(xcb_connection_t* connection, xcb_window_t window, bool above);

// Whether the window carries ICCCM's urgency hint, and sets or clears it.
bool Urgent(xcb_connection_t* connection, xcb_window_t window);
void SetUrgency(xcb_connection_t* connection, xcb_window_t window, bool urgent);

// The program's top-level window whose X window this is; nullptr for none (or one not made yet).
QWindow* ProgramWindowOf(xcb_window_t window);

// ICCCM's input hint: whether the window manager may give the window the keyboard (so where the
// window gives no hint).
bool AcceptsInput(xcb_connection_t* connection, xcb_window_t window);
void SetInputHint(xcb_connection_t* connection, xcb_window_t window, bool accepts_input);

// A minimised window comes back with a map request, like a new one; the user time 0 asks the
// manager not to give it the keyboard then (a new window gets it from the platform).
void ClearUserTime(xcb_connection_t* connection, xcb_window_t window);

}  // namespace fw::stacking
