#pragma once
// The Qt side of a window (private to the layer).

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

namespace fw {

class Window;

// The window where the player works: the one whose command runs, or else the one with the
// keyboard, or else the one that had it last, or else the main window; nullptr when none of them is
// on the screen. A dialog stands for it, so that the window manager gives the keyboard back to it
// when the dialog closes.
QWidget* WindowWherePlayerWorks();

// Whether the player works in another program: no command of the player's runs, and the keyboard
// is with a window that is not the program's (the player's last click or key went there).
bool PlayerWorksInAnotherProgram();

class WindowWidget : public QMainWindow {
    Q_OBJECT
  public:
    explicit WindowWidget(Window& owner);
    QWidget* Content() const { return content_; }
    bool ignore_close_requests = false;

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The window paints at most once per frame of its screen: the threads change what it shows
    // at every pass of the event loop, far more often than any screen can show it.
    int FrameMilliseconds() const;
    void PaintNextFrame();

    Window& owner_;
    QWidget* content_;
    QElapsedTimer last_paint_;  // when the window last painted
    QTimer next_frame_;         // a paint held back until the next frame
};

}  // namespace fw
