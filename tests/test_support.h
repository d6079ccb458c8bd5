#pragma once
// Helpers for tests that drive the event loop.

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test {

// Runs the real event loop until the condition holds or the deadline passes; true when it held.
bool RunEventLoopUntil(const std::function<bool()>& condition, int timeout_ms = 5000);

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
    // still does not after `passes` passes.
    static bool StepUntil(const std::function<bool()>& condition, long passes = 10'000'000);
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

// Runs `body` in a child process and returns what it returned (0 to 255), or -1 when the child
// did not end normally within `timeout_ms` (it is then killed). With `file_size_limit`, any write
// in the child that would make a regular file longer than that many bytes fails with EFBIG, as on
// a disk that fills up there (the size-limit signal is ignored, so the writer sees the error).
// The child ends with _exit: it flushes nothing and runs no destructor of the parent's objects.
int RunInChildProcess(const std::function<int()>& body,
                      std::optional<long> file_size_limit = std::nullopt, int timeout_ms = 30000);

}  // namespace test
