#pragma once
// A virtual X server with a real window manager on it and one of the real programs started there,
// with what a player does and sees: clicks and keys sent through the server's test extension, as a
// mouse and a keyboard send them (so the window manager sees them too), and how much of each of
// the program's windows shows, read from the server's stacking order.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace desktop {

// An X window id.
using XWindow = unsigned long;

// A rectangle in screen pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A point in screen pixels.
struct Point {
    int x = 0;
    int y = 0;
};

// How long a wait for what a step should bring lasts before the step fails. The programs built with
// AddressSanitizer start and work several times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::chrono::milliseconds kDeadline{90000};
#else
inline constexpr std::chrono::milliseconds kDeadline{30000};
#endif

// Polls the condition until it holds (true) or the deadline passes (false).
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = kDeadline);

// The window managers a session can run, all from Debian.
enum class WindowManager { kXfwm4, kMetacity, kOpenbox, kFluxbox, kIcewm };

inline constexpr WindowManager kWindowManagers[] = {WindowManager::kXfwm4, WindowManager::kMetacity,
                                                    WindowManager::kOpenbox,
                                                    WindowManager::kFluxbox, WindowManager::kIcewm};

// The window manager's command, which is also the name of its Debian package.
const char* NameOf(WindowManager manager);

// A window that the window manager does not manage.
struct PopUpWindow {
    XWindow id = 0;
    Rect area;
};

// A window of the program, as the window manager manages it.
struct ProgramWindow {
    XWindow id = 0;
    std::string title;
    Rect content;  // the client area, on the screen
    bool mapped = false;
    bool minimised = false;
    bool dialog = false;  // a dialog or message box
};

class Session {
  public:
    // Starts an X server with one screen of the given size and the window manager on it, and
    // returns once the window manager manages the screen. On failure returns nothing and says why
    // in `error`.
    static std::unique_ptr<Session> Start(int width, int height, WindowManager manager,
                                          std::string& error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the program (the executable `program` of the build) from a folder of its own, with
    // the sample draw file `draw_file` beside it and a home folder of its own. False, with the
    // reason in `error`, when it cannot be started.
    bool StartProgram(const std::string& program, const std::string& draw_file, std::string& error);

    // The program's windows that the window manager manages, bottom to top as its list of them
    // says (fluxbox and icewm bring that list up to date only later; what shows is read from the
    // server's own order).
    std::vector<ProgramWindow> Windows();
    // The first of them with this title (and, where given, this size of its client area).
    std::optional<ProgramWindow> Find(const std::string& title, int width = 0, int height = 0);

    // The share of the window's client area that shows: on the screen and under no other window,
    // from 0 to 1. 0 for a window that is not mapped.
    double ShownShare(XWindow window);
    // The share of the on-screen part of the window's client area that no other window covers,
    // from 0 to 1: 1 for a window in front, however much of it lies off the screen. 0 for a
    // window that is not mapped or lies wholly off the screen.
    double UncoveredShare(XWindow window);
    // The point of the window's client area nearest to `wanted` (in the client area's own
    // coordinates) that shows, in screen coordinates; nothing when no point of it shows.
    std::optional<Point> ShownPoint(XWindow window, Point wanted);
    // The titles of the windows that lie above the window and over its client area.
    std::string WindowsOver(XWindow window);

    // The pixel values of an area of the window's client area (in its own coordinates), row by
    // row; empty when the window does not show.
    std::vector<unsigned long> Pixels(XWindow window, Rect area);
    // The window that has the keyboard, as the window manager says; 0 for none.
    XWindow ActiveWindow();

    // The pop-ups on the screen, top first: windows that the window manager does not manage, as
    // menus are, and the panels of some desktops.
    std::vector<PopUpWindow> PopUps();

    // Waits until the stacking order, the place, size and state of every window on the screen and
    // the window that has the keyboard have stayed the same for `quiet`: the program and the
    // window manager are done with what came before. False when they still change at the deadline.
    bool Settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                std::chrono::milliseconds deadline = kDeadline);

    // Moves the pointer to a point of the screen and, when the window (or a window within it) is
    // then under the pointer, presses and releases the left mouse button there: the click reaches
    // that window. False, with no click, when another window lies over the point or the window
    // does not show there.
    bool ClickOn(XWindow window, int x, int y);
    // Drags the window by its title bar, as a player does with the mouse: presses the left button
    // on the frame just above the middle of the client area, moves the pointer by the offset in
    // steps and releases it. False, with nothing done, when the frame does not lie under the
    // pointer there.
    bool DragByTitleBar(XWindow window, int dx, int dy);
    // A press and release of a key, named as X names its key symbol ("Return", "Tab", "3").
    void PressKey(const std::string& key_name);
    // The keys of each character of the text in turn (digits and letters).
    void Type(const std::string& text);
    // Minimises the window as a task bar or a window menu does.
    void Minimise(XWindow window);

    // The output of the server, the window manager and the program, for a failure's message.
    std::string Log() const;

    // The display's name, as DISPLAY gives it to other X clients.
    const std::string& DisplayName() const { return display_name_; }

  private:
    Session() = default;
    std::optional<std::string> StartProcess(const std::string& name,
                                            const std::vector<std::string>& arguments,
                                            const std::vector<std::string>& environment,
                                            pid_t& pid);
    std::vector<std::string> Environment() const;
    XWindow Root() const;
    Rect ContentOf(XWindow window);
    // What each pixel of the window's client area is, row by row. Sets `content` to the client
    // area; empty when the window is not mapped.
    enum PixelState : char { kOffScreen, kCovered, kShows };
    std::vector<PixelState> ShownPixels(XWindow window, Rect& content);
    // The windows from the root down to the deepest one under the pointer.
    std::vector<XWindow> WindowsUnderPointer();
    // What may still change on the screen: the stacking order, the windows' places, sizes and
    // states, and the window that has the keyboard.
    std::string DesktopState();
    XWindow TopLevelOf(XWindow window);
    void Flush();

    std::string folder_;  // everything the session writes
    std::string display_name_;
    WindowManager manager_ = WindowManager::kXfwm4;
    _XDisplay* display_ = nullptr;
    int screen_width_ = 0;
    int screen_height_ = 0;
    std::vector<pid_t> processes_;  // each the leader of a process group of its own
    pid_t program_ = 0;
};

}  // namespace desktop
