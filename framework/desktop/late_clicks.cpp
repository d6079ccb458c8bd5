#include "framework/desktop/late_clicks_internal.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

#include "framework/desktop/players_time_internal.h"
#include "framework/desktop/window_manager_internal.h"
#include "framework/desktop/x_properties_internal.h"
#include "framework/stacking_internal.h"

namespace fw::stacking {
namespace {

// Sees each press before the platform does. The platform asks for no activation of a window that
// takes no keyboard: the window is marked so while the platform handles the press, and unmarked
// at once after it, its input hint as it was.
class LateClicks : public QAbstractNativeEventFilter {
  public:
    explicit LateClicks(xcb_connection_t* connection) : connection_(connection) {
        qApp->installNativeEventFilter(this);
    }

  private:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) return false;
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

    xcb_connection_t* connection_;
};

}  // namespace

void WithholdActivationAtLateClicks(xcb_connection_t* connection) {
    static LateClicks* const watch = new LateClicks(connection);
    (void)watch;
}

}  // namespace fw::stacking
