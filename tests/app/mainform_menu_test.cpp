// The main window's menu commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/about_form.h"
#include "framework/application.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/main/mainform.h"

namespace {

// Counts by dynamic type among the open windows, without calling AboutForm::Instance(), which
// could itself bring a box into being.
int OpenAboutBoxes() {
    int count = 0;
    for (fw::Window* window : fw::OpenWindows()) {
        if (dynamic_cast<AboutForm*>(window) != nullptr) ++count;
    }
    return count;
}

class MainformMenuTest : public ::testing::Test {
  protected:
    // Writes a draw file in which every draw is the same: a first line with the number of draws,
    // then lines such as "01,02,03". The folder and screen size are set before a test first asks
    // for the main window, as the centring test depends on the 1024 x 768 screen.
    void SetUp() override {
        const game::GameProfile& game = game::Game();
        std::string text = std::to_string(game.recent_draws) + "\n";
        for (int r = 0; r < game.recent_draws; ++r) {
            for (int k = 0; k < game.FieldsPerDrawLine(); ++k) {
                // The fixed "0" gives two digits only while a line has at most nine fields; a
                // tenth would come out as "010".
                text += (k > 0 ? ",0" : "0") + std::to_string(1 + k);
            }
            text += "\n";
        }
        folder_.Write(game.draw_history_file, text);
        fw::testing::SetApplicationFolder(folder_.Path());
        fw::testing::SetScreenSize(1024, 768);
    }

    test::TemporaryFolder folder_;
};

// A thread body that runs until it is stopped.
void Forever() {
    // Yielding on each pass hands control back; without it RunReadyFibers would never return.
    for (;;) fw::Yield();
}

TEST_F(MainformMenuTest, QuitStopsEveryThreadAndQuitsWithoutAsking) {
    Mainform& main = Mainform::Instance();
    fw::Thread* threads[] = {&main.Generate, &main.Gen25, &main.JumpThread, &main.JumpChoiceThread};
    for (fw::Thread* thread : threads) {
        thread->Body = Forever;
        thread->Run();
    }
    // Gives each body its first turn, so that the quit has to stop threads in the middle of their
    // work.
    fw::RunReadyFibers();
    for (fw::Thread* thread : threads) ASSERT_TRUE(thread->IsRunning());

    EXPECT_TRUE(main.RunMenuHandler("FileQuit"));

    for (fw::Thread* thread : threads) EXPECT_FALSE(thread->IsRunning());
    EXPECT_EQ(fw::LiveFiberCount(), 0);
    EXPECT_TRUE(fw::QuitRequested());
    EXPECT_EQ(fw::QuitCode(), 0);
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
}

TEST_F(MainformMenuTest, AboutCommandOpensOneCentredBoxAndANewOneAfterItIsClosed) {
    Mainform& main = Mainform::Instance();
    main.RunMenuHandler("aboutMenu");
    main.RunMenuHandler("aboutMenu");
    ASSERT_EQ(OpenAboutBoxes(), 1);
    AboutForm& box = AboutForm::Instance();
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(box.Top(), 254);
    EXPECT_EQ(box.Left(), 412);

    // The box does not hold the main window: its commands stay usable.
    box.SetLeft(10);
    box.ContentWidget()->window()->close();
    EXPECT_EQ(OpenAboutBoxes(), 0);
    EXPECT_TRUE(main.Visible());

    main.RunMenuHandler("aboutMenu");
    ASSERT_EQ(OpenAboutBoxes(), 1);
    EXPECT_EQ(AboutForm::Instance().Left(), 412);
}

// The quit key quits from every window of the program, the choice window included, as the quit
// command does.
TEST_F(MainformMenuTest, TheQuitKeyQuitsFromAnotherWindow) {
    Mainform& main = Mainform::Instance();
    main.Generate.Body = Forever;
    main.Generate.Run();
    fw::RunReadyFibers();
    main.DrawerButton_Action();
    QWidget* choice = ChoiceForm::Instance().ContentWidget()->window();
    choice->activateWindow();
    // Activation arrives through the event loop, so the test waits for it before sending the key.
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return QApplication::activeWindow() == choice; }));

    // The key goes to the list inside the choice window, not to the main window. The running
    // thread shows that the shortcut does the quit command's clean-up as well.
    QTest::keyClick(ChoiceForm::Instance().StrGrid->Widget(), Qt::Key_Q, Qt::ControlModifier);

    EXPECT_TRUE(fw::QuitRequested());
    EXPECT_EQ(fw::QuitCode(), 0);
    EXPECT_FALSE(main.Generate.IsRunning());
}

}  // namespace
