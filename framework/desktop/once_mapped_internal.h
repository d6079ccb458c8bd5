#pragma once
// An action run once a window just shown is on the screen (private to the layer).

#include <QObject>
#include <functional>

class QEvent;
class QWidget;

namespace fw::stacking {

// What comes first to a window just shown: the window manager puts it on the screen (its first
// expose), the player clicks into it before the program has seen that, or it is hidden again.
enum class FirstMoment { kMapped, kClicked, kHidden };

// Runs an action at the first of those moments, once, and is gone.
class OnceMapped : public QObject {
  public:
    OnceMapped(QWidget& shown, std::function<void(FirstMoment)> action);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(FirstMoment)> action_;
    bool done_ = false;
};

}  // namespace fw::stacking
