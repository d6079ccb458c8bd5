#pragma once
// The Qt side of a window (private to the layer).

#include <QMainWindow>

namespace fw {

class Window;

class WindowWidget : public QMainWindow {
    Q_OBJECT
  public:
    explicit WindowWidget(Window& owner);
    QWidget* Content() const { return content_; }
    bool ignore_close_requests = false;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Window& owner_;
    QWidget* content_;
};

}  // namespace fw
