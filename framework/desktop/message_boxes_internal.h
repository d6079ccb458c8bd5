#pragma once
// The message boxes' side of the desktop that the keyboard requests need (private to the layer).

class QWidget;

namespace fw::stacking {

// Where the window is a message box of the program, marks it as waiting for the player, who works
// in another program (see ShowAwaitingThePlayer): false, with nothing done, for any other window.
bool AwaitThePlayerWhereABox(QWidget& window);

}  // namespace fw::stacking
