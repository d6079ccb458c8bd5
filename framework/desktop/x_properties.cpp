/*
 * Answers questions about X windows by reading their properties, and makes changes in one of two
 * ways: hints and the user time are written straight to a property, while the above state is
 * requested from the window manager by message. Each read waits for the server's reply. Changes
 * are only queued in xcb's buffer, and no function here flushes it explicitly. Atom's cache is the
 * one state kept between calls.
 */
#include "framework/desktop/x_properties_internal.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fw::stacking {
namespace {

// A property's items of the given size: 32-bit words, or bytes for text; empty when the window
// has no such property of that type, or is gone.
template <class Item>
std::vector<Item> Items(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                        xcb_atom_t type) {
    // The length counts 32-bit units whatever the item size, so at most 1024 words or 4096 bytes
    // of text are read; anything longer is cut there.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, 1024);
    // xcb allocates replies with malloc, hence free as the deleter. With no place given for the
    // error, a failed request shows only as a null reply.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // The format is in bits per item: 32 for words, 8 for text. The type must match exactly, so a
    // caller cannot ask for any type.
    if (reply == nullptr || reply->format != 8 * sizeof(Item) || reply->type != type) return {};
    const auto* first = static_cast<const Item*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 12 bytes give three words.
    return std::vector<Item>(
        first, first + xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(Item)));
}

// Flags of ICCCM's WM_HINTS: the input hint is given (whether the window manager may give the
// window the keyboard), and the urgency hint (the window asks for the player's attention).
constexpr uint32_t kInputHint = 1;
constexpr uint32_t kUrgencyHint = 1u << 8;

}  // namespace

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Each name costs one round trip to the server, then comes from the cache. The cache is keyed by
// name alone and has no lock, so it suits one X server and calls from one thread.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    static std::map<std::string, xcb_atom_t> atoms;
    const auto known = atoms.find(name);
    if (known != atoms.end()) return known->second;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // A failure is not remembered, so the next call asks the server again.
    if (atom != XCB_ATOM_NONE) atoms.emplace(name, atom);
    return atom;
}

std::vector<uint32_t> Words(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type) {
    return Items<uint32_t>(connection, window, property, type);
}

std::string Text(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                 xcb_atom_t type) {
    const std::vector<char> text = Items<char>(connection, window, property, type);
    return std::string(text.begin(), text.end());
}

// The event must point to a full 32 bytes, the size xcb sends whatever the event's kind.
void SendToManager(xcb_connection_t* connection, const void* event) {
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   static_cast<const char*>(event));
}

void SendMessage(xcb_connection_t* connection, xcb_window_t window, const char* type,
                 const std::vector<uint32_t>& data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    // The window the request is about; the message itself is delivered to the root window.
    message.window = window;
    message.type = Atom(connection, type);
    // The message has room for five words, so data must hold no more; those not given stay zero.
    std::copy(data.begin(), data.end(), message.data.data32);
    SendToManager(connection, &message);
}

// Reads what the window's state property lists now, so a request by SetAbove shows only once the
// manager has updated it.
bool IsAbove(xcb_connection_t* connection, xcb_window_t window) {
    const std::vector<uint32_t> states =
        Words(connection, window, Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), Atom(connection, "_NET_WM_STATE_ABOVE")) !=
           states.end();
}

void SetAbove(xcb_connection_t* connection, xcb_window_t window, bool above) {
    constexpr uint32_t kRemove = 0;
    constexpr uint32_t kAdd = 1;
    // Adding sends 1, the atom, 0, 1: the action, the state, no second state, and the source.
    SendMessage(
        connection, window, "_NET_WM_STATE",
        {above ? kAdd : kRemove, Atom(connection, "_NET_WM_STATE_ABOVE"), 0, kFromApplication});
}

bool Urgent(xcb_connection_t* connection, xcb_window_t window) {
    const std::vector<uint32_t> hints =
        Words(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    return !hints.empty() && (hints[0] & kUrgencyHint) != 0;
}

void SetUrgency(xcb_connection_t* connection, xcb_window_t window, bool urgent) {
    std::vector<uint32_t> hints = Words(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    // WM_HINTS is nine words long. A missing or short property is filled with zeros, and the words
    // already there are written back unchanged apart from the urgency bit.
    hints.resize(9, 0);
    // Flags 257 become 1 when urgency is cleared, so the input hint's flag stays.
    hints[0] = urgent ? hints[0] | kUrgencyHint : hints[0] & ~kUrgencyHint;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                        XCB_ATOM_WM_HINTS, 32, static_cast<uint32_t>(hints.size()), hints.data());
}

QWindow* ProgramWindowOf(xcb_window_t window) {
    for (QWindow* top : QGuiApplication::topLevelWindows()) {
        // The handle is checked first because winId would create a native window for one that has
        // none yet.
        if (top->handle() != nullptr && static_cast<xcb_window_t>(top->winId()) == window) {
            return top;
        }
    }
    return nullptr;
}

bool AcceptsInput(xcb_connection_t* connection, xcb_window_t window) {
    const std::vector<uint32_t> hints =
        Words(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    // Only an explicit refusal counts: flags 1 with input 0 give false, but flags 256 with input 0
    // give true, since the input word then means nothing.
    return !(hints.size() >= 2 && (hints[0] & kInputHint) != 0 && hints[1] == 0);
}

void SetInputHint(xcb_connection_t* connection, xcb_window_t window, bool accepts_input) {
    std::vector<uint32_t> hints = Words(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    hints.resize(9, 0);
    // Without this flag the word set next would be ignored, by AcceptsInput too.
    hints[0] |= kInputHint;
    hints[1] = accepts_input ? 1 : 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                        XCB_ATOM_WM_HINTS, 32, static_cast<uint32_t>(hints.size()), hints.data());
}

void ClearUserTime(xcb_connection_t* connection, xcb_window_t window) {
    const std::vector<uint32_t> time_window =
        Words(connection, window, Atom(connection, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW);
    const uint32_t zero = 0;
    // A window may name another window to carry its user time; the zero must then go there.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        time_window.empty() ? window : time_window[0],
                        Atom(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &zero);
}

}  // namespace fw::stacking
