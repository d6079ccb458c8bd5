// The session itself under each window manager: the window manager comes up with no window of its
// own over the desktop, and the measures of what shows count the part of a window off the screen
// as hidden, never as covered. Windows that the window manager leaves alone (as menus are) lie
// exactly where they are put, so the expected shares follow from their places.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/desktop/x_session.h"

// After GoogleTest: X's headers define macros (None, Bool) that its names would turn into.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace desktop {

void PrintTo(WindowManager manager, std::ostream* out) {
    *out << NameOf(manager);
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
    EXPECT_FALSE(session_->ClickOn(below, 160, 130)) << "a click through the window above";
    EXPECT_TRUE(session_->ClickOn(above, 160, 130));
    EXPECT_TRUE(session_->ClickOn(below, 120, 180));
    EXPECT_FALSE(session_->ClickOn(below, 400, 300)) << "a click beside the window";
    XUnmapWindow(display_, below);
    XSync(display_, False);
    EXPECT_FALSE(session_->ClickOn(below, 120, 180)) << "a click on a window not mapped";
}

INSTANTIATE_TEST_SUITE_P(desktop, ASession, ::testing::ValuesIn(desktop::kWindowManagers),
                         [](const auto& info) { return std::string(desktop::NameOf(info.param)); });

}  // namespace
