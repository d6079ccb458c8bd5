/*
 * Filters the events of the shown widget's QWindow until the first that decides its moment, runs
 * the action with it inside the filter, then deletes itself.
 */
#include "framework/desktop/once_mapped_internal.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace fw::stacking {

// The widget needs its native window already: windowHandle() is null before that.
OnceMapped::OnceMapped(QWidget& shown, std::function<void(FirstMoment)> action)
    : QObject(shown.windowHandle()), action_(std::move(action)) {
    shown.windowHandle()->installEventFilter(this);
}

bool OnceMapped::eventFilter(QObject* watched, QEvent* event) {
    if (done_) return false;
    const QEvent::Type type = event->type();
    FirstMoment moment = FirstMoment::kHidden;
    // Qt also sends an expose when a window stops being exposed; that one is passed over.
    if (type == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        moment = FirstMoment::kMapped;
    } else if (type == QEvent::MouseButtonPress) {
        moment = FirstMoment::kClicked;
    } else if (type != QEvent::Hide) {
        return false;
    }
    // Set before the action, which may bring further events here; deleteLater() leaves the filter
    // in place until the event loop runs.
    done_ = true;
    action_(moment);
    deleteLater();
    return false;
}

}  // namespace fw::stacking
