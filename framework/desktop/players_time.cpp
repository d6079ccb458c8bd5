#include "framework/desktop/players_time_internal.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "framework/desktop/keyboard_internal.h"
#include "framework/desktop/x_properties_internal.h"

namespace fw::stacking {
namespace {

// The major opcode of the server's input extension, by which it tells the platform of the mouse;
// 0 where it has none.
uint8_t InputExtension(xcb_connection_t* connection) {
    static const uint8_t opcode = [connection]() -> uint8_t {
        constexpr char kName[] = "XInputExtension";
        std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(
                connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr),
            &std::free);
        return reply != nullptr && reply->present ? reply->major_opcode : 0;
    }();
    return opcode;
}

// Whether a mouse button is one the player clicks with: buttons 4 to 7 are the wheel's turns.
bool ClickingButton(uint32_t button) {
    return button < 4 || button > 7;
}

// The input extension's device events: their type, then the device, the time and the button or
// key (its "detail"), after the generic event's header.
constexpr uint16_t kKeyPress = 2;
constexpr uint16_t kButtonPress = 4;
constexpr uint16_t kButtonRelease = 5;
constexpr uint16_t kTouchBegin = 18;
constexpr size_t kTimeOffset = 12;
constexpr size_t kDetailOffset = 16;
constexpr size_t kWindowOffset = 24;
// Then the child, the sequence number that the X library puts after the event's first 32 bytes,
// and the points in the root window and in the event's window, in 16.16 fixed point.
constexpr size_t kEventXOffset = 44;
constexpr size_t kEventYOffset = 48;

uint32_t WordAt(const xcb_generic_event_t* event, size_t offset) {
    uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const char*>(event) + offset, sizeof word);
    return word;
}

// The user time of a window of the program, where the platform has written one: on the window the
// manager is told to read it from, else on the window itself.
uint32_t UserTimeOf(xcb_connection_t* connection, xcb_window_t window) {
    const std::vector<uint32_t> time_window =
        Words(connection, window, Atom(connection, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW);
    const std::vector<uint32_t> time =
        Words(connection, time_window.empty() ? window : time_window[0],
              Atom(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL);
    return time.empty() ? 0 : time[0];
}

// Follows the player's clicks and keys in the program, as they come, the clicks on the close
// buttons of its windows' title bars, which the manager passes on with their time, and the
// manager's moves of the keyboard into the program.
class PlayersActions : public QAbstractNativeEventFilter {
  public:
    explicit PlayersActions(xcb_connection_t* connection)
        : connection_(connection),
          active_(Atom(connection, "_NET_ACTIVE_WINDOW")),
          protocols_(Atom(connection, "WM_PROTOCOLS")),
          delete_window_(Atom(connection, "WM_DELETE_WINDOW")) {
        qApp->installNativeEventFilter(this);
    }

    uint32_t Latest() const { return latest_; }

  private:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                // The manager names a window of the program active: it moved the keyboard into
                // the program (at the player's pick, or as a window of it went), at a time of its
                // own, which it may hold the program's next request to (metacity refuses a move of
                // the keyboard older than its last one).
                const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
                if (property->atom == active_ && property->window == Root(connection_) &&
                    WithinTheProgram(connection_, ActiveWindow(connection_))) {
                    Note(property->time);
                }
                break;
            }
            case XCB_CLIENT_MESSAGE: {
                // The manager closes a window of the program at a click on its title bar.
                const auto* client = static_cast<const xcb_client_message_event_t*>(message);
                if (client->type == protocols_ && client->format == 32 &&
                    client->data.data32[0] == delete_window_) {
                    Note(client->data.data32[1]);
                }
                break;
            }
            default:
                Note(PressedAt(connection_, event));
                break;
        }
        return false;
    }

    void Note(uint32_t time) {
        if (time != 0 && (latest_ == 0 || Later(time, latest_))) latest_ = time;
    }

    xcb_connection_t* connection_;
    xcb_atom_t active_;
    xcb_atom_t protocols_;
    xcb_atom_t delete_window_;
    uint32_t latest_ = 0;
};

PlayersActions* TheActions = nullptr;

}  // namespace

bool PlayersPress(xcb_connection_t* connection, const xcb_generic_event_t* event, bool keys) {
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_BUTTON_PRESS) {
        return ClickingButton(reinterpret_cast<const xcb_button_press_event_t*>(event)->detail);
    }
    if (keys && kind == XCB_KEY_PRESS) return true;
    if (kind != XCB_GE_GENERIC) return false;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    const uint8_t extension = InputExtension(connection);
    if (extension == 0 || generic->extension != extension) return false;
    return (generic->event_type == kButtonPress && ClickingButton(WordAt(event, kDetailOffset))) ||
           generic->event_type == kTouchBegin || (keys && generic->event_type == kKeyPress);
}

namespace {

// Where and when a press of the player's came: none and 0 for any other event.
struct Press {
    xcb_window_t window = XCB_WINDOW_NONE;
    uint32_t time = 0;
};

Press PressOf(xcb_connection_t* connection, const xcb_generic_event_t* event) {
    if (!PlayersPress(connection, event, true)) return {};
    switch (event->response_type & 0x7f) {
        case XCB_BUTTON_PRESS: {
            const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
            return {button->event, button->time};
        }
        case XCB_KEY_PRESS: {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            return {key->event, key->time};
        }
        default:
            return {WordAt(event, kWindowOffset), WordAt(event, kTimeOffset)};
    }
}

}  // namespace

std::optional<MouseButton> MouseButtonOf(xcb_connection_t* connection,
                                         const xcb_generic_event_t* event) {
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE) {
        const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
        return MouseButton{kind == XCB_BUTTON_PRESS, button->detail, button->event,
                           static_cast<double>(button->event_x),
                           static_cast<double>(button->event_y)};
    }
    if (kind != XCB_GE_GENERIC) return std::nullopt;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    const uint8_t extension = InputExtension(connection);
    if (extension == 0 || generic->extension != extension ||
        (generic->event_type != kButtonPress && generic->event_type != kButtonRelease)) {
        return std::nullopt;
    }
    const auto fixed = [event](size_t offset) {
        return static_cast<int32_t>(WordAt(event, offset)) / 65536.0;
    };
    return MouseButton{generic->event_type == kButtonPress, WordAt(event, kDetailOffset),
                       WordAt(event, kWindowOffset), fixed(kEventXOffset), fixed(kEventYOffset)};
}

uint32_t PressedAt(xcb_connection_t* connection, const xcb_generic_event_t* event) {
    return PressOf(connection, event).time;
}

xcb_window_t PressedIn(xcb_connection_t* connection, const xcb_generic_event_t* event) {
    return PressOf(connection, event).window;
}

void FollowThePlayer(xcb_connection_t* connection) {
    if (TheActions == nullptr) TheActions = new PlayersActions(connection);
}

uint32_t PlayersTime(xcb_connection_t* connection) {
    uint32_t latest = TheActions != nullptr ? TheActions->Latest() : 0;
    for (QWindow* top : QGuiApplication::topLevelWindows()) {
        // Not a pop-up list's: the platform writes the latest server time it has seen there.
        if (top->handle() == nullptr || top->type() == Qt::Popup || top->type() == Qt::ToolTip ||
            top->flags().testFlag(Qt::X11BypassWindowManagerHint)) {
            continue;
        }
        const uint32_t time = UserTimeOf(connection, static_cast<xcb_window_t>(top->winId()));
        if (time != 0 && (latest == 0 || Later(time, latest))) latest = time;
    }
    return latest;
}

}  // namespace fw::stacking
