#include "framework/desktop/showing_internal.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "framework/desktop/desktop_watch_internal.h"
#include "framework/desktop/keeper_internal.h"
#include "framework/desktop/keyboard_internal.h"
#include "framework/desktop/once_mapped_internal.h"
#include "framework/desktop/restore_watch_internal.h"
#include "framework/desktop/window_manager_internal.h"
#include "framework/desktop/x_properties_internal.h"
#include "framework/stacking_internal.h"

namespace fw::stacking {
namespace {

// The window states in which a window is not shown as it is: a restored window has none.
constexpr Qt::WindowStates kNotRestored =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Whether the platform stacks windows at all (the offscreen platform has no stacking order).
bool HasStackingOrder() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Gives a window its input hint back once the window manager has mapped it, so that a click of
// the player's gives it the keyboard from then on. A click into the window before that (the
// player was quicker than the program's answer to the map) gives it the keyboard at once.
void InputOnceMapped(QWidget& shown) {
    new OnceMapped(shown, [shown = QPointer<QWidget>(&shown)](FirstMoment moment) {
        xcb_connection_t* connection = Connection();
        if (connection == nullptr || shown == nullptr) return;
        SetInputHint(connection, static_cast<xcb_window_t>(shown->winId()), true);
        xcb_flush(connection);
        if (moment == FirstMoment::kClicked) AskForTheKeyboard(connection, *shown);
    });
}

}  // namespace

void ShowRestored(QWidget& shown) {
    const Qt::WindowStates state = shown.windowState();
    if (state & kNotRestored) shown.setWindowState(state & ~kNotRestored);
    shown.show();
}

void ShowUnactivated(xcb_connection_t* connection, const Ways& ways, QWidget& shown) {
    shown.setAttribute(Qt::WA_ShowWithoutActivating, true);
    const xcb_window_t window = static_cast<xcb_window_t>(shown.winId());
    // The attribute reaches a platform window only when it is made; one made already is told by
    // its own property, which it reads at every show.
    shown.windowHandle()->setProperty("_q_showWithoutActivating", true);
    if (shown.isMinimized()) ClearUserTime(connection, window);
    if (ways.withhold_input_at_map) {
        SetInputHint(connection, window, false);
        InputOnceMapped(shown);
    }
    ShowRestored(shown);
}

void ShowBehind(QWidget& shown, QWidget& keeper) {
    xcb_connection_t* connection = WatchedConnection();
    if (connection == nullptr) {
        ShowRestored(shown);
        return;
    }
    NoteShown(connection, shown);
    const Ways ways = WaysOf(connection, CurrentManager(connection));
    const xcb_window_t window = static_cast<xcb_window_t>(shown.winId());
    const xcb_window_t keeper_window = static_cast<xcb_window_t>(keeper.winId());
    if (ways.behind == Behind::kDirectly) {
        // Placed in the stacking order before it is mapped, it never shows over the keeper.
        RequestBehind(connection, ways, window, keeper_window);
        ShowRestored(shown);
        xcb_flush(connection);
        return;
    }
    // A minimised window comes back where the manager keeps it in the stacking order, which some
    // (metacity) leave as it was: it is brought behind the keeper once it is back.
    const bool minimised = shown.isMinimized();
    if (minimised) new KeyboardBackFromRestore(connection, shown, keeper);
    // The managers that put a new window just below the active one put it on top while none is
    // active: kwin between the close of a dialog and the return of the keyboard to the window it
    // stood for, where the map request reaches it before the keyboard has come back. Unless the
    // manager names the keeper active, the keeper is held in the layer above while the window is
    // mapped, and the window asked behind it before the keeper leaves that layer: the manager
    // takes the requests in the order they were made, and the window never stands over it.
    const bool behind_at_map =
        ways.at_map == Ways::AtMap::kManagersOwnPlace && ActiveWindow(connection) != keeper_window;
    {
        const KeeperHeldAbove held(connection, keeper_window,
                                   ways.at_map == Ways::AtMap::kKeeperHeldAbove || behind_at_map);
        ShowUnactivated(connection, ways, shown);
        if (behind_at_map) RequestBehind(connection, ways, window, keeper_window);
    }
    if (minimised || ways.at_map == Ways::AtMap::kBehindOnceMapped) {
        // Brought just behind the keeper once the manager has put it on the screen, where the
        // manager's own place for it is not known to be right.
        new OnceMapped(shown, [shown = QPointer<QWidget>(&shown),
                               keeper = QPointer<QWidget>(&keeper)](FirstMoment moment) {
            if (moment == FirstMoment::kMapped && shown != nullptr && keeper != nullptr &&
                keeper->isVisible()) {
                BringBehind(*shown, *keeper);
            }
        });
    }
    xcb_flush(connection);
}

void BringBehind(QWidget& shown, QWidget& keeper) {
    xcb_connection_t* connection = WatchedConnection();
    if (connection == nullptr) return;
    const Ways ways = WaysOf(connection, CurrentManager(connection));
    RequestBehind(connection, ways, static_cast<xcb_window_t>(shown.winId()),
                  static_cast<xcb_window_t>(keeper.winId()));
    xcb_flush(connection);
}

void ShowWithoutKeyboard(QWidget& shown) {
    xcb_connection_t* connection = WatchedConnection();
    if (connection == nullptr) {
        ShowRestored(shown);
        return;
    }
    NoteShown(connection, shown);
    ShowUnactivated(connection, WaysOf(connection, CurrentManager(connection)), shown);
    xcb_flush(connection);
}

void ShowWithKeyboard(QWidget& shown) {
    if (xcb_connection_t* connection = WatchedConnection()) NoteShown(connection, shown);
    shown.setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (shown.windowHandle() != nullptr) {
        shown.windowHandle()->setProperty("_q_showWithoutActivating", false);
    }
    ShowRestored(shown);
    if (HasStackingOrder()) shown.raise();
    GiveKeyboard(shown, KeyboardWanted::kWindowShown);
}

void KeepPlace(QWidget& shown, QPoint place) {
    xcb_connection_t* connection = WatchedConnection();
    if (connection == nullptr) return;
    new OnceMapped(shown, [shown = QPointer<QWidget>(&shown), place](FirstMoment moment) {
        xcb_connection_t* connection = Connection();
        if (moment != FirstMoment::kMapped || shown == nullptr || connection == nullptr) return;
        const Ways ways = WaysOf(connection, CurrentManager(connection));
        if (ways.put_back == Ways::PutBack::kNever) return;
        const auto window = static_cast<xcb_window_t>(shown->winId());
        const std::optional<QPoint> now = PlaceOnTheScreen(connection, window);
        if (!now || *now == place) return;
        RequestMove(connection, ways.put_back, window, place);
        xcb_flush(connection);
    });
}

}  // namespace fw::stacking
