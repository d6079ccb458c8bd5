#pragma once
// The watch over a window brought back from the minimised state beside the keeper (private to the
// layer): the keyboard the window manager gives that window goes back to the keeper.

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace fw::stacking {

// Gives the keyboard back to the keeper where the window manager answers the request that brings a
// minimised window back by giving that window the keyboard, whatever the window asks: openbox
// activates every window it brings back from the minimised state, fluxbox focuses it, and xfwm4
// does so with a window placed meanwhile; each does it a moment after the window is back, when it
// has its input again. The manager's answer is told from the player's click on the window by where
// the pointer lies: the player just gave the command in the keeper, and a click on the window that
// came back has the pointer on that window. So the order in which the manager answers, and how
// fast the machine is, decide nothing. The first move of the keyboard ends the watch, whichever
// window it goes to, and so does a click or key of the player's in the program, or the window
// going from the screen. A click or key ends it as the platform hands it to the program, after the
// events read with it: the manager's answer may come in the same read right after a click or key
// in the keeper (the program was busy meanwhile), and is undone then all the same. A click on
// another window ends it by the move of the keyboard to that window, which the manager makes at
// the press itself.
class KeyboardBackFromRestore : public QObject, public QAbstractNativeEventFilter {
  public:
    KeyboardBackFromRestore(xcb_connection_t* connection, QWidget& shown, QWidget& keeper);
    ~KeyboardBackFromRestore() override;

  protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;
    bool eventFilter(QObject*, QEvent* event) override;

  private:
    void Done();

    xcb_connection_t* connection_;
    QPointer<QWidget> shown_;
    QPointer<QWidget> keeper_;
    xcb_window_t window_;
    bool done_ = false;
};

}  // namespace fw::stacking
