#pragma once
// Helpers for tests that drive the event loop.

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QFileDialog;
class QMessageBox;

namespace test {

// How long a test waits for what it expects before the wait fails: a few times the longest wait
// that succeeds, and far below the test run's own time limit, so that a broken program fails its
// test in seconds instead of holding the run. AddressSanitizer makes the stepped runs some five
// times slower, and their deadline with them.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kWaitDeadlineMs = 25000;
#else
inline constexpr int kWaitDeadlineMs = 5000;
#endif

// Runs the real event loop until the condition holds or the deadline passes; true when it held.
bool RunEventLoopUntil(const std::function<bool()>& condition, int timeout_ms = kWaitDeadlineMs);

// Runs the event loop for about the given time (lets timers and the scheduler work).
void RunEventLoopFor(int milliseconds);

// The scheduler stepped by the test while this lives: every yield switches, and fibers run only
// from the test's steps (or from a yield on the user-interface thread).
class SteppedScheduler {
  public:
    SteppedScheduler();
    ~SteppedScheduler();
    SteppedScheduler(const SteppedScheduler&) = delete;
    SteppedScheduler& operator=(const SteppedScheduler&) = delete;
    // Resumes the ready fibers one pass at a time until the condition holds; false when it
    // still does not after `passes` passes or once the passes have used `timeout_ms` of
    // processor time.
    static bool StepUntil(const std::function<bool()>& condition, long passes = 10'000'000,
                          int timeout_ms = kWaitDeadlineMs);
};

// Counts the paint events a widget gets from its creation on.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Input that takes the way of a user's: through the window system interface, where Qt decides
// which windows a modal box blocks (a blocked window never sees the event).
// A left click on the widget, at its middle or at `at` (in the widget's own coordinates).
void ClickAsUser(QWidget* widget, std::optional<QPoint> at = std::nullopt);
// A key pressed and released in the window that holds the widget (shortcuts included).
void KeyAsUser(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The real message box on screen that shows `text` (any box when empty), waited for up to the
// deadline; nullptr when none came.
QMessageBox* WaitForMessageBox(const std::string& text = "", int timeout_ms = 5000);
// The real file dialog on screen, modal, waited for up to the deadline; nullptr when none came.
QFileDialog* WaitForFileDialog(int timeout_ms = kWaitDeadlineMs);
// The message boxes on screen.
int VisibleMessageBoxCount();
// Clicks the box's OK as a user would and waits until the box has gone; false when it stays.
bool DismissAsUser(QMessageBox* box, int timeout_ms = 5000);

// Where the cell (row, column) of a list lies in the list's own widget (its grabbed image).
QRect ListCellRect(QWidget* list, int row, int column);

// True when the rectangle holds a black or nearly black pixel right of its left border: drawn
// text, where no background or mark colour is that dark.
bool HasBlackInk(const QImage& image, const QRect& cell);
// True when the rectangle holds a white or nearly white pixel: text drawn on a dark colour.
bool HasWhiteInk(const QImage& image, const QRect& area);

// A press and release at a point of a widget, handed to its window as the window system hands
// over a player's click: the window finds the control under the point.
void ClickThroughWindow(QWidget* widget, QPoint point);
// Where a widget lies among its siblings, counted from the bottom.
int StackPosition(const QWidget* widget);

// A folder of its own under the system's temporary folder, removed by the destructor.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return path_; }
    // Writes a file in the folder (bytes exactly as given) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // The names of everything in the folder, sorted.
    std::vector<std::string> Names() const;

  private:
    std::string path_;
};

// What a child with a file-size limit does with the signal that a write past the limit raises.
enum class SizeLimitSignal {
    // Ignored by the child before the body runs: any write in the child that would make a
    // regular file longer than the limit fails with EFBIG, as on a disk that fills up there.
    kIgnoredByTheChild,
    // Back to the system's default (it ends the process) before the body runs: only what the
    // body itself does, the program's start-up for one, decides what a write past it does.
    kDefault,
};

// Runs `body` in a child process and returns what it returned (0 to 255), or -1 when the child
// did not end normally within `timeout_ms` (it is then killed) or was ended by a signal. With
// `file_size_limit`, no write in the child makes a regular file longer than that many bytes
// (`size_limit_signal` says what such a write does). The child ends with _exit: it flushes
// nothing and runs no destructor of the parent's objects.
int RunInChildProcess(const std::function<int()>& body,
                      std::optional<long> file_size_limit = std::nullopt, int timeout_ms = 30000,
                      SizeLimitSignal size_limit_signal = SizeLimitSignal::kIgnoredByTheChild);

}  // namespace test
