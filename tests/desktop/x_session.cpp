#include "tests/desktop/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

// Windows vanish between the calls that look at them; a call about a window that is gone answers
// with an error, which reads as "no such window" here, never as the end of the test.

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

std::string Tail(const std::string& path, size_t length) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > length ? "..." + all.substr(all.size() - length) : all;
}

// The items of a window's property: 32-bit words (which Xlib hands over as longs) or bytes. None
// when the window has no such property of that type.
template <class Item>
std::vector<Item> PropertyItems(Display* display, Window window, const char* name, Atom type) {
    constexpr int kFormat = sizeof(Item) == 1 ? 8 : 32;
    Atom actual_type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    std::vector<Item> items;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual_type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr && format == kFormat) {
        const auto* first = reinterpret_cast<const Item*>(data);
        items.assign(first, first + count);
    }
    if (data != nullptr) XFree(data);
    return items;
}

std::vector<unsigned long> WordsProperty(Display* display, Window window, const char* name,
                                         Atom type) {
    return PropertyItems<unsigned long>(display, window, name, type);
}

// Whether a window manager's check window names itself on the root window: it manages the screen.
// Some managers name their check window before they redirect the root window's children to
// themselves (openbox): until they do, a window mapped goes unmanaged, and a request sent to them
// goes nowhere. A manager runs once both are done.
bool ManagerRuns(Display* display, Window root) {
    const auto check = WordsProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty()) return false;
    const auto again = WordsProperty(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    XWindowAttributes attributes{};
    return !again.empty() && again[0] == check[0] &&
           XGetWindowAttributes(display, root, &attributes) &&
           (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

std::string TextProperty(Display* display, Window window, const char* name, Atom type) {
    const std::vector<char> text = PropertyItems<char>(display, window, name, type);
    return std::string(text.begin(), text.end());
}

std::string Hex(unsigned long value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Whether the window manager reports the client window off the screen: iconic by ICCCM's
// WM_STATE, or hidden by EWMH's _NET_WM_STATE_HIDDEN. mutter keeps a minimised window mapped,
// and says only so that it does not show.
bool ReportedHidden(Display* display, Window window) {
    const std::vector<unsigned long> state =
        WordsProperty(display, window, "WM_STATE", XInternAtom(display, "WM_STATE", False));
    if (!state.empty() && state[0] == IconicState) return true;
    const std::vector<unsigned long> states =
        WordsProperty(display, window, "_NET_WM_STATE", XA_ATOM);
    const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    return std::find(states.begin(), states.end(), hidden) != states.end();
}

// The children of a window, bottom to top: for the root window, the stacking order.
std::vector<Window> StackingOrder(Display* display, Window root) {
    Window root_again = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> order;
    if (XQueryTree(display, root, &root_again, &parent, &children, &count) && children != nullptr) {
        order.assign(children, children + count);
    }
    if (children != nullptr) XFree(children);
    return order;
}

// The client windows within a window (those that carry the window manager's WM_STATE), and the
// window itself when it is one.
void CollectClients(Display* display, Window window, Atom wm_state, std::vector<Window>& clients) {
    if (!WordsProperty(display, window, "WM_STATE", wm_state).empty()) {
        clients.push_back(window);
        return;
    }
    for (Window child : StackingOrder(display, window)) {
        CollectClients(display, child, wm_state, clients);
    }
}

// Whether a window lying on the root window holds client windows and the window manager reports
// every one of them hidden: its frame shows nothing, mapped or not.
bool HoldsOnlyHiddenClients(Display* display, Window top_level) {
    std::vector<Window> clients;
    CollectClients(display, top_level, XInternAtom(display, "WM_STATE", False), clients);
    return !clients.empty() && std::all_of(clients.begin(), clients.end(), [&](Window client) {
        return ReportedHidden(display, client);
    });
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline,
               std::chrono::milliseconds interval) {
    const auto end = Clock::now() + deadline;
    while (!condition()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

namespace {

// How a window manager starts, and the Debian packages it comes from.
struct ManagerStart {
    const char* name;
    std::vector<std::string> command;
    const char* packages;
    const char* calls_itself;  // how its check window's _NET_WM_NAME begins
};

ManagerStart StartOf(WindowManager manager) {
    switch (manager) {
        case WindowManager::kXfwm4:
            // xfwm4 keeps its settings in a service of the session bus; a bus of its own serves
            // it. Without a compositor the stacking order is what shows.
            return {"xfwm4",
                    {"dbus-run-session", "--", "xfwm4", "--compositor=off"},
                    "Debian packages xfwm4 and dbus",
                    "Xfwm4"};
        case WindowManager::kMutter:
            // GNOME's window manager, on X and without GNOME Shell; it reads its settings through
            // the session bus. It is always a compositing manager.
            return {"mutter",
                    {"dbus-run-session", "--", "mutter", "--x11"},
                    "Debian packages mutter and dbus",
                    "Mutter"};
        case WindowManager::kKwin:
            // KDE's window manager on X, with the Breeze title bars of a Plasma desktop (without
            // them it draws none a player could drag); it reads its settings through the session
            // bus. It composites as Plasma runs it, with OpenGL (Mesa's llvmpipe on Xvfb), asked
            // for outright so that no check of its own turns compositing off.
            return {"kwin_x11",
                    {"dbus-run-session", "--", "env", "KWIN_COMPOSE=O", "kwin_x11"},
                    "Debian packages kwin-x11, kwin-style-breeze and dbus",
                    "KWin"};
        case WindowManager::kMetacity:
            // metacity reads its settings through the session bus too.
            return {"metacity",
                    {"dbus-run-session", "--", "metacity", "--compositor=none"},
                    "Debian packages metacity and dbus",
                    "Metacity"};
        case WindowManager::kOpenbox:
            return {"openbox", {"openbox"}, "Debian package openbox", "Openbox"};
        case WindowManager::kFluxbox:
            return {"fluxbox", {"fluxbox"}, "Debian package fluxbox", "Fluxbox"};
        case WindowManager::kIcewm:
            return {"icewm", {"icewm"}, "Debian package icewm", "IceWM"};
        case WindowManager::kHeldBack:
            return {"held_back", {VOREL_HELD_BACK_MANAGER}, "built with the tests", "HeldBack"};
        case WindowManager::kNone:
            return {"none", {}, "", ""};
    }
    return {"", {}, "", ""};
}

// fluxbox's settings in the session's home folder. Its default style sets a wallpaper through a
// helper, fbsetbg, that puts up a message window saying it failed wherever the machine has no
// wallpaper setter. The style overlay's "unset" keeps fluxbox from running that helper at all
// ("none" still runs it once at the start, to restore the last wallpaper), so no such window
// comes up, whatever the machine has installed.
bool WriteFluxboxSettings(const std::string& home) {
    const std::filesystem::path folder = std::filesystem::path(home) / ".fluxbox";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) return false;
    std::ofstream init(folder / "init");
    init << "session.styleOverlay: " << (folder / "overlay").string() << "\n"
         << "session.configVersion: 13\n";
    std::ofstream overlay(folder / "overlay");
    overlay << "background: unset\n";
    return init.good() && overlay.good();
}

}  // namespace

void AskToStandAt(Display* display, XWindow window, Rect area) {
    XSizeHints size{};
    size.flags = USPosition | USSize;
    size.x = area.left;
    size.y = area.top;
    size.width = area.width;
    size.height = area.height;
    XSetWMNormalHints(display, window, &size);
}

const char* NameOf(WindowManager manager) {
    return StartOf(manager).name;
}

bool GivesTheKeyboardToEveryMappedWindow(WindowManager manager) {
    return manager == WindowManager::kFluxbox;
}

bool KeepsWindowsItMapsWhollyOnTheScreen(WindowManager manager) {
    return manager == WindowManager::kMutter || manager == WindowManager::kMetacity;
}

bool MapsEveryNewFrameOnTopFirst(WindowManager manager) {
    return manager == WindowManager::kIcewm;
}

bool PutsEveryNewWindowOnTop(WindowManager manager) {
    return manager == WindowManager::kXfwm4 || manager == WindowManager::kOpenbox ||
           manager == WindowManager::kFluxbox || manager == WindowManager::kIcewm;
}

bool ShowsNoFrameBeforeItsClientIsMapped(WindowManager manager) {
    return manager == WindowManager::kMutter;
}

bool MapsEveryNewFrameAsAPixelInTheCornerFirst(WindowManager manager) {
    return manager == WindowManager::kKwin;
}

bool Composites(WindowManager manager) {
    return manager == WindowManager::kMutter || manager == WindowManager::kKwin;
}

std::optional<std::string> ManagersOwnFraming(WindowManager manager,
                                              const StackingRecord::Spell& spell) {
    // The new frame mapped over every window and moved to its place in the very next change.
    if (MapsEveryNewFrameOnTopFirst(manager) && spell.changes == 1 &&
        spell.began_by.ends_with(" mapped")) {
        return "the window manager maps every new frame over all windows first";
    }
    if (ShowsNoFrameBeforeItsClientIsMapped(manager) && !spell.client_mapped) {
        return "the window manager maps every new frame over all windows while the window in it "
               "is not mapped yet, and paints nothing of it before that";
    }
    if (MapsEveryNewFrameAsAPixelInTheCornerFirst(manager) && spell.in_unsized_frame) {
        return "the window manager maps every new frame one pixel in size in the screen's corner "
               "over all windows first, which shows nothing of the window";
    }
    return std::nullopt;
}

std::optional<std::string> ManagersOwnFraming(WindowManager manager,
                                              const StackingRecord::Place& place) {
    if (ShowsNoFrameBeforeItsClientIsMapped(manager) && !place.client_mapped) {
        return "the window manager maps every new frame where the window asked to stand, with the "
               "window in it not mapped yet, and paints nothing of it before it has placed it";
    }
    if (MapsEveryNewFrameAsAPixelInTheCornerFirst(manager) && place.in_unsized_frame) {
        return "the window manager maps every new frame one pixel in size in the screen's corner "
               "first, which shows nothing of the window, and only then places it";
    }
    return std::nullopt;
}

// The fonts of the desktop sessions: those every machine with the program's packages has (Debian's
// fonts-dejavu-core and fonts-noto-cjk), and no other. A desktop's usual fonts change how wide a
// title or a caption shows, and whether a window manager's title font has Japanese letters at all;
// each session draws as every other machine draws it, whatever fonts the machine has besides. The
// rules of the machine's own configuration (hinting, families and their order) still hold.
constexpr const char* kFontConfiguration = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <selectfont>
    <acceptfont>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf</glob>
      <glob>/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc</glob>
      <glob>/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc</glob>
      <glob>/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc</glob>
      <glob>/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc</glob>
    </acceptfont>
    <!-- Font files only: a folder that matched would be passed over whole. -->
    <rejectfont>
      <glob>*.ttf</glob><glob>*.ttc</glob><glob>*.otf</glob><glob>*.otc</glob><glob>*.otb</glob>
      <glob>*.pfb</glob><glob>*.pfa</glob><glob>*.t1</glob><glob>*.pcf*</glob><glob>*.bdf*</glob>
      <glob>*.woff*</glob>
    </rejectfont>
  </selectfont>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
)";

std::unique_ptr<Session> Session::Start(int width, int height, WindowManager manager,
                                        std::string& error) {
    // A window manager that ends by itself before it manages a fresh screen (mutter once did so
    // on a busy machine, by a signal, before the program was started at all) gets one more
    // session, and the test's output says so; a manager that ends so again fails the start.
    bool manager_ended = false;
    std::unique_ptr<Session> session = StartOnce(width, height, manager, error, manager_ended);
    if (session != nullptr || !manager_ended) return session;
    std::fprintf(stderr, "A new session for %s: %s\n", NameOf(manager), error.c_str());
    std::string again;
    session = StartOnce(width, height, manager, again, manager_ended);
    if (session == nullptr) error += "\nand in a new session: " + again;
    return session;
}

std::unique_ptr<Session> Session::StartOnce(int width, int height, WindowManager manager,
                                            std::string& error, bool& manager_ended) {
    manager_ended = false;
    std::unique_ptr<Session> session(new Session());
    std::string folder = (std::filesystem::temp_directory_path() / "vorel-desktop-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        error = "cannot make a folder for the X session: " + std::string(std::strerror(errno));
        return nullptr;
    }
    session->folder_ = folder;
    session->screen_width_ = width;
    session->screen_height_ = height;
    std::filesystem::create_directories(folder + "/home");
    std::filesystem::create_directories(folder + "/run");
    std::filesystem::permissions(folder + "/run", std::filesystem::perms::owner_all);
    std::ofstream(folder + "/fonts.conf") << kFontConfiguration;

    // The server picks a free display itself and writes its number once it takes connections.
    int display_pipe[2];
    if (::pipe(display_pipe) != 0) {
        error = "cannot make a pipe: " + std::string(std::strerror(errno));
        return nullptr;
    }
    ::fcntl(display_pipe[0], F_SETFD, FD_CLOEXEC);
    pid_t server = 0;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::optional<std::string> failure =
        session->StartProcess("xvfb",
                              {"Xvfb", "-displayfd", std::to_string(display_pipe[1]), "-screen",
                               "0", screen, "-nolisten", "tcp", "-noreset"},
                              session->Environment(), server);
    ::close(display_pipe[1]);
    if (failure) {
        ::close(display_pipe[0]);
        error = "cannot start the X server Xvfb (Debian package xvfb): " + *failure;
        return nullptr;
    }
    std::string number;
    const auto end = Clock::now() + kDeadline;
    while (number.find('\n') == std::string::npos && Clock::now() < end) {
        pollfd ready{display_pipe[0], POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(kPollInterval.count())) <= 0) continue;
        char buffer[16];
        const ssize_t got = ::read(display_pipe[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<size_t>(got));
    }
    ::close(display_pipe[0]);
    if (number.find('\n') == std::string::npos) {
        error = "the X server Xvfb did not start: " + session->Log();
        return nullptr;
    }
    session->display_name_ = ":" + number.substr(0, number.find('\n'));
    XSetErrorHandler(IgnoreErrors);
    session->display_ = XOpenDisplay(session->display_name_.c_str());
    if (session->display_ == nullptr) {
        error = "cannot connect to the X server at " + session->display_name_;
        return nullptr;
    }
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(session->display_, &event_base, &error_base, &major, &minor)) {
        error = "the X server has no test extension (XTEST) to click and type with";
        return nullptr;
    }

    if (!session->LaunchWindowManager(manager, false, error)) {
        manager_ended = session->manager_ended_by_itself_;
        return nullptr;
    }
    Display* display = session->display_;
    // A compositing manager composites once it owns the screen's compositing manager selection.
    if (Composites(manager)) {
        const Atom selection = XInternAtom(display, "_NET_WM_CM_S0", False);
        if (!WaitUntil([&] { return XGetSelectionOwner(display, selection) != 0; })) {
            error = std::string("the window manager ") + NameOf(manager) +
                    " manages the screen but does not composite it: " + session->Log();
            return nullptr;
        }
    }
    return session;
}

Session::~Session() {
    // A program or a window manager held back ends as it is asked.
    {
        const std::lock_guard<std::mutex> lock(held_lock_);
        for (pid_t process : held_processes_) ::kill(process, SIGCONT);
        held_processes_.clear();
    }
    StopTheWatch();
    grab_watch_.reset();
    held_watch_question_.reset();
    if (round_trips_ != nullptr) XCloseDisplay(round_trips_);
    if (other_program_ != nullptr) XCloseDisplay(other_program_);
    if (display_ != nullptr) XCloseDisplay(display_);
    // The program first, the server last, each ended before the next: a window manager that
    // loses its server while it shuts down may take that for a crash and start itself again
    // (kwin_x11 does, a second later), to find the next session's server at the same display
    // number. Each process group goes as a whole, so that what a process started goes with it,
    // whatever outlives the process that leads it. A window manager is killed outright: its own
    // shutdown tidies a desktop that goes anyway (fluxbox takes seconds over it), and a killed
    // manager restarts nothing.
    for (pid_t group : processes_) {
        const bool manager =
            std::find(managers_.begin(), managers_.end(), group) != managers_.end();
        ::kill(-group, manager ? SIGKILL : SIGTERM);
        const bool ended = WaitUntil([group] { return ::waitpid(group, nullptr, WNOHANG) != 0; },
                                     std::chrono::milliseconds(3000));
        ::kill(-group, SIGKILL);
        if (!ended) ::waitpid(group, nullptr, 0);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> Session::Environment() const {
    // The program finds the session's display, a home and a runtime folder of its own, the
    // session's fonts, and no desktop session of the machine running the tests.
    const char* replaced[] = {"DISPLAY=",         "HOME=",
                              "XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM=",
                              "SESSION_MANAGER=", "DBUS_SESSION_BUS_ADDRESS=",
                              "XAUTHORITY=",      "WAYLAND_DISPLAY=",
                              "FONTCONFIG_FILE=", "FONTCONFIG_PATH="};
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        const bool kept =
            std::none_of(std::begin(replaced), std::end(replaced),
                         [&text](const char* name) { return text.rfind(name, 0) == 0; });
        if (kept) environment.push_back(text);
    }
    if (!display_name_.empty()) environment.push_back("DISPLAY=" + display_name_);
    environment.push_back("HOME=" + folder_ + "/home");
    environment.push_back("XDG_RUNTIME_DIR=" + folder_ + "/run");
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("FONTCONFIG_FILE=" + folder_ + "/fonts.conf");
    return environment;
}

std::optional<std::string> Session::StartProcess(const std::string& name,
                                                 const std::vector<std::string>& arguments,
                                                 const std::vector<std::string>& environment,
                                                 pid_t& pid) {
    // The child reports a failed start through this pipe; a start that works closes it unwritten.
    int start_pipe[2];
    if (::pipe2(start_pipe, O_CLOEXEC) != 0) return std::string(std::strerror(errno));
    const std::string log = folder_ + "/" + name + ".log";
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    const pid_t test = ::getpid();
    pid = ::fork();
    if (pid < 0) return std::string(std::strerror(errno));
    if (pid == 0) {
        ::setpgid(0, 0);
        // A test killed before it could end its session (at the test run's time limit, say)
        // takes the server, the window manager and the program with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != test) ::_exit(127);
        const int input = ::open("/dev/null", O_RDONLY);
        const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (input >= 0) ::dup2(input, 0);
        if (output >= 0) {
            ::dup2(output, 1);
            ::dup2(output, 2);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        const int reason = errno;
        [[maybe_unused]] const ssize_t written = ::write(start_pipe[1], &reason, sizeof reason);
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    ::close(start_pipe[1]);
    int reason = 0;
    ssize_t got = 0;
    do {
        got = ::read(start_pipe[0], &reason, sizeof reason);
    } while (got < 0 && errno == EINTR);
    ::close(start_pipe[0]);
    if (got == sizeof reason) {
        ::waitpid(pid, nullptr, 0);
        return arguments.front() + ": " + std::strerror(reason);
    }
    processes_.insert(processes_.begin(), pid);
    return std::nullopt;
}

bool Session::StartProgram(const std::string& executable, const std::string& draw_file,
                           std::string& error) {
    // The program reads its draw file from its own folder, a new one at each start.
    const std::filesystem::path folder =
        std::filesystem::path(folder_) / ("program" + std::to_string(++programs_started_));
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    const std::filesystem::path copy = folder / std::filesystem::path(executable).filename();
    std::filesystem::copy_file(executable, copy, failure);
    if (!failure) {
        std::filesystem::copy_file(draw_file, folder / std::filesystem::path(draw_file).filename(),
                                   failure);
    }
    if (failure) {
        error = "cannot place the program and its draw file: " + failure.message();
        return false;
    }
    std::optional<std::string> start_failure =
        StartProcess("program", {copy.string()}, Environment(), program_);
    if (start_failure) {
        error = "cannot start the program: " + *start_failure;
        return false;
    }
    return true;
}

bool Session::EndProgram(std::string& error) {
    if (other_program_ != nullptr) {
        XCloseDisplay(other_program_);
        other_program_ = nullptr;
        other_window_ = 0;
        keys_in_other_program_ = 0;
    }
    if (program_ != 0) {
        const pid_t group = program_;
        ::kill(-group, SIGTERM);
        const bool ended = WaitUntil([group] { return ::waitpid(group, nullptr, WNOHANG) != 0; });
        ::kill(-group, SIGKILL);
        if (!ended) ::waitpid(group, nullptr, 0);
        std::erase(processes_, group);
        program_ = 0;
    }
    // The window manager has let go of the windows of the program and of the other program, which
    // the server destroyed with their connections: every window it lists is there.
    const bool gone = WaitUntil([&] {
        Flush();
        const auto clients = WordsProperty(display_, Root(), "_NET_CLIENT_LIST", XA_WINDOW);
        return std::all_of(clients.begin(), clients.end(), [&](unsigned long client) {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display_, client, &attributes) != 0;
        });
    });
    if (!gone) error = "the window manager kept the ended program's windows" + Log();
    return gone;
}

XWindow Session::Root() const {
    return DefaultRootWindow(display_);
}

void Session::Flush() {
    XSync(display_, False);
}

Rect Session::ContentOf(XWindow window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return {};
    int left = 0;
    int top = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, Root(), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

XWindow Session::TopLevelOf(XWindow window) {
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return window;
        if (children != nullptr) XFree(children);
        if (parent == root || parent == 0) return window;
        window = parent;
    }
}

std::vector<ProgramWindow> Session::Windows() {
    Flush();
    std::vector<ProgramWindow> windows;
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    const Atom dialog = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    for (unsigned long id : ClientsInStackingOrder()) {
        const auto pid = WordsProperty(display_, id, "_NET_WM_PID", XA_CARDINAL);
        if (pid.empty() || static_cast<pid_t>(pid[0]) != program_) continue;
        ProgramWindow window;
        window.id = id;
        window.title = TextProperty(display_, id, "_NET_WM_NAME", utf8);
        window.content = ContentOf(id);
        XWindowAttributes attributes{};
        window.minimised = ReportedHidden(display_, id);
        window.mapped = !window.minimised && XGetWindowAttributes(display_, id, &attributes) &&
                        attributes.map_state == IsViewable;
        const auto types = WordsProperty(display_, id, "_NET_WM_WINDOW_TYPE", XA_ATOM);
        window.dialog = std::find(types.begin(), types.end(), dialog) != types.end();
        windows.push_back(window);
    }
    return windows;
}

std::vector<unsigned long> Session::ClientsInStackingOrder() {
    if (manager_ != WindowManager::kNone) {
        return WordsProperty(display_, Root(), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    }
    // With no manager to list them: the windows on the screen, but for pop-ups (override-redirect),
    // which no manager takes care of.
    std::vector<unsigned long> clients;
    for (Window window : StackingOrder(display_, Root())) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) &&
            attributes.map_state == IsViewable && !attributes.override_redirect) {
            clients.push_back(window);
        }
    }
    return clients;
}

bool Session::AsksToBeMapped(const std::function<bool(XWindow)>& is) {
    Flush();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, Root(), &root, &parent, &children, &count)) return false;
    bool asks = false;
    for (unsigned int i = 0; i < count && !asks; ++i) {
        const auto pid = WordsProperty(display_, children[i], "_NET_WM_PID", XA_CARDINAL);
        if (pid.empty() || static_cast<pid_t>(pid[0]) != program_) continue;
        XWindowAttributes attributes{};
        asks = XGetWindowAttributes(display_, children[i], &attributes) &&
               attributes.map_state == IsUnmapped && is(children[i]);
    }
    if (children != nullptr) XFree(children);
    return asks;
}

bool Session::ADialogAsksToBeMapped() {
    const Atom dialog = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    return AsksToBeMapped([&](XWindow window) {
        const auto types = WordsProperty(display_, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
        return std::find(types.begin(), types.end(), dialog) != types.end() &&
               !WordsProperty(display_, window, "WM_TRANSIENT_FOR", XA_WINDOW).empty();
    });
}

bool Session::AnUntitledWindowAsksToBeMapped(int width, int height) {
    return AsksToBeMapped([&](XWindow window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window, &attributes) && attributes.width == width &&
               attributes.height == height &&
               ShowsNothing(TextProperty(display_, window, "_NET_WM_NAME",
                                         XInternAtom(display_, "UTF8_STRING", False)));
    });
}

std::optional<ProgramWindow> Session::Find(const std::string& title, int width, int height) {
    for (const ProgramWindow& window : Windows()) {
        if (window.title != title) continue;
        if (width > 0 && (window.content.width != width || window.content.height != height)) {
            continue;
        }
        return window;
    }
    return std::nullopt;
}

bool ShowsNothing(const std::string& title) {
    static const std::string kHangulFiller = "\xE3\x85\xA4";
    std::string rest = title;
    for (size_t at; (at = rest.find(kHangulFiller)) != std::string::npos;) {
        rest.erase(at, kHangulFiller.size());
    }
    return rest.find_first_not_of(' ') == std::string::npos;
}

std::optional<ProgramWindow> Session::FindUntitled(int width, int height) {
    for (const ProgramWindow& window : Windows()) {
        if (ShowsNothing(window.title) && window.content.width == width &&
            window.content.height == height) {
            return window;
        }
    }
    return std::nullopt;
}

namespace {

// The part of the screen that a window lying on the root window covers; empty when it shows
// nothing (unmapped, input only, or a frame whose window the window manager reports hidden).
std::optional<Rect> CoveredArea(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
    if (attributes.map_state != IsViewable || attributes.c_class != InputOutput)
        return std::nullopt;
    if (HoldsOnlyHiddenClients(display, window)) return std::nullopt;
    const int border = attributes.border_width;
    return Rect{attributes.x, attributes.y, attributes.width + 2 * border,
                attributes.height + 2 * border};
}

bool Intersect(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

}  // namespace

std::vector<Session::PixelState> Session::ShownPixels(XWindow window, Rect& content, int reach) {
    Flush();
    content = {};
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes) ||
        attributes.map_state != IsViewable || ReportedHidden(display_, window)) {
        return {};
    }
    content = ContentOf(window);
    if (content.width <= 0 || content.height <= 0) return {};
    // Every pixel of the client area lies off the screen until found on it.
    std::vector<PixelState> pixels(static_cast<size_t>(content.width) * content.height, kOffScreen);
    // Marks the pixels of the client area within the area of the screen.
    auto mark = [&](const Rect& area, PixelState state) {
        const int left = std::max(area.left, content.left);
        const int right = std::min(area.left + area.width, content.left + content.width);
        const int top = std::max(area.top, content.top);
        const int bottom = std::min(area.top + area.height, content.top + content.height);
        if (left >= right) return;
        for (int y = top; y < bottom; ++y) {
            PixelState* row = pixels.data() + static_cast<size_t>(y - content.top) * content.width;
            for (PixelState* pixel = row + (left - content.left);
                 pixel != row + (right - content.left); ++pixel) {
                // What lies off the screen stays off it, whatever lies over it there.
                if (*pixel != kOffScreen || state == kShows) *pixel = state;
            }
        }
    };
    mark(Rect{0, 0, screen_width_, screen_height_}, kShows);
    const std::vector<Window> order = StackingOrder(display_, Root());
    const auto own = std::find(order.begin(), order.end(), TopLevelOf(window));
    if (own == order.end()) {
        // Not on the root window just now: the window manager is taking it into a frame or
        // out of one.
        content = {};
        return {};
    }
    for (auto above = own + 1; above != order.end(); ++above) {
        if (const auto area = CoveredArea(display_, *above)) {
            mark({area->left - reach, area->top - reach, area->width + 2 * reach,
                  area->height + 2 * reach},
                 kCovered);
        }
    }
    return pixels;
}

double Session::ShownShare(XWindow window) {
    Rect content;
    const std::vector<PixelState> pixels = ShownPixels(window, content);
    if (pixels.empty()) return 0;
    const auto shown = std::count(pixels.begin(), pixels.end(), kShows);
    return static_cast<double>(shown) / static_cast<double>(pixels.size());
}

double Session::UncoveredShare(XWindow window) {
    Rect content;
    const std::vector<PixelState> pixels = ShownPixels(window, content);
    const auto shown = std::count(pixels.begin(), pixels.end(), kShows);
    const auto covered = std::count(pixels.begin(), pixels.end(), kCovered);
    if (shown + covered == 0) return 0;
    return static_cast<double>(shown) / static_cast<double>(shown + covered);
}

std::optional<Point> Session::ShownPoint(XWindow window, Point wanted) {
    Rect content;
    const std::vector<PixelState> pixels = ShownPixels(window, content);
    std::optional<Point> nearest;
    long nearest_distance = 0;
    for (int y = 0; y < content.height; ++y) {
        for (int x = 0; x < content.width; ++x) {
            if (pixels[static_cast<size_t>(y) * content.width + x] != kShows) continue;
            const long distance = static_cast<long>(x - wanted.x) * (x - wanted.x) +
                                  static_cast<long>(y - wanted.y) * (y - wanted.y);
            if (!nearest || distance < nearest_distance) {
                nearest = Point{content.left + x, content.top + y};
                nearest_distance = distance;
            }
        }
    }
    return nearest;
}

std::vector<unsigned long> Session::Pixels(XWindow window, Rect area) {
    Flush();
    std::vector<unsigned long> pixels;
    XImage* image =
        XGetImage(display_, window, area.left, area.top, static_cast<unsigned>(area.width),
                  static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) pixels.push_back(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return pixels;
}

std::vector<unsigned long> Session::ScreenPixels(Rect area) {
    return Pixels(Root(), area);
}

std::string Session::TitleShown(XWindow window) {
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    const std::string visible = TextProperty(display_, window, "_NET_WM_VISIBLE_NAME", utf8);
    return visible.empty() ? TextProperty(display_, window, "_NET_WM_NAME", utf8) : visible;
}

XWindow Session::ActiveWindow() {
    if (manager_ == WindowManager::kNone) {
        // With no manager to name it: the window on the screen that has the focus, or within which
        // the window that has it lies.
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        if (focus == None || focus == PointerRoot || focus == Root()) return 0;
        return TopLevelOf(focus);
    }
    const auto active = WordsProperty(display_, Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active[0];
}

std::vector<PopUpWindow> Session::PopUps() {
    Flush();
    std::vector<PopUpWindow> pop_ups;
    const std::vector<Window> order = StackingOrder(display_, Root());
    for (auto window = order.rbegin(); window != order.rend(); ++window) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, *window, &attributes) && attributes.override_redirect &&
            attributes.map_state == IsViewable && attributes.c_class == InputOutput) {
            // The window manager keeps windows of its own off the screen.
            const Rect area{attributes.x, attributes.y, attributes.width, attributes.height};
            if (Intersect(area, Rect{0, 0, screen_width_, screen_height_})) {
                pop_ups.push_back({*window, area});
            }
        }
    }
    return pop_ups;
}

std::string Session::WindowsOver(XWindow window) {
    const Rect content = ContentOf(window);
    const std::vector<ProgramWindow> windows = Windows();
    const std::vector<Window> order = StackingOrder(display_, Root());
    const auto own = std::find(order.begin(), order.end(), TopLevelOf(window));
    std::string names;
    for (auto above = own == order.end() ? order.end() : own + 1; above != order.end(); ++above) {
        const auto area = CoveredArea(display_, *above);
        if (!area || !Intersect(*area, content)) continue;
        std::string name = "a window " + Hex(*above) + " not of the program";
        for (const ProgramWindow& candidate : windows) {
            if (TopLevelOf(candidate.id) == *above) name = "\"" + candidate.title + "\"";
        }
        names += (names.empty() ? "" : ", ") + name;
    }
    return names.empty() ? "none" : names;
}

bool Session::LiesOver(XWindow over, XWindow under) {
    Flush();
    const std::optional<Rect> frame = CoveredArea(display_, TopLevelOf(over));
    const Rect content = ContentOf(under);
    return frame && Intersect(*frame, content) &&
           Intersect(content, Rect{0, 0, screen_width_, screen_height_}) &&
           Intersect(*frame, Rect{0, 0, screen_width_, screen_height_});
}

Session::Likeness Session::CompareWithScreen(XWindow window, Rect area) {
    // Where the shadows of mutter's and kwin_x11's frames and menus shade what lies around them
    // (up to 40 levels of 255 next to a frame), and how much they shade it farther away (a level
    // or two, further than this reach).
    constexpr int kShadowReach = 64;
    constexpr int kFaintShade = 8;
    Rect content;
    const std::vector<PixelState> pixels = ShownPixels(window, content, kShadowReach);
    // The box around the pixels of the area that show, in the client area's coordinates.
    int left = std::max(area.left, 0);
    int top = std::max(area.top, 0);
    int right = std::min(area.left + area.width, content.width);
    int bottom = std::min(area.top + area.height, content.height);
    int box_left = right;
    int box_top = bottom;
    int box_right = left;
    int box_bottom = top;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (pixels[static_cast<size_t>(y) * content.width + x] != kShows) continue;
            box_left = std::min(box_left, x);
            box_right = std::max(box_right, x + 1);
            box_top = std::min(box_top, y);
            box_bottom = std::max(box_bottom, y + 1);
        }
    }
    if (box_left >= box_right || box_top >= box_bottom) return {};
    const auto width = static_cast<unsigned>(box_right - box_left);
    const auto height = static_cast<unsigned>(box_bottom - box_top);
    XImage* own = XGetImage(display_, window, box_left, box_top, width, height, AllPlanes, ZPixmap);
    XImage* screen = XGetImage(display_, Root(), content.left + box_left, content.top + box_top,
                               width, height, AllPlanes, ZPixmap);
    // The colour alone, channel by channel: a window of 32 bits has an alpha channel that the
    // screen has not.
    const auto alike = [](unsigned long a, unsigned long b) {
        for (int shift : {0, 8, 16}) {
            const int difference =
                static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (std::abs(difference) > kFaintShade) return false;
        }
        return true;
    };
    long compared = 0;
    long unlike = 0;
    for (int y = box_top; own != nullptr && screen != nullptr && y < box_bottom; ++y) {
        for (int x = box_left; x < box_right; ++x) {
            if (pixels[static_cast<size_t>(y) * content.width + x] != kShows) continue;
            ++compared;
            if (!alike(XGetPixel(own, x - box_left, y - box_top),
                       XGetPixel(screen, x - box_left, y - box_top))) {
                ++unlike;
            }
        }
    }
    if (own != nullptr) XDestroyImage(own);
    if (screen != nullptr) XDestroyImage(screen);
    return {compared, unlike};
}

bool Session::ScreenShows(XWindow window, Rect area) {
    // A window zoomed and faded in differs from its own picture in nearly all its pixels until
    // it is in place (86 % and more in all but mutter's last frames). One in place may differ
    // where the manager lags in painting what the program drew since: mutter, on a busy machine,
    // has been seen to go on showing the main window as it was a few commands before, for half a
    // minute and more (2.6 % of it otherwise than drawn), or a button in its pressed look after
    // the program drew it released (0.14 %). A window shows when three quarters of it show as
    // drawn.
    return CompareWithScreen(window, area).Shows();
}

std::string Session::HowTheScreenShows(XWindow window) {
    const Likeness likeness =
        CompareWithScreen(window, Rect{0, 0, ContentOf(window).width, ContentOf(window).height});
    if (likeness.compared == 0) return "no part of it lies on the screen clear of other windows";
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << "the screen shows "
         << 100.0 * static_cast<double>(likeness.unlike) / static_cast<double>(likeness.compared)
         << " % of it otherwise than it is drawn";
    return text.str();
}

bool Session::ScreenShows(XWindow window) {
    const Likeness likeness =
        CompareWithScreen(window, Rect{0, 0, ContentOf(window).width, ContentOf(window).height});
    RedrawWhereThePictureIsLost(window, likeness);
    return likeness.Shows();
}

void Session::RedrawWhereThePictureIsLost(XWindow window, const Likeness& likeness) {
    // mutter on a busy machine at times loses what the program drew into a window it has just
    // mapped: it shows the window black, or as it was a few commands before, until the program
    // next draws in it. A picture on the screen that stays the same from one look to the next
    // while it differs from the window is such a loss, not a zoom under way; the program is asked
    // to draw the window again, as it does where another window uncovers it.
    if (likeness.compared == 0 || likeness.Shows()) {
        unlike_before_.erase(window);
        return;
    }
    const auto before = unlike_before_.find(window);
    if (before != unlike_before_.end() && before->second == likeness.unlike) {
        XClearArea(display_, window, 0, 0, 0, 0, True);
    }
    unlike_before_[window] = likeness.unlike;
}

std::vector<XWindow> Session::WindowsUnderPointer() {
    std::vector<XWindow> path{Root()};
    for (;;) {
        Window root = 0;
        Window child = 0;
        int root_x = 0;
        int root_y = 0;
        int x = 0;
        int y = 0;
        unsigned int buttons = 0;
        if (!XQueryPointer(display_, path.back(), &root, &child, &root_x, &root_y, &x, &y,
                           &buttons) ||
            child == 0) {
            return path;
        }
        path.push_back(child);
    }
}

bool Session::ClickOn(XWindow window, int x, int y) {
    if (!PressOn(window, x, y)) return false;
    ReleaseButton();
    if (window == other_window_) OtherProgramAnswers();
    return true;
}

bool Session::PressOn(XWindow window, int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    Flush();
    // The program and the window manager have seen the pointer come.
    RoundTrip(Clock::now() + kDeadline);
    // The server sends the press to the deepest window under the pointer (or to the window
    // manager's grab on the frame around it, which passes it on).
    const std::vector<XWindow> under = WindowsUnderPointer();
    if (std::find(under.begin(), under.end(), window) == under.end()) return false;
    if (!ScreenShows(window)) return false;
    Press({x, y}, false);
    return true;
}

void Session::ReleaseButton() {
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    Flush();
}

void Session::Press(Point at, bool on_a_title_bar) {
    // Two clicks at one point within the double-click time are a double click, to the program
    // and to the window manager, and fluxbox shades a window at a click on its title bar within
    // that time of any click: a player's clicks are that far apart. (Qt's double-click time, the
    // longest of the managers', and its distance.)
    constexpr std::chrono::milliseconds kDoubleClickTime{400};
    constexpr int kDoubleClickDistance = 5;
    const bool near = std::abs(at.x - last_press_point_.x) <= kDoubleClickDistance &&
                      std::abs(at.y - last_press_point_.y) <= kDoubleClickDistance;
    if (near || (on_a_title_bar && manager_ == WindowManager::kFluxbox)) {
        std::this_thread::sleep_until(last_press_ + kDoubleClickTime);
    }
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    Flush();
    last_press_ = Clock::now();
    last_press_point_ = at;
}

std::optional<Point> Session::TitleBarPoint(XWindow window) {
    Flush();
    const Rect content = ContentOf(window);
    // The title bars of the common window managers are at least 16 pixels high.
    const int y = content.top - 8;
    const std::vector<Window> order = StackingOrder(display_, Root());
    const auto own = std::find(order.begin(), order.end(), TopLevelOf(window));
    if (own == order.end() || y < 0 || y >= screen_height_) return std::nullopt;
    const std::optional<Rect> frame = CoveredArea(display_, *own);
    if (!frame) return std::nullopt;
    std::vector<Rect> over;
    for (auto above = own + 1; above != order.end(); ++above) {
        if (const auto area = CoveredArea(display_, *above)) over.push_back(*area);
    }
    // Where a player aims: clear of the windows above by a margin where there is room, as right
    // at another window's edge a click may be that window's (mutter takes a click one pixel
    // outside a window it has just mapped for that window; kwin_x11 takes clicks within 14
    // pixels of a frame for resizing it).
    constexpr int kClearOfOthers = 16;
    for (const int margin : {kClearOfOthers, 0}) {
        auto shows = [&](int x) {
            const Rect point{x - margin, y - margin, 2 * margin + 1, 2 * margin + 1};
            return x >= 0 && x < screen_width_ && Intersect(Rect{x, y, 1, 1}, *frame) &&
                   std::none_of(over.begin(), over.end(),
                                [&](const Rect& area) { return Intersect(point, area); });
        };
        // Nearest the middle, over the client area.
        const int middle = content.left + content.width / 2;
        for (int distance = 0; distance <= content.width / 2; ++distance) {
            for (int x : {middle - distance, middle + distance}) {
                if (x >= content.left && x < content.left + content.width && shows(x)) {
                    return Point{x, y};
                }
            }
        }
    }
    return std::nullopt;
}

bool Session::OnOwnFrame(XWindow window) {
    const std::vector<XWindow> under = WindowsUnderPointer();
    return under.size() >= 2 && under[1] == TopLevelOf(window);
}

bool Session::DragByTitleBar(XWindow window, int dx, int dy) {
    const std::optional<Point> point = TitleBarPoint(window);
    if (!point) return false;
    const auto [x, y] = *point;
    // A player's hand: a pause on the title bar before the press and after it, and a move in
    // steps (a drag begun at once is not one to every manager).
    constexpr std::chrono::milliseconds kPause{50};
    constexpr std::chrono::milliseconds kStep{20};
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    Flush();
    std::this_thread::sleep_for(kPause);
    // The point must lie on the window's own frame, not on another window or the desktop, and
    // the window show where it stands.
    if (!OnOwnFrame(window) || !ScreenShows(window)) return false;
    Press({x, y}, true);
    std::this_thread::sleep_for(kPause);
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        XTestFakeMotionEvent(display_, -1, x + dx * step / kSteps, y + dy * step / kSteps,
                             CurrentTime);
        Flush();
        std::this_thread::sleep_for(kStep);
    }
    std::this_thread::sleep_for(kPause);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    Flush();
    return true;
}

std::string Session::DesktopState() {
    Flush();
    std::ostringstream state;
    for (Window window : StackingOrder(display_, Root())) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window, &attributes)) continue;
        state << window << ' ' << attributes.x << ',' << attributes.y << ' ' << attributes.width
              << 'x' << attributes.height << ' ' << attributes.map_state << '\n';
    }
    for (const ProgramWindow& window : Windows()) {
        state << window.id << ' ' << window.content.left << ',' << window.content.top << ' '
              << window.content.width << 'x' << window.content.height << ' ' << window.mapped
              << window.minimised << '\n';
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    state << "active " << ActiveWindow() << " focus " << focus;
    return state.str();
}

bool Session::Settle(std::chrono::milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    // Window managers do part of their work once they have handled the events that came, when
    // they are idle (metacity unmaps a window's frame then), or once per frame of the screen
    // (mutter): the rounds are a few milliseconds apart, which leaves the manager idle between
    // them, and the state holds through two frames of a screen at 60 frames a second.
    constexpr std::chrono::milliseconds kTwoFrames{34};
    constexpr std::chrono::milliseconds kBetweenRounds{4};
    std::string last = DesktopState();
    auto unchanged_since = Clock::now();
    unsettled_.clear();
    for (int unchanged_rounds = 0;
         unchanged_rounds < 2 || Clock::now() - unchanged_since < kTwoFrames;) {
        if (!RoundTrip(end)) {
            unsettled_ = Clock::now() >= end ? "the windows kept changing: " + last
                                             : "the program or the window manager did not answer";
            return false;
        }
        std::string now = DesktopState();
        if (now == last) {
            ++unchanged_rounds;
        } else {
            last = std::move(now);
            unchanged_rounds = 0;
            unchanged_since = Clock::now();
        }
        std::this_thread::sleep_for(kBetweenRounds);
    }
    if (!Composites(manager_)) return true;
    // A compositing manager shows a window once it has painted it, and zooms a new one in first
    // (mutter): each window of the program shows as drawn, where any of it lies clear of others
    // (see RedrawWhereThePictureIsLost).
    const bool painted = WaitUntil(
        [&] {
            for (const ProgramWindow& window : Windows()) {
                if (!window.mapped) continue;
                const Likeness likeness = CompareWithScreen(
                    window.id, Rect{0, 0, window.content.width, window.content.height});
                RedrawWhereThePictureIsLost(window.id, likeness);
                if (likeness.compared > 0 && !likeness.Shows()) {
                    unsettled_ = "the screen does not show \"" + window.title +
                                 "\" as drawn: " + HowTheScreenShows(window.id);
                    return false;
                }
            }
            return true;
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
    if (painted) unsettled_.clear();
    return painted;
}

bool Session::RoundTrip(Clock::time_point end) {
    if (round_trips_ == nullptr) {
        round_trips_ = XOpenDisplay(display_name_.c_str());
        if (round_trips_ == nullptr) return false;
        // The program answers a ping on the root window, to those that watch its structure.
        XSelectInput(round_trips_, DefaultRootWindow(round_trips_), StructureNotifyMask);
        asking_window_ = XCreateSimpleWindow(round_trips_, DefaultRootWindow(round_trips_), 0, 0,
                                             10, 10, 0, 0, 0);
        XSelectInput(round_trips_, asking_window_, PropertyChangeMask);
    }
    const std::vector<ProgramWindow> windows = Windows();
    if (windows.empty() || program_held_) return AskWindowManager(windows, end);
    return PingProgram(windows.front().id, end) && AskWindowManager(windows, end) &&
           PingProgram(windows.front().id, end);
}

bool Session::AwaitAnswer(Clock::time_point end, const std::function<bool(const XEvent&)>& answers,
                          const std::function<void()>& ask) {
    ask();
    XFlush(round_trips_);
    for (;;) {
        while (XPending(round_trips_) > 0) {
            XEvent event;
            XNextEvent(round_trips_, &event);
            if (answers(event)) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{ConnectionNumber(round_trips_), POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(std::min(left, kPollInterval).count())) == 0) {
            // A window manager discards the requests that come while it starts (openbox, for
            // some 40 ms after it has taken over the screen): asked again until it answers.
            ask();
            XFlush(round_trips_);
        }
    }
}

bool Session::PingProgram(XWindow window, Clock::time_point end) {
    const Atom ping = XInternAtom(round_trips_, "_NET_WM_PING", False);
    const long serial = ++pings_;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(round_trips_, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(ping);
    message.xclient.data.l[1] = serial;
    message.xclient.data.l[2] = static_cast<long>(window);
    bool sent = false;
    return AwaitAnswer(
        end,
        [&](const XEvent& event) {
            return event.type == ClientMessage &&
                   event.xclient.data.l[0] == static_cast<long>(ping) &&
                   event.xclient.data.l[1] == serial;
        },
        [&] {
            // The program takes every event: one ping is enough, however long it takes.
            if (!std::exchange(sent, true)) {
                XSendEvent(round_trips_, window, False, NoEventMask, &message);
            }
        });
}

bool Session::AskWindowManager(const std::vector<ProgramWindow>& windows, Clock::time_point end) {
    // A manager held back answers nothing until let go; the program alone is asked meanwhile.
    if (!ManagerRuns(display_, Root()) || held_back_) return true;
    // kwin_x11 answers no request for frame extents, and fluxbox lists it but answers none; both
    // answer a configure request of a window they manage with a configure event of their own, as
    // ICCCM has a manager tell a client that its request changed nothing. mutter answers no such
    // request that changes nothing; the others answer both.
    if (manager_ == WindowManager::kKwin || manager_ == WindowManager::kFluxbox) {
        const auto mapped = std::find_if(windows.begin(), windows.end(),
                                         [](const ProgramWindow& window) { return window.mapped; });
        if (mapped == windows.end()) return true;
        const XWindow asked = mapped->id;
        XSelectInput(round_trips_, asked, StructureNotifyMask);
        return AwaitAnswer(
            end,
            [asked](const XEvent& event) {
                return event.type == ConfigureNotify && event.xconfigure.send_event &&
                       event.xconfigure.window == asked;
            },
            [&] {
                XWindowChanges unchanged{};
                XConfigureWindow(round_trips_, asked, CWBorderWidth, &unchanged);
            });
    }
    const Atom extents = XInternAtom(round_trips_, "_NET_FRAME_EXTENTS", False);
    XDeleteProperty(round_trips_, asking_window_, extents);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = asking_window_;
    request.xclient.message_type = XInternAtom(round_trips_, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    const XWindow asking = asking_window_;
    return AwaitAnswer(
        end,
        [&](const XEvent& event) {
            return event.type == PropertyNotify && event.xproperty.window == asking &&
                   event.xproperty.atom == extents && event.xproperty.state == PropertyNewValue;
        },
        [&] {
            XSendEvent(round_trips_, DefaultRootWindow(round_trips_), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &request);
        });
}

void Session::PressKey(const std::string& key_name) {
    const KeyCode key = XKeysymToKeycode(display_, XStringToKeysym(key_name.c_str()));
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void Session::PressKeys(const std::string& key_name, int times) {
    const KeyCode key = XKeysymToKeycode(display_, XStringToKeysym(key_name.c_str()));
    for (int n = 0; n < times; ++n) {
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
    }
    Flush();
}

void Session::Type(const std::string& text) {
    for (char character : text) PressKey(std::string(1, character));
}

void Session::TypeKeys(const std::vector<std::string>& key_names,
                       std::chrono::milliseconds between) {
    for (const std::string& key_name : key_names) {
        const KeyCode key = XKeysymToKeycode(display_, XStringToKeysym(key_name.c_str()));
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
        Flush();
        std::this_thread::sleep_for(between);
    }
}

void Session::Minimise(XWindow window) {
    XIconifyWindow(display_, window, DefaultScreen(display_));
    Flush();
}

bool Session::MovePointerOnto(XWindow window, int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    Flush();
    const std::vector<XWindow> under = WindowsUnderPointer();
    return std::find(under.begin(), under.end(), window) != under.end();
}

bool Session::ClickAtOnce(XWindow window, int x, int y) {
    if (!MovePointerOnto(window, x, y) || !ScreenShows(window)) return false;
    Press({x, y}, false);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    Flush();
    return true;
}

bool Session::ClickTitleBar(XWindow window) {
    const std::optional<Point> point = TitleBarPoint(window);
    if (!point) return false;
    const auto [x, y] = *point;
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    Flush();
    if (!OnOwnFrame(window) || !ScreenShows(window)) return false;
    Press({x, y}, true);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    Flush();
    return true;
}

bool Session::HasKeyboard(XWindow window) {
    if (window == 0 || ActiveWindow() != window) return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    // The focus on the window itself or on a window within it.
    while (focus != 0 && focus != PointerRoot && focus != Root()) {
        if (focus == window) return true;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, focus, &root, &parent, &children, &count)) return false;
        if (children != nullptr) XFree(children);
        focus = parent;
    }
    return false;
}

bool Session::StandsAbove(XWindow above, XWindow below) {
    Flush();
    const std::vector<Window> order = StackingOrder(display_, Root());
    const auto upper = std::find(order.begin(), order.end(), TopLevelOf(above));
    const auto lower = std::find(order.begin(), order.end(), TopLevelOf(below));
    return upper != order.end() && lower != order.end() && upper > lower;
}

XWindow Session::OtherProgramWindow(std::string& error) {
    constexpr int kWidth = 400;
    constexpr int kHeight = 250;
    return OtherProgramWindow(
        error, {screen_width_ - kWidth - 40, screen_height_ - kHeight - 60, kWidth, kHeight});
}

XWindow Session::OtherProgramWindow(std::string& error, Rect area) {
    if (other_window_ != 0) return other_window_;
    if (other_program_ == nullptr) other_program_ = XOpenDisplay(display_name_.c_str());
    if (other_program_ == nullptr) {
        error = "cannot connect to the X server at " + display_name_ + " as another program";
        return 0;
    }
    Display* display = other_program_;
    const int left = area.left;
    const int top = area.top;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), left, top, area.width, area.height, 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    XStoreName(display, window, "terminal");
    const std::string title = "端末";
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    char class_name[] = "terminal";
    char class_class[] = "Terminal";
    XClassHint class_hint{class_name, class_class};
    XSetClassHint(display, window, &class_hint);
    // Where the player put it: every window manager leaves it there.
    AskToStandAt(display, window, area);
    // It takes the keyboard when the window manager gives it (a terminal's way); where no manager
    // runs, it takes it itself at a click into it (see OtherProgramAnswers).
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, window, &hints);
    // It counts the keys that reach it.
    const bool unmanaged = manager_ == WindowManager::kNone;
    XSelectInput(display, window, KeyPressMask | (unmanaged ? ButtonPressMask : 0));
    XMapWindow(display, window);
    XSync(display, False);
    const Atom wm_state = XInternAtom(display_, "WM_STATE", False);
    const bool managed = WaitUntil([&] {
        XWindowAttributes now{};
        return XGetWindowAttributes(display_, window, &now) && now.map_state == IsViewable &&
               (unmanaged || !WordsProperty(display_, window, "WM_STATE", wm_state).empty());
    });
    if (!managed) {
        error = "the window manager never mapped the other program's window" + Log();
        return 0;
    }
    other_window_ = window;
    return window;
}

long Session::KeysInTheOtherProgram() {
    OtherProgramAnswers();
    return keys_in_other_program_;
}

void Session::OtherProgramAnswers() {
    if (other_program_ == nullptr) return;
    // Whatever the tests' connection has sent (a click, keys) has reached the other program's
    // queue once both have made a round trip, in this order.
    Flush();
    XSync(other_program_, False);
    while (XPending(other_program_) > 0) {
        XEvent event;
        XNextEvent(other_program_, &event);
        if (event.type == KeyPress) ++keys_in_other_program_;
        if (event.type == ButtonPress) {
            XSetInputFocus(other_program_, other_window_, RevertToParent, event.xbutton.time);
        }
    }
    XSync(other_program_, False);
}

std::optional<Point> Session::MoveTheOtherProgram(Point place) {
    if (other_program_ == nullptr || other_window_ == 0) return std::nullopt;
    const Rect before = ContentOf(other_window_);
    const Point stood{before.left, before.top};
    if (before.left == place.x && before.top == place.y) return stood;
    // As a player drags it: the manager is asked, and the place is the client area's own.
    AskToStandAt(other_program_, other_window_, {place.x, place.y, before.width, before.height});
    XMoveWindow(other_program_, other_window_, place.x, place.y);
    XSync(other_program_, False);
    Rect now;
    const bool moved = WaitUntil([&] {
        now = ContentOf(other_window_);
        return now.left != before.left || now.top != before.top;
    });
    if (!moved) return std::nullopt;
    Settle();
    return stood;
}

std::unique_ptr<StackingRecord> Session::StartRecording(std::string& error) const {
    return StackingRecord::Start(display_name_, error);
}

std::string Session::Log() const {
    std::string log = unsettled_.empty() ? "" : "\n--- unsettled ---\n" + unsettled_;
    if (let_go_by_the_watch_) {
        log +=
            "\n--- held back ---\nthe server stopped answering while a process was held back: "
            "it was let go, and the order of events the scenario held was lost";
    }
    for (const char* name : {"xvfb", NameOf(manager_), "program"}) {
        const std::string path = folder_ + "/" + name + ".log";
        if (!std::filesystem::exists(path)) continue;
        log += "\n--- " + std::string(name) + " ---\n" + Tail(path, 1500);
    }
    return log;
}

// ---- The record of the stacking ----

struct StackingRecord::Change {
    enum class Kind {
        kCreated,         // a window made on the root window, on top of the others
        kDestroyed,       // gone
        kOntoRoot,        // reparented onto the root window, on top of the others
        kOffRoot,         // reparented into another window (a frame)
        kMapped,          //
        kUnmapped,        //
        kConfigured,      // moved, resized or restacked: now just above `sibling`, or at the bottom
        kToTop,           // circulated to the top
        kToBottom,        // circulated to the bottom
        kHeld,            // the client window `window` lies in the top-level `sibling` at `offset`
        kClientMapped,    // the client window itself mapped, within a frame
        kClientUnmapped,  // the client window itself unmapped, within a frame
        kHidden,          // the client window reported iconic or hidden by the window manager
        kNoLongerHidden,  // the client window no longer reported so
    };
    Kind kind = Kind::kCreated;
    XWindow window = 0;
    XWindow sibling = 0;
    Rect area;
    int border = 0;
    Point offset;
    Clock::time_point at;

    std::string Text() const {
        std::ostringstream text;
        text << Hex(window);
        switch (kind) {
            case Kind::kCreated:
                text << " created";
                break;
            case Kind::kDestroyed:
                text << " destroyed";
                break;
            case Kind::kOntoRoot:
                text << " reparented onto the root window";
                break;
            case Kind::kOffRoot:
                text << " reparented into a frame";
                break;
            case Kind::kMapped:
                text << " mapped";
                break;
            case Kind::kUnmapped:
                text << " unmapped";
                break;
            case Kind::kConfigured:
                text << " configured at " << area.left << "," << area.top << " "
                     << (sibling == 0 ? "at the bottom" : "just above " + Hex(sibling));
                break;
            case Kind::kToTop:
                text << " circulated to the top";
                break;
            case Kind::kToBottom:
                text << " circulated to the bottom";
                break;
            case Kind::kHeld:
                text << " held by " << Hex(sibling) << " at +" << offset.x << ",+" << offset.y;
                break;
            case Kind::kClientMapped:
                text << " mapped in its frame";
                break;
            case Kind::kClientUnmapped:
                text << " unmapped in its frame";
                break;
            case Kind::kHidden:
                text << " reported hidden";
                break;
            case Kind::kNoLongerHidden:
                text << " no longer reported hidden";
                break;
        }
        return text.str();
    }
};

struct StackingRecord::State {
    struct TopLevel {
        XWindow id = 0;
        bool mapped = false;
        Rect area;
        int border = 0;
    };
    std::vector<TopLevel> order;  // the root window's children, bottom to top
    std::map<XWindow, Holding> holdings;
    std::set<XWindow> unmapped_clients;  // client windows not mapped themselves
    std::set<XWindow> hidden_clients;    // client windows reported iconic or hidden

    std::vector<TopLevel>::iterator Find(XWindow window) {
        return std::find_if(order.begin(), order.end(),
                            [window](const TopLevel& top) { return top.id == window; });
    }
    // The top-level window holding the client window (the client itself while it lies on the
    // root window) and where the client lies in it; -1 when none does.
    int HolderOf(XWindow client, Point& offset) const {
        XWindow holder = client;
        offset = {};
        if (const auto holding = holdings.find(client); holding != holdings.end()) {
            holder = holding->second.top_level;
            offset = holding->second.offset;
        }
        for (size_t index = 0; index < order.size(); ++index) {
            if (order[index].id == holder) return static_cast<int>(index);
        }
        return -1;
    }
    // The top-level window holding the client window while it is mapped and the client is not
    // reported hidden; nothing otherwise.
    const TopLevel* ShownHolderOf(XWindow client, Point& offset) const {
        const int holder = HolderOf(client, offset);
        if (holder < 0 || hidden_clients.contains(client)) return nullptr;
        const TopLevel& top = order[static_cast<size_t>(holder)];
        return top.mapped ? &top : nullptr;
    }
    bool ClientMapped(XWindow client) const { return !unmapped_clients.contains(client); }
    static bool Unsized(const TopLevel& top) { return top.area.width <= 1 && top.area.height <= 1; }

    void Apply(const Change& change) {
        using Kind = Change::Kind;
        const auto own = Find(change.window);
        switch (change.kind) {
            case Kind::kCreated:
            case Kind::kOntoRoot:
                if (own != order.end()) order.erase(own);
                order.push_back({change.window, false, change.area, change.border});
                holdings.erase(change.window);
                if (change.kind == Kind::kCreated) unmapped_clients.insert(change.window);
                break;
            case Kind::kDestroyed:
                if (own != order.end()) order.erase(own);
                std::erase_if(holdings, [&](const auto& holding) {
                    return holding.first == change.window ||
                           holding.second.top_level == change.window;
                });
                unmapped_clients.erase(change.window);
                hidden_clients.erase(change.window);
                break;
            case Kind::kOffRoot:
                if (own != order.end()) order.erase(own);
                break;
            case Kind::kMapped:
            case Kind::kUnmapped:
                if (own != order.end()) own->mapped = change.kind == Kind::kMapped;
                // A window on the root window is itself mapped or not as it shows there.
                if (change.kind == Kind::kMapped) {
                    unmapped_clients.erase(change.window);
                } else {
                    unmapped_clients.insert(change.window);
                }
                break;
            case Kind::kConfigured: {
                if (own == order.end()) break;
                TopLevel top = *own;
                top.area = change.area;
                top.border = change.border;
                order.erase(own);
                auto place = order.begin();
                if (change.sibling != 0) {
                    const auto sibling = Find(change.sibling);
                    place = sibling == order.end() ? order.end() : sibling + 1;
                }
                order.insert(place, top);
                break;
            }
            case Kind::kToTop:
            case Kind::kToBottom: {
                if (own == order.end()) break;
                const TopLevel top = *own;
                order.erase(own);
                order.insert(change.kind == Kind::kToTop ? order.end() : order.begin(), top);
                break;
            }
            case Kind::kHeld:
                holdings[change.window] = {change.sibling, change.offset};
                break;
            case Kind::kClientMapped:
                unmapped_clients.erase(change.window);
                break;
            case Kind::kClientUnmapped:
                unmapped_clients.insert(change.window);
                break;
            case Kind::kHidden:
                hidden_clients.insert(change.window);
                break;
            case Kind::kNoLongerHidden:
                hidden_clients.erase(change.window);
                break;
        }
    }
};

std::unique_ptr<StackingRecord> StackingRecord::Start(const std::string& display_name,
                                                      std::string& error) {
    std::unique_ptr<StackingRecord> record(new StackingRecord());
    record->display_ = XOpenDisplay(display_name.c_str());
    if (record->display_ == nullptr) {
        error = "cannot connect to the X server at " + display_name + " to record its stacking";
        return nullptr;
    }
    if (::pipe2(record->stop_pipe_, O_CLOEXEC) != 0) {
        error = "cannot make a pipe: " + std::string(std::strerror(errno));
        return nullptr;
    }
    Display* display = record->display_;
    const Window root = DefaultRootWindow(display);
    record->root_ = root;
    const Atom wm_state = XInternAtom(display, "WM_STATE", False);

    // The first state and the changes after it, at one moment: while the server is grabbed, no
    // other client's request changes a window between the two.
    XGrabServer(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    auto first = std::make_unique<State>();
    for (Window child : StackingOrder(display, root)) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, child, &attributes)) continue;
        first->order.push_back(
            {child, attributes.map_state != IsUnmapped,
             Rect{attributes.x, attributes.y, attributes.width, attributes.height},
             attributes.border_width});
        record->on_root_.insert(child);
        std::vector<Window> clients;
        CollectClients(display, child, wm_state, clients);
        // A window on the root window that no window manager manages yet may become a client.
        if (!attributes.override_redirect && clients.empty()) clients.push_back(child);
        for (Window client : clients) {
            record->Follow(client);
            if (!record->client_mapped_[client]) first->unmapped_clients.insert(client);
            if (record->hidden_[client]) first->hidden_clients.insert(client);
            if (client == child) continue;
            if (const std::optional<Point> offset = record->OffsetIn(client, child)) {
                first->holdings[client] = {child, *offset};
            }
        }
    }
    XUngrabServer(display);
    XSync(display, False);
    record->holdings_ = first->holdings;
    record->first_ = std::move(first);
    record->start_ = Clock::now();
    record->listener_ = std::thread([raw = record.get()] { raw->Listen(); });
    return record;
}

StackingRecord::~StackingRecord() {
    Stop();
    for (int end : stop_pipe_) {
        if (end >= 0) ::close(end);
    }
}

void StackingRecord::Stop() {
    if (stopped_) return;
    stopped_ = true;
    if (listener_.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t written = ::write(stop_pipe_[1], &stop, 1);
        listener_.join();
    }
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = nullptr;
}

void StackingRecord::Listen() {
    auto handle_queued = [this] {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            Handle(event);
        }
    };
    for (;;) {
        handle_queued();
        pollfd ready[2] = {{ConnectionNumber(display_), POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0 && errno != EINTR) return;
        if (ready[1].revents != 0) {
            // The server answers the round trip after every event it sent before: they are all
            // in the queue then.
            XSync(display_, False);
            handle_queued();
            return;
        }
    }
}

XWindow StackingRecord::TopLevelOf(XWindow window) {
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return 0;
        if (children != nullptr) XFree(children);
        if (parent == 0) return 0;
        if (parent == root) return window;
        window = parent;
    }
}

std::optional<Point> StackingRecord::OffsetIn(XWindow client, XWindow top_level) {
    if (TopLevelOf(client) != top_level) return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display_, client, top_level, 0, 0, &x, &y, &child)) {
        return std::nullopt;
    }
    return Point{x, y};
}

void StackingRecord::RefreshOffsets(XWindow top_level) {
    for (auto& [client, holding] : holdings_) {
        if (holding.top_level != top_level) continue;
        const std::optional<Point> offset = OffsetIn(client, top_level);
        if (!offset || (offset->x == holding.offset.x && offset->y == holding.offset.y)) continue;
        holding.offset = *offset;
        Change held;
        held.kind = Change::Kind::kHeld;
        held.window = client;
        held.sibling = top_level;
        held.offset = *offset;
        Add(held);
    }
}

void StackingRecord::Follow(XWindow window) {
    if (!followed_.insert(window).second) return;
    XSelectInput(display_, window, StructureNotifyMask | PropertyChangeMask);
    // Read after the selection: any change from here on comes as an event.
    XWindowAttributes attributes{};
    client_mapped_[window] =
        XGetWindowAttributes(display_, window, &attributes) && attributes.map_state != IsUnmapped;
    hidden_[window] = ReportedHidden(display_, window);
}

void StackingRecord::Add(Change change) {
    change.at = Clock::now();
    const std::lock_guard<std::mutex> lock(mutex_);
    changes_.push_back(change);
}

void StackingRecord::Handle(const XEvent& event) {
    using Kind = Change::Kind;
    Change change;
    switch (event.type) {
        case CreateNotify: {
            const XCreateWindowEvent& created = event.xcreatewindow;
            if (created.parent != root_) return;
            change.kind = Kind::kCreated;
            change.window = created.window;
            change.area = {created.x, created.y, created.width, created.height};
            change.border = created.border_width;
            on_root_.insert(created.window);
            Add(change);
            if (created.override_redirect) return;
            // A window a program makes is followed from its start; one that the window manager
            // has already taken into a frame and mapped there counts as mapped from now.
            Follow(created.window);
            if (client_mapped_[created.window] && TopLevelOf(created.window) != created.window) {
                change.kind = Kind::kClientMapped;
                break;
            }
            return;
        }
        case DestroyNotify: {
            const XDestroyWindowEvent& destroyed = event.xdestroywindow;
            if (destroyed.event != root_) {
                followed_.erase(destroyed.window);
                client_mapped_.erase(destroyed.window);
                hidden_.erase(destroyed.window);
                return;
            }
            change.kind = Kind::kDestroyed;
            change.window = destroyed.window;
            on_root_.erase(destroyed.window);
            std::erase_if(holdings_, [&](const auto& holding) {
                return holding.first == destroyed.window ||
                       holding.second.top_level == destroyed.window;
            });
            break;
        }
        case ReparentNotify: {
            const XReparentEvent& reparented = event.xreparent;
            if (reparented.event != root_) return;
            change.window = reparented.window;
            if (reparented.parent == root_) {
                change.kind = Kind::kOntoRoot;
                XWindowAttributes attributes{};
                XGetWindowAttributes(display_, reparented.window, &attributes);
                change.area = {reparented.x, reparented.y, attributes.width, attributes.height};
                change.border = attributes.border_width;
                holdings_.erase(reparented.window);
                on_root_.insert(reparented.window);
                if (!reparented.override_redirect) Follow(reparented.window);
                break;
            }
            // Into a window within a frame: the frame, the root window's child, is found now,
            // before it may be gone.
            change.kind = Kind::kOffRoot;
            on_root_.erase(reparented.window);
            Add(change);
            const XWindow top_level = TopLevelOf(reparented.parent);
            if (top_level == 0) return;
            const std::optional<Point> offset = OffsetIn(reparented.window, top_level);
            if (!offset) return;
            holdings_[reparented.window] = {top_level, *offset};
            change.kind = Kind::kHeld;
            change.sibling = top_level;
            change.offset = *offset;
            break;
        }
        case MapNotify:
        case UnmapNotify: {
            // A program withdrawing its window tells the window manager so by an unmap of its
            // own making, sent to the root window as well; the server's own is what happened.
            if (event.xany.send_event) return;
            const bool mapped = event.type == MapNotify;
            const XWindow window = mapped ? event.xmap.window : event.xunmap.window;
            const XWindow from = mapped ? event.xmap.event : event.xunmap.event;
            if (from != root_) {
                // The client window's own: what the root window tells of it while it lies there.
                if (from != window || on_root_.contains(window)) return;
                client_mapped_[window] = mapped;
                change.kind = mapped ? Kind::kClientMapped : Kind::kClientUnmapped;
                change.window = window;
                break;
            }
            // Where the clients lie in a frame is known before it shows.
            if (mapped) RefreshOffsets(window);
            client_mapped_[window] = mapped;
            change.kind = mapped ? Kind::kMapped : Kind::kUnmapped;
            change.window = window;
            break;
        }
        case ConfigureNotify: {
            const XConfigureEvent& configured = event.xconfigure;
            if (configured.event != root_ || configured.send_event) return;
            RefreshOffsets(configured.window);
            change.kind = Kind::kConfigured;
            change.window = configured.window;
            change.sibling = configured.above;
            change.area = {configured.x, configured.y, configured.width, configured.height};
            change.border = configured.border_width;
            break;
        }
        case CirculateNotify: {
            const XCirculateEvent& circulated = event.xcirculate;
            if (circulated.event != root_) return;
            change.kind = circulated.place == PlaceOnTop ? Kind::kToTop : Kind::kToBottom;
            change.window = circulated.window;
            break;
        }
        case PropertyNotify: {
            const XPropertyEvent& property = event.xproperty;
            const Atom wm_state = XInternAtom(display_, "WM_STATE", False);
            const Atom net_state = XInternAtom(display_, "_NET_WM_STATE", False);
            if (property.atom != wm_state && property.atom != net_state) return;
            const bool hidden = ReportedHidden(display_, property.window);
            if (hidden_[property.window] == hidden) return;
            hidden_[property.window] = hidden;
            change.kind = hidden ? Kind::kHidden : Kind::kNoLongerHidden;
            change.window = property.window;
            break;
        }
        default:
            return;
    }
    Add(change);
}

void StackingRecord::Replay(const std::function<void(const State&, const Change*)>& visit) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    State state = *first_;
    visit(state, nullptr);
    for (const Change& change : changes_) {
        state.Apply(change);
        visit(state, &change);
    }
}

std::vector<StackingRecord::Spell> StackingRecord::SpellsAbove(XWindow above, XWindow below) const {
    std::vector<Spell> spells;
    bool in_spell = false;
    Replay([&](const State& state, const Change* change) {
        Point offset;
        const State::TopLevel* upper = state.ShownHolderOf(above, offset);
        const State::TopLevel* lower = state.ShownHolderOf(below, offset);
        const bool broken = upper != nullptr && lower != nullptr && upper > lower;
        const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
            change == nullptr ? std::chrono::milliseconds(0) : change->at - start_);
        if (broken && !in_spell) {
            spells.push_back(
                {since, std::nullopt, change == nullptr ? "the start" : change->Text()});
        } else if (!broken && in_spell) {
            spells.back().to = since;
        } else if (broken && in_spell) {
            ++spells.back().changes;
        }
        if (broken) {
            spells.back().client_mapped |= state.ClientMapped(above);
            spells.back().in_unsized_frame &= State::Unsized(*upper);
        }
        in_spell = broken;
    });
    return spells;
}

std::vector<StackingRecord::Place> StackingRecord::PlacesOf(XWindow client) const {
    std::vector<Place> places;
    Replay([&](const State& state, const Change* change) {
        Point offset;
        const State::TopLevel* top = state.ShownHolderOf(client, offset);
        if (top == nullptr) return;
        const Point point{top->area.left + top->border + offset.x,
                          top->area.top + top->border + offset.y};
        if (places.empty() || !(places.back().point == point)) {
            places.push_back({point, std::chrono::duration_cast<std::chrono::milliseconds>(
                                         change == nullptr ? std::chrono::milliseconds(0)
                                                           : change->at - start_)});
        }
        places.back().client_mapped |= state.ClientMapped(client);
        places.back().in_unsized_frame &= State::Unsized(*top);
    });
    return places;
}

std::string StackingRecord::Describe(const std::vector<Spell>& spells) {
    if (spells.empty()) return "never";
    std::ostringstream text;
    text << spells.size() << (spells.size() == 1 ? " time" : " times");
    constexpr size_t kMost = 4;
    for (size_t n = 0; n < spells.size() && n < kMost; ++n) {
        const Spell& spell = spells[n];
        text << (n == 0 ? ": " : "; ") << "from " << spell.from.count() << " ms (" << spell.began_by
             << ")";
        if (spell.to) {
            text << " to " << spell.to->count() << " ms";
        } else {
            text << " to the end";
        }
    }
    if (spells.size() > kMost) text << "; ...";
    return text.str();
}

std::string StackingRecord::Describe(const std::vector<Place>& places) {
    if (places.empty()) return "nowhere";
    std::ostringstream text;
    for (size_t n = 0; n < places.size(); ++n) {
        text << (n == 0 ? "" : ", then ") << places[n].point.x << "," << places[n].point.y
             << " (at " << places[n].since.count() << " ms)";
    }
    return text.str();
}

// ---- A window's states as the window manager sees them, and the manager itself ----

std::vector<std::string> Session::WindowStates(XWindow window) {
    std::vector<std::string> names;
    for (unsigned long atom : WordsProperty(display_, window, "_NET_WM_STATE", XA_ATOM)) {
        char* name = XGetAtomName(display_, atom);
        if (name == nullptr) continue;
        names.emplace_back(name);
        XFree(name);
    }
    return names;
}

bool Session::Urgent(XWindow window) {
    XWMHints* hints = XGetWMHints(display_, window);
    if (hints == nullptr) return false;
    const bool urgent = (hints->flags & XUrgencyHint) != 0;
    XFree(hints);
    return urgent;
}

std::optional<Rect> Session::FrameArea(XWindow window) {
    const auto extents = WordsProperty(display_, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() < 4) return std::nullopt;
    const int left = static_cast<int>(extents[0]);
    const int right = static_cast<int>(extents[1]);
    const int top = static_cast<int>(extents[2]);
    const int bottom = static_cast<int>(extents[3]);
    const Rect content = ContentOf(window);
    return Rect{content.left - left, content.top - top, content.width + left + right,
                content.height + top + bottom};
}

namespace {

// A process's command name and process group, as /proc gives them; nothing when it is gone.
struct ProcessInfo {
    std::string name;
    pid_t group = 0;
    char state = '?';
};
std::optional<ProcessInfo> ReadProcess(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // "pid (name) state ppid pgrp ...": the name may hold spaces and parentheses.
    const size_t open = stat.find('(');
    const size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return std::nullopt;
    }
    ProcessInfo info;
    info.name = stat.substr(open + 1, close - open - 1);
    std::istringstream rest(stat.substr(close + 1));
    pid_t parent = 0;
    rest >> info.state >> parent >> info.group;
    return info;
}

// How a process ended, from its wait status, as a phrase to follow "ended". dbus-run-session ends
// with the status of the manager it runs, 128 and the signal's number for a manager that a signal
// ended.
std::string HowAProcessEnded(int status) {
    const auto signal_named = [](int signal) {
        return "signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    };
    if (WIFSIGNALED(status)) return " by " + signal_named(WTERMSIG(status));
    if (!WIFEXITED(status)) return "";
    const int code = WEXITSTATUS(status);
    std::string text = " with exit status " + std::to_string(code);
    if (code > 128 && code < 128 + NSIG) {
        text += " (under dbus-run-session: the manager ended by " + signal_named(code - 128) + ")";
    }
    return text;
}

}  // namespace

pid_t Session::WindowManagerProcess() {
    // The process of the manager's own name within one of the session's process groups (under
    // dbus-run-session it is a child of the group's leader).
    const std::string name = NameOf(manager_);
    pid_t found = 0;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", failure)) {
        const std::string text = entry.path().filename().string();
        const bool number = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (!number) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(text));
        const std::optional<ProcessInfo> info = ReadProcess(pid);
        if (!info || info->name != name.substr(0, 15) || info->state == 'Z') continue;
        if (std::find(processes_.begin(), processes_.end(), info->group) == processes_.end()) {
            continue;
        }
        if (found == 0 || pid < found) found = pid;
    }
    return found;
}

bool Session::KillWindowManager(std::string& error) {
    const pid_t pid = WindowManagerProcess();
    const auto check = WordsProperty(display_, Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (pid == 0 || check.empty()) {
        error = std::string("no process of the window manager ") + NameOf(manager_) + " runs";
        return false;
    }
    manager_changed_ = true;
    if (::kill(pid, SIGKILL) != 0) {
        error = "cannot kill the window manager: " + std::string(std::strerror(errno));
        return false;
    }
    // A manager held back ends all the same.
    held_back_ = false;
    // The server destroys the manager's windows when its connection closes: its check window
    // goes, and the windows it managed return to the root window.
    const bool ended = WaitUntil(
        [&] {
            XWindowAttributes attributes{};
            Flush();
            return !XGetWindowAttributes(display_, check[0], &attributes);
        },
        kDeadline, kQuickPollInterval);
    // The process groups whose leader has ended are let go (under dbus-run-session the leader
    // ends a moment after the manager).
    std::erase_if(processes_, [](pid_t group) { return ::waitpid(group, nullptr, WNOHANG) > 0; });
    if (!ended) {
        error = "the killed window manager's windows stayed on the screen" + Log();
        return false;
    }
    return true;
}

bool Session::StartWindowManager(WindowManager manager, std::string& error) {
    return LaunchWindowManager(manager, false, error);
}

bool Session::ReplaceWindowManager(WindowManager manager, std::string& error) {
    return LaunchWindowManager(manager, true, error);
}

bool Session::LaunchWindowManager(WindowManager manager, bool replacing, std::string& error) {
    if (manager == WindowManager::kNone) {
        if (replacing) {
            error = "no window manager replaces another by not starting";
            return false;
        }
        manager_ = manager;
        return true;
    }
    ManagerStart start = StartOf(manager);
    const pid_t replaced = replacing ? WindowManagerProcess() : 0;
    manager_ = manager;
    if (manager == WindowManager::kFluxbox && !WriteFluxboxSettings(folder_ + "/home")) {
        error = "cannot write fluxbox's settings into the session's home folder";
        return false;
    }
    if (replacing) start.command.push_back("--replace");
    pid_t process = 0;
    const std::optional<std::string> failure =
        StartProcess(start.name, start.command, Environment(), process);
    if (failure) {
        error = std::string("cannot start the window manager ") + start.name + " (" +
                start.packages + "): " + *failure;
        return false;
    }
    managers_.push_back(process);
    // A session whose first manager was killed (KillWindowManager says so) or replaced runs
    // another than it started with.
    if (replacing) manager_changed_ = true;
    // The window manager is at work once it names its check window on the root window, and the
    // check window names itself, with the manager's own name: no other manager that took the
    // display's number for its own (one restarting after its server ended), nor the one it
    // replaces, has it. The replaced one has ended: it is a child of the test's, to be reaped, or
    // of a session bus's.
    bool ended = false;
    std::string how_it_ended;
    std::string at_work;
    const bool managing = WaitUntil([&] {
        int status = 0;
        const pid_t waited = ::waitpid(process, &status, WNOHANG);
        if (waited == process) how_it_ended = HowAProcessEnded(status);
        ended = waited != 0;
        const auto check = WordsProperty(display_, Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
        if (check.empty() ||
            WordsProperty(display_, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()) {
            return ended;
        }
        at_work = TextProperty(display_, check[0], "_NET_WM_NAME",
                               XInternAtom(display_, "UTF8_STRING", False));
        const bool replaced_ended = replaced == 0 ||
                                    ::waitpid(replaced, nullptr, WNOHANG) == replaced ||
                                    ::kill(replaced, 0) != 0;
        return ended || (at_work.starts_with(start.calls_itself) && ManagerRuns(display_, Root()) &&
                         replaced_ended);
    });
    std::erase_if(processes_, [](pid_t group) { return ::waitpid(group, nullptr, WNOHANG) > 0; });
    if (!managing || ended) {
        const std::string other =
            at_work.empty() || at_work.starts_with(start.calls_itself)
                ? ""
                : " (another window manager, \"" + at_work + "\", manages the display)";
        error = std::string("the window manager ") + start.name + " (" + start.packages + ") " +
                (ended       ? "ended" + how_it_ended + " before it managed the screen"
                 : replacing ? "did not replace the one that ran"
                             : "did not start") +
                other + ": " + Log();
        manager_ended_by_itself_ = ended;
        return false;
    }
    // The manager is done with its start once it answers: one may miss a window mapped before.
    if (!RoundTrip(Clock::now() + kDeadline)) {
        error = std::string("the window manager ") + start.name + " does not answer: " + Log();
        return false;
    }
    return true;
}

std::optional<Point> Session::PointerToEmptyDesktop() {
    Flush();
    // The windows that cover the screen, to try first the points that none of them covers.
    std::vector<Rect> covered;
    for (Window window : StackingOrder(display_, Root())) {
        if (const auto area = CoveredArea(display_, window)) covered.push_back(*area);
    }
    std::vector<Point> clear;
    std::vector<Point> others;
    constexpr int kStep = 24;
    for (int y = screen_height_ - kStep / 2; y > 0; y -= kStep) {
        for (int x = kStep / 2; x < screen_width_; x += kStep) {
            const Rect point{x, y, 1, 1};
            const bool over = std::any_of(covered.begin(), covered.end(),
                                          [&](const Rect& area) { return Intersect(point, area); });
            (over ? others : clear).push_back({x, y});
        }
    }
    // Some managers lay a window of their own over the whole screen below all others (mutter's
    // guard window), or let the pointer through a window over all: where no point is clear of
    // windows, the desktop is where the server finds no window under the pointer, or only such a
    // window of the manager's, holding no program's window.
    const Atom wm_state = XInternAtom(display_, "WM_STATE", False);
    auto desktop_under_pointer = [&] {
        const std::vector<XWindow> under = WindowsUnderPointer();
        if (under.size() == 1) return true;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, under[1], &attributes) ||
            attributes.width < screen_width_ || attributes.height < screen_height_) {
            return false;
        }
        std::vector<Window> clients;
        CollectClients(display_, under[1], wm_state, clients);
        return clients.empty();
    };
    for (const std::vector<Point>* points : {&clear, &others}) {
        for (const Point& point : *points) {
            XTestFakeMotionEvent(display_, -1, point.x, point.y, CurrentTime);
            Flush();
            if (desktop_under_pointer()) return point;
        }
    }
    return std::nullopt;
}

namespace {

// A client message to the window manager about a window, as EWMH has programs, pagers and task
// bars send it.
void SendToManager(Display* display, XWindow window, const char* request,
                   const std::vector<long>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, request, False);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The source indication of a request from a pager or a task bar.
constexpr long kFromTaskBar = 2;

}  // namespace

void Session::Close(XWindow window) {
    if (ManagerRuns(display_, Root())) {
        SendToManager(display_, window, "_NET_CLOSE_WINDOW", {CurrentTime, kFromTaskBar});
    } else {
        // No manager to pass the request on: the close it would send the program.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
    }
    Flush();
}

// A connection of its own with a window of its own, whose property changes are the server's
// answers.
struct ServerQuestion {
    Display* display = nullptr;
    Window window = 0;
    Atom property = 0;

    ~ServerQuestion() {
        if (display != nullptr) XCloseDisplay(display);
    }

    // Opened while no process of the session is stopped: the opening's own round trips wait for a
    // grab to end, no longer.
    bool Open(const std::string& name) {
        if (display != nullptr) return true;
        display = XOpenDisplay(name.c_str());
        if (display == nullptr) return false;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, window, PropertyChangeMask);
        property = XInternAtom(display, "_VOREL_ANSWER", False);
        return true;
    }

    // Whether the server answers within `within`; `go_on` may end the wait sooner. An empty
    // append changes nothing but tells the window's watchers, once the server has done it; an
    // answer to an earlier question that came late is told apart by its serial. Nothing here waits
    // on the server: it may be grabbed by a stopped process.
    bool Answers(
        std::chrono::milliseconds within,
        const std::function<bool()>& go_on = [] { return true; }) {
        const unsigned long asked = NextRequest(display);
        XChangeProperty(display, window, property, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XFlush(display);
        const auto end = Clock::now() + within;
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == PropertyNotify && event.xproperty.serial >= asked) return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0 || !go_on()) return false;
            pollfd ready{ConnectionNumber(display), POLLIN, 0};
            ::poll(&ready, 1, static_cast<int>(std::min(left, kPollInterval).count()));
        }
    }
};

bool Session::OpenGrabWatch() {
    if (grab_watch_ == nullptr) grab_watch_ = std::make_unique<ServerQuestion>();
    if (held_watch_question_ == nullptr) held_watch_question_ = std::make_unique<ServerQuestion>();
    return grab_watch_->Open(display_name_) && held_watch_question_->Open(display_name_);
}

bool Session::ServerAnswers(std::chrono::milliseconds within) {
    return OpenGrabWatch() && grab_watch_->Answers(within);
}

void Session::WatchWhileHeld() {
    // The server answers a connection that waits on nothing within microseconds.
    constexpr auto kMoment = std::chrono::milliseconds(500);
    constexpr auto kBetweenQuestions = std::chrono::milliseconds(20);
    const auto go_on = [this] { return watching_.load(); };
    while (watching_) {
        if (!held_watch_question_->Answers(kMoment, go_on) && watching_) {
            {
                const std::lock_guard<std::mutex> lock(held_lock_);
                for (pid_t process : held_processes_) ::kill(process, SIGCONT);
                held_processes_.clear();
            }
            let_go_by_the_watch_ = true;
            // The grab ends now: the late answer comes, and the questions go on.
            held_watch_question_->Answers(kDeadline, go_on);
        }
        std::this_thread::sleep_for(kBetweenQuestions);
    }
}

void Session::StopTheWatch() {
    watching_ = false;
    if (held_watch_.joinable()) held_watch_.join();
}

char ProcessState(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name_end = line.rfind(')');
    return name_end != std::string::npos && name_end + 2 < line.size() ? line[name_end + 2] : '?';
}

bool Session::HoldBack(pid_t process, bool held) {
    if (!held) {
        bool none_held = false;
        {
            const std::lock_guard<std::mutex> lock(held_lock_);
            std::erase(held_processes_, process);
            none_held = held_processes_.empty();
        }
        if (none_held) StopTheWatch();
        return ::kill(process, SIGCONT) == 0;
    }
    // The server answers a connection that waits on nothing within microseconds; half a second is
    // plenty also on a busy machine, and a slow answer costs only another try.
    constexpr auto kMoment = std::chrono::milliseconds(500);
    constexpr int kTries = 20;
    // Opened while the process runs: the opening's own round trips wait for a grab to end.
    if (!OpenGrabWatch()) return false;
    for (int tries = 0; tries < kTries; ++tries) {
        if (::kill(process, SIGSTOP) != 0) return false;
        // The stop takes effect only when the kernel next runs the process, which may grab the
        // server before then: the server is asked once the process is stopped.
        if (!WaitUntil([process] { return ProcessState(process) == 'T'; }, kDeadline,
                       kQuickPollInterval)) {
            ::kill(process, SIGCONT);
            return false;
        }
        if (ServerAnswers(kMoment)) {
            const std::lock_guard<std::mutex> lock(held_lock_);
            held_processes_.push_back(process);
            if (!watching_) {
                if (held_watch_.joinable()) held_watch_.join();
                watching_ = true;
                held_watch_ = std::thread([this] { WatchWhileHeld(); });
            }
            return true;
        }
        // Stopped inside a grab: let go until it ends, which the late answer tells.
        ::kill(process, SIGCONT);
        if (!ServerAnswers(kDeadline)) return false;
    }
    return false;
}

bool Session::HoldBackTheWindowManager(bool held) {
    if (manager_ == WindowManager::kHeldBack) {
        SendToManager(display_, Root(), "_VOREL_HOLD_BACK", {held ? 1 : 0});
        Flush();
    } else {
        // Any other manager is stopped, as a busy machine leaves it no time, and goes on where it
        // stopped: what came meanwhile waits for it in its connection, in order.
        Flush();
        const pid_t manager = WindowManagerProcess();
        if (manager == 0 || held == held_back_ || !HoldBack(manager, held)) return false;
    }
    held_back_ = held;
    // Held, it answers the round trip's request too only when let go.
    return held || RoundTrip(Clock::now() + kDeadline);
}

bool Session::HoldBackTheProgram(bool held) {
    Flush();
    if (program_ == 0 || held == program_held_ || !HoldBack(program_, held)) return false;
    program_held_ = held;
    return held || RoundTrip(Clock::now() + kDeadline);
}

bool Session::LimitTheProgramsFiles(long bytes) {
    if (program_ == 0) return false;
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return ::prlimit(program_, RLIMIT_FSIZE, &limit, nullptr) == 0;
}

bool Session::HoldBackWhileTheWindowIsAbove(XWindow window, const std::function<void()>& act,
                                            std::string& left_out) {
    left_out.clear();
    const pid_t manager = WindowManagerProcess();
    if (manager == 0 || held_back_ || program_held_ || program_ == 0) return false;
    // A connection of its own, read as soon as anything comes: the program asks to take the window
    // out of the layer a moment after it has asked to put it there.
    Display* watch = XOpenDisplay(display_name_.c_str());
    if (watch == nullptr || !OpenGrabWatch()) return false;
    const Atom state = XInternAtom(watch, "_NET_WM_STATE", False);
    const Atom above = XInternAtom(watch, "_NET_WM_STATE_ABOVE", False);
    const auto is_above = [&] {
        const auto states = WordsProperty(watch, window, "_NET_WM_STATE", XA_ATOM);
        return std::find(states.begin(), states.end(), above) != states.end();
    };
    bool held_in_time = true;
    const auto hold = [&](pid_t process, bool held) {
        const bool done = HoldBack(process, held);
        if (!done && held) held_in_time = false;
        return done;
    };
    XSelectInput(watch, window, PropertyChangeMask);
    // The program's requests to the manager go to the root window, where those that follow the
    // structure of its children get them too.
    XSelectInput(watch, DefaultRootWindow(watch), SubstructureNotifyMask);
    XSync(watch, False);
    act();
    // The program is held as soon as it has asked for the layer, so that its request to leave it
    // comes only once the manager, held in turn as soon as it has put the window there, can no
    // longer answer it; the program is then let go to send that request.
    constexpr long kRemove = 0;
    constexpr long kAdd = 1;
    bool asked_out = false;
    const auto end = Clock::now() + kDeadline;
    while (!(held_back_ && asked_out) && held_in_time && Clock::now() < end) {
        while (XPending(watch) > 0) {
            XEvent event;
            XNextEvent(watch, &event);
            const bool request = event.type == ClientMessage && event.xclient.window == window &&
                                 event.xclient.message_type == state &&
                                 static_cast<Atom>(event.xclient.data.l[1]) == above;
            if (request && event.xclient.data.l[0] == kAdd && !held_back_ && !program_held_) {
                program_held_ = hold(program_, true);
            } else if (request && event.xclient.data.l[0] == kRemove) {
                asked_out = true;
                // The program asked the window out before the manager could be held with it
                // there (a loaded machine let the program run on past its hold): no moment came.
                if (!held_back_) held_in_time = false;
            } else if (!held_back_ && held_in_time && event.type == PropertyNotify &&
                       event.xproperty.atom == state && is_above()) {
                held_back_ = hold(manager, true);
                if (program_held_) program_held_ = !hold(program_, false);
            }
        }
        pollfd ready{ConnectionNumber(watch), POLLIN, 0};
        ::poll(&ready, 1, static_cast<int>(kQuickPollInterval.count()));
    }
    // The program goes on until it is done with what came (the manager, held, answers nothing
    // meanwhile), and is held then.
    if (program_held_) program_held_ = !hold(program_, false);
    if (held_back_ && asked_out && RoundTrip(end)) program_held_ = hold(program_, true);
    // Held, the manager answers nothing more: the window is still above unless it answered the
    // request before it stopped.
    const bool held = held_back_ && asked_out && program_held_ && is_above();
    XCloseDisplay(watch);
    if (!held) {
        if (held_back_) hold(manager, false);
        if (program_held_) hold(program_, false);
        held_back_ = program_held_ = false;
        if (!held_in_time) {
            left_out =
                "no moment came to stop the window manager or the program without a grab of "
                "the X server: the machine is too slow for this order of events";
        }
    }
    return held;
}

bool Session::Framed(XWindow window) {
    Flush();
    return TopLevelOf(window) != window;
}

void Session::PickInTheTaskBar(XWindow window) {
    SendToManager(display_, window, "_NET_ACTIVE_WINDOW", {kFromTaskBar, CurrentTime, 0});
    Flush();
}

}  // namespace desktop
