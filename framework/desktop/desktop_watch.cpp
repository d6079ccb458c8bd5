/*
 * Follows window managers as they come and go on the X display and repairs the state of the
 * program's own windows afterwards. Property, configure and destroy events enter through a native
 * event filter, which records placements and state times or starts a repair. A change of manager
 * first re-reads the manager's check window, then settles the keepers still being released, then
 * maps shown windows again and marks them as adopted. The repositioning waits for a later event,
 * when the new manager publishes a window's frame extents. The free functions at the end read and
 * request positions in the screen's coordinates.
 */
#include "framework/desktop/desktop_watch_internal.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "framework/desktop/late_clicks_internal.h"
#include "framework/desktop/players_time_internal.h"
#include "framework/desktop/x_properties_internal.h"

namespace fw::stacking {
namespace {

// Adds events to those the program takes from a window, keeping those the platform takes.
void AddEventMask(xcb_connection_t* connection, xcb_window_t window, uint32_t mask) {
    // Changing the event mask replaces this client's whole selection on the window, so the current
    // mask is read first and the new bits are merged in. Without that, events Qt selected would
    // stop arriving.
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    // No reply means the server could not describe the window, for instance because it has already
    // been destroyed; there is then nothing to watch.
    if (attributes == nullptr) return;
    const uint32_t wanted = attributes->your_event_mask | mask;
    if (wanted != attributes->your_event_mask) {
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &wanted);
    }
}

}  // namespace

// The first call creates the watch and installs its event filter; later calls return the same
// object and ignore their argument. It is never deleted, so it stays valid until the process ends.
DesktopWatch& DesktopWatch::Instance(xcb_connection_t* connection) {
    static DesktopWatch* watch = new DesktopWatch(connection);
    return *watch;
}

// With a manager running this only remembers the keeper. Without one, nobody would act on a
// request, so the property is written directly. Either way the entry stays until StateChanged sees
// a state list without the above atom.
void DesktopWatch::Released(xcb_window_t keeper) {
    releasing_.insert(keeper);
    if (CurrentManager(connection_).check == XCB_WINDOW_NONE) {
        TakeOutOfLayerAbove(keeper);
        xcb_flush(connection_);
    }
}

DesktopWatch::DesktopWatch(xcb_connection_t* connection)
    : connection_(connection),
      state_(Atom(connection, "_NET_WM_STATE")),
      above_(Atom(connection, "_NET_WM_STATE_ABOVE")),
      attention_(Atom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION")),
      wm_state_(Atom(connection, "WM_STATE")),
      check_atom_(Atom(connection, "_NET_SUPPORTING_WM_CHECK")),
      frame_extents_(Atom(connection, "_NET_FRAME_EXTENTS")) {
    // The check atom lives on the root window, so its property changes announce a manager that
    // starts or is replaced.
    AddEventMask(connection_, Root(connection_), XCB_EVENT_MASK_PROPERTY_CHANGE);
    WatchManager();
    qApp->installNativeEventFilter(this);
}

// Returns false on every path, so Qt still handles each event that is observed here.
bool DesktopWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only tells that the event was sent by a client; masking it off lets sent and
    // server-made events share a case.
    switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            if (property->window == Root(connection_) && property->atom == check_atom_) {
                ManagerChanged();
            } else if (property->atom == state_ && ProgramWindowOf(property->window)) {
                // Erasing doubles as the test: an adopted window is put back at its first frame
                // extents after a takeover, and later changes of its frame leave it where it is.
                StateChanged(property->window);
            } else if (property->atom == frame_extents_ && adopted_.erase(property->window) > 0) {
                PutWhereItStood(property->window);
            } else if (property->atom == wm_state_ && ProgramWindowOf(property->window)) {
                state_written_[property->window] = property->time;
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            // The manager's word on where it has put a window of the program: a configure
            // event of its own, in the screen's coordinates.
            const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
            // Only sent events count. A configure event from the server itself gives a framed
            // window's position relative to its frame, which would spoil the stored place.
            if ((event->response_type & 0x80) != 0 && manager_check_ != XCB_WINDOW_NONE &&
                places_.count(configure->window) > 0) {
                places_[configure->window] = QPoint(configure->x, configure->y);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
            if (destroyed->window == manager_check_) ManagerChanged();
            break;
        }
        default:
            break;
    }
    return false;
}

void DesktopWatch::WatchManager() {
    manager_check_ = CurrentManager(connection_).check;
    if (manager_check_ != XCB_WINDOW_NONE) {
        AddEventMask(connection_, manager_check_, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    }
}

// Taking off the attention mark changes the property again and brings a second call, which finds
// no mark and sends nothing more.
void DesktopWatch::StateChanged(xcb_window_t window) {
    const std::vector<uint32_t> states = Words(connection_, window, state_, XCB_ATOM_ATOM);
    const auto has = [&states](xcb_atom_t state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    // A box that waits for the player while the player works in another program keeps its
    // mark: the manager marks a window so for its urgency hint.
    if (has(attention_) && !Urgent(connection_, window)) {
        constexpr uint32_t kRemove = 0;
        SendMessage(connection_, window, "_NET_WM_STATE",
                    {kRemove, attention_, 0, kFromApplication});
        xcb_flush(connection_);
    }
    if (!has(above_)) releasing_.erase(window);
}

// The manager must be re-read first, since the choice between asking it and writing the state
// directly depends on it. Windows still waiting for a previous manager's frame are dropped before
// the set is filled anew.
void DesktopWatch::ManagerChanged() {
    WatchManager();
    const bool managed = manager_check_ != XCB_WINDOW_NONE;
    for (const xcb_window_t keeper : releasing_) {
        if (managed) {
            SetAbove(connection_, keeper, false);
        } else {
            TakeOutOfLayerAbove(keeper);
        }
    }
    adopted_.clear();
    MapAgainWhatIsShown(managed);
    xcb_flush(connection_);
}

void DesktopWatch::PutWhereItStood(xcb_window_t window) {
    const std::vector<uint32_t> extents =
        Words(connection_, window, frame_extents_, XCB_ATOM_CARDINAL);
    const std::optional<QPoint> place = PlaceOnTheScreen(connection_, window);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Extents come as left, right, top, bottom, so fewer than four words means the title bar's
    // height is unknown and the window is left alone.
    if (extents.size() < 4 || !place || screen == nullptr) return;
    const auto stood = places_.find(window);
    QPoint wanted = stood != places_.end() ? stood->second : *place;
    const int title_bar = static_cast<int>(extents[2]);
    const int screen_top = screen->availableGeometry().top();
    // Places are those of the client area, with the title bar above it. With a 30 pixel bar and
    // the screen's top at 0, a wanted y of 10 puts the bar at -20, so y becomes 30. A hinted y of
    // 50 leaves the bar at 20, so the hinted place is taken instead.
    if (wanted.y() - title_bar < screen_top) {
        wanted = QPoint(wanted.x(), screen_top + title_bar);
        const std::vector<uint32_t> hints =
            Words(connection_, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
        constexpr uint32_t kUserPosition = 1;
        constexpr uint32_t kProgramPosition = 4;
        // The first three words are flags, x and y. The casts restore the sign, as coordinates
        // left of or above the origin are negative.
        if (hints.size() >= 3 && (hints[0] & (kUserPosition | kProgramPosition)) != 0 &&
            static_cast<int32_t>(hints[2]) - title_bar >= screen_top) {
            wanted = QPoint(static_cast<int32_t>(hints[1]), static_cast<int32_t>(hints[2]));
        }
    }
    if (wanted == *place) return;
    const Ways::PutBack put_back = WaysOf(connection_, CurrentManager(connection_)).put_back;
    // RequestMove does nothing for kNever, so an adopted window falls back to a plain configure
    // request here.
    RequestMove(connection_,
                put_back == Ways::PutBack::kNever ? Ways::PutBack::kConfigureRequest : put_back,
                window, wanted);
    xcb_flush(connection_);
}

// Other states in the list are preserved. When the above atom is absent nothing is written, which
// also avoids a needless property event.
void DesktopWatch::TakeOutOfLayerAbove(xcb_window_t window) {
    std::vector<uint32_t> states = Words(connection_, window, state_, XCB_ATOM_ATOM);
    const auto kept = std::remove(states.begin(), states.end(), above_);
    if (kept == states.end()) return;
    states.erase(kept, states.end());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, state_, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
}

void DesktopWatch::MapAgainWhatIsShown(bool managed) {
    for (QWindow* top : QGuiApplication::topLevelWindows()) {
        // The handle is tested first because winId would create a native window for one that has
        // none. Minimized windows may rightly be unmapped, and popups, tooltips and bypassing
        // windows are not the manager's to frame.
        if (top->handle() == nullptr || !top->isVisible() ||
            (top->windowStates() & Qt::WindowMinimized) ||
            top->flags().testFlag(Qt::X11BypassWindowManagerHint) || top->type() == Qt::Popup ||
            top->type() == Qt::ToolTip) {
            continue;
        }
        const auto window = static_cast<xcb_window_t>(top->winId());
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, window), nullptr),
            &std::free);
        if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
            xcb_map_window(connection_, window);
        }
        // Windows that are still mapped are adopted too, since the new manager frames them as well
        // and may do so in the wrong place.
        if (managed) adopted_.insert(window);
    }
}

// The geometry excludes the frame, so the noted place compares directly with what PlaceOnTheScreen
// returns.
void NoteShown(xcb_connection_t* connection, QWidget& shown) {
    DesktopWatch::Instance(connection)
        .Placed(static_cast<xcb_window_t>(shown.winId()), shown.geometry().topLeft());
}

xcb_connection_t* WatchedConnection() {
    xcb_connection_t* connection = Connection();
    if (connection != nullptr) {
        DesktopWatch::Instance(connection);
        FollowThePlayer(connection);
        WithholdActivationAtLateClicks(connection);
    }
    return connection;
}

// Translates the window's own origin to root coordinates, because a framed window's stored
// position is relative to its frame. Empty when the server gives no reply.
std::optional<QPoint> PlaceOnTheScreen(xcb_connection_t* connection, xcb_window_t window) {
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, Root(connection), 0, 0),
            nullptr),
        &std::free);
    if (place == nullptr) return std::nullopt;
    return QPoint(place->dst_x, place->dst_y);
}

// Only queues the request; the caller has to flush the connection.
void RequestMove(xcb_connection_t* connection, Ways::PutBack way, xcb_window_t window,
                 QPoint place) {
    switch (way) {
        case Ways::PutBack::kNever:
            break;
        case Ways::PutBack::kConfigureRequest: {
            const uint32_t values[] = {static_cast<uint32_t>(place.x()),
                                       static_cast<uint32_t>(place.y())};
            xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                                 values);
            break;
        }
        case Ways::PutBack::kMoveResizeRequest: {
            // Static gravity: the place is the client area's own, whatever frame the manager
            // draws.
            constexpr uint32_t kStaticGravity = 10;
            constexpr uint32_t kX = 1u << 8;
            constexpr uint32_t kY = 1u << 9;
            constexpr uint32_t kSourceShift = 12;
            // Gravity fills the low byte and the two flags say that x and y are given: 10 + 256 +
            // 512 = 778, before the source bits from 12 up. Width and height have no flag set, so
            // their zeros are ignored and the size stays.
            SendMessage(connection, window, "_NET_MOVERESIZE_WINDOW",
                        {kStaticGravity | kX | kY | (kFromApplication << kSourceShift),
                         static_cast<uint32_t>(place.x()), static_cast<uint32_t>(place.y()), 0, 0});
            break;
        }
    }
}

}  // namespace fw::stacking
