#include "framework/desktop/keeper_internal.h"

#include <xcb/xcb.h>

#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/desktop/desktop_watch_internal.h"
#include "framework/desktop/keyboard_internal.h"
#include "framework/desktop/window_manager_internal.h"
#include "framework/desktop/x_properties_internal.h"
#include "framework/stacking_internal.h"

namespace fw::stacking {
namespace {

void RestackRequest(xcb_connection_t* connection, xcb_window_t window, xcb_window_t sibling,
                    uint8_t mode) {
    SendMessage(connection, window, "_NET_RESTACK_WINDOW", {kFromPager, sibling, mode});
}

void ConfigureRequest(xcb_connection_t* connection, xcb_window_t window, xcb_window_t sibling,
                      uint8_t mode) {
    xcb_configure_request_event_t request{};
    request.response_type = XCB_CONFIGURE_REQUEST;
    request.stack_mode = mode;
    request.parent = Root(connection);
    request.window = window;
    request.sibling = sibling;
    request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
    SendToManager(connection, &request);
}

// Whether the X window is one of the program's own windows (not a message box, a dialog or a
// pop-up list, which stand over the window they belong to).
bool OrdinaryProgramWindow(xcb_window_t window) {
    const QWindow* program_window = ProgramWindowOf(window);
    return program_window != nullptr && program_window->type() == Qt::Window &&
           program_window->transientParent() == nullptr;
}

// Where no window manager runs, nothing brought the keeper in front of the program's other windows
// at the player's click on it: a window that took the keyboard since (the choice window, given it
// back as its save dialog closed) and the window shown just behind that one stand over it still.
// They go just behind the window shown behind the keeper, keeping their order among themselves, so
// that the keeper and then the window shown stand in front of them, as under every manager. The
// windows of other programs, and the program's boxes and dialogs, stay where they are.
void BehindTheWindowShown(xcb_connection_t* connection, xcb_window_t window,
                          xcb_window_t keeper) {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, Root(connection)), nullptr),
        &std::free);
    if (tree == nullptr) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Bottom to top: each one placed just behind the window shown lies over those placed before.
    std::vector<xcb_window_t> over_keeper;
    bool above = false;
    for (int i = 0; i < count; ++i) {
        if (above && children[i] != window && OrdinaryProgramWindow(children[i])) {
            over_keeper.push_back(children[i]);
        }
        if (children[i] == keeper) above = true;
    }
    for (const xcb_window_t over : over_keeper) {
        const uint32_t values[] = {window, XCB_STACK_MODE_BELOW};
        xcb_configure_window(connection, over,
                             XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
}

}  // namespace

KeeperHeldAbove::KeeperHeldAbove(xcb_connection_t* connection, xcb_window_t keeper, bool wanted)
    : connection_(connection), keeper_(keeper) {
    if (!wanted || IsAbove(connection, keeper)) return;
    // The player may have clicked into another program since the command decided to keep the
    // keeper in front (the program held back by a busy machine at any step of the command): the
    // layer above is granted whatever the player did since, and would bring the keeper over the
    // player's window. The X server is asked right before the hold, the last thing before it.
    player_elsewhere_ = PlayerWentToAnotherProgram();
    held_ = !player_elsewhere_;
    if (held_) SetAbove(connection_, keeper_, true);
}

KeeperHeldAbove::~KeeperHeldAbove() {
    if (!held_) return;
    SetAbove(connection_, keeper_, false);
    DesktopWatch::Instance(connection_).Released(keeper_);
    // The player may have clicked into another program while the keeper was held (the program
    // held back by a busy machine in the middle of the show): the manager raised the player's
    // window only within the layer below, and some put the keeper back on top of that layer as it
    // leaves the layer above (icewm). The keeper is put back behind the player's window; a manager
    // that takes no sibling puts it at the bottom. It has no keyboard to hand on.
    if (!PlayerWentToAnotherProgram()) return;
    // fluxbox lists _NET_RESTACK_WINDOW but leaves the stacking as it was at it; it lowers a window
    // at a configure request below a sibling, as the managers that take no sibling do.
    const xcb_window_t players = ActiveWindow(connection_);
    const Manager& manager = CurrentManager(connection_);
    if (manager.Supports(Atom(connection_, "_NET_RESTACK_WINDOW"))) {
        RestackRequest(connection_, keeper_, players, XCB_STACK_MODE_BELOW);
    }
    ConfigureRequest(connection_, keeper_, players, XCB_STACK_MODE_BELOW);
    xcb_flush(connection_);
}

void RequestBehind(xcb_connection_t* connection, const Ways& ways, xcb_window_t window,
                   xcb_window_t keeper) {
    switch (ways.behind) {
        case Behind::kDirectly: {
            const uint32_t values[] = {keeper, XCB_STACK_MODE_BELOW};
            xcb_configure_window(connection, window,
                                 XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
            BehindTheWindowShown(connection, window, keeper);
            break;
        }
        case Behind::kRaiseOverKeeperHeldAbove: {
            const KeeperHeldAbove held(connection, keeper, true);
            // The player has gone on elsewhere: nothing is arranged behind a keeper the player left.
            if (held.PlayerElsewhere()) break;
            ConfigureRequest(connection, window, keeper, XCB_STACK_MODE_ABOVE);
            break;
        }
        case Behind::kRestackRequest:
            RestackRequest(connection, window, keeper, XCB_STACK_MODE_BELOW);
            break;
        case Behind::kConfigureRequest:
            ConfigureRequest(connection, window, keeper, XCB_STACK_MODE_BELOW);
            break;
        case Behind::kRaiseBothWhileKeeperAbove: {
            const KeeperHeldAbove held(connection, keeper, true);
            // Raised, the keeper would come over the window of the program the player went to.
            if (held.PlayerElsewhere()) break;
            RestackRequest(connection, window, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE);
            RestackRequest(connection, keeper, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE);
            break;
        }
    }
}

void RequestInFront(xcb_connection_t* connection, xcb_window_t window) {
    const Manager& manager = CurrentManager(connection);
    if (manager.check != XCB_WINDOW_NONE &&
        manager.Supports(Atom(connection, "_NET_RESTACK_WINDOW"))) {
        RestackRequest(connection, window, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE);
        return;
    }
    const uint32_t values[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, values);
}

}  // namespace fw::stacking
