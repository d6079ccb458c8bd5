#pragma once
// How the program puts a window on the screen (private to the layer); the shows the rest of the
// layer asks for are in framework/stacking_internal.h.

#include <xcb/xcb.h>

#include "framework/desktop/window_manager_internal.h"

class QWidget;

namespace fw::stacking {

// Makes the window visible and restored. A window the player minimised comes back where it was:
// restoring changes no geometry.
void ShowRestored(QWidget& shown);

// Shows a window mapped without the keyboard: the platform maps a window that is shown without
// activating with the user time 0; input withheld until it is mapped where the manager honours
// no user time.
void ShowUnactivated(xcb_connection_t* connection, const Ways& ways, QWidget& shown);

}  // namespace fw::stacking
