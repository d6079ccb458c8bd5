#pragma once
// A virtual X server with a real window manager on it and one of the real programs started there,
// with what a player does and sees: clicks and keys sent through the server's test extension, as a
// mouse and a keyboard send them (so the window manager sees them too), and how much of each of
// the program's windows shows, read from the server's stacking order.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;
union _XEvent;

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
    friend bool operator==(const Point&, const Point&) = default;
};

// How long a wait for what a step should bring lasts before the step fails. The programs built with
// AddressSanitizer start and work several times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::chrono::milliseconds kDeadline{90000};
#else
inline constexpr std::chrono::milliseconds kDeadline{30000};
#endif

// How often WaitUntil looks, and how often a wait for a moment that a step must not miss looks.
inline constexpr std::chrono::milliseconds kPollInterval{10};
inline constexpr std::chrono::milliseconds kQuickPollInterval{2};

// Polls the condition until it holds (true) or the deadline passes (false).
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = kDeadline,
               std::chrono::milliseconds interval = kPollInterval);

// The window managers a session can run, all from Debian: those of Xfce, GNOME (mutter, and
// metacity of its classic session) and KDE (kwin_x11), and three stand-alone ones. Besides,
// kHeldBack: a small window manager of the tests' own that a test can hold back (see
// Session::HoldBackTheWindowManager): it answers nothing while held, and everything, in order,
// when let go. It keeps to ICCCM and EWMH as written and draws no frames. It is not in the list of
// the managers below: a scenario runs under it only to have the player act while a manager has yet
// to answer. And kNone: no window manager at all, where each program places, stacks and focuses its
// windows itself, and a click gives the keyboard only to a program that takes it.
enum class WindowManager {
    kXfwm4,
    kMutter,
    kKwin,
    kMetacity,
    kOpenbox,
    kFluxbox,
    kIcewm,
    kHeldBack,
    kNone,
};

// Whether the window manager gives the keyboard to every window it maps, whatever the window asks
// for: fluxbox focuses each new window (its setting focusNewWindows, on by default) and reads no
// _NET_WM_USER_TIME of zero, by which a window asks to come up without the keyboard.
bool GivesTheKeyboardToEveryMappedWindow(WindowManager manager);

// Whether the window manager maps every new window's frame over all the others, even over a
// window kept above the others, and only then moves it to its place in the stacking order, in the
// change that follows: icewm does (seen in the record under every way a window can ask to come up
// below another). No window can keep it from standing over the others for that one change.
bool MapsEveryNewFrameOnTopFirst(WindowManager manager);

// Whether the window manager puts every window it maps on top of all the others, also one mapped
// without the keyboard (its user time 0) while the player works in another program's window: xfwm4,
// openbox, fluxbox and icewm do, for any program's window; metacity, mutter and kwin put such a
// window just below the window that has the keyboard.
bool PutsEveryNewWindowOnTop(WindowManager manager);

// Whether the window manager keeps every window it maps wholly on the screen and refuses every
// request of a program to move it partly off (a configure request, _NET_MOVERESIZE_WINDOW), so that
// only the player's own drag puts a window there: mutter and metacity (their constraints require a
// window to stand wholly on the screen until a move of the player's takes it off, and a window
// mapped again starts with that requirement anew).
bool KeepsWindowsItMapsWhollyOnTheScreen(WindowManager manager);

// Whether nothing of a new window shows while its frame is mapped and the client window in it is
// not: mutter maps every new frame with the client window still unmapped, over all the others and
// at the place the client asked for, then fits the frame to its decorations, places and stacks
// it, and maps the client window last, as it hands the window to its compositor (seen in the
// record at every map, and so its source has it). It always composites, and paints nothing of a
// window before that. (metacity and xfwm4 map a new frame a moment before its client too, but
// without a compositor the empty frame shows.)
bool ShowsNoFrameBeforeItsClientIsMapped(WindowManager manager);

// Whether the window manager maps every new window's frame one pixel in size at the screen's
// top-left corner, over all the others, with the client window in it, lowers it there, and only
// then gives it its place, size and stacking: kwin_x11 does (seen in the record at every map; it
// holds back the frame's geometry until it has handled the map whole, and lowers the frame "to
// avoid flicker", as its source says). A frame of one pixel shows nothing of its window, and its
// compositor paints a new window only once the client has drawn it, after all of this.
bool MapsEveryNewFrameAsAPixelInTheCornerFirst(WindowManager manager);

// Whether the window manager composites the screen: what shows is what it paints from each
// window's own picture, not the windows' pixels themselves, and it may paint a window later than
// the server shows it mapped, or zoomed and faded in. mutter always does; kwin_x11 does as a
// Plasma desktop runs it.
bool Composites(WindowManager manager);

inline constexpr WindowManager kWindowManagers[] = {
    WindowManager::kXfwm4,    WindowManager::kMutter,  WindowManager::kKwin,
    WindowManager::kMetacity, WindowManager::kOpenbox, WindowManager::kFluxbox,
    WindowManager::kIcewm};

// Asks the window manager to put a window, when it maps it, where the player would have put it:
// at that place and size, which every window manager leaves as they are.
void AskToStandAt(_XDisplay* display, XWindow window, Rect area);

// Whether a title shows nothing: blanks, or letters that show nothing (Hangul fillers), as the
// program's windows without a title have.
bool ShowsNothing(const std::string& title);
// The state of a process as the kernel has it ('T' stopped, 'R' running...); '?' where it is gone.
char ProcessState(pid_t process);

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
    // On the screen: mapped, and not reported hidden by the window manager (mutter keeps a
    // minimised window mapped, only iconic and hidden).
    bool mapped = false;
    bool minimised = false;  // iconic (ICCCM's WM_STATE) or hidden (_NET_WM_STATE_HIDDEN)
    bool dialog = false;     // a dialog or message box
};

// An exact record of the X server's stacking from its start to its stop: every state that the
// windows lying on the root window went through, in order, with the window manager's frames and
// the client windows they held. It listens on an X connection and a thread of its own to every
// change of the root window's children (created, destroyed, reparented, mapped, unmapped, moved,
// resized, restacked), from a snapshot taken while the server is grabbed, so no state passes
// unseen however briefly it lasted, which no look at the stacking in passing can promise.
// It follows the client windows themselves too: whether each is mapped within its frame, and
// whether the window manager reports it iconic or hidden (a window so reported shows nowhere,
// though its frame may stay mapped). A client's own map and hidden state are followed from the
// moment it first lies on the root window (a window the record missed there counts as mapped and
// shown, the stricter reading); the hidden state is read as each change to it is handled, so a
// state that lasted less than that is read as the one after it.
class StackingRecord {
  public:
    // Starts a record on the display; nothing, with the reason in `error`, when it cannot.
    static std::unique_ptr<StackingRecord> Start(const std::string& display_name,
                                                 std::string& error);
    ~StackingRecord();
    StackingRecord(const StackingRecord&) = delete;
    StackingRecord& operator=(const StackingRecord&) = delete;

    // Stops the record: it holds every change the server made before the call.
    void Stop();

    // A spell of states that broke a rule: from the change that began it to the change that
    // ended it (none when it lasted to the end of the record), in time since the record began.
    struct Spell {
        std::chrono::milliseconds from{0};
        std::optional<std::chrono::milliseconds> to;
        std::string began_by;  // the change that began it, or "the start" for the first state
        int changes = 1;       // the changes it lasted through: 1 when the very next one ended it
        // Whether the client window `above` was itself mapped, within its frame, in any state of
        // the spell.
        bool client_mapped = false;
        // Whether the top-level window holding `above` was one pixel in size in every state of
        // the spell: a frame not sized yet, which shows nothing of the window.
        bool in_unsized_frame = true;
    };
    // The spells in which the top-level window holding the client window `above` (its window
    // manager's frame) was mapped and stood above the mapped top-level window holding `below`,
    // neither client reported hidden.
    std::vector<Spell> SpellsAbove(XWindow above, XWindow below) const;
    bool WasAbove(XWindow above, XWindow below) const { return !SpellsAbove(above, below).empty(); }

    // A place of a client window's client area (its top-left corner on the screen) while the
    // top-level window holding it was mapped, and when it came to stand there.
    struct Place {
        Point point;
        std::chrono::milliseconds since{0};
        // As for a spell: whether the client window was itself mapped in any state at this place,
        // and whether its top-level window was one pixel in size in every one of them.
        bool client_mapped = false;
        bool in_unsized_frame = true;
    };
    // Every place the client window had while its top-level window was mapped and the client
    // was not reported hidden, in order, each once until it changed.
    std::vector<Place> PlacesOf(XWindow client) const;

    // Short texts of spells and places, for a failure's message.
    static std::string Describe(const std::vector<Spell>& spells);
    static std::string Describe(const std::vector<Place>& places);

  private:
    struct Change;
    struct State;
    StackingRecord() = default;
    void Listen();
    void Handle(const _XEvent& event);
    // The top-level window on the root window that holds `window`; 0 when it is gone.
    XWindow TopLevelOf(XWindow window);
    // Where the client window's origin lies within the top-level window, when that still holds it.
    std::optional<Point> OffsetIn(XWindow client, XWindow top_level);
    // Records where the clients held by the top-level window now lie in it, where that changed.
    void RefreshOffsets(XWindow top_level);
    // Follows a window that is or may become a client window: its own map and hidden state,
    // read as they are once the record listens to their changes.
    void Follow(XWindow window);
    void Add(Change change);
    // Runs `visit` on the first state and on the state after each change.
    void Replay(const std::function<void(const State&, const Change*)>& visit) const;

    _XDisplay* display_ = nullptr;
    unsigned long root_ = 0;
    int stop_pipe_[2] = {-1, -1};
    std::thread listener_;
    bool stopped_ = false;
    std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::unique_ptr<State> first_;
    std::vector<Change> changes_;
    // The record's thread's own view of the top-level window holding each client, and where.
    struct Holding {
        XWindow top_level = 0;
        Point offset;
    };
    std::map<XWindow, Holding> holdings_;
    // The record's thread's own view of the windows lying on the root window, and of each
    // followed window's own map and hidden state.
    std::set<XWindow> on_root_;
    std::set<XWindow> followed_;
    std::map<XWindow, bool> client_mapped_;
    std::map<XWindow, bool> hidden_;
};

// Why a spell or a place of a window in a record of the stacking is the window manager's own, a
// state of its taking a new window into its frame that shows nothing of the window, as the
// predicates above tell it: the reason, or nothing when it is not (and so counts as what a
// player sees).
std::optional<std::string> ManagersOwnFraming(WindowManager manager,
                                              const StackingRecord::Spell& spell);
std::optional<std::string> ManagersOwnFraming(WindowManager manager,
                                              const StackingRecord::Place& place);

// A connection that asks the X server whether it answers, without ever waiting on it for longer
// than asked (x_session.cpp).
struct ServerQuestion;

class Session {
  public:
    // Starts an X server with one screen of the given size and the window manager on it, and
    // returns once the window manager manages the screen (and composites it, for a compositing
    // manager). On failure returns nothing and says why in `error`.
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
    // The first of them with this size of its client area whose title shows nothing: blanks, or
    // letters that show nothing (Hangul fillers).
    std::optional<ProgramWindow> FindUntitled(int width, int height);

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
    // Whether the top-level window holding `over` (its frame) covers part of the on-screen
    // client area of `under`, whichever stands above the other.
    bool LiesOver(XWindow over, XWindow under);
    // Whether the screen shows the window as the window holds it, in three quarters of the pixels
    // of `area` (in its client area's coordinates) that lie on the screen and out of reach of the
    // shadows of the windows above (a compositing manager shades what lies around a window, and
    // faintly farther), and in at least one. Without a compositor a window's pixels are the
    // screen's; a compositing manager paints the screen from each window's own picture, which may
    // come later than the window is mapped and drawn, and zoomed and faded in meanwhile (mutter).
    bool ScreenShows(XWindow window, Rect area);
    // The same over the whole client area; where the screen keeps showing a lost picture of the
    // window, the program is asked to draw it again (see RedrawWhereThePictureIsLost).
    bool ScreenShows(XWindow window);
    // How much of the window the screen shows otherwise than it is drawn, for a failure's
    // message.
    std::string HowTheScreenShows(XWindow window);

    // The pixel values of an area of the window's client area (in its own coordinates), row by
    // row; empty when the window does not show.
    std::vector<unsigned long> Pixels(XWindow window, Rect area);
    // What the screen shows of an area of the screen, row by row.
    std::vector<unsigned long> ScreenPixels(Rect area);
    // The title the window manager shows in the window's title bar: the name it writes for the
    // window where it shows another than the window's own (kwin numbers equal ones, "<2>"), or
    // else the window's own.
    std::string TitleShown(XWindow window);
    // The window that has the keyboard, as the window manager says (where none runs, the window on
    // the screen that has the focus); 0 for none.
    XWindow ActiveWindow();
    // Sends the program a ping, and then the window manager a request it answers, and the program
    // a ping again, each answered before the next is sent: whatever the program and the manager
    // were sent before, they have handled. False when one of them does not answer by `end`.
    bool RoundTrip(std::chrono::steady_clock::time_point end);

    // The pop-ups on the screen, top first: windows that the window manager does not manage, as
    // menus are, and the panels of some desktops.
    std::vector<PopUpWindow> PopUps();

    // Waits until the program and the window manager are done with what came before: each has
    // answered a request sent after everything it was sent before (the program a ping, the
    // manager a request it answers in the order of its events), in turn and again, and the
    // stacking order, the place, size and state of every window on the screen and the window that
    // has the keyboard stayed the same through such rounds for two frames of the screen (managers
    // do part of their work when idle, or once per frame). Under a compositing manager, the
    // screen then shows each of the program's windows as drawn. False when one of them does not
    // answer, or the windows still change, at the deadline.
    bool Settle(std::chrono::milliseconds deadline = kDeadline);

    // Moves the pointer to a point of the screen and, when the window (or a window within it) is
    // then under the pointer and the screen shows the window, presses and releases the left
    // mouse button there: the click reaches that window. False, with no click, when another
    // window lies over the point or the window does not show there.
    bool ClickOn(XWindow window, int x, int y);
    // The press of such a click alone, and its release: once the program has the press, the
    // release goes to the window pressed whatever the window manager does meanwhile.
    bool PressOn(XWindow window, int x, int y);
    void ReleaseButton();
    // Drags the window by its title bar, as a player does with the mouse: presses the left button
    // on the frame just above the client area (nearest its middle where no other window lies over
    // the frame, clear of the others where there is room), moves the pointer by the offset in
    // steps and releases it. False, with nothing
    // done, when the frame does not lie under the pointer there or the screen does not show the
    // window where it stands.
    bool DragByTitleBar(XWindow window, int dx, int dy);
    // A press and release of a key, named as X names its key symbol ("Return", "Tab", "3").
    void PressKey(const std::string& key_name);
    // The keys of each character of the text in turn (digits and letters).
    void Type(const std::string& text);
    // Presses and releases the keys in turn, `between` apart, as a player types.
    void TypeKeys(const std::vector<std::string>& key_names, std::chrono::milliseconds between);
    // Minimises the window as a task bar or a window menu does.
    void Minimise(XWindow window);

    // Moves the pointer to a point of the screen, as a player does before a key; whether the window
    // (or a window within it) is then under the pointer.
    bool MovePointerOnto(XWindow window, int x, int y);
    // A click at a point of the screen as ClickOn makes it, but at once: with no pause for the
    // pointer's move before the check and the click.
    bool ClickAtOnce(XWindow window, int x, int y);
    // A click on the window's title bar, at once, where DragByTitleBar takes the window. False,
    // with no click, when the window's own frame does not lie under the pointer there or the
    // screen does not show the window where it stands.
    bool ClickTitleBar(XWindow window);
    // Presses and releases the key `times` times in a row, with no pause between or after.
    void PressKeys(const std::string& key_name, int times);

    // Whether the window has the keyboard: the window manager names it the active window, and the
    // server's input focus is on it or within it.
    bool HasKeyboard(XWindow window);
    // Whether the top-level window holding `above` stands above the one holding `below` now.
    bool StandsAbove(XWindow above, XWindow below);

    // Whether a dialog of the program that no window manager has taken yet has asked to be mapped:
    // it lies on the root window unmapped, naming the window it is transient for, which the
    // platform writes as it asks.
    bool ADialogAsksToBeMapped();
    // Whether a window of the program without a title, of that size, has asked to be mapped and
    // no window manager has taken it yet: one the program shows for the first time, which the
    // platform makes as it asks (a window shown before lies on the root window unmapped too once
    // hidden).
    bool AnUntitledWindowAsksToBeMapped(int width, int height);

    // A window of another program, as a terminal the player works in: an ordinary managed
    // window titled "端末", on a connection of its own, in the lower right of the screen, where
    // it overlaps none of the program's windows on a screen of 1280 x 1024. Made at the first
    // call, and returned once the window manager has mapped it; 0, with the reason in `error`,
    // when it does not come up.
    XWindow OtherProgramWindow(std::string& error);
    // The same, its client area made to stand at `area` (where it is made at this call): over a
    // part of the program's windows, as a terminal the player has put there.
    XWindow OtherProgramWindow(std::string& error, Rect area);
    // How many key presses have reached the other program's window since it was made.
    long KeysInTheOtherProgram();
    // The player moves the other program's window so that its client area stands at `place`
    // (over the program's windows, where the player works beside them), and waits until the
    // window manager has moved it; returns where it stood before, or nothing when the manager
    // never moves it.
    std::optional<Point> MoveTheOtherProgram(Point place);

    // Starts an exact record of the stacking, on a connection and a thread of its own; nothing,
    // with the reason in `error`, when it cannot.
    std::unique_ptr<StackingRecord> StartRecording(std::string& error) const;

    // Ends the program (and the other program's window, where there is one), and returns once
    // the window manager has let go of their windows; the next StartProgram starts it anew on
    // the same desktop. False, with the reason in `error`, when the manager keeps them.
    bool EndProgram(std::string& error);
    // The window manager the session runs, and whether it still runs the one it was started
    // with: no manager was killed or started in it since.
    WindowManager Manager() const { return manager_; }
    bool RunsItsFirstManager() const { return !manager_changed_; }

    // The output of the server, the window manager and the program, for a failure's message.
    std::string Log() const;

    // The program's home folder, where its save and open dialogs first open.
    std::string HomeFolder() const { return folder_ + "/home"; }

    // The display's name, as DISPLAY gives it to other X clients.
    const std::string& DisplayName() const { return display_name_; }

    // The screen: its size, at the origin.
    Rect Screen() const { return {0, 0, screen_width_, screen_height_}; }
    // The names of the states the window carries in its _NET_WM_STATE, as the window manager and
    // the program write them ("_NET_WM_STATE_ABOVE", "_NET_WM_STATE_DEMANDS_ATTENTION").
    std::vector<std::string> WindowStates(XWindow window);
    // Whether the window's WM_HINTS carry the urgency flag, by which a window asks for the
    // player's attention.
    bool Urgent(XWindow window);
    // What the window and the window manager's frame around it cover on the screen: its client
    // area widened by the frame's edges that the manager writes in _NET_FRAME_EXTENTS (the top
    // one holds the title bar). Nothing when the manager has written none for the window.
    std::optional<Rect> FrameArea(XWindow window);
    // The process of the window manager that runs in the session now; 0 when none is found.
    pid_t WindowManagerProcess();
    // Kills the session's window manager by its process id, as a crash ends it, and returns once
    // the X server has let go of it: its check window is gone with its connection, and the
    // program's windows stand on the root window unmanaged. False, with the reason in `error`,
    // when no manager runs or it does not end.
    bool KillWindowManager(std::string& error);
    // Starts a window manager in the session once none runs (after KillWindowManager), and returns
    // once it manages the screen. False, with the reason in `error`, when it does not.
    bool StartWindowManager(WindowManager manager, std::string& error);
    // Starts another window manager in the session while one runs, asking it to replace the one
    // that runs (its "--replace"), and returns once it manages the screen and the one it replaced
    // has ended. False, with the reason in `error`, when it does not (fluxbox gives up the screen
    // to none).
    bool ReplaceWindowManager(WindowManager manager, std::string& error);
    // Moves the pointer to a point of the empty desktop: where no window lies under it, or only a
    // window of the manager's own over the whole screen that holds no program's window (mutter's
    // guard window). Nothing, with the pointer left at the last point tried, when none is found.
    std::optional<Point> PointerToEmptyDesktop();
    // Asks the window manager to close the window, as a task bar's close does and as the close
    // box of its frame does: the manager passes the request on to the program. Where no manager
    // runs, the session sends the program the close itself, as a manager passes it on.
    void Close(XWindow window);
    // Holds the window manager back, or lets it go: while held, it answers nothing that comes (map
    // requests, windows that go, requests for the keyboard, the player's clicks); let go, it
    // answers all of it in the order it came, and this returns once it has. The tests' own manager
    // (kHeldBack) is told so; any other is stopped and let go on, as a busy machine holds it back.
    // The program alone is asked whether it is done meanwhile (Settle). False when the manager is
    // not found, is held or let go already, or does not answer.
    bool HoldBackTheWindowManager(bool held);
    // Holds the program back, or lets it go, as a busy machine holds it: while held it reads none
    // of what comes (it waits for it in its connection, in order), and the window manager alone is
    // asked whether it is done meanwhile (Settle). False when the program is held or let go
    // already, or does not answer.
    bool HoldBackTheProgram(bool held);
    // Stops the process (SIGSTOP) at a moment it holds no grab of the X server, or lets it go on
    // (SIGCONT). A window manager grabs the server while it frames a window, and one stopped inside
    // the grab leaves the server answering no other client: every connection, the tests' own among
    // them, would wait for it for ever. So the server must answer a connection of the tests' own
    // within a moment of the stop; where it does not, the process is let go until the server
    // answers, and stopped again. False where the process is gone, or no moment without a grab
    // came in a few tries (the process is running then).
    bool HoldBack(pid_t process, bool held);
    // Whether the server answers a request of the grab watch's connection within `within`.
    bool ServerAnswers(std::chrono::milliseconds within);
    // Opens the grab watch's connection, where it is not open yet.
    bool OpenGrabWatch();
    // Limits the size of every file the program writes from now on to `bytes`, as a full disk or
    // a quota limits it: a write past it fails. False when the program does not run.
    bool LimitTheProgramsFiles(long bytes);
    // Does `act`, a player's action, and holds the window manager back the moment it has put the
    // window in the layer above the others (_NET_WM_STATE_ABOVE), then the program once it has
    // asked the manager to take the window out of that layer again: the manager has the request
    // and has not answered it. False, with neither held, when the manager does not put the window
    // there by the deadline, or answers the request before it is held; then `left_out` says why,
    // where the choreography could not be held on this machine (no moment came to stop the manager
    // without a grab of the server: a slow machine).
    bool HoldBackWhileTheWindowIsAbove(XWindow window, const std::function<void()>& act,
                                       std::string& left_out);
    // Whether a window manager has the window in a frame of its own: the window lies within
    // another window on the root window.
    bool Framed(XWindow window);
    // Asks the window manager to give the window the keyboard, as a task bar does when the player
    // picks the window's entry in it.
    void PickInTheTaskBar(XWindow window);

  private:
    Session() = default;
    std::optional<std::string> StartProcess(const std::string& name,
                                            const std::vector<std::string>& arguments,
                                            const std::vector<std::string>& environment,
                                            pid_t& pid);
    std::vector<std::string> Environment() const;
    // Starts the window manager, told to replace the one that runs where `replacing`, and returns
    // once it manages the screen (the replaced one ended) and answers.
    bool LaunchWindowManager(WindowManager manager, bool replacing, std::string& error);
    // Start's one try; `manager_ended` tells whether the window manager ended by itself before it
    // managed the screen.
    static std::unique_ptr<Session> StartOnce(int width, int height, WindowManager manager,
                                              std::string& error, bool& manager_ended);
    // The windows the manager takes care of, from the bottom up (where no manager runs: those on
    // the screen).
    std::vector<unsigned long> ClientsInStackingOrder();
    // The other program answers what has come to it since: it counts the keys, and where no
    // window manager runs, takes the keyboard at a click into its window, as a program does that
    // gives its window the keyboard itself.
    void OtherProgramAnswers();
    XWindow Root() const;
    // Whether a window of the program lying on the root window unmapped is one that `is` picks.
    bool AsksToBeMapped(const std::function<bool(XWindow)>& is);
    Rect ContentOf(XWindow window);
    // What each pixel of the window's client area is, row by row. Sets `content` to the client
    // area; empty when the window is not mapped. With a `reach`, a pixel that far or nearer from
    // a window above counts as covered too.
    enum PixelState : char { kOffScreen, kCovered, kShows };
    std::vector<PixelState> ShownPixels(XWindow window, Rect& content, int reach = 0);
    // How many pixels of the area of the window's client area (on the screen and out of reach of
    // the shadows of the windows above) were compared with the screen, and how many of them the
    // screen shows otherwise than the window holds them.
    struct Likeness {
        long compared = 0;
        long unlike = 0;
        // The window shows: three quarters of the pixels compared, and at least one, show as drawn
        // (see ScreenShows).
        bool Shows() const { return compared > 0 && 4 * unlike < compared; }
    };
    Likeness CompareWithScreen(XWindow window, Rect area);
    // Asks the program to draw the window again where the screen has shown the same picture other
    // than the window's whole client area at this look and the last.
    void RedrawWhereThePictureIsLost(XWindow window, const Likeness& likeness);
    // The windows from the root down to the deepest one under the pointer.
    std::vector<XWindow> WindowsUnderPointer();
    // What may still change on the screen: the stacking order, the windows' places, sizes and
    // states, and the window that has the keyboard.
    std::string DesktopState();
    XWindow TopLevelOf(XWindow window);
    // Where a click takes the window by its title bar: on its frame just above the client area,
    // nearest the middle where no other window lies over it, and clear of the others by a margin
    // where there is room; nothing when no such point shows.
    std::optional<Point> TitleBarPoint(XWindow window);
    // Presses the left mouse button where the pointer is, at `at`: on a title bar or not.
    void Press(Point at, bool on_a_title_bar);
    // Whether the window's own frame lies under the pointer, not another window or the desktop.
    bool OnOwnFrame(XWindow window);
    void Flush();

    // Asks, and waits on the round trips' connection for an event that `answers`, asking again
    // at each look that finds none; false at `end`.
    bool AwaitAnswer(std::chrono::steady_clock::time_point end,
                     const std::function<bool(const _XEvent&)>& answers,
                     const std::function<void()>& ask);
    bool PingProgram(XWindow window, std::chrono::steady_clock::time_point end);
    bool AskWindowManager(const std::vector<ProgramWindow>& windows,
                          std::chrono::steady_clock::time_point end);

    std::string folder_;  // everything the session writes
    std::string display_name_;
    WindowManager manager_ = WindowManager::kXfwm4;
    _XDisplay* display_ = nullptr;
    _XDisplay* other_program_ = nullptr;  // the connection of the other program's window
    // A connection of its own for the round trips, and a window of its own that no manager maps,
    // whose frame extents the managers that offer it are asked for.
    _XDisplay* round_trips_ = nullptr;
    XWindow asking_window_ = 0;
    // A connection of its own that asks whether the server answers while a process is stopped
    // (HoldBack).
    std::unique_ptr<ServerQuestion> grab_watch_;
    // While a process is held back, a thread of its own asks the server, on a connection of its
    // own, whether it answers, and lets every held process go where it does not within a moment:
    // a grab of the server that was on its way to the server as the process stopped takes effect
    // after the stop, and would leave every connection waiting for ever.
    void WatchWhileHeld();
    void StopTheWatch();
    std::unique_ptr<ServerQuestion> held_watch_question_;
    std::mutex held_lock_;
    std::vector<pid_t> held_processes_;  // under held_lock_
    std::thread held_watch_;
    std::atomic<bool> watching_{false};
    std::atomic<bool> let_go_by_the_watch_{false};
    long pings_ = 0;
    XWindow other_window_ = 0;
    // How many pixels of each window the screen showed otherwise than drawn at the last look.
    std::map<XWindow, long> unlike_before_;
    long keys_in_other_program_ = 0;
    int screen_width_ = 0;
    int screen_height_ = 0;
    std::vector<pid_t> processes_;  // each the leader of a process group of its own
    std::vector<pid_t> managers_;   // those of them that are window managers
    pid_t program_ = 0;
    // When and where the last press of the mouse button was.
    std::chrono::steady_clock::time_point last_press_;
    Point last_press_point_{-1000, -1000};
    int programs_started_ = 0;
    std::string unsettled_;  // why the last Settle failed
    bool manager_changed_ = false;
    bool manager_ended_by_itself_ = false;  // the last manager started ended before it managed
    bool held_back_ = false;     // the window manager is held back (HoldBackTheWindowManager)
    bool program_held_ = false;  // the program is held back (HoldBackTheProgram)
};

}  // namespace desktop
