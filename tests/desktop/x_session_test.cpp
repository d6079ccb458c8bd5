// The session itself under each window manager: the window manager comes up with no window of its
// own over the desktop, and the measures of what shows count the part of a window off the screen
// as hidden, never as covered. Windows that the window manager leaves alone (as menus are) lie
// exactly where they are put, so the expected shares follow from their places.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/desktop/x_session.h"

// After GoogleTest: X's headers define macros (None, Bool) that its names would turn into.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktop {

void PrintTo(WindowManager manager, std::ostream* out) {
    *out << NameOf(manager);
}

void PrintTo(const Point& point, std::ostream* out) {
    *out << point.x << "," << point.y;
}

}  // namespace desktop

namespace {

using desktop::Session;
using desktop::WindowManager;

class ASession : public ::testing::TestWithParam<WindowManager> {
  protected:
    void SetUp() override {
        std::string error;
        session_ = Session::Start(640, 480, GetParam(), error);
        ASSERT_TRUE(session_) << error;
        display_ = XOpenDisplay(session_->DisplayName().c_str());
        ASSERT_NE(display_, nullptr) << "cannot connect to " << session_->DisplayName();
    }
    void TearDown() override {
        if (display_ != nullptr) XCloseDisplay(display_);
    }

    // Puts up a window that the window manager leaves alone, at its place, above those before it.
    Window PutUp(int left, int top, int width, int height) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
        const Window window = XCreateWindow(
            display_, DefaultRootWindow(display_), left, top, static_cast<unsigned>(width),
            static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
            CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display_, window);
        XSync(display_, False);
        return window;
    }

    // Puts up an ordinary window that the window manager frames, where it asks to stand, and
    // returns it once the window manager has mapped it.
    Window Manage(int left, int top, int width, int height) {
        XSetWindowAttributes attributes{};
        attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
        const Window window =
            XCreateWindow(display_, DefaultRootWindow(display_), left, top,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
        XStoreName(display_, window, "window");
        AskToStandAt(window, left, top, width, height);
        XMapWindow(display_, window);
        XSync(display_, False);
        EXPECT_TRUE(desktop::WaitUntil([&] { return Managed(window); }))
            << "the window manager did not map the window" << session_->Log();
        return window;
    }
    void AskToStandAt(Window window, int left, int top, int width, int height) {
        desktop::AskToStandAt(display_, window, {left, top, width, height});
    }
    // Whether the window manager has the window on the screen, in a frame of its own.
    bool Managed(Window window) {
        XWindowAttributes attributes{};
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        const Atom wm_state = XInternAtom(display_, "WM_STATE", False);
        XGetWindowProperty(display_, window, wm_state, 0, 2, False, wm_state, &type, &format,
                           &count, &remaining, &data);
        if (data != nullptr) XFree(data);
        return count > 0 && XGetWindowAttributes(display_, window, &attributes) &&
               attributes.map_state == IsViewable;
    }
    // Hides the window as a program does: withdrawn, the window manager lets it go.
    void Withdraw(Window window) {
        XWithdrawWindow(display_, window, DefaultScreen(display_));
        XSync(display_, False);
        EXPECT_TRUE(desktop::WaitUntil([&] {
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            XQueryTree(display_, window, &root, &parent, &children, &count);
            if (children != nullptr) XFree(children);
            return parent == root;
        })) << "the window manager did not let the window go";
    }
    // Where the window's client area stands on the screen.
    desktop::Point PlaceOf(Window window) {
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return {x, y};
    }

    std::unique_ptr<desktop::StackingRecord> Record() {
        std::string error;
        std::unique_ptr<desktop::StackingRecord> record = session_->StartRecording(error);
        EXPECT_TRUE(record) << error;
        return record;
    }

    // The places of the window in the record that a player sees: those of the window manager's
    // own taking it into a frame are left out, with the reason.
    std::vector<desktop::StackingRecord::Place> PlacesSeen(const desktop::StackingRecord& record,
                                                           Window window) {
        std::vector<desktop::StackingRecord::Place> places = record.PlacesOf(window);
        std::vector<std::string> reasons;
        std::erase_if(places, [&](const desktop::StackingRecord::Place& place) {
            const std::optional<std::string> reason = ManagersOwnFraming(GetParam(), place);
            if (reason && std::find(reasons.begin(), reasons.end(), *reason) == reasons.end()) {
                reasons.push_back(*reason);
            }
            return reason.has_value();
        });
        for (const std::string& reason : reasons) {
            LeaveOut("the window's places as it is taken into a frame", reason);
        }
        return places;
    }
    // Says, in the test's output and its record, which step the window manager leaves no room
    // for, and why.
    void LeaveOut(const std::string& step, const std::string& reason) {
        RecordProperty("left_out", step + ": " + reason);
        std::printf("Left out under %s: %s (%s)\n", desktop::NameOf(GetParam()), step.c_str(),
                    reason.c_str());
    }
    // Whether the window manager reports the window minimised (ICCCM's iconic state).
    bool Iconic(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        const Atom wm_state = XInternAtom(display_, "WM_STATE", False);
        XGetWindowProperty(display_, window, wm_state, 0, 2, False, wm_state, &type, &format,
                           &count, &remaining, &data);
        const bool iconic =
            data != nullptr && count > 0 && reinterpret_cast<long*>(data)[0] == IconicState;
        if (data != nullptr) XFree(data);
        return iconic;
    }

    std::unique_ptr<Session> session_;
    Display* display_ = nullptr;
};

TEST_P(ASession, TheWindowManagerPutsUpNoWindowOfItsOwn) {
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    // Windows the window manager manages, as a message window of its own would be.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, DefaultRootWindow(display_),
                       XInternAtom(display_, "_NET_CLIENT_LIST", False), 0, 1024, False, XA_WINDOW,
                       &type, &format, &count, &remaining, &data);
    if (data != nullptr) XFree(data);
    EXPECT_EQ(count, 0u) << "the window manager manages windows before the program starts"
                         << session_->Log();
}

TEST_P(ASession, ThePartOfAWindowOffTheScreenIsHiddenAndNotCovered) {
    // 200 x 100 with its left half off the screen: 100 x 100 on it.
    const Window partly_off = PutUp(-100, 50, 200, 100);
    EXPECT_DOUBLE_EQ(session_->ShownShare(partly_off), 0.5);
    EXPECT_DOUBLE_EQ(session_->UncoveredShare(partly_off), 1.0);

    // Over it, off the screen as far as x = 0 and 50 pixels onto it, 20 rows high: covers 1000
    // pixels of its part on the screen.
    PutUp(-150, 60, 200, 20);
    EXPECT_DOUBLE_EQ(session_->ShownShare(partly_off), 9000.0 / 20000.0);
    EXPECT_DOUBLE_EQ(session_->UncoveredShare(partly_off), 9000.0 / 10000.0);

    // The nearest point that shows to its top left corner lies on the screen's left edge.
    const auto point = session_->ShownPoint(partly_off, {0, 0});
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->x, 0);
    EXPECT_EQ(point->y, 50);

    // Wholly off the screen: nothing of it shows, and it has no part on the screen to cover.
    const Window off = PutUp(-300, 200, 100, 100);
    EXPECT_DOUBLE_EQ(session_->ShownShare(off), 0.0);
    EXPECT_DOUBLE_EQ(session_->UncoveredShare(off), 0.0);
    EXPECT_FALSE(session_->ShownPoint(off, {0, 0}).has_value());
}

TEST_P(ASession, AClickGoesOnlyWhereTheWindowLiesUnderThePointer) {
    const Window below = PutUp(100, 100, 200, 100);
    const Window above = PutUp(150, 120, 50, 50);
    // Clicked as a player clicks, where the screen shows them (a compositing manager paints them
    // a moment after they are mapped).
    ASSERT_TRUE(desktop::WaitUntil(
        [&] { return session_->ScreenShows(below) && session_->ScreenShows(above); }));
    EXPECT_FALSE(session_->ClickOn(below, 160, 130)) << "a click through the window above";
    EXPECT_TRUE(session_->ClickOn(above, 160, 130));
    EXPECT_TRUE(session_->ClickOn(below, 120, 180));
    EXPECT_FALSE(session_->ClickOn(below, 400, 300)) << "a click beside the window";
    XUnmapWindow(display_, below);
    XSync(display_, False);
    EXPECT_FALSE(session_->ClickOn(below, 120, 180)) << "a click on a window not mapped";
}

// A window raised over another and lowered back at once, too briefly for any look at the stacking
// to see, was above it by the record, though it is below it at the end; so was a window made and
// destroyed meanwhile. One never raised was never above.
TEST_P(ASession, TheRecordHoldsEveryStackingTheServerWentThrough) {
    const Window lower = PutUp(100, 100, 200, 100);
    const Window upper = PutUp(150, 120, 200, 100);
    const Window top = PutUp(300, 300, 50, 50);
    const std::unique_ptr<desktop::StackingRecord> record = Record();
    ASSERT_TRUE(record);
    XRaiseWindow(display_, lower);
    XLowerWindow(display_, lower);
    const Window passing = PutUp(0, 0, 20, 20);
    XDestroyWindow(display_, passing);
    XSync(display_, False);
    record->Stop();

    EXPECT_TRUE(session_->StandsAbove(upper, lower));
    const auto spells = record->SpellsAbove(lower, upper);
    ASSERT_EQ(spells.size(), 1u) << desktop::StackingRecord::Describe(spells);
    EXPECT_TRUE(spells[0].to.has_value()) << "the lower window is below again at the end";
    EXPECT_TRUE(record->WasAbove(passing, top));
    EXPECT_FALSE(record->WasAbove(upper, top))
        << desktop::StackingRecord::Describe(record->SpellsAbove(upper, top));
    // Above from the start: the snapshot the record begins with.
    const auto from_the_start = record->SpellsAbove(top, lower);
    ASSERT_FALSE(from_the_start.empty());
    EXPECT_EQ(from_the_start[0].began_by, "the start");
}

// A window managed by the window manager, hidden, moved while hidden and shown again: the record
// finds it in each frame the window manager gives it, and it stood at exactly two places, the one
// it had and the one it has now; shown again, it came up over the window shown after it.
TEST_P(ASession, TheRecordFollowsAWindowIntoEachFrameAndGivesItsPlaces) {
    // The window manager done with its start, which may miss a window mapped meanwhile.
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    const Window first = Manage(40, 60, 200, 120);
    const Window second = Manage(100, 100, 200, 120);
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    const desktop::Point before = PlaceOf(first);
    ASSERT_TRUE(session_->StandsAbove(second, first));
    const std::unique_ptr<desktop::StackingRecord> record = Record();
    ASSERT_TRUE(record);

    Withdraw(first);
    XMoveWindow(display_, first, 300, 200);
    AskToStandAt(first, 300, 200, 200, 120);
    XMapWindow(display_, first);
    XSync(display_, False);
    ASSERT_TRUE(desktop::WaitUntil([&] { return Managed(first); })) << session_->Log();
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    const desktop::Point after = PlaceOf(first);
    record->Stop();

    const auto places = PlacesSeen(*record, first);
    ASSERT_EQ(places.size(), 2u) << desktop::StackingRecord::Describe(places);
    EXPECT_EQ(places[0].point, before) << desktop::StackingRecord::Describe(places);
    EXPECT_EQ(places[1].point, after) << desktop::StackingRecord::Describe(places);
    // The record ends as the server's stacking does.
    const auto spells = record->SpellsAbove(first, second);
    const bool above_at_the_end = !spells.empty() && !spells.back().to;
    EXPECT_EQ(above_at_the_end, session_->StandsAbove(first, second))
        << desktop::StackingRecord::Describe(spells);
    EXPECT_FALSE(record->SpellsAbove(second, first).empty());
}

// A window that stays hidden while it moves and is then shown stands at one place only.
TEST_P(ASession, AWindowMovedWhileHiddenShowsAtOnePlace) {
    // The window manager done with its start, which may miss a window mapped meanwhile.
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    const Window window = Manage(40, 60, 200, 120);
    Withdraw(window);
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    const std::unique_ptr<desktop::StackingRecord> record = Record();
    ASSERT_TRUE(record);
    XMoveWindow(display_, window, 250, 180);
    AskToStandAt(window, 250, 180, 200, 120);
    XMapWindow(display_, window);
    XSync(display_, False);
    ASSERT_TRUE(desktop::WaitUntil([&] { return Managed(window); })) << session_->Log();
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    record->Stop();
    const auto places = PlacesSeen(*record, window);
    ASSERT_EQ(places.size(), 1u) << desktop::StackingRecord::Describe(places);
    EXPECT_EQ(places[0].point, PlaceOf(window));
}

// A window minimised over another shows nothing and covers nothing, whether the window manager
// unmaps its frame or keeps it mapped (mutter), and the record ends its spell above the other
// there.
TEST_P(ASession, AMinimisedWindowShowsNothingAndCoversNothing) {
    // The window manager done with its start, which may miss a window mapped meanwhile.
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    const Window lower = Manage(40, 60, 200, 120);
    const Window upper = Manage(100, 100, 200, 120);
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    ASSERT_TRUE(session_->StandsAbove(upper, lower));
    ASSERT_LT(session_->UncoveredShare(lower), 1.0);
    const std::unique_ptr<desktop::StackingRecord> record = Record();
    ASSERT_TRUE(record);

    XIconifyWindow(display_, upper, DefaultScreen(display_));
    XSync(display_, False);
    ASSERT_TRUE(desktop::WaitUntil([&] { return Iconic(upper); }))
        << "the window manager did not minimise the window" << session_->Log();
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    record->Stop();

    EXPECT_DOUBLE_EQ(session_->ShownShare(upper), 0.0);
    EXPECT_DOUBLE_EQ(session_->UncoveredShare(lower), 1.0) << session_->WindowsOver(lower);
    EXPECT_FALSE(session_->LiesOver(upper, lower));
    const auto spells = record->SpellsAbove(upper, lower);
    ASSERT_EQ(spells.size(), 1u) << desktop::StackingRecord::Describe(spells);
    EXPECT_EQ(spells[0].began_by, "the start");
    EXPECT_TRUE(spells[0].to.has_value()) << desktop::StackingRecord::Describe(spells);
}

// The screen shows a managed window as it is drawn once the window manager has painted it, in
// every part under no other window; a part that shows nowhere is no showing, and nor is a window
// that is not mapped.
TEST_P(ASession, TheScreenShowsAWindowAsItIsDrawn) {
    // The window manager done with its start, which may miss a window mapped meanwhile.
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    const Window window = Manage(40, 60, 200, 120);
    // Stripes, so that no other picture matches it by chance.
    const GC gc = XCreateGC(display_, window, 0, nullptr);
    auto draw = [&] {
        for (int x = 0; x < 200; x += 10) {
            XSetForeground(display_, gc, x % 20 == 0 ? 0x2060A0 : 0xE0C040);
            XFillRectangle(display_, window, gc, x, 0, 10, 120);
        }
        XSync(display_, False);
        return true;
    };
    EXPECT_TRUE(desktop::WaitUntil([&] { return draw() && session_->ScreenShows(window); }))
        << "the screen never showed the window as drawn" << session_->Log();

    // Half of it under a window the manager leaves alone: the rest still shows as drawn. Where
    // the window stands once the manager is done with it (kwin on a busy machine may show it
    // before it has placed its frame).
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    const desktop::Point place = PlaceOf(window);
    PutUp(place.x, place.y, 100, 120);
    EXPECT_TRUE(desktop::WaitUntil([&] { return draw() && session_->ScreenShows(window); }));
    // Once a compositing manager has painted the window put up over it.
    EXPECT_TRUE(desktop::WaitUntil([&] {
        return !session_->ScreenShows(window, {0, 0, 100, 120});
    })) << "a part that shows nowhere";

    Withdraw(window);
    EXPECT_FALSE(session_->ScreenShows(window));
    XFreeGC(display_, gc);
}

// Another program's window takes the keyboard at a click on its title bar. A window then mapped
// asking to come up without the keyboard (as the program's windows shown beside the player's work
// do) leaves it there, except under a window manager that gives every window it maps the keyboard.
TEST_P(ASession, AWindowMappedWithoutTheKeyboardLeavesItWithTheOtherProgram) {
    // The window manager done with its start, which may miss a window mapped meanwhile.
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    std::string error;
    const desktop::XWindow other = session_->OtherProgramWindow(error);
    ASSERT_NE(other, 0u) << error;
    ASSERT_TRUE(desktop::WaitUntil([&] { return session_->ClickTitleBar(other); }))
        << "the other program's title bar is not under the pointer";
    ASSERT_TRUE(desktop::WaitUntil([&] { return session_->HasKeyboard(other); }))
        << "a click on its title bar gave the other program's window no keyboard";

    XSetWindowAttributes attributes{};
    const Window quiet = XCreateWindow(display_, DefaultRootWindow(display_), 20, 20, 150, 100, 0,
                                       CopyFromParent, InputOutput, CopyFromParent, 0, &attributes);
    AskToStandAt(quiet, 20, 20, 150, 100);
    const long zero = 0;
    XChangeProperty(display_, quiet, XInternAtom(display_, "_NET_WM_USER_TIME", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&zero), 1);
    XMapWindow(display_, quiet);
    XSync(display_, False);
    ASSERT_TRUE(desktop::WaitUntil([&] { return Managed(quiet); })) << session_->Log();
    ASSERT_TRUE(session_->Settle()) << session_->Log();
    if (desktop::GivesTheKeyboardToEveryMappedWindow(GetParam())) {
        EXPECT_TRUE(session_->HasKeyboard(quiet));
    } else {
        EXPECT_TRUE(session_->HasKeyboard(other));
    }
}

// A process is never held back inside a grab of the X server, where the server would answer no
// other client and every connection of the tests would wait for it for ever: a process that keeps
// the server grabbed half of the time, as a window manager busy framing windows does, is stopped
// between two grabs, and the server answers.
TEST_P(ASession, AProcessIsNeverHeldBackInsideAGrabOfTheServer) {
    const std::string name = session_->DisplayName();
    int grabbing[2];
    ASSERT_EQ(::pipe(grabbing), 0);
    const pid_t parent = ::getpid();
    const pid_t grabber = ::fork();
    ASSERT_GE(grabber, 0);
    if (grabber == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        Display* own = XOpenDisplay(name.c_str());
        if (own == nullptr) ::_exit(1);
        for (bool told = false;; told = true) {
            XGrabServer(own);
            XSync(own, False);
            if (!told) [[maybe_unused]]
                const ssize_t written = ::write(grabbing[1], "g", 1);
            // Work inside the grab, as a manager reads and changes a window's properties there,
            // and as much outside it.
            for (int request = 0; request < 5; ++request) XSync(own, False);
            XUngrabServer(own);
            for (int request = 0; request < 5; ++request) XSync(own, False);
        }
    }
    ::close(grabbing[1]);
    char grabbed = 0;
    ASSERT_EQ(::read(grabbing[0], &grabbed, 1), 1) << "the process never grabbed the server";
    ::close(grabbing[0]);
    const bool held = session_->HoldBack(grabber, true);
    const bool stopped = desktop::ProcessState(grabber) == 'T';
    const bool answers = held && session_->ServerAnswers(desktop::kDeadline);
    ::kill(grabber, SIGKILL);
    ::waitpid(grabber, nullptr, 0);
    EXPECT_TRUE(held && stopped) << "the process was never stopped between its grabs";
    EXPECT_TRUE(answers) << "the process is stopped inside a grab of the server";
}

INSTANTIATE_TEST_SUITE_P(desktop, ASession, ::testing::ValuesIn(desktop::kWindowManagers),
                         [](const auto& info) { return std::string(desktop::NameOf(info.param)); });

}  // namespace
