// The desktop side of the program's message boxes: how a box is shown as the player is, the mark
// of a box that waits for the player, and the keyboard that goes back to the window a box stands
// for when it closes.

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/desktop/desktop_watch_internal.h"
#include "framework/desktop/keyboard_internal.h"
#include "framework/desktop/message_boxes_internal.h"
#include "framework/desktop/once_mapped_internal.h"
#include "framework/desktop/showing_internal.h"
#include "framework/desktop/window_manager_internal.h"
#include "framework/desktop/x_properties_internal.h"
#include "framework/stacking_internal.h"

namespace fw::stacking {
namespace {

// A box that waits for the player while the player works in another program, until it goes. Once
// the box has the keyboard (the player clicked it, or clicked or picked a window of the program and
// the box's own watch, BoxStanding, asked for it), its mark goes; that is told by the X server's
// own word on the keyboard: the platform may take the box for active while the player's keys go
// on to the other program (when the window manager only asked the box to take the keyboard, while
// it took none).
class AwaitsThePlayer : public QObject, public QAbstractNativeEventFilter {
  public:
    AwaitsThePlayer(xcb_connection_t* connection, QWidget& box)
        : QObject(box.windowHandle()),
          connection_(connection),
          window_(static_cast<xcb_window_t>(box.winId())) {
        qApp->installNativeEventFilter(this);
        box.windowHandle()->installEventFilter(this);
    }
    ~AwaitsThePlayer() override { qApp->removeNativeEventFilter(this); }

  protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const std::optional<bool> has_keyboard =
            KeyboardMoved(static_cast<const xcb_generic_event_t*>(message), window_);
        if (has_keyboard == std::optional<bool>(true) && marked_) TakeTheMarkOff();
        return false;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) deleteLater();
        return false;
    }

  private:
    void TakeTheMarkOff() {
        marked_ = false;
        SetUrgency(connection_, window_, false);
        constexpr uint32_t kRemove = 0;
        SendMessage(
            connection_, window_, "_NET_WM_STATE",
            {kRemove, Atom(connection_, "_NET_WM_STATE_DEMANDS_ATTENTION"), 0, kFromApplication});
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    bool marked_ = true;
};

// A message box of the program and the window of the program it stands for, until the box goes.
// When the box closes having the keyboard (as the X server has it), the keyboard goes back to that
// window, whichever way the box was shown: for a player elsewhere, or as the player's own, and then
// perhaps left for another program while it waited and come back to. Closed without it while
// another program has the keyboard, the box leaves that program the keyboard. While the box waits,
// the keyboard that comes to another window of the program goes on to the box.
class BoxStanding : public QObject, public QAbstractNativeEventFilter {
  public:
    BoxStanding(xcb_connection_t* connection, QWidget& box, QWidget* working)
        : QObject(box.windowHandle()),
          connection_(connection),
          box_(&box),
          working_(working),
          window_(static_cast<xcb_window_t>(box.winId())) {
        qApp->installNativeEventFilter(this);
        box.windowHandle()->installEventFilter(this);
        Standing().push_back(this);
    }
    ~BoxStanding() override {
        qApp->removeNativeEventFilter(this);
        std::erase(Standing(), this);
    }

    // The watch over that box; nullptr for none.
    static BoxStanding* Over(const QWidget& box) {
        for (BoxStanding* stands : Standing()) {
            if (stands->box_ == &box) return stands;
        }
        return nullptr;
    }

    // The box has waited for the player, marked, as one shown while the player worked in another
    // program.
    void Waited() { waited_ = true; }

    // The box is about to close, and still stands.
    void Closing() {
        if (has_keyboard_ && working_ != nullptr && working_->isVisible()) GiveTheKeyboardBack();
        // Closed without the player coming to it (from the task bar, while the player works in
        // another program), the box asks for nothing: that program keeps the keyboard.
        box_ = nullptr;
    }

  protected:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || box_ == nullptr) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::optional<bool> has_keyboard = KeyboardMoved(event, window_);
        if (has_keyboard) {
            if (has_keyboard_ && !*has_keyboard) lost_keyboard_ = true;
            has_keyboard_ = *has_keyboard;
        }
        if (!has_keyboard && !has_keyboard_ && box_->isVisible()) PassedOnToTheBox(event);
        return false;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) deleteLater();
        return false;
    }

  private:
    static std::vector<BoxStanding*>& Standing() {
        static std::vector<BoxStanding*> standing;
        return standing;
    }

    // The player has just answered the box, which has the keyboard as the program last heard; the
    // program may have been held back since (a busy machine), and the player may have clicked into
    // another program meanwhile: the keyboard goes back to the window the box stands for only
    // where that click has not come first.
    void GiveTheKeyboardBack() {
        const auto working = static_cast<xcb_window_t>(working_->winId());
        const Manager& manager = CurrentManager(connection_);
        if (manager.check == XCB_WINDOW_NONE) {
            // No manager: nothing moves the keyboard but a program, and the program gives it,
            // unless the player has given it to another program since the answer.
            if (KeyboardOutsideTheProgram()) return;
            AskForTheKeyboardAsATaskBar(connection_, working, window_);
            GiveKeyboard(*working_, KeyboardWanted::kGivenBack);
            return;
        }
        if (!WaysOf(connection_, manager).grants_whatever_time) {
            // Asked as a program asks, with the time of the player's latest action in it (the
            // answer): a manager that prevents focus stealing refuses it where the player has
            // clicked into another program since, whenever it reads the request.
            GiveKeyboard(*working_, KeyboardWanted::kGivenBack);
            return;
        }
        // A manager that grants every request whatever its time gives the keyboard back itself, as
        // it unmaps the box, to the window that had it before the box: for a box that took the
        // keyboard as it came, from the window of the program it stands for, and kept it, that
        // window. In order with the player's clicks, so a click into another program that it
        // reads first keeps the keyboard there. Nothing is asked.
        if (!waited_ && !lost_keyboard_) return;
        // A box that waited for the player, or that the player left for another program and came
        // back to, has the keyboard from a window that may be another program's, where such a
        // manager would give it back (openbox, icewm). Asked while the box still stands, and as a
        // task bar asks, on behalf of the player, who has just answered the box (icewm hands the
        // keyboard that a program asks for itself back to that window a moment later); and only
        // while the X server still has the keyboard in the program, asked right before the
        // request.
        if (KeyboardOutsideTheProgram()) return;
        AskForTheKeyboardAsATaskBar(connection_, working, window_);
        xcb_flush(connection_);
    }

    // The keyboard has come to another window of the program, which the box blocks (the player
    // clicked it, or picked the program), or has come back to it as the manager's own grab of the
    // keyboard ends (metacity grabs it at a click on a title bar, and ignores a request for
    // another window read meanwhile, as a busy program's request can be): the box is asked for
    // it, as a task bar asks. The box is not the platform's modal window, whose relay of the
    // keyboard it would otherwise have; and a manager that has just given the keyboard to the
    // window clicked keeps it there at a program's own request (kwin, for the window the box
    // stands for).
    // The program learns of the box on the screen (its first expose) in order with the focus
    // events: a move of the keyboard read before that came before the box, and was no click on a
    // window it blocks (the manager gives the keyboard back to the window a dialog stood for as the
    // dialog closes, and a box that the dialog's command shows may be mapped by then). The box,
    // which accepts no input until the program has decided how to show it, is not asked for then:
    // asked as a task bar asks, it would take nothing, and a manager that prevents focus stealing
    // would take the request for the player's latest action, and refuse the program's own request
    // for the box that comes after.
    void PassedOnToTheBox(const xcb_generic_event_t* event) {
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN || !box_->windowHandle()->isExposed()) {
            return;
        }
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        const QWindow* focused = ProgramWindowOf(focus->event);
        if (focus->event == window_ ||
            (focus->mode != XCB_NOTIFY_MODE_NORMAL && focus->mode != XCB_NOTIFY_MODE_UNGRAB) ||
            focus->detail > XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL || focused == nullptr) {
            return;
        }
        // A window the box shows over itself (a file dialog's question whether to replace a
        // file) is the box's own, and has the keyboard by right.
        if (box_->windowHandle()->isAncestorOf(focused, QWindow::IncludeTransients)) return;
        AskForTheKeyboardAsATaskBar(connection_, window_, focus->event);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    QPointer<QWidget> box_;
    QPointer<QWidget> working_;
    xcb_window_t window_;
    bool has_keyboard_ = false;
    bool waited_ = false;         // the box waited for the player, marked
    bool lost_keyboard_ = false;  // the box had the keyboard and lost it since
};

// Makes a box stand for no window of the program as the platform maps it, once it has been placed
// over the window it stands for (see Ways::raises_what_a_transient_stands_for).
class StandingForNoWindow : public QObject {
  public:
    explicit StandingForNoWindow(QWidget& box) : QObject(box.windowHandle()) {
        box.windowHandle()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            static_cast<QWindow*>(watched)->setTransientParent(nullptr);
            deleteLater();
        }
        return false;
    }
};

// Marks a box on the screen as waiting for a player who went on in another program: the urgency
// hint, and the watch that gives it the keyboard once the player comes back.
void MarkWaiting(xcb_connection_t* connection, QWidget& box) {
    if (BoxStanding* stands = BoxStanding::Over(box)) stands->Waited();
    SetUrgency(connection, static_cast<xcb_window_t>(box.winId()), true);
    new AwaitsThePlayer(connection, box);
    xcb_flush(connection);
}

// Shows a dialog under a manager that gives a new window the keyboard as it maps it (see
// Ways::grants_whatever_time): for a player who has gone on in another program, as
// ShowAwaitingThePlayer shows it; else as a window the player works in, accepting input and with
// the platform's time of the player's latest action, so that the manager gives it the keyboard as
// it maps it, before any click the player makes on seeing it. A player who goes to another
// program before the manager has mapped it finds it waiting, marked.
void ShowWithTheKeyboardAtTheMap(xcb_connection_t* connection, QWidget& box) {
    if (PlayerWentToAnotherProgram()) {
        ShowAwaitingThePlayer(box);
        return;
    }
    const auto id = static_cast<xcb_window_t>(box.winId());
    box.setAttribute(Qt::WA_ShowWithoutActivating, false);
    box.windowHandle()->setProperty("_q_showWithoutActivating", false);
    SetInputHint(connection, id, true);
    new OnceMapped(box, [box = QPointer<QWidget>(&box)](FirstMoment moment) {
        xcb_connection_t* connection = Connection();
        if (connection != nullptr && box != nullptr && moment == FirstMoment::kMapped &&
            PlayerWentToAnotherProgram()) {
            MarkWaiting(connection, *box);
        }
    });
    ShowRestored(box);
    xcb_flush(connection);
}

}  // namespace

void BoxStandsFor(QWidget& box, QWidget* working) {
    box.winId();
    if (xcb_connection_t* connection = WatchedConnection()) {
        new BoxStanding(connection, box, working);
    }
}

void BoxCloses(QWidget& box) {
    if (BoxStanding* stands = BoxStanding::Over(box)) stands->Closing();
}

void ShowAwaitingThePlayer(QWidget& box) {
    xcb_connection_t* connection = WatchedConnection();
    if (connection == nullptr) {
        ShowRestored(box);
        return;
    }
    const auto id = static_cast<xcb_window_t>(box.winId());
    if (BoxStanding* stands = BoxStanding::Over(box)) stands->Waited();
    SetUrgency(connection, id, true);
    // Mapped accepting no input, under every manager, until the manager has mapped it: the
    // platform asks the manager to give a modal box the keyboard as soon as it is mapped, and
    // some managers give a box of a window of the program the keyboard whatever its user time
    // says (openbox). A manager gives no keyboard to a window that accepts no input.
    Ways ways = WaysOf(connection, CurrentManager(connection));
    ways.withhold_input_at_map = true;
    ShowUnactivated(connection, ways, box);
    new AwaitsThePlayer(connection, box);
    xcb_flush(connection);
}

bool AwaitThePlayerWhereABox(QWidget& window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || BoxStanding::Over(window) == nullptr) return false;
    MarkWaiting(connection, window);
    return true;
}

bool ShowAsThePlayerIsAtTheMap(QWidget& box) {
    xcb_connection_t* connection = WatchedConnection();
    if (connection == nullptr) return false;
    const auto id = static_cast<xcb_window_t>(box.winId());
    const Ways ways = WaysOf(connection, CurrentManager(connection));
    // A message box is decided on once it is on the screen, where the player may have left (see
    // below): the window it stood for would come up with it over the player's window.
    const bool message = qobject_cast<QMessageBox*>(&box) != nullptr;
    if (ways.raises_what_a_transient_stands_for && (message || KeyboardOutsideTheProgram())) {
        new StandingForNoWindow(box);
    }
    if (ways.grants_whatever_time && !message) {
        ShowWithTheKeyboardAtTheMap(connection, box);
        return true;
    }
    // Mapped with the user time 0 and accepting no input: nothing gives it the keyboard before
    // the decision, made as the program learns that the manager has mapped it, not before: a busy
    // machine may hold the program back between a look at the keyboard and the map, and a manager
    // that gives every window it maps the keyboard (xfwm4, fluxbox) would give it the box after a
    // click of the player's into another program meanwhile.
    box.setAttribute(Qt::WA_ShowWithoutActivating, true);
    box.windowHandle()->setProperty("_q_showWithoutActivating", true);
    SetInputHint(connection, id, false);
    new OnceMapped(box, [box = QPointer<QWidget>(&box), id](FirstMoment moment) {
        xcb_connection_t* connection = Connection();
        if (connection == nullptr || box == nullptr || moment == FirstMoment::kHidden) return;
        // A click into the box before the program has seen it mapped: the player is at it.
        const bool elsewhere = moment == FirstMoment::kMapped && KeyboardOutsideTheProgram();
        SetInputHint(connection, id, true);
        if (elsewhere) {
            MarkWaiting(connection, *box);
        } else {
            GiveKeyboard(*box, KeyboardWanted::kBoxAsItCame);
        }
    });
    ShowRestored(box);
    xcb_flush(connection);
    return true;
}

}  // namespace fw::stacking
