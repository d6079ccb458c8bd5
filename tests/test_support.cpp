/*
 * Lets tests wait for, click, type into, look at and step a running Qt program. The waits for
 * dialogs and for a dismissed box share one polling loop that handles real events between two
 * looks at a condition, while the stepped scheduler turns automatic scheduling off and runs the
 * fibers pass by pass. Clicks and keys enter at the native window, so the widget's window must
 * have been shown first. Temporary folders and a forked child give file tests a place and limits
 * of their own.
 */
#include "test_support.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "framework/thread.h"

namespace test {

bool RunEventLoopUntil(const std::function<bool()>& condition, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    // The condition is looked at before the clock, so one that already holds succeeds even with a
    // timeout of 0. The deadline is checked only between rounds and does not interrupt a handler
    // that is running.
    while (!condition()) {
        if (clock.elapsed() > timeout_ms) return false;
        QEventLoop loop;
        // The timer ends the round after about a millisecond, so the condition is read again even
        // when no event arrives.
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void ClickAsUser(QWidget* widget, std::optional<QPoint> at) {
    QWidget* window = widget->window();
    // The point is turned into window coordinates: a button of 80 by 24 at (20, 30) has its centre
    // at (39, 11) and is clicked at (59, 41).
    const QPoint point = widget->mapTo(window, at.value_or(widget->rect().center()));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
}

void KeyAsUser(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The key goes to the window, which passes it to whatever has the focus; `widget` only tells
    // which window.
    QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}

namespace {

std::vector<QMessageBox*> VisibleMessageBoxes() {
    std::vector<QMessageBox*> boxes;
    // Qt lists hidden top-level widgets too, hence the test for visibility.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible()) boxes.push_back(box);
    }
    return boxes;
}

}  // namespace

QFileDialog* WaitForFileDialog(int timeout_ms) {
    QFileDialog* dialog = nullptr;
    RunEventLoopUntil(
        [&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr && dialog->isVisible();
        },
        timeout_ms);
    // The last look may have left a dialog that is not visible yet, so a timeout is told from
    // success here and not by the ignored result of the wait.
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

QMessageBox* WaitForMessageBox(const std::string& text, int timeout_ms) {
    QMessageBox* found = nullptr;
    RunEventLoopUntil(
        [&] {
            for (QMessageBox* box : VisibleMessageBoxes()) {
                // The whole text must be equal. When several boxes match, the last one listed is
                // returned.
                if (text.empty() || box->text().toStdString() == text) found = box;
            }
            return found != nullptr;
        },
        timeout_ms);
    return found;
}

int VisibleMessageBoxCount() {
    return static_cast<int>(VisibleMessageBoxes().size());
}

bool DismissAsUser(QMessageBox* box, int timeout_ms) {
    // The box may be deleted while the events run; the QPointer then turns null where a plain
    // pointer would dangle.
    QPointer<QMessageBox> alive(box);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ClickAsUser(ok);
    return RunEventLoopUntil([&] { return alive.isNull() || !alive->isVisible(); }, timeout_ms);
}

QRect ListCellRect(QWidget* list, int row, int column) {
    auto* view = static_cast<QTableView*>(list);
    // The view gives the rectangle relative to its viewport, which starts below the header and
    // inside the frame; the next line moves it to the view's own coordinates. The cast above is
    // unchecked, so `list` has to be a QTableView.
    const QRect in_viewport = view->visualRect(view->model()->index(row, column));
    return QRect(view->viewport()->mapTo(view, in_viewport.topLeft()), in_viewport.size());
}

bool HasBlackInk(const QImage& image, const QRect& cell) {
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left() + 1; x <= cell.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // All three channels must be dark, so pure red (255, 0, 0) is not ink.
            if (qRed(pixel) < 0x30 && qGreen(pixel) < 0x30 && qBlue(pixel) < 0x30) return true;
        }
    }
    return false;
}

bool HasWhiteInk(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // All three channels must be bright, so yellow (255, 255, 0) does not count.
            if (qRed(pixel) > 0xE0 && qGreen(pixel) > 0xE0 && qBlue(pixel) > 0xE0) return true;
        }
    }
    return false;
}

void ClickThroughWindow(QWidget* widget, QPoint point) {
    QWidget* top = widget->window();
    // ASSERT_NE returns from this function alone: the click is left out, but the calling test goes
    // on.
    ASSERT_NE(top->windowHandle(), nullptr) << "the window is not shown";
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, point));
}

int StackPosition(const QWidget* widget) {
    // Qt keeps children in stacking order, the topmost last. Children that are not widgets, such
    // as a layout, count in the index too.
    return static_cast<int>(widget->parentWidget()->children().indexOf(widget));
}

void RunEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

SteppedScheduler::SteppedScheduler() {
    fw::SetTimeSlice(0);
    fw::SetAutomaticScheduling(false);
}

SteppedScheduler::~SteppedScheduler() {
    fw::SetAutomaticScheduling(true);
}

namespace {

// The processor time this thread has used, in milliseconds. The stepped scheduler runs every
// fiber on this thread and never sleeps, so a stepped wait that never ends keeps using it, while
// a busy machine that hands it the processor less often does not bring its deadline closer.
int64_t ThreadProcessorMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Widened before the multiplication; 2 s and 345,678,901 ns give 2000 + 345 = 2345.
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

bool SteppedScheduler::StepUntil(const std::function<bool()>& condition, long passes,
                                 int timeout_ms) {
    const int64_t deadline = ThreadProcessorMs() + timeout_ms;
    for (long pass = 0; pass < passes; ++pass) {
        if (condition()) return true;
        // Reading the clock costs more than a pass that finds nothing to do.
        if (pass % 64 == 0 && ThreadProcessorMs() > deadline) return false;
        fw::RunReadyFibers();
    }
    // The last pass may have made the condition true, so it is asked once more.
    return condition();
}

TemporaryFolder::TemporaryFolder() {
    QTemporaryDir dir(QDir::tempPath() + "/vorel-test-XXXXXX");
    // The local QTemporaryDir ends with this constructor and would take the folder with it; the
    // destructor below removes it instead.
    dir.setAutoRemove(false);
    path_ = dir.path().toStdString();
}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so both calls report into an error code. The owner's rights
    // come back first because a test may have taken them away, and entries cannot be deleted from
    // a folder without write permission.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::string file = path_ + "/" + name;
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    // The stream closes as the function returns, so the caller finds all the bytes in the file.
    return file;
}

std::string TemporaryFolder::Read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // A file that cannot be opened gives an empty string, the same as an empty file.
    return content.str();
}

std::vector<std::string> TemporaryFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

int RunInChildProcess(const std::function<int()>& body, std::optional<long> file_size_limit,
                      int timeout_ms, SizeLimitSignal size_limit_signal) {
    // The child works on a copy of the parent's memory: what `body` changes in captured variables
    // is not seen by the test, only the exit status comes back.
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (file_size_limit) {
            const rlimit limit{static_cast<rlim_t>(*file_size_limit),
                               static_cast<rlim_t>(*file_size_limit)};
            if (size_limit_signal == SizeLimitSignal::kIgnoredByTheChild) {
                ::signal(SIGXFSZ, SIG_IGN);
            } else {
                ::signal(SIGXFSZ, SIG_DFL);
                // A child that the signal ends leaves no core file behind.
                const rlimit no_core{0, 0};
                ::setrlimit(RLIMIT_CORE, &no_core);
            }
            // Without its limit the body must not run, so the child ends with 255 here.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(255);
        }
        ::_exit(body() & 0xFF);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs, which lets the loop watch the deadline.
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        if (ended < 0 && errno != EINTR) return -1;
        // After the kill a blocking waitpid collects the child, so that no zombie remains.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        ::usleep(1000);
    }
    // The child keeps only the low eight bits of the body's result: 3 comes back as 3, 300 as 44.
    // As -1 would arrive as 255, -1 here means that no normal end was seen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test
