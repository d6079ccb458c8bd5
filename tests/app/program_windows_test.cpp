// The program's windows as a player meets them: where each window first opens, which window is in
// front after a command that hides and shows the winning-numbers window around its dialog, and
// the boxes each window asks the window manager for.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "framework/testing.h"
#include "framework/window.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "match/match_form.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_test_support.h"
#include "windows/hits/hit_form.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"

namespace {

using game::GameProfile;

class ProgramWindowsTest : public test::MainWindowTest {
  protected:
    Mainform& OpenOn(const GameProfile& game, int screen_width, int screen_height) {
        Mainform& form = Open(game, screen_width);
        fw::testing::SetScreenSize(screen_width, screen_height);
        return form;
    }
};

// A click on a command button, as the player gives it.
void Click(fw::BevelButton* button) {
    static_cast<QAbstractButton*>(button->Widget())->click();
}

QWidget* Frame(fw::Window& window) {
    return window.ContentWidget()->window();
}

struct Screen {
    int width;
    int height;
};
constexpr Screen kScreens[] = {{1024, 768}, {1280, 1024}};

// The first set of each game's test: K distinct numbers of every game.
std::vector<std::string> FirstSet(const GameProfile& game) {
    std::vector<std::string> set;
    for (int i = 1; i <= game.numbers_per_set; ++i) set.push_back(game::TwoDigit(3 * i));
    return set;
}

// The windows that no code places open beside the main window, 10 pixels right of it and top
// aligned, on the small and the large screen, so that none covers the main window's commands.
TEST_F(ProgramWindowsTest, WindowsNoCodePlacesFirstOpenRightOfTheMainWindow) {
    const std::vector<std::pair<std::string, void (*)(Mainform&)>> openings = {
        {"choice window by a choice",
         [](Mainform& form) { test::Choose(form, FirstSet(game::Game())); }},
        {"draw entry window", [](Mainform& form) { form.matchButton_Action(); }},
        {"hit window", [](Mainform& form) { form.match1Button_Action(); }},
    };
    const auto shown = [](const std::string& what) -> fw::Window& {
        if (what == "draw entry window") return matchForm::Instance();
        if (what == "hit window") return HitForm::Instance();
        return ChoiceForm::Instance();
    };
    for (const GameProfile* game :
         {&GameProfile::Vorel7(), &GameProfile::Vorel6(), &GameProfile::Vorel5()}) {
        for (const Screen& screen : kScreens) {
            for (const auto& [what, open] : openings) {
                SCOPED_TRACE(game->program_name + " on " + std::to_string(screen.width) + ": " +
                             what);
                Mainform& form = OpenOn(*game, screen.width, screen.height);
                open(form);
                fw::Window& window = shown(what);
                ASSERT_TRUE(window.Visible());
                EXPECT_EQ(window.Left(), form.Left() + form.Width() + 10);
                EXPECT_EQ(window.Top(), form.Top());
                EXPECT_LE(window.Left() + window.Width(), screen.width);
                // The main window keeps its own place: the left edge on the small screen.
                if (screen.width == 1024) {
                    EXPECT_EQ(form.Left(), 0);
                }
                // The winning-numbers window keeps the place its opening gives it.
                EXPECT_EQ(infoForm::Instance().Left(), form.Left() + form.Width() + 1);
                EXPECT_EQ(infoForm::Instance().Top(), form.Top());
            }
        }
    }
}

// In the five-number game the drawer shows the choice window without placing it.
TEST_F(ProgramWindowsTest, TheFiveNumberGamesDrawerOpensTheChoiceWindowBesideTheMainWindow) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.width);
        Mainform& form = OpenOn(GameProfile::Vorel5(), screen.width, screen.height);
        form.DrawerButton_Action();
        ChoiceForm& choice = ChoiceForm::Instance();
        ASSERT_TRUE(choice.Visible());
        EXPECT_EQ(choice.Left(), form.Left() + form.Width() + 10);
        EXPECT_EQ(choice.Top(), form.Top());
    }
}

// After its own save or load the window whose command ran is in front of the winning-numbers
// window that the command hid and showed again, and that window is back, not minimised.
TEST_F(ProgramWindowsTest, AfterASaveOrLoadTheCommandingWindowIsInFrontOfTheWinningNumbers) {
    test::TemporaryFolder files;
    const std::string list_file = files.Path() + "/list.txt";
    Mainform& form = Open();
    test::Choose(form, FirstSet(game::Game()));
    ChoiceForm& choice = ChoiceForm::Instance();
    infoForm& info = infoForm::Instance();

    struct Command {
        const char* what;
        fw::Window* window;
        fw::BevelButton* button;
        std::optional<std::string> answer;
    };
    const Command commands[] = {
        {"choice save", &choice, choice.SaveButton, list_file},
        {"choice load", &choice, choice.LoadButton, list_file},
        {"choice load cancelled", &choice, choice.LoadButton, std::nullopt},
        {"main load", &form, form.LoadButton, list_file},
        {"main load cancelled", &form, form.LoadButton, std::nullopt},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        ASSERT_TRUE(command.button->Enabled());
        command.window->Show();
        QWidget* info_frame = Frame(info);
        info_frame->setWindowState(info_frame->windowState() | Qt::WindowMinimized);

        fw::testing::QueueDialogAnswer(command.answer);
        Click(command.button);

        EXPECT_TRUE(info.Visible());
        EXPECT_FALSE(info_frame->isMinimized());
        const std::vector<fw::Window*> order = fw::VisibleWindowsFrontToBack();
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order[0], command.window);
        EXPECT_EQ(order[1], &info);
    }
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
}

// The winning-numbers, choice, draw entry and hit windows have no close, minimise or zoom box
// and ask for none; the main window has a close and a minimise box. Every window has a title bar
// to move it by.
TEST_F(ProgramWindowsTest, EachWindowAsksForTheBoxesItHas) {
    Mainform& form = Open();
    struct Case {
        const char* what;
        fw::Window* window;
        bool boxes;
    };
    const Case cases[] = {
        {"main", &form, true},
        {"winning numbers", &infoForm::Instance(), false},
        {"choice", &ChoiceForm::Instance(), false},
        {"draw entry", &matchForm::Instance(), false},
        {"hits", &HitForm::Instance(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Qt::WindowFlags flags = Frame(*c.window)->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.boxes);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.boxes);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
        if (!c.boxes) {
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        }
    }
}

}  // namespace
