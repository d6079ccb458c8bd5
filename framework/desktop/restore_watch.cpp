#include "framework/desktop/restore_watch_internal.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <cstdlib>
#include <memory>

#include "framework/desktop/x_properties_internal.h"

namespace fw::stacking {
namespace {

// The top-level window that holds `window` on the root window: the manager's frame around it.
xcb_window_t TopLevelOf(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = Root(connection);
    for (;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
            &std::free);
        if (tree == nullptr || tree->parent == root || tree->parent == XCB_WINDOW_NONE) {
            return window;
        }
        window = tree->parent;
    }
}

// Whether the pointer lies on the window (its frame or its client area), not on a window over it.
bool PointerOn(xcb_connection_t* connection, xcb_window_t window) {
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, Root(connection)),
                                nullptr),
        &std::free);
    return pointer != nullptr && pointer->child != XCB_WINDOW_NONE &&
           pointer->child == TopLevelOf(connection, window);
}

}  // namespace

KeyboardBackFromRestore::KeyboardBackFromRestore(xcb_connection_t* connection, QWidget& shown,
                                                 QWidget& keeper)
    : connection_(connection),
      shown_(&shown),
      keeper_(&keeper),
      window_(static_cast<xcb_window_t>(shown.winId())) {
    qApp->installNativeEventFilter(this);
    qApp->installEventFilter(this);
}

KeyboardBackFromRestore::~KeyboardBackFromRestore() {
    qApp->removeNativeEventFilter(this);
}

bool KeyboardBackFromRestore::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (done_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
    const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
    // The keeper's own focus (the manager's answer to the click on the command) moves nothing.
    if (focus->mode != XCB_NOTIFY_MODE_NORMAL || focus->detail == XCB_NOTIFY_DETAIL_POINTER ||
        (keeper_ != nullptr && focus->event == static_cast<xcb_window_t>(keeper_->winId()))) {
        return false;
    }
    if (focus->event == window_ && keeper_ != nullptr && keeper_->isVisible() &&
        !keeper_->isMinimized() && !PointerOn(connection_, window_)) {
        // Asked with the platform's latest server time, not the player's click on the command: this
        // undoes the manager's own activation of the window it brought back, which it stamps with
        // a time of its own, later than that click (xfwm4 refuses a request older than it). The
        // watch ends at the first move of the keyboard, a click elsewhere among them.
        keeper_->activateWindow();
    }
    Done();
    return false;
}

bool KeyboardBackFromRestore::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress ||
        (type == QEvent::Hide && (shown_ == nullptr || !shown_->isVisible()))) {
        Done();
    }
    return false;
}

void KeyboardBackFromRestore::Done() {
    if (done_) return;
    done_ = true;
    deleteLater();
}

}  // namespace fw::stacking
