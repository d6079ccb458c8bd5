/*
 * Tests RunProgram from start to exit status, both with a function standing in for the event loop
 * and with the real loop. The fixture points the application folder at a temporary one, and a test
 * writes the draw file there before it starts the program, or leaves it out to provoke the
 * failure. The menu bar and the file type are process-wide, so they are released around the tests.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>
#include <QWidget>

#include "app/app.h"
#include "app/file_types.h"
#include "app/menu_bar.h"
#include "framework/application.h"
#include "framework/testing.h"
#include "framework/window.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/main/mainform.h"

namespace {

// A draw file of R well-formed draws for the current game.
std::string DrawFileText(const game::GameProfile& game) {
    std::string text = std::to_string(game.recent_draws) + "\n";
    for (int r = 0; r < game.recent_draws; ++r) {
        for (int k = 0; k < game.FieldsPerDrawLine(); ++k) {
            // Draws differ from line to line: the first starts 01, 05, 09 and the second 04, 08,
            // 12. The remainder wraps the numbers so that they stay between 1 and the game's
            // highest.
            const int number = 1 + (r * 3 + k * 4) % game.highest_number;
            text +=
                (k > 0 ? "," : "") + std::string(number < 10 ? "0" : "") + std::to_string(number);
        }
        text += "\n";
    }
    return text;
}

bool IsMainWindow(fw::Window* window) {
    return dynamic_cast<Mainform*>(window) != nullptr;
}

// What the event loop finds when it starts.
struct StateAtLoopStart {
    bool app_is_current = false;
    bool app_has_the_menu_bar = false;
    bool file_type_registered = false;
    bool main_window_open_and_shown = false;
    bool main_window_has_the_menu = false;
    std::string game;
};

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ReleaseMenuBar1();
        fw::testing::SetApplicationFolder(folder_.Path());
    }
    void TearDown() override {
        ReleaseMenuBar1();
        FileTypes::Release();
    }

    void WriteDrawFile(const game::GameProfile& game) {
        folder_.Write(game.draw_history_file, DrawFileText(game));
    }

    test::TemporaryFolder folder_;
    // Kept in the fixture so that the arguments outlive the program run that uses them; argv_ ends
    // with the customary null pointer.
    int argc_ = 1;
    char program_[7] = "vorel";
    char* argv_[2] = {program_, nullptr};
};

TEST_F(StartupTest, FileTypeMenuBarAndMainWindowAreUpBeforeTheEventLoop) {
    for (const game::GameProfile* game : game::GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        // Puts the test's own game back at the end of each pass, since RunProgram makes the game
        // it is given the current one.
        game::ScopedGame keep_the_test_game(game::Game());
        WriteDrawFile(*game);

        StateAtLoopStart state;
        // This function runs in place of the event loop. It only records what it sees, because the
        // application and its windows are gone once RunProgram returns; the expectations follow
        // afterwards.
        const int status = RunProgram(*game, argc_, argv_, [&state](App& app) {
            state.app_is_current = fw::Application::Current() == &app;
            state.app_has_the_menu_bar = app.GetMenuBar() == MenuBar1();
            state.file_type_registered =
                FileTypes::pTextPlain.has_value() && FileTypes::pTextPlain->name == "text/plain";
            const auto windows = fw::OpenWindows();
            // The main window has to be the first one open; otherwise the window fields stay
            // false.
            if (!windows.empty() && IsMainWindow(windows.front())) {
                state.main_window_open_and_shown = windows.front()->Visible();
                QWidget* frame = windows.front()->ContentWidget()->window();
                state.main_window_has_the_menu = frame->findChild<QAction*>("FileQuit") &&
                                                 frame->findChild<QAction*>("aboutMenu");
            }
            state.game = game::Game().program_name;
            // The user quits from the menu.
            Mainform::Instance().RunMenuHandler("FileQuit");
            return fw::QuitCode();
        });

        EXPECT_EQ(status, 0);
        EXPECT_TRUE(state.app_is_current);
        EXPECT_TRUE(state.app_has_the_menu_bar);
        EXPECT_TRUE(state.file_type_registered);
        EXPECT_TRUE(state.main_window_open_and_shown);
        EXPECT_TRUE(state.main_window_has_the_menu);
        EXPECT_EQ(state.game, game->program_name);

        // Afterwards everything the start-up made is released.
        EXPECT_FALSE(FileTypes::pTextPlain.has_value());
        EXPECT_TRUE(fw::OpenWindows().empty());
        EXPECT_EQ(fw::Application::Current(), nullptr);
        // Clears the framework's state, the quit just requested included, before the next game
        // starts.
        fw::ResetForTesting();
    }
}

TEST_F(StartupTest, QuitFromTheMenuEndsTheRealEventLoop) {
    WriteDrawFile(game::Game());
    bool main_window_shown_at_first_event = false;
    // Guards the test: a loop that does not end is stopped with a code of its own.
    QTimer guard;
    guard.setSingleShot(true);
    // The code 99 makes a hang show up as a wrong status, since a quit from the menu gives 0.
    QObject::connect(&guard, &QTimer::timeout, [] { fw::Quit(99); });
    guard.start(5000);
    QTimer user;
    user.setSingleShot(true);
    QObject::connect(&user, &QTimer::timeout, [&main_window_shown_at_first_event] {
        main_window_shown_at_first_event = Mainform::Instance().Visible();
        Mainform::Instance().RunMenuHandler("FileQuit");
    });
    // A zero timeout fires only once an event loop is running, so the quit comes from inside the
    // real loop, and the visibility recorded there shows that the window was up by then.
    user.start(0);

    const int status = RunProgram(game::Game(), argc_, argv_);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(main_window_shown_at_first_event);
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
}

// Expects status 1, exactly one message box and no window left open. The guard's 99 would again
// tell a program that went on into its loop from one that ended by itself.
TEST_F(StartupTest, MissingDrawFileEndsTheProgramAfterItsMessage) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { fw::Quit(99); });
    guard.start(5000);

    // No draw file in the application's folder.
    const int status = RunProgram(game::Game(), argc_, argv_);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(fw::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(fw::testing::MessageBoxes()[0], game::Game().MissingDrawFileMessage());
    EXPECT_TRUE(fw::OpenWindows().empty());
}

}  // namespace
