#include "framework/desktop/keeper_internal.h"

#include <xcb/xcb.h>

#include <cstdint>

#include "framework/desktop/desktop_watch_internal.h"
#include "framework/desktop/x_properties_internal.h"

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

}  // namespace

KeeperHeldAbove::KeeperHeldAbove(xcb_connection_t* connection, xcb_window_t keeper, bool wanted)
    : connection_(connection), keeper_(keeper), held_(wanted && !IsAbove(connection, keeper)) {
    if (held_) SetAbove(connection_, keeper_, true);
}

KeeperHeldAbove::~KeeperHeldAbove() {
    if (!held_) return;
    SetAbove(connection_, keeper_, false);
    DesktopWatch::Instance(connection_).Released(keeper_);
}

void RequestBehind(xcb_connection_t* connection, const Ways& ways, xcb_window_t window,
                   xcb_window_t keeper) {
    switch (ways.behind) {
        case Behind::kDirectly: {
            const uint32_t values[] = {keeper, XCB_STACK_MODE_BELOW};
            xcb_configure_window(connection, window,
                                 XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
            break;
        }
        case Behind::kRaiseOverKeeperHeldAbove: {
            const KeeperHeldAbove held(connection, keeper, true);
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
