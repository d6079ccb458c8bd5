#pragma once
// Runs a dialog modally from the user-interface thread or from a fiber (private to the layer).

class QDialog;

namespace fw::detail {

// The dialog is application-modal: while it is up, no other window of the program takes a click
// or a key. On the user-interface thread's own stack: an ordinary modal exec. On a fiber: the
// dialog is shown without a nested event loop and only that fiber waits until it is finished;
// the event loop and the other fibers go on. Returns the dialog's result code.
// When the fiber is killed meanwhile, the dialog is closed and the kill goes on unwinding.
int RunModal(QDialog& dialog);

}  // namespace fw::detail
