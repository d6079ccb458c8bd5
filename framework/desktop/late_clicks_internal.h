#pragma once
// A click on a window of the program that the program reads only after the player went on in
// another program (private to the layer).

#include <xcb/xcb.h>

namespace fw::stacking {

// From now on, a click or touch on a window of the program that does not have the keyboard, read
// when the X server has the keyboard with another program (a busy machine held the program while
// the player clicked there), asks the window manager for nothing: the platform asks to activate a
// window clicked while another has the keyboard, a request that a manager which grants it whatever
// its time (Ways::grants_whatever_time) would answer by raising the window over the player's
// window in the other program and giving it the keyboard there. The manager answered the click
// itself as the player made it. The click does what it does in the window.
// And a click that would open a menu of the menu bar or the list of a pop-up menu, made while the
// program had the keyboard and read only after the player clicked into another program, is
// dropped: the menu or list would take the keyboard from that program, and the keys the player
// types there would choose in it ("q" the menu's Quit).
void WithholdActivationAtLateClicks(xcb_connection_t* connection);

}  // namespace fw::stacking
