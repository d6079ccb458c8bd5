#include "framework/desktop/late_clicks_internal.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <optional>

#include "framework/desktop/keyboard_internal.h"
#include "framework/desktop/players_time_internal.h"
#include "framework/desktop/window_manager_internal.h"
#include "framework/desktop/x_properties_internal.h"
#include "framework/stacking_internal.h"

namespace fw::stacking {
namespace {

// The widget of the program's top-level window under a point of its platform window.
QWidget* WidgetAt(QWindow* window, QPointF point) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window) continue;
        QWidget* under = top->childAt((point / window->devicePixelRatio()).toPoint());
        return under != nullptr ? under : top;
    }
    return nullptr;
}

// Whether a press on the widget opens a pop-up that takes the keyboard: a menu of the menu bar,
// or the list of a pop-up menu control.
bool OpensAPopUp(const QWidget* widget) {
    for (; widget != nullptr && !widget->isWindow(); widget = widget->parentWidget()) {
        if (qobject_cast<const QMenuBar*>(widget) != nullptr ||
            qobject_cast<const QComboBox*>(widget) != nullptr) {
            return true;
        }
    }
    return false;
}

// Sees each press before the platform does.
// - Where a window of the program had the keyboard when the player pressed (the events read so far
//   say so), and the X server has it with another program now, the player clicked there after the
//   press: a busy machine held the program meanwhile. A press that would open a menu or a list then
//   is dropped with its release: the pop-up would take the keyboard from the other program, and
//   the keys the player types there would choose in it.
// - The platform asks for no activation of a window that takes no keyboard: a window clicked late
//   is marked so while the platform handles the press, and unmarked at once after it, its input
//   hint as it was.
class LateClicks : public QAbstractNativeEventFilter {
  public:
    explicit LateClicks(xcb_connection_t* connection) : connection_(connection) {
        qApp->installNativeEventFilter(this);
    }

  private:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_FOCUS_IN || kind == XCB_FOCUS_OUT) {
            FollowTheKeyboard(event);
            return false;
        }
        if (const std::optional<MouseButton> button = MouseButtonOf(connection_, event)) {
            if (DropsAPopUpsClick(*button)) return true;
        }
        if (kind == XCB_KEY_PRESS) return false;
        const xcb_window_t pressed = PressedIn(connection_, event);
        if (pressed == XCB_WINDOW_NONE) return false;
        QWindow* window = ProgramWindowOf(pressed);
        // The platform activates no pop-up list, and none of the window that has the keyboard.
        if (window == nullptr || window == QGuiApplication::focusWindow() ||
            window->type() == Qt::Popup || window->type() == Qt::ToolTip ||
            window->flags().testFlag(Qt::WindowDoesNotAcceptFocus) ||
            !KeyboardOutsideTheProgram() ||
            !WaysOf(connection_, CurrentManager(connection_)).grants_whatever_time) {
            return false;
        }
        const bool accepted_input = AcceptsInput(connection_, pressed);
        window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        QMetaObject::invokeMethod(
            qApp,
            [connection = connection_, window = QPointer<QWindow>(window), pressed,
             accepted_input] {
                if (window == nullptr) return;
                window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
                if (!accepted_input) SetInputHint(connection, pressed, false);
                xcb_flush(connection);
            },
            Qt::QueuedConnection);
        return false;
    }

    // Whether a window of the program has the keyboard, as the events read so far tell: the X
    // server reports each move of the keyboard in order with the presses.
    void FollowTheKeyboard(const xcb_generic_event_t* event) {
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        if (ProgramWindowOf(focus->event) == nullptr) return;
        if (const std::optional<bool> moved = KeyboardMoved(event, focus->event)) {
            keyboard_in_the_program_ = *moved;
        }
    }

    // Drops a press that opens a pop-up, read after the player clicked into another program, and
    // the release of its button.
    bool DropsAPopUpsClick(const MouseButton& button) {
        if (!button.pressed) {
            if (!dropped_button_ || *dropped_button_ != button.button) return false;
            dropped_button_.reset();
            return true;
        }
        QWindow* window = ProgramWindowOf(button.window);
        if (!keyboard_in_the_program_ || window == nullptr || window->type() == Qt::Popup ||
            !OpensAPopUp(WidgetAt(window, QPointF(button.x, button.y))) ||
            !KeyboardOutsideTheProgram()) {
            return false;
        }
        dropped_button_ = button.button;
        return true;
    }

    xcb_connection_t* connection_;
    bool keyboard_in_the_program_ = false;
    std::optional<uint32_t> dropped_button_;  // the button whose press was dropped, until released
};

}  // namespace

void WithholdActivationAtLateClicks(xcb_connection_t* connection) {
    static LateClicks* const watch = new LateClicks(connection);
    (void)watch;
}

}  // namespace fw::stacking
