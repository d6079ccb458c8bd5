#include "framework/keys_typed_ahead.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <memory>

#include "framework/window_widget.h"

namespace fw::keys_typed_ahead {
namespace {

class KeysTypedAhead : public QObject {
  public:
    static KeysTypedAhead& Instance() {
        static auto* instance = new KeysTypedAhead();
        return *instance;
    }

    void Await(QWidget& window) {
        window_ = &window;
        without_keyboard_ = false;
        if (QGuiApplication::focusWindow() != window.windowHandle()) return;
        // It has the keyboard already: nothing to wait for but the keys held for another window.
        if (held_.empty()) {
            window_ = nullptr;
        } else {
            TypeWhenItsTurnComes();
        }
    }

    void AwaitWithoutTheKeyboard(QWidget& window) {
        window_ = &window;
        without_keyboard_ = true;
        // Keys held for a window shown before it go into this one, in order.
        TypeInto(window_);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (window_ == nullptr || typing_) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return Hold(watched, static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
                // A click on the window itself gives it the keyboard; on another window of the
                // program, the player goes there.
                if (watched->isWindowType() && watched != window_->windowHandle() &&
                    ProgramWindow(static_cast<QWindow*>(watched))) {
                    TypeInto(window_);
                    window_ = nullptr;
                }
                return false;
            case QEvent::Hide:
                if (watched == window_) {
                    held_.clear();
                    window_ = nullptr;
                }
                return false;
            default:
                return false;
        }
    }

  private:
    KeysTypedAhead() {
        qApp->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
            if (window_ == nullptr) return;
            if (focused == window_->windowHandle()) {
                without_keyboard_ = false;
                TypeWhenItsTurnComes();
            } else if (without_keyboard_ && focused != nullptr) {
                // The player came back to another window of the program.
                TypeInto(window_);
                window_ = nullptr;
            }
        });
    }

    // Whether the platform window is one of the program's windows (not a dialog or a menu).
    static bool ProgramWindow(const QWindow* window) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == window) return dynamic_cast<WindowWidget*>(top) != nullptr;
        }
        return false;
    }

    // Holds a key typed into another window of the program, or into the window itself while keys
    // typed before it are held still: they come first.
    bool Hold(QObject* receiver, QKeyEvent* key) {
        const auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget == nullptr || dynamic_cast<WindowWidget*>(widget->window()) == nullptr) {
            return false;
        }
        if (widget->window() == window_ && held_.empty()) return false;
        // Accepted, so that the key goes on to no other widget of the window it was typed in.
        key->accept();
        held_.emplace_back(static_cast<QKeyEvent*>(key->clone()));
        if (without_keyboard_) TypeInto(window_);
        return true;
    }

    // The window has the keyboard: the keys held are typed into it once the platform has
    // finished handing it over, and keys that come meanwhile are held behind them.
    void TypeWhenItsTurnComes() {
        QTimer::singleShot(0, this, [this, window = window_] {
            if (window == nullptr || window != window_) return;
            TypeInto(window);
            // Return typed ahead may have shown another window on its way to the keyboard, which
            // holds what is left.
            if (window_ == window) window_ = nullptr;
        });
    }

    // Types the keys held into the window's focused control, in order, as long as the keys are
    // still meant for that window and it is on the screen.
    void TypeInto(QPointer<QWidget> window) {
        while (!held_.empty() && window != nullptr && window_ == window && window->isVisible()) {
            const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
            held_.pop_front();
            QWidget* focused = QApplication::focusWidget();
            if (focused == nullptr || focused->window() != window) focused = window->focusWidget();
            typing_ = true;
            QCoreApplication::sendEvent(focused != nullptr ? focused : window.data(), key.get());
            typing_ = false;
            // In a window without the keyboard, Tab moves to the next field without the focus
            // that selects its text, as Tab does where the player types: typing then replaces it.
            if (window != nullptr && window->windowHandle() != QGuiApplication::focusWindow()) {
                auto* field = qobject_cast<QLineEdit*>(window->focusWidget());
                if (field != nullptr && field != focused) field->selectAll();
            }
        }
        if (window == nullptr || !window->isVisible()) {
            if (window_ == window) held_.clear();
        }
    }

    QPointer<QWidget> window_;  // the window on its way to the keyboard; none while none is
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    bool typing_ = false;            // while the keys held are typed into the window
    bool without_keyboard_ = false;  // see AwaitWithoutTheKeyboard
};

}  // namespace

void Await(QWidget& window) {
    KeysTypedAhead::Instance().Await(window);
}

void AwaitWithoutTheKeyboard(QWidget& window) {
    KeysTypedAhead::Instance().AwaitWithoutTheKeyboard(window);
}

}  // namespace fw::keys_typed_ahead
