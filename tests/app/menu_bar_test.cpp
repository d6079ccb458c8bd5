/*
 * Tests the shared menu bar, first as data (names, texts and item kinds) and then as the Qt
 * actions that a window gets from it. MenuBar1() builds the bar once and hands out the same one
 * until ReleaseMenuBar1(), so the fixture releases it around each test to keep one test's game
 * title out of the next.
 */
#include "app/menu_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "framework/window.h"
#include "game/game_profile.h"

namespace {

class MenuBarTest : public ::testing::Test {
  protected:
    void SetUp() override { ReleaseMenuBar1(); }
    void TearDown() override { ReleaseMenuBar1(); }
};

struct MenuTitle {
    const game::GameProfile* game;
    const char* title;
};

TEST_F(MenuBarTest, OneMenuWithQuitThenAboutTitledWithTheGamesSubtitle) {
    const MenuTitle cases[] = {
        {&game::GameProfile::Vorel7(), "Vorel 〜６等を当てたい〜"},
        {&game::GameProfile::Vorel6(), "Vorel 〜５等を当てたい〜"},
        {&game::GameProfile::Vorel5(), "Vorel 〜４等を当てたい〜"},
    };
    for (const MenuTitle& c : cases) {
        SCOPED_TRACE(c.game->program_name);
        game::ScopedGame scoped(*c.game);
        // The bar takes its title from the game current when it is built, so the one built for the
        // previous case has to go first.
        ReleaseMenuBar1();
        const fw::MenuBar* bar = MenuBar1();
        ASSERT_EQ(bar->Menus().size(), 1u);
        const fw::MenuBar::Menu& menu = bar->Menus()[0];
        EXPECT_EQ(menu.name, "FileMenu");
        EXPECT_EQ(menu.text, c.title);
        ASSERT_EQ(menu.items.size(), 2u);
        EXPECT_EQ(menu.items[0].name, "FileQuit");
        EXPECT_EQ(menu.items[0].text, "&Quit");
        EXPECT_EQ(menu.items[0].kind, fw::MenuBar::ItemKind::Quit);
        EXPECT_EQ(menu.items[1].name, "aboutMenu");
        EXPECT_EQ(menu.items[1].text, "Vorelについて...");
        EXPECT_EQ(menu.items[1].kind, fw::MenuBar::ItemKind::About);
    }
}

TEST_F(MenuBarTest, EveryCallReturnsTheSameMenuBar) {
    fw::MenuBar* first = MenuBar1();
    EXPECT_EQ(MenuBar1(), first);
    EXPECT_EQ(MenuBar1()->Menus().size(), 1u);  // built once, not filled again
}

// A window that only shows the menu bar.
class MenuHolder : public fw::Window {
  public:
    static MenuHolder& Instance() { return fw::Accessor<MenuHolder>(); }

  protected:
    // Attaching the bar is what creates the QAction objects that the test looks up.
    void Layout() override { AttachMenuBar(MenuBar1()); }
};

TEST_F(MenuBarTest, QuitItemShowsQuitWithItsAccessLetterAndTheQuitShortcut) {
    QWidget* window = MenuHolder::Instance().ContentWidget()->window();
    // findChild matches the Qt object name, so this also checks that each action carries its menu
    // item's name.
    auto* quit = window->findChild<QAction*>("FileQuit");
    auto* about = window->findChild<QAction*>("aboutMenu");
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(about, nullptr);
    // The "&" marks the access letter and is not shown.
    EXPECT_EQ(quit->iconText().toStdString(), "Quit");
    // The platform's quit key, or Ctrl+Q where the platform has none.
    const QKeySequence platform_quit(QKeySequence::Quit);
    // Compared with the same fallback on both sides of the platform difference: a platform without
    // a quit key gives an empty sequence, and then Ctrl+Q is expected.
    EXPECT_EQ(quit->shortcut(),
              platform_quit.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : platform_quit);
    EXPECT_EQ(about->text().toStdString(), "Vorelについて...");
    EXPECT_TRUE(quit->isEnabled());
    EXPECT_TRUE(about->isEnabled());
}

}  // namespace
