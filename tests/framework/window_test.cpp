// Windows: the find-or-create accessor, construction order, closing, quitting, keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/menu.h"
#include "framework/stacking_internal.h"
#include "framework/testing.h"
#include "framework/window.h"
#include "test_support.h"

// Sizes in a failure's message as width x height.
void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

namespace {

std::vector<std::string> g_events;

class ChildWindow;

class ParentWindow : public fw::Window {
  public:
    ParentWindow* seen_from_open = nullptr;
    ParentWindow* seen_from_child = nullptr;

  protected:
    void Layout() override {
        g_events.push_back("parent layout");
        SetTitle("Parent");
        SetBounds(10, 20, 300, 200);
    }
    void CreateControls() override { g_events.push_back("parent controls"); }
    void Event_Open() override;
    void Event_Close() override { g_events.push_back("parent close"); }
};

class ChildWindow : public fw::Window {
  public:
    ParentWindow* parent_seen = nullptr;

  protected:
    void Layout() override { SetVisibleAtOpen(false); }
    void Event_Open() override {
        g_events.push_back("child open");
        parent_seen = &fw::Accessor<ParentWindow>();
    }
};

void ParentWindow::Event_Open() {
    g_events.push_back("parent open");
    seen_from_open = &fw::Accessor<ParentWindow>();
    seen_from_child = fw::Accessor<ChildWindow>().parent_seen;
}

TEST(WindowAccessor, ReturnsTheInstanceUnderConstruction) {
    g_events.clear();
    ParentWindow& parent = fw::Accessor<ParentWindow>();
    EXPECT_EQ(parent.seen_from_open, &parent);
    EXPECT_EQ(parent.seen_from_child, &parent);
    EXPECT_EQ(&fw::Accessor<ParentWindow>(), &parent);
    EXPECT_EQ(fw::OpenWindows().size(), 2u);
    EXPECT_EQ(g_events, (std::vector<std::string>{"parent layout", "parent controls", "parent open",
                                                  "child open"}));
    EXPECT_TRUE(parent.Visible());
    EXPECT_FALSE(fw::Accessor<ChildWindow>().Visible());
}

TEST(WindowAccessor, AfterCloseTheNextCallBuildsAnew) {
    g_events.clear();
    ParentWindow* first = &fw::Accessor<ParentWindow>();
    first->Close();
    EXPECT_EQ(g_events.back(), "parent close");
    g_events.clear();
    fw::Accessor<ParentWindow>();
    EXPECT_EQ(g_events.front(), "parent layout");  // a fresh construction ran
}

TEST(WindowAccessor, CreatesNoWindowOnceQuitIsRequested) {
    fw::Quit(0);
    EXPECT_THROW(fw::Accessor<ChildWindow>(), fw::QuitInProgress);
    EXPECT_TRUE(fw::OpenWindows().empty());
}

TEST(WindowAccessor, QuitInsideAHandlerEndsItQuietly) {
    class QuittingWindow : public fw::Window {
      protected:
        void Event_Open() override {
            fw::Quit(1);
            fw::Accessor<ChildWindow>();  // throws: ends this handler
            ADD_FAILURE() << "the handler went on after the accessor refused";
        }
    };
    EXPECT_NO_THROW(fw::Accessor<QuittingWindow>());
    EXPECT_EQ(fw::QuitCode(), 1);
}

TEST(Application, QuitBeforeTheLoopEndsRunAtOnce) {
    fw::Application application;
    fw::Quit(1);
    EXPECT_EQ(application.Run(), 1);
}

TEST(Application, QuitFromAnEventEndsTheLoopWithItsCode) {
    fw::Application application;
    QTimer::singleShot(0, [] { fw::Quit(3); });
    EXPECT_EQ(application.Run(), 3);
}

TEST(Window, GeometryIsContentAreaAndWorksBeforeShow) {
    class Placed : public fw::Window {
      protected:
        void Layout() override {
            SetVisibleAtOpen(false);
            SetBounds(-40, 5000, 486, 608);  // never clamped to the screen
        }
    };
    Placed& window = fw::Accessor<Placed>();
    EXPECT_EQ(window.Left(), -40);
    EXPECT_EQ(window.Top(), 5000);
    EXPECT_EQ(window.Width(), 486);
    EXPECT_EQ(window.Height(), 608);
    window.SetLeft(12);
    EXPECT_EQ(window.Left(), 12);
    EXPECT_EQ(window.Width(), 486);
}

TEST(Window, PlainWindowIgnoresCloseRequests) {
    class Plain : public fw::Window {
      protected:
        void Layout() override { SetFrame(Frame::Plain); }
    };
    Plain& window = fw::Accessor<Plain>();
    QCloseEvent event;
    QApplication::sendEvent(window.ContentWidget()->window(), &event);
    EXPECT_EQ(&fw::Accessor<Plain>(), &window);
    EXPECT_TRUE(window.Visible());
}

// The boxes a window is built with, chosen by the test before the window is built.
struct Boxes {
    fw::Window::Frame frame;
    bool close;
    bool minimise;
};
Boxes g_boxes{};

class BoxedWindow : public fw::Window {
  protected:
    void Layout() override {
        SetFrame(g_boxes.frame);
        SetCloseButton(g_boxes.close);
        SetMinimizeButton(g_boxes.minimise);
    }
};

// A window without a close box tells the window manager so: a close box shown anyway would do
// nothing when clicked. No window offers maximising; the title bar stays, also on a plain
// window, whose title bar is what the player moves it by.
TEST(Window, HintsOfferOnlyTheBoxesTheWindowHas) {
    using Frame = fw::Window::Frame;
    const Boxes cases[] = {{Frame::Floating, false, false},
                           {Frame::Document, false, false},
                           {Frame::Document, true, true},
                           {Frame::Floating, true, true},
                           {Frame::Plain, false, false}};
    for (const Boxes& boxes : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(boxes.frame)) + (boxes.close ? " close" : "") +
                     (boxes.minimise ? " minimise" : ""));
        g_boxes = boxes;
        BoxedWindow& window = fw::Accessor<BoxedWindow>();
        QWidget* widget = window.ContentWidget()->window();
        const Qt::WindowFlags flags = widget->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), boxes.close);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), boxes.minimise);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
        // An ordinary top-level window of every kind: a window manager keeps none of them above
        // the others.
        EXPECT_EQ(widget->windowType(), Qt::Window);
        if (!boxes.close) {
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
            // A close request that reaches it anyway changes nothing.
            QCloseEvent event;
            QApplication::sendEvent(widget, &event);
            EXPECT_EQ(&fw::Accessor<BoxedWindow>(), &window);
            EXPECT_TRUE(window.Visible());
        }
        window.Close();
    }
}

TEST(Window, CloseBoxRunsTheCloseHandler) {
    g_events.clear();
    ParentWindow& window = fw::Accessor<ParentWindow>();
    window.ContentWidget()->window()->close();
    EXPECT_EQ(g_events.back(), "parent close");
    EXPECT_TRUE(fw::OpenWindows().size() == 1u);  // only the child is left
}

TEST(Window, IsDeletedOnlyAfterItsRunningHandlerEnds) {
    static bool destroyed = false;
    class SelfClosing : public fw::Window {
      public:
        ~SelfClosing() override { destroyed = true; }
        fw::PushButton* button = nullptr;

      protected:
        void CreateControls() override {
            button = Add<fw::PushButton>("Close", 0, 0, 80, 20);
            button->Action = [this] {
                Close();
                EXPECT_FALSE(destroyed);  // still alive inside its own handler
                button->SetCaption("after close");
            };
        }
    };
    destroyed = false;
    SelfClosing& window = fw::Accessor<SelfClosing>();
    window.button->Press();
    EXPECT_TRUE(test::RunEventLoopUntil([] { return destroyed; }));
}

TEST(Window, ReturnAndEscapePressTheDefaultAndCancelButtons) {
    class Dialog : public fw::Window {
      public:
        std::vector<std::string> pressed;

      protected:
        void CreateControls() override {
            auto* ok = Add<fw::PushButton>("OK", 0, 0, 60, 20);
            ok->SetDefault(true);
            ok->Action = [this] { pressed.push_back("ok"); };
            auto* cancel = Add<fw::PushButton>("Cancel", 70, 0, 60, 20);
            cancel->SetCancel(true);
            cancel->Action = [this] { pressed.push_back("cancel"); };
            Add<fw::EditField>("Field", 0, 30, 60, 20)->SetFocus();
        }
    };
    Dialog& window = fw::Accessor<Dialog>();
    QWidget* field = window.FindControl("Field")->Widget();
    for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
    }
    EXPECT_EQ(window.pressed, (std::vector<std::string>{"ok", "cancel", "ok"}));
}

}  // namespace

namespace {

// A window that no code places must not open with its title bar above the screen, where it
// could be neither moved nor closed with the mouse.
TEST(Window, AWindowNoCodePlacesOpensWithRoomForItsTitleBarOnTheScreen) {
    class Unplaced : public fw::Window {
      protected:
        void Layout() override { SetSize(200, 100); }
    };
    Unplaced& window = fw::Accessor<Unplaced>();
    test::RunEventLoopFor(20);
    const QRect free_area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(window.Left(), free_area.left());
    EXPECT_GE(window.Top() - free_area.top(), 32);  // a title bar of the common window managers
    EXPECT_LT(window.Top() - free_area.top(), 64);  // and still near the corner
    EXPECT_EQ(window.Width(), 200);
    EXPECT_EQ(window.Height(), 100);
}

TEST(Window, ShowingKeepsThePlaceTheProgramGave) {
    class Placed : public fw::Window {
      protected:
        // Qt's offscreen test platform nudges windows within 2 pixels of the screen's edge.
        void Layout() override { SetBounds(30, 40, 200, 100); }
    };
    Placed& window = fw::Accessor<Placed>();
    test::RunEventLoopFor(20);
    EXPECT_EQ(window.Left(), 30);
    EXPECT_EQ(window.Top(), 40);
}

}  // namespace

namespace {

TEST(Window, PaintsAtMostOncePerFrameOfItsScreenAndPaintsTheLastChange) {
    class Painted : public fw::Window {
      protected:
        void Layout() override { SetBounds(0, 0, 200, 100); }
    };
    Painted& window = fw::Accessor<Painted>();
    auto* label = window.Add<fw::StaticText>("Count", 10, 10, 150, 20);
    window.Show();
    test::RunEventLoopFor(50);

    // Records when the label paints and what it shows then.
    class PaintLog : public QObject {
      public:
        explicit PaintLog(QLabel* label) : label_(label) {
            label->installEventFilter(this);
            clock.start();
        }
        QElapsedTimer clock;
        std::vector<qint64> times;
        QString last_shown;

      protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                times.push_back(clock.elapsed());
                last_shown = label_->text();
            }
            return false;
        }

      private:
        QLabel* label_;
    } log(static_cast<QLabel*>(label->Widget()));

    for (int count = 1; count <= 30; ++count) {
        label->SetText(std::to_string(count));
        test::RunEventLoopFor(2);
    }
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return log.last_shown == "30"; }));
    const double rate = window.ContentWidget()->screen()->refreshRate();
    const qint64 frame = rate >= 1 ? static_cast<qint64>(1000 / rate) : 16;
    // Each paint starts a frame after the one before, and reaches the label some time into its
    // pass: on a loaded machine that time varies by a few milliseconds from pass to pass, so the
    // paints are counted over their whole span, with one frame for that variation.
    ASSERT_GE(log.times.size(), 2u);
    const qint64 span = log.times.back() - log.times.front();
    EXPECT_LE(static_cast<qint64>(log.times.size() - 1) * frame, span + frame)
        << log.times.size() << " paints in " << span << " ms";
    window.Close();
}

TEST(Dispatch, ErrorsOfEveryKindAreReportedOnTheUserInterfaceStack) {
    std::vector<std::string> reports;
    fw::SetErrorReporter([&](const std::string& text) { reports.push_back(text); });
    fw::Dispatch([] { throw std::runtime_error("bad cell"); });
    fw::Dispatch([] { throw 42; });
    fw::Dispatch([] { throw fw::QuitInProgress{}; });
    fw::SetErrorReporter(nullptr);
    EXPECT_EQ(reports, (std::vector<std::string>{"bad cell", "unknown error"}));
}

}  // namespace

TEST(MainWindow, IsTheOpenWindowHoldingTheMenuBar) {
    class MenuWindow : public fw::Window {
      protected:
        void Layout() override {
            bar_.AddMenu("file", "File");
            AttachMenuBar(&bar_);
        }

      private:
        fw::MenuBar bar_;
    };
    fw::Accessor<ChildWindow>();
    EXPECT_EQ(fw::MainWindow(), nullptr);  // no window holds a menu bar yet
    MenuWindow& main = fw::Accessor<MenuWindow>();
    EXPECT_EQ(fw::MainWindow(), &main);
    main.Close();
    EXPECT_EQ(fw::MainWindow(), nullptr);
}

namespace {

// A window holding a menu bar with a quit item: the program's main window. The test places it.
class MainWithMenu : public fw::Window {
  public:
    int quits = 0;

  protected:
    void Layout() override {
        fw::MenuBar::Menu& menu = bar_.AddMenu("file", "File");
        menu.items.push_back({"FileQuit", "Quit", fw::MenuBar::ItemKind::Quit});
        AttachMenuBar(&bar_);
        SetVisibleAtOpen(false);
    }
    void AddMenuHandlers() override {
        AddMenuHandler("FileQuit", [this] {
            ++quits;
            return true;
        });
    }

  private:
    fw::MenuBar bar_;
};

// A window whose place no code sets; the test chooses its width before building it.
int g_unplaced_width = 0;
class Unplaced : public fw::Window {
  protected:
    void Layout() override {
        SetSize(g_unplaced_width, 100);
        SetVisibleAtOpen(false);
    }
};

TEST(WindowPlace, AWindowNoCodePlacesFirstOpensBesideTheMainWindowWhereItFits) {
    struct Case {
        const char* what;
        int screen_width;
        int main_left;
        int width;
        int expected_left;
    };
    const Case cases[] = {
        {"right of the main window", 1024, 0, 525, 0 + 486 + 10},
        {"exactly up to the screen's edge", 1021, 0, 525, 496},
        {"exactly up to the screen's edge with room on the left too", 1556, 535, 525, 1031},
        {"no room on the right: left of it, up to the screen's edge", 1020, 535, 525, 0},
        {"main window on the right", 1280, 700, 500, 700 - 10 - 500},
        {"room on neither side: wholly on the screen", 1000, 300, 500, 1000 - 500},
        {"a screen narrower than the window", 400, 300, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::ResetForTesting();
        fw::testing::SetScreenSize(c.screen_width, 768);
        MainWithMenu& main = fw::Accessor<MainWithMenu>();
        main.SetBounds(c.main_left, 52, 486, 608);
        main.Show();
        g_unplaced_width = c.width;
        Unplaced& window = fw::Accessor<Unplaced>();
        window.Show();
        EXPECT_EQ(window.Left(), c.expected_left);
        EXPECT_EQ(window.Top(), 52);
        EXPECT_EQ(window.Width(), c.width);
        EXPECT_EQ(window.Height(), 100);
    }
}

// The player cannot change a window's size: its smallest size is its largest, the menu bar
// included where it has one, and a request for another size leaves it as it is.
TEST(Window, ItsSizeIsFixedWithOrWithoutAMenuBar) {
    MainWithMenu& with_menu_bar = fw::Accessor<MainWithMenu>();
    with_menu_bar.SetBounds(20, 50, 486, 608);
    g_unplaced_width = 525;
    Unplaced& without_menu_bar = fw::Accessor<Unplaced>();
    const struct {
        const char* what;
        fw::Window& window;
        QSize content;
    } cases[] = {
        {"with a menu bar", with_menu_bar, QSize(486, 608)},
        {"without a menu bar", without_menu_bar, QSize(525, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.window.Show();
        QWidget* widget = c.window.ContentWidget()->window();
        const QSize size = widget->size();
        EXPECT_EQ(widget->minimumSize(), size);
        EXPECT_EQ(widget->maximumSize(), size);

        widget->resize(size + QSize(100, 50));
        test::RunEventLoopFor(20);
        EXPECT_EQ(widget->size(), size);
        EXPECT_EQ(c.window.ContentWidget()->size(), c.content);
        EXPECT_EQ(c.window.Width(), c.content.width());
        EXPECT_EQ(c.window.Height(), c.content.height());
    }
}

TEST(WindowPlace, TheFirstShowDecidesAndLaterShowsKeepThePlace) {
    fw::testing::SetScreenSize(1280, 1024);
    MainWithMenu& main = fw::Accessor<MainWithMenu>();
    main.SetBounds(20, 50, 400, 300);
    main.Show();
    g_unplaced_width = 200;
    Unplaced& window = fw::Accessor<Unplaced>();
    // Where the main window stands at the first show counts, not where it stood at the build.
    main.SetBounds(30, 60, 400, 300);
    window.Show();
    EXPECT_EQ(window.Left(), 440);
    EXPECT_EQ(window.Top(), 60);
    window.Hide();
    main.SetBounds(100, 100, 400, 300);
    window.Show();
    EXPECT_EQ(window.Left(), 440);
    EXPECT_EQ(window.Top(), 60);
}

TEST(WindowPlace, TheMainWindowAndWindowsPlacedByCodeKeepTheirPlaces) {
    fw::testing::SetScreenSize(1280, 1024);
    MainWithMenu& main = fw::Accessor<MainWithMenu>();
    main.Show();
    // The main window stays near the corner, where every window opened before this one.
    const QRect free_area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(main.Left(), free_area.left() + 8);
    EXPECT_EQ(main.Top(), free_area.top() + 40);

    g_unplaced_width = 200;
    Unplaced& only_left_set = fw::Accessor<Unplaced>();
    only_left_set.SetLeft(700);
    only_left_set.Show();
    EXPECT_EQ(only_left_set.Left(), 700);
    EXPECT_EQ(only_left_set.Top(), main.Top());  // never moved: the place it was built with
}

}  // namespace

namespace {

// Two windows for the stacking tests: a floating one that a command of the other hides and shows
// again around its work, and one whose button runs that command.
class Floating : public fw::Window {
  protected:
    void Layout() override {
        SetFrame(Frame::Floating);
        SetBounds(300, 60, 200, 100);
    }
};

class Working : public fw::Window {
  public:
    fw::PushButton* hide_and_show = nullptr;
    fw::PushButton* show_only = nullptr;

  protected:
    void Layout() override { SetBounds(320, 80, 200, 100); }
    void CreateControls() override {
        hide_and_show = Add<fw::PushButton>("HideAndShow", 0, 0, 80, 20);
        hide_and_show->Action = [] {
            fw::Accessor<Floating>().Hide();
            fw::Accessor<Floating>().Show();
        };
        show_only = Add<fw::PushButton>("ShowOnly", 0, 30, 80, 20);
        show_only->Action = [] { fw::Accessor<Floating>().Show(); };
    }
};

std::vector<fw::Window*> FrontToBack() {
    return fw::VisibleWindowsFrontToBack();
}

TEST(WindowShow, RestoresAMinimisedWindowInFrontWithoutMovingIt) {
    Floating& floating = fw::Accessor<Floating>();
    Working& working = fw::Accessor<Working>();
    QWidget* widget = floating.ContentWidget()->window();
    for (bool hidden_meanwhile : {false, true}) {
        SCOPED_TRACE(hidden_meanwhile ? "hidden while minimised" : "minimised");
        widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
        ASSERT_TRUE(widget->isMinimized());
        if (hidden_meanwhile) floating.Hide();
        working.Show();
        floating.Show();
        EXPECT_FALSE(widget->isMinimized());
        EXPECT_FALSE(widget->windowState().testFlag(Qt::WindowMinimized));
        EXPECT_TRUE(floating.Visible());
        EXPECT_EQ(FrontToBack(), (std::vector<fw::Window*>{&floating, &working}));
        EXPECT_EQ(floating.Left(), 300);
        EXPECT_EQ(floating.Top(), 60);
    }
}

// Minimising and bringing back a window, by the player or by Show, run its handlers once each;
// other changes of its state run neither.
TEST(WindowShow, MinimisingAndRestoringRunTheirHandlers) {
    static std::vector<std::string> events;
    class Watched : public fw::Window {
      protected:
        void Layout() override { SetBounds(300, 60, 200, 100); }
        void Event_Minimize() override { events.push_back("minimise"); }
        void Event_Restore() override { events.push_back("restore"); }
    };
    events.clear();
    Watched& window = fw::Accessor<Watched>();
    QWidget* widget = window.ContentWidget()->window();
    widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
    window.Show();
    window.Show();
    widget->setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(events, (std::vector<std::string>{"minimise", "restore", "minimise", "restore"}));
}

// A window that a command shows beside the player's work comes up in front of every window but
// the one where the command was given, whether it was hidden or on the screen already.
TEST(WindowShow, AWindowACommandShowsComesUpBehindTheWindowWhereTheCommandWasGiven) {
    Floating& floating = fw::Accessor<Floating>();
    Working& working = fw::Accessor<Working>();
    working.Show();
    ASSERT_EQ(FrontToBack(), (std::vector<fw::Window*>{&working, &floating}));

    working.hide_and_show->Press();
    EXPECT_TRUE(floating.Visible());
    EXPECT_EQ(FrontToBack(), (std::vector<fw::Window*>{&working, &floating}));
    working.show_only->Press();
    EXPECT_EQ(FrontToBack(), (std::vector<fw::Window*>{&working, &floating}));

    // Hidden by one command, shown by the next.
    floating.Raise([&] { floating.Hide(); });
    working.show_only->Press();
    EXPECT_EQ(FrontToBack(), (std::vector<fw::Window*>{&working, &floating}));

    // Shown by no command of the player's while no window of the program has the keyboard (the
    // player works in another program): it comes in front of them all.
    floating.Show();
    EXPECT_EQ(FrontToBack(), (std::vector<fw::Window*>{&floating, &working}));
}

// A window that the command showing it hides first (the entry window that shows the hit list)
// leaves the keyboard to the shown one, which comes up in front.
TEST(WindowShow, AWindowShownByACommandWhoseWindowHidThenComesUpInFront) {
    class Hiding : public fw::Window {
      public:
        fw::PushButton* done = nullptr;

      protected:
        void Layout() override { SetBounds(320, 80, 200, 100); }
        void CreateControls() override {
            done = Add<fw::PushButton>("Done", 0, 0, 80, 20);
            done->Action = [this] {
                Hide();
                fw::Accessor<Floating>().Show();
            };
        }
    };
    Working& working = fw::Accessor<Working>();
    Floating& floating = fw::Accessor<Floating>();
    Hiding& hiding = fw::Accessor<Hiding>();
    working.Show();
    hiding.Show();
    hiding.done->Press();
    EXPECT_EQ(FrontToBack(), (std::vector<fw::Window*>{&floating, &working}));
}

// A window the player opens to type in takes the keyboard; when it goes (its cancel), the keyboard
// goes back to the window where the player opened it, and when it goes for another window that
// takes the keyboard (its O.K showing a result), that window keeps it; when that one goes too,
// the keyboard goes back past the window gone before it.
TEST(WindowShow, AWindowThatGoesGivesTheKeyboardBackWhereThePlayerWorked) {
    class Result : public fw::Window {
      public:
        fw::PushButton* close = nullptr;

      protected:
        void Layout() override {
            SetVisibleAtOpen(false);
            SetBounds(600, 80, 200, 100);
        }
        void CreateControls() override {
            close = Add<fw::PushButton>("Close", 0, 0, 80, 20);
            close->Action = [this] { Hide(); };
        }
    };
    class Entry : public fw::Window {
      public:
        fw::PushButton* ok = nullptr;
        fw::PushButton* cancel = nullptr;

      protected:
        void Layout() override {
            SetVisibleAtOpen(false);
            SetActivatedWhenShown(true);
            SetBounds(600, 300, 200, 100);
        }
        void CreateControls() override {
            ok = Add<fw::PushButton>("OK", 0, 0, 80, 20);
            ok->Action = [this] {
                Hide();
                fw::Accessor<Result>().Show();
            };
            cancel = Add<fw::PushButton>("Cancel", 0, 30, 80, 20);
            cancel->Action = [this] { Hide(); };
        }
    };
    class Opener : public fw::Window {
      public:
        fw::PushButton* open = nullptr;

      protected:
        void Layout() override { SetBounds(40, 80, 200, 100); }
        void CreateControls() override {
            open = Add<fw::PushButton>("Open", 0, 0, 80, 20);
            open->Action = [] { fw::Accessor<Entry>().Show(); };
        }
    };
    Opener& opener = fw::Accessor<Opener>();
    const auto has_keyboard = [](fw::Window& window) {
        return test::RunEventLoopUntil(
            [&] { return QApplication::activeWindow() == window.ContentWidget()->window(); });
    };
    opener.ContentWidget()->window()->activateWindow();
    ASSERT_TRUE(has_keyboard(opener));
    Entry& entry = fw::Accessor<Entry>();

    opener.open->Press();
    ASSERT_TRUE(has_keyboard(entry));
    entry.cancel->Press();
    EXPECT_TRUE(has_keyboard(opener)) << "Cancel left the keyboard nowhere";

    opener.open->Press();
    ASSERT_TRUE(has_keyboard(entry));
    entry.ok->Press();
    Result& result = fw::Accessor<Result>();
    EXPECT_TRUE(has_keyboard(result)) << "O.K gave the keyboard back instead of to the result";
    result.close->Press();
    EXPECT_TRUE(has_keyboard(opener)) << "the result's close left the keyboard nowhere";
}

// Keys the player types while a window opened to type in is on its way to the keyboard go into
// that window, in order, as if typed there, and none into the window where they were typed: the
// first into its focused field (its text selected, so replaced), Tab on to the next field, whose
// text the Tab selects, Return to its default button; at its first show and when it is shown
// again after its cancel. A click on another window ends the wait: the keys held go into the window
// at once, and those after the click stay where the player clicked.
TEST(WindowShow, KeysTypedAheadGoIntoTheWindowOpenedToTypeIn) {
    class Entry : public fw::Window {
      public:
        fw::EditField* first = nullptr;
        fw::EditField* second = nullptr;
        std::vector<std::string> confirmed;

      protected:
        void Layout() override {
            SetVisibleAtOpen(false);
            SetActivatedWhenShown(true);
            SetBounds(600, 300, 200, 100);
        }
        void CreateControls() override {
            first = Add<fw::EditField>("First", 0, 0, 40, 20);
            second = Add<fw::EditField>("Second", 50, 0, 40, 20);
            for (fw::EditField* field : {first, second}) field->SetLimitText(2);
            auto* ok = Add<fw::PushButton>("OK", 0, 30, 80, 20);
            ok->SetDefault(true);
            ok->Action = [this] {
                confirmed.push_back(first->Text() + "," + second->Text());
                Hide();
            };
            auto* cancel = Add<fw::PushButton>("Cancel", 100, 30, 80, 20);
            cancel->SetCancel(true);
            cancel->Action = [this] { Hide(); };
            SetFocusOrder({first, second, ok, cancel});
        }
    };
    class Opener : public fw::Window {
      public:
        fw::EditField* field = nullptr;
        fw::PushButton* open = nullptr;

      protected:
        void Layout() override { SetBounds(40, 80, 200, 100); }
        void CreateControls() override {
            field = Add<fw::EditField>("Field", 0, 0, 80, 20);
            open = Add<fw::PushButton>("Open", 0, 30, 80, 20);
            open->Action = [] {
                Entry& entry = fw::Accessor<Entry>();
                entry.first->SetFocus();
                entry.first->SelectAll();
                entry.Show();
            };
        }
    };
    Opener& opener = fw::Accessor<Opener>();
    QWidget* opener_window = opener.ContentWidget()->window();
    opener.field->SetFocus();
    opener_window->activateWindow();
    ASSERT_TRUE(
        test::RunEventLoopUntil([&] { return QApplication::activeWindow() == opener_window; }));
    Entry& entry = fw::Accessor<Entry>();
    entry.first->SetText("99");
    entry.second->SetText("88");
    QWidget* typed_in = opener.field->Widget();

    // Typed at once after the click, before the event loop has handed the keyboard over.
    opener.open->Press();
    ASSERT_NE(QApplication::activeWindow(), entry.ContentWidget()->window());
    QTest::keyClicks(typed_in, "05");
    QTest::keyClick(typed_in, Qt::Key_Tab);
    QTest::keyClicks(typed_in, "12");
    QTest::keyClick(typed_in, Qt::Key_Return);
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return !entry.confirmed.empty(); }));
    EXPECT_EQ(entry.confirmed, std::vector<std::string>{"05,12"});
    EXPECT_EQ(opener.field->Text(), "");

    // Cancelled by Escape typed ahead, then opened again and typed into at once once more.
    ASSERT_TRUE(
        test::RunEventLoopUntil([&] { return QApplication::activeWindow() == opener_window; }));
    opener.open->Press();
    QTest::keyClick(typed_in, Qt::Key_Escape);
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return !entry.Visible(); }));
    ASSERT_TRUE(
        test::RunEventLoopUntil([&] { return QApplication::activeWindow() == opener_window; }));
    opener.open->Press();
    QTest::keyClicks(typed_in, "31");
    QTest::keyClick(typed_in, Qt::Key_Tab);
    QTest::keyClicks(typed_in, "07");
    QTest::keyClick(typed_in, Qt::Key_Return);
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return entry.confirmed.size() == 2; }));
    EXPECT_EQ(entry.confirmed, (std::vector<std::string>{"05,12", "31,07"}));
    EXPECT_EQ(opener.field->Text(), "");

    // A click on the opener while the entry is on its way: what was typed before goes into the
    // entry, what comes after stays in the opener.
    ASSERT_TRUE(
        test::RunEventLoopUntil([&] { return QApplication::activeWindow() == opener_window; }));
    opener.open->Press();
    QTest::keyClicks(typed_in, "2");
    QTest::mouseClick(opener_window->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(typed_in, "4");
    EXPECT_EQ(entry.first->Text(), "2");
    EXPECT_EQ(opener.field->Text(), "4");
}

// Window managers that let go of a hidden window may move it by the size of their frame; a window
// shown again stands exactly where it stood, wherever the player had put it, unless code placed it
// while it was hidden.
TEST(WindowShow, AWindowShownAgainStandsWhereItWasHidden) {
    Floating& floating = fw::Accessor<Floating>();
    QWidget* widget = floating.ContentWidget()->window();
    widget->move(widget->pos() + QPoint(100, 170));  // the player drags it
    const int left = floating.Left();
    const int top = floating.Top();
    for (int round = 0; round < 3; ++round) {
        floating.Hide();
        widget->move(widget->pos() - QPoint(5, 37));  // the window manager lets go of it
        floating.Show();
        EXPECT_EQ(floating.Left(), left);
        EXPECT_EQ(floating.Top(), top);
    }
    floating.Hide();
    floating.SetTop(400);
    floating.Show();
    EXPECT_EQ(floating.Left(), left);
    EXPECT_EQ(floating.Top(), 400);
}

}  // namespace

namespace {

// A window without a title shows an empty title bar, not the executable's name, which the
// platform writes there for a window whose title is empty: a blank caption. Where the window
// manager numbers windows whose captions are equal (kwin), each untitled window's caption is its
// own, of letters that show nothing, and a window closed leaves its caption to a window built
// later.
TEST(Window, AnEmptyTitleLeavesTheTitleBarEmpty) {
    class Untitled : public fw::Window {
      protected:
        void Layout() override {
            SetFrame(Frame::Plain);
            SetTitle("");
        }
    };
    class OtherUntitled : public Untitled {};
    Untitled& window = fw::Accessor<Untitled>();
    EXPECT_EQ(window.Title(), "");
    EXPECT_EQ(window.ContentWidget()->window()->windowTitle(), QStringLiteral(" "));

    for (int rank = 1; rank <= 3; ++rank) {
        const QString caption = fw::stacking::UntitledCaption(rank, true);
        ASSERT_FALSE(caption.simplified().isEmpty());
        for (const QChar letter : caption) EXPECT_EQ(letter.unicode(), 0x3164);
        EXPECT_NE(caption, fw::stacking::UntitledCaption(rank + 1, true));
        EXPECT_EQ(fw::stacking::UntitledCaption(rank, false), QStringLiteral(" "));
    }
    // Under a manager that numbers equal captions, each untitled window shows a caption of its
    // own, taken as it is shown again: the lowest free rank's, for a window built after one
    // closed.
    fw::testing::SetManagerNumbersEqualCaptions(true);
    OtherUntitled& other = fw::Accessor<OtherUntitled>();
    const auto caption_of = [](fw::Window& untitled) {
        untitled.Hide();
        untitled.Show();
        return untitled.ContentWidget()->window()->windowTitle();
    };
    EXPECT_EQ(caption_of(window), fw::stacking::UntitledCaption(1, true));
    EXPECT_EQ(caption_of(other), fw::stacking::UntitledCaption(2, true));
    other.Close();
    EXPECT_EQ(caption_of(fw::Accessor<OtherUntitled>()), fw::stacking::UntitledCaption(2, true));
}

// The quit key works in every window, not only in the one whose menu bar holds the item.
TEST(Window, TheQuitKeyRunsTheQuitItemFromAnyWindow) {
    MainWithMenu& main = fw::Accessor<MainWithMenu>();
    main.Show();
    Working& other = fw::Accessor<Working>();
    QWidget* other_widget = other.ContentWidget()->window();
    other_widget->activateWindow();
    ASSERT_TRUE(
        test::RunEventLoopUntil([&] { return QApplication::activeWindow() == other_widget; }));

    QTest::keyClick(other.hide_and_show->Widget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(main.quits, 1);
}

}  // namespace
