#pragma once
// Runs a dialog modally from the user-interface thread or from a fiber (private to the layer).

#include <QShowEvent>
#include <functional>

class QDialog;
class QWidget;

namespace fw::detail {

// Places a dialog over the window where the player works, whole on the screen with the frame the
// window manager draws around it, title bar and all: centred over that window, and moved in where
// that would put part of it off the screen (the window stands at the top edge, or partly off the
// screen, or is smaller than the dialog).
void PlaceOverTheWork(QWidget& dialog);

// A step a dialog takes as it closes through QDialog::done (an answer, the window manager's close,
// the program's), while it still stands on the screen. A message box answers by its buttons
// without QDialog::done: RunModal takes the same step at a button's click.
class ClosingStep {
  public:
    std::function<void()> before_closing;
};

// A dialog of the program: placed over the window where the player works when it shows, once it
// knows its own size and before it is mapped.
template <class Dialog>
class OverTheWork : public Dialog, public ClosingStep {
  public:
    using Dialog::Dialog;

    void done(int result) override {
        if (before_closing) before_closing();
        Dialog::done(result);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        Dialog::showEvent(event);
        PlaceOverTheWork(*this);
    }
};

// From now on, every dialog of the program takes a caption of its own as it shows (see
// stacking::CaptionOfItsOwn).
void GiveDialogsCaptionsOfTheirOwn();

// The dialog is application-modal: while it is up, no other window of the program takes a click
// or a key. On the user-interface thread's own stack: an ordinary modal exec. On a fiber: the
// dialog is shown without a nested event loop and only that fiber waits until it is finished;
// the event loop and the other fibers go on. Returns the dialog's result code.
// When the fiber is killed meanwhile, the dialog is closed and the kill goes on unwinding.
int RunModal(QDialog& dialog);

}  // namespace fw::detail
