#pragma once
// The window managers the program knows (private to the layer): which manager runs, and the
// choice of request for each of them, in this one place.

#include <xcb/xcb.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fw::stacking {

// The running window manager, as it names itself and the hints it lists as supported.
struct Manager {
    xcb_window_t check = XCB_WINDOW_NONE;  // its check window; none when no manager runs
    std::string name;                      // in lower case
    std::vector<xcb_atom_t> supported;

    bool Supports(xcb_atom_t hint) const {
        return std::find(supported.begin(), supported.end(), hint) != supported.end();
    }
};

// Read again whenever another window manager has taken over the screen.
const Manager& CurrentManager(xcb_connection_t* connection);

// How a window already on the screen is brought just behind the keeper. Never by lowering it:
// xfwm4 and icewm give the keyboard to another window when the window that has it is lowered, and
// the player may have clicked the shown window while the program's request was on its way.
enum class Behind {
    // No window manager: the server stacks the window itself. Nothing raises a window the player
    // clicks there, so the program's other windows that stand in front of the keeper are put
    // behind the window too, as a manager's raise of the keeper at the click would have left them
    // (the server moves no keyboard at a restack).
    kDirectly,
    // _NET_RESTACK_WINDOW below the keeper (fluxbox, and the managers that keep to the hint as
    // written).
    kRestackRequest,
    // A configure request below the keeper as sibling, as ICCCM has a client restack its window
    // (a manager without _NET_RESTACK_WINDOW).
    kConfigureRequest,
    // xfwm4 lists no _NET_RESTACK_WINDOW, and answers a plain raise by giving the window the
    // keyboard; a configure request that raises the window above the keeper as sibling (as ICCCM
    // has a client restack its window) it honours without. The keeper is held in the layer above
    // the others meanwhile, so the window comes up just below it.
    kRaiseOverKeeperHeldAbove,
    // metacity (and mutter, which grew out of it), openbox and icewm list _NET_RESTACK_WINDOW, but
    // metacity and openbox take no sibling from it or from a configure request: they only raise to
    // the top or lower to the bottom. The keeper is held in the layer above the others meanwhile,
    // so the shown window, raised, comes up below it; the keeper, raised too, comes back in front
    // of it when it leaves that layer.
    kRaiseBothWhileKeeperAbove,
};

// What the running window manager needs, measured under each manager of the desktop tests (and
// kwin_x11 by hand).
struct Ways {
    Behind behind = Behind::kDirectly;
    // The user time 0 that the platform gives a window shown without activating keeps most
    // managers from giving it the keyboard, but not all: fluxbox honours no _NET_WM_USER_TIME and
    // gives the keyboard to every window it maps, and icewm reads no user time from the window
    // that the platform keeps it on. A window that accepts no input (ICCCM's input hint) is given
    // the keyboard by neither: there the hint is withheld until the window is mapped. Not under
    // the others: a click of the player's on the window in that moment would give it nothing.
    bool withhold_input_at_map = false;
    // Where the manager puts a window mapped without the keyboard. xfwm4, openbox, fluxbox and
    // icewm put it on top of the others, over the keeper, so the keeper is held in the layer
    // above the others meanwhile: the new window comes up below it, never over it. metacity,
    // mutter and kwin put it just below the active window by themselves, and on top while none is
    // active (see ShowBehind). Any other manager is asked once the window is mapped.
    enum class AtMap { kKeeperHeldAbove, kManagersOwnPlace, kBehindOnceMapped };
    AtMap at_map = AtMap::kBehindOnceMapped;
    // How a window shown again is put back where it stood, where the manager maps it elsewhere.
    // xfwm4 and kwin keep a window they map wholly on the screen, though the player had pushed it
    // partly off; once it is mapped, xfwm4 moves it back at a configure request, kwin only at
    // _NET_MOVERESIZE_WINDOW (it keeps a configure request on the screen too). openbox, fluxbox
    // and icewm map it where it asks to stand (and fluxbox misreads a _NET_MOVERESIZE_WINDOW that
    // moves without resizing); mutter and metacity keep it on the screen whatever a program asks.
    enum class PutBack { kNever, kConfigureRequest, kMoveResizeRequest };
    PutBack put_back = PutBack::kNever;
    // Whether the manager numbers windows whose captions are equal, taking a blank caption for
    // none (kwin: "<2>"); see UntitledCaption.
    bool numbers_equal_captions = false;
    // Whether the manager raises the window it gives the keyboard at a program's request, and
    // refuses that request, raising nothing, where the player has clicked in another program since
    // the program's own latest event (mutter, metacity, kwin). Elsewhere the window is brought in
    // front by a request of its own, which no manager weighs against the player's clicks.
    bool raises_what_it_activates = false;
    // Whether the manager grants a program's request for the keyboard whatever its time, and
    // raises the window it gives the keyboard (xfwm4, openbox, fluxbox, icewm): a request read
    // after the player clicked into another program takes the window there. So under these
    // managers the program asks nothing once the window is on the screen where the manager can
    // give the keyboard itself, in order with the player's clicks: a dialog's keyboard is decided
    // before the dialog is shown, and given by the manager as it maps the dialog; a message box,
    // which may come a long moment after the player's key (a save that fails), is given it by the
    // X server with the time the manager mapped the box, a time the server weighs against the
    // player's clicks (see ShowAsThePlayerIsAtTheMap); a window shown to take the keyboard that
    // has it from its map is asked for nothing more; and the platform's own request at a click on
    // a window of the program without the keyboard, read only after the player went elsewhere, is
    // withheld (see WithholdActivationAtLateClicks).
    bool grants_whatever_time = false;
    // Whether the manager raises the window a new transient stands for, with the transient, as it
    // maps the transient, whatever the transient asks (xfwm4, for any program): a message box,
    // whose keyboard is decided only once it is on the screen, and a dialog that comes while the
    // player works in another program, then stand for no window of the program (the platform names
    // the program's group), and come up alone.
    bool raises_what_a_transient_stands_for = false;
};

// What `manager` needs: the plain ways where no manager runs.
Ways WaysOf(xcb_connection_t* connection, const Manager& manager);

}  // namespace fw::stacking
