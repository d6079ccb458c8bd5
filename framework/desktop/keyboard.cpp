#include "framework/desktop/keyboard_internal.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "framework/desktop/desktop_watch_internal.h"
#include "framework/desktop/keeper_internal.h"
#include "framework/desktop/message_boxes_internal.h"
#include "framework/desktop/players_time_internal.h"
#include "framework/desktop/window_manager_internal.h"
#include "framework/desktop/x_properties_internal.h"
#include "framework/seams_internal.h"
#include "framework/stacking_internal.h"

namespace fw::stacking {
namespace {

// Whether the window shows on the screen: mapped, in a frame the manager has mapped too.
bool Viewable(xcb_connection_t* connection, xcb_window_t window) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window the X server has the keyboard with (none where it cannot tell).
xcb_window_t KeyboardFocus(xcb_connection_t* connection) {
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    return focus != nullptr ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
}

// Asks the window manager to give a window the keyboard once the window shows on the screen (the
// server's first expose of it: the platform's own expose comes as soon as the client window is
// mapped, before the manager has mapped its frame, and fluxbox ignores a request for a window whose
// frame it has not mapped yet), and once the manager has let go of a window of the program that had
// the keyboard and went from the screen meanwhile (asked before, the request can be undone by the
// manager's own answer to that window's going: fluxbox then gives the keyboard to none). Asked even
// where the manager names the window active already: that name may be older than a click the
// manager has yet to answer, one that gives the keyboard to the window clicked. Gone when the
// window is hidden, at a click of the player's, and for a window the keyboard goes back to, at a
// key of the player's (see KeyboardWanted); a window shown to take the keyboard is asked for again
// at each key the player types ahead until it has the keyboard, any other window once.
//
// Asked again with the key's time: a manager that prevents focus stealing weighs every key the
// player presses, in any window, up to the moment it reads the request (mutter), and refuses a
// request older than the latest, though the player typed it into the program for this window. The
// key the player types last is the newest when the manager reads the request it brings.
class KeyboardRequest : public QObject, public QAbstractNativeEventFilter {
  public:
    KeyboardRequest(xcb_connection_t* connection, QWidget& window, KeyboardWanted why)
        : QObject(window.windowHandle()),
          connection_(connection),
          window_(&window),
          id_(static_cast<xcb_window_t>(window.winId())),
          active_atom_(Atom(connection, "_NET_ACTIVE_WINDOW")),
          state_atom_(Atom(connection, "WM_STATE")),
          why_(why) {
        window.windowHandle()->installEventFilter(this);
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
        AskWhenReady();
    }
    ~KeyboardRequest() override { qApp->removeNativeEventFilter(this); }

  protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (done_ || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (asked_) {
            AskAgainAtAKey(event);
            return false;
        }
        // The player's click or key, seen as it comes: the platform hands it to the program's
        // windows later than it passes on the events read with it, and the manager's answer that
        // makes the window ready may be among them.
        if (PlayersPress(connection_, event, EndsAtKey())) {
            Done();
            return false;
        }
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (kind == XCB_PROPERTY_NOTIFY && property->window == id_ &&
            property->atom == state_atom_) {
            mapped_at_ = property->time;
        }
        if ((kind == XCB_EXPOSE &&
             static_cast<const xcb_expose_event_t*>(message)->window == id_) ||
            (kind == XCB_PROPERTY_NOTIFY &&
             (property->atom == active_atom_ ||
              (property->window == id_ && property->atom == state_atom_)))) {
            AskWhenReady();
        }
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Hide && watched == window_->windowHandle()) ||
            type == QEvent::MouseButtonPress || (type == QEvent::KeyPress && EndsAtKey())) {
            Done();
        }
        return false;
    }

  private:
    // A window the keyboard goes back to is left at any key of the player's.
    bool EndsAtKey() const { return why_ == KeyboardWanted::kGivenBack; }

    // Once asked: the window has the keyboard now, or the player clicked, or the player typed a key
    // ahead, and the window is asked for again with its time.
    void AskAgainAtAKey(const xcb_generic_event_t* event) {
        if (window_ == nullptr || KeyboardMoved(event, id_) == true ||
            QGuiApplication::focusWindow() == window_->windowHandle() ||
            PlayersPress(connection_, event, false)) {
            Done();
        } else if (const uint32_t key_time = PressedAt(connection_, event)) {
            AskForTheKeyboard(connection_, *window_, key_time);
        }
    }

    void AskWhenReady() {
        if (done_ || asked_) return;
        if (window_ == nullptr) return Done();
        const QWindow* held_by = ProgramWindowOf(ActiveWindow(connection_));
        if (!Viewable(connection_, id_) || (held_by != nullptr && !held_by->isVisible())) return;
        // The player has gone on in another program since the window was to take the keyboard
        // (a click there a moment after a message box came): the window takes it only once the
        // player comes back to the program and the manager names a window of it active, and a
        // message box waits for the player as one that came while the player was elsewhere. The
        // keyboard given back to the window where the player worked is not asked for at all: the
        // player went on elsewhere after the key that closed a box or a dialog (a click there
        // while the program was still carrying the key out), and that click decides.
        if (PlayerWentToAnotherProgram()) {
            if (why_ == KeyboardWanted::kGivenBack) return Done();
            if (!awaiting_) awaiting_ = AwaitThePlayerWhereABox(*window_);
            return;
        }
        const Ways ways = WaysOf(connection_, CurrentManager(connection_));
        // The time the manager mapped a box, which the X server weighs below: told by the
        // manager's write of the box's ICCCM state, which may come after the box is on the screen
        // (fluxbox).
        const bool given_by_the_server =
            why_ == KeyboardWanted::kBoxAsItCame && ways.grants_whatever_time;
        if (given_by_the_server) {
            if (mapped_at_ == 0) {
                mapped_at_ = DesktopWatch::Instance(connection_).StateWrittenAt(id_);
            }
            if (mapped_at_ == 0) return;
        }
        // A window shown to take the keyboard that the manager gave it as it mapped it is left so:
        // a manager that grants a request whatever its time (Ways::grants_whatever_time) would
        // grant this one after a click into another program that it has yet to read.
        if (why_ == KeyboardWanted::kWindowShown && ways.grants_whatever_time &&
            KeyboardFocus(connection_) == id_) {
            return Done();
        }
        if (why_ == KeyboardWanted::kWindowShown) {
            asked_ = true;
        } else {
            Done();
        }
        // A box found on the screen with the player at the program, under a manager that would
        // grant a request read after the player clicked into another program: the X server itself
        // gives it the keyboard, with the time the manager mapped the box. The server refuses a
        // move of the keyboard older than its latest one, so a click into another program after
        // the box came keeps the keyboard there, wherever the program is held back meanwhile; and
        // the manager, which mapped the box on top, raises nothing more.
        if (given_by_the_server) {
            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, id_, mapped_at_);
            xcb_flush(connection_);
            return;
        }
        // In front of every other window, as it takes the keyboard: the manager's own answer to the
        // window that went (fluxbox gives the keyboard back to a window and may raise it) may have
        // put another window over it since it was shown. A manager that raises the window it
        // activates is not asked: its answer to the activation weighs the player's clicks, and a
        // raise of its own would bring the window, and the window it stands for, over the window
        // of another program the player has clicked since.
        if (!ways.raises_what_it_activates) RequestInFront(connection_, id_);
        // A box found on the screen with the player at the program is asked for with the time
        // the manager mapped it (see KeyboardWanted); any other window with the time of the
        // player's latest action in the program.
        AskForTheKeyboard(connection_, *window_,
                          why_ == KeyboardWanted::kBoxAsItCame
                              ? DesktopWatch::Instance(connection_).StateWrittenAt(id_)
                              : 0);
        // Where the manager names no window active, the keyboard is with no one, and the program
        // gives it to its window itself: fluxbox, on a slow machine, has been seen to leave it
        // there though asked, and the server drops the platform's own focus request, stamped
        // with the time of an event older than the manager's last move of the focus.
        if (ActiveWindow(connection_) == XCB_WINDOW_NONE) {
            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, id_, XCB_CURRENT_TIME);
        }
        xcb_flush(connection_);
    }

    void Done() {
        if (done_) return;
        done_ = true;
        deleteLater();
    }

    xcb_connection_t* connection_;
    QPointer<QWidget> window_;
    xcb_window_t id_;
    xcb_atom_t active_atom_;
    xcb_atom_t state_atom_;
    KeyboardWanted why_;
    uint32_t mapped_at_ = 0;  // when the manager mapped the window, where known
    bool done_ = false;
    bool asked_ = false;     // a window shown to take the keyboard, asked for, without it yet
    bool awaiting_ = false;  // the window is a message box marked as waiting for the player
};

}  // namespace

void AskForTheKeyboard(xcb_connection_t* connection, QWidget& window, uint32_t time) {
    if (time == 0) time = PlayersTime(connection);
    if (time == 0 || CurrentManager(connection).check == XCB_WINDOW_NONE) {
        window.activateWindow();
        return;
    }
    const QWindow* focus = QGuiApplication::focusWindow();
    SendMessage(connection, static_cast<xcb_window_t>(window.winId()), "_NET_ACTIVE_WINDOW",
                {kFromApplication, time,
                 focus != nullptr ? static_cast<xcb_window_t>(focus->winId())
                                  : xcb_window_t{XCB_WINDOW_NONE}});
    xcb_flush(connection);
}

void AskForTheKeyboardAsATaskBar(xcb_connection_t* connection, xcb_window_t window,
                                 xcb_window_t current) {
    if (CurrentManager(connection).check == XCB_WINDOW_NONE) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        return;
    }
    SendMessage(connection, window, "_NET_ACTIVE_WINDOW", {kFromPager, XCB_CURRENT_TIME, current});
}

xcb_window_t ActiveWindow(xcb_connection_t* connection) {
    const std::vector<uint32_t> active = Words(
        connection, Root(connection), Atom(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.empty() ? xcb_window_t{XCB_WINDOW_NONE} : active[0];
}

bool WithinTheProgram(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = Root(connection);
    while (window != XCB_WINDOW_NONE && window != root) {
        if (ProgramWindowOf(window) != nullptr) return true;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
            &std::free);
        if (tree == nullptr) return false;
        window = tree->parent;
    }
    return false;
}

std::optional<bool> KeyboardMoved(const xcb_generic_event_t* event, xcb_window_t window) {
    const uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT) return std::nullopt;
    const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
    if (focus->event != window || focus->mode == XCB_NOTIFY_MODE_GRAB ||
        focus->detail > XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL) {
        return std::nullopt;
    }
    return kind == XCB_FOCUS_IN;
}

bool KeyboardOutsideTheProgram() {
    if (const std::optional<bool> seam = detail::TheSeams().keyboard_outside_the_program) {
        return *seam;
    }
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) return false;
    const xcb_window_t focus = KeyboardFocus(connection);
    // With the keyboard given to no window, or to whichever window the pointer is on (the server's
    // own way where no window manager runs), the player has gone nowhere.
    constexpr xcb_window_t kPointerRoot = 1;
    if (focus == XCB_WINDOW_NONE || focus == kPointerRoot) return false;
    return !WithinTheProgram(connection, focus);
}

bool PlayerWentToAnotherProgram() {
    if (!KeyboardOutsideTheProgram()) return false;
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || CurrentManager(connection).check == XCB_WINDOW_NONE) return true;
    const xcb_window_t active = ActiveWindow(connection);
    return active != XCB_WINDOW_NONE && !WithinTheProgram(connection, active);
}

void GiveKeyboard(QWidget& window, KeyboardWanted why) {
    xcb_connection_t* connection = WatchedConnection();
    if (connection == nullptr) {
        window.activateWindow();
        return;
    }
    // A window shown a moment ago beside the player's work may still accept no input, and a
    // manager gives no keyboard to such a window (fluxbox, icewm).
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (!AcceptsInput(connection, id)) SetInputHint(connection, id, true);
    new KeyboardRequest(connection, window, why);
}

}  // namespace fw::stacking
