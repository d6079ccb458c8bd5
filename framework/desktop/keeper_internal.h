#pragma once
// The keeper, the window that stays in front of a window shown beside it (private to the layer):
// its hold in the layer above, and the requests that bring a window just behind it or in front of
// every other window.

#include <xcb/xcb.h>

#include "framework/desktop/window_manager_internal.h"

namespace fw::stacking {

// Holds the keeper in the layer above the other windows while it lives, unless the player keeps
// it there anyway, or has gone on in another program (as the X server has the keyboard right
// before the hold).
class KeeperHeldAbove {
  public:
    KeeperHeldAbove(xcb_connection_t* connection, xcb_window_t keeper, bool wanted);
    ~KeeperHeldAbove();
    KeeperHeldAbove(const KeeperHeldAbove&) = delete;
    KeeperHeldAbove& operator=(const KeeperHeldAbove&) = delete;

    // Whether the keeper was not held because the player has gone on in another program.
    bool PlayerElsewhere() const { return player_elsewhere_; }

  private:
    xcb_connection_t* connection_;
    xcb_window_t keeper_;
    bool held_ = false;
    bool player_elsewhere_ = false;
};

// Brings the window, on the screen, just behind the keeper, as the manager honours it.
void RequestBehind(xcb_connection_t* connection, const Ways& ways, xcb_window_t window,
                   xcb_window_t keeper);

// Brings the window, on the screen, in front of every other window, as the manager honours it:
// a restack request where the manager lists one, a plain raise else (xfwm4, which answers a raise
// by giving the window the keyboard: the window is to have it).
void RequestInFront(xcb_connection_t* connection, xcb_window_t window);

}  // namespace fw::stacking
