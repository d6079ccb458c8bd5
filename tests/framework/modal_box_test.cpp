// Boxes and dialogs asked for by fibers hold the whole program: while one is up, no other window
// takes a click or a key, menu shortcuts included; the fiber that asked waits for its box while
// the other fibers go on. Input goes the way a user's does, through the window system interface,
// where Qt applies a box's modality.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <string>

#include "framework/controls.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/services.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "framework/window.h"
#include "test_support.h"

namespace {

// A window with a command and a menu bar whose quit item has the quit shortcut.
class CommandWindow : public fw::Window {
  public:
    fw::PushButton* go = nullptr;
    int commands = 0;
    int quits = 0;

  protected:
    void Layout() override {
        SetTitle("Commands");
        SetBounds(100, 120, 300, 200);
        bar_.AddMenu("file", "File").items.push_back({"quit", "Quit", fw::MenuBar::ItemKind::Quit});
        AttachMenuBar(&bar_);
    }
    void CreateControls() override {
        go = Add<fw::PushButton>("Go", 20, 20, 80, 24);
        go->SetCaption("Go");
        go->SetDefault(true);  // Return presses it
        go->Action = [this] { ++commands; };
    }
    void AddMenuHandlers() override {
        AddMenuHandler("quit", [this] {
            ++quits;
            return true;
        });
    }

  private:
    fw::MenuBar bar_;
};

class ModalBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { fw::testing::RecordMessageBoxes(false); }

    // Makes the window the active one, as a window manager does on a click, and waits for it.
    static bool Activate(CommandWindow& window) {
        QWidget* widget = window.go->Widget()->window();
        widget->activateWindow();
        return test::RunEventLoopUntil([widget] { return QApplication::activeWindow() == widget; });
    }

    // A click on the command, Return in its window and the quit shortcut, each as a user gives
    // them.
    static void TryEveryInput(CommandWindow& window) {
        test::ClickAsUser(window.go->Widget());
        test::KeyAsUser(window.go->Widget(), Qt::Key_Return);
        test::KeyAsUser(window.go->Widget(), Qt::Key_Q, Qt::ControlModifier);
    }
};

// Whether the player works in the program or in another program when the box comes: the box that
// leaves another program the keyboard holds the program's windows all the same.
class ModalBoxWhereverThePlayerWorks : public ModalBoxTest,
                                       public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        ModalBoxTest::SetUp();
        fw::testing::SetKeyboardOutsideTheProgram(GetParam());
    }
};

TEST_P(ModalBoxWhereverThePlayerWorks, ABoxFromAFiberHoldsEveryOtherWindowWhileOnlyItsFiberWaits) {
    CommandWindow& window = fw::Accessor<CommandWindow>();
    ASSERT_TRUE(Activate(window));
    // The three inputs reach an unblocked window.
    TryEveryInput(window);
    ASSERT_EQ(window.commands, 2);
    ASSERT_EQ(window.quits, 1);

    bool answered = false;
    fw::Thread asking;
    asking.Body = [&] {
        fw::MsgBox("該当なし");
        answered = true;
    };
    int counted = 0;
    fw::Thread counting;
    counting.Body = [&] {
        for (;;) {
            ++counted;
            fw::Yield();
        }
    };
    asking.Run();
    counting.Run();
    QMessageBox* box = test::WaitForMessageBox("該当なし");
    ASSERT_NE(box, nullptr);

    TryEveryInput(window);
    // Also when the blocked window is made active behind the box's back.
    ASSERT_TRUE(Activate(window));
    TryEveryInput(window);
    EXPECT_EQ(window.commands, 2);
    EXPECT_EQ(window.quits, 1);
    // The asking fiber waits; the other one and the event loop go on.
    const int counted_before = counted;
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return counted > counted_before + 10; }));
    EXPECT_FALSE(answered);
    EXPECT_TRUE(asking.IsRunning());

    ASSERT_TRUE(test::DismissAsUser(box));
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return answered; }));
    ASSERT_TRUE(Activate(window));
    TryEveryInput(window);
    EXPECT_EQ(window.commands, 4);
    EXPECT_EQ(window.quits, 2);
    counting.Kill();
}

INSTANTIATE_TEST_SUITE_P(, ModalBoxWhereverThePlayerWorks, ::testing::Bool(), [](const auto& info) {
    return info.param ? "PlayerInAnotherProgram" : "PlayerInTheProgram";
});

TEST_F(ModalBoxTest, TwoBoxesFromTwoFibersHoldTheWindowUntilBothAreDismissed) {
    CommandWindow& window = fw::Accessor<CommandWindow>();
    std::string log;
    fw::Thread first;
    first.Body = [&] {
        fw::MsgBox("first");
        log += "first ";
    };
    fw::Thread second;
    second.Body = [&] {
        fw::MsgBox("second");
        log += "second ";
    };
    first.Run();
    QMessageBox* first_box = test::WaitForMessageBox("first");
    ASSERT_NE(first_box, nullptr);
    second.Run();
    QMessageBox* second_box = test::WaitForMessageBox("second");
    ASSERT_NE(second_box, nullptr);
    EXPECT_EQ(test::VisibleMessageBoxCount(), 2);

    // The later box is in front; each answer resumes only the fiber that asked.
    ASSERT_TRUE(test::DismissAsUser(second_box));
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return log == "second "; }));
    EXPECT_TRUE(first.IsRunning());
    test::ClickAsUser(window.go->Widget());
    EXPECT_EQ(window.commands, 0);

    ASSERT_TRUE(test::DismissAsUser(first_box));
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return log == "second first "; }));
    test::ClickAsUser(window.go->Widget());
    EXPECT_EQ(window.commands, 1);
}

TEST_F(ModalBoxTest, KillingTheFiberClosesItsBoxAndFreesTheWindows) {
    CommandWindow& window = fw::Accessor<CommandWindow>();
    bool answered = false;
    fw::Thread asking;
    asking.Body = [&] {
        fw::MsgBox("データがありません");
        answered = true;
    };
    asking.Run();
    ASSERT_NE(test::WaitForMessageBox("データがありません"), nullptr);
    asking.Kill();
    EXPECT_FALSE(asking.IsRunning());
    EXPECT_FALSE(answered);
    EXPECT_EQ(test::VisibleMessageBoxCount(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    test::ClickAsUser(window.go->Widget());
    EXPECT_EQ(window.commands, 1);
}

TEST_F(ModalBoxTest, AFileDialogFromAFiberHoldsTheOtherWindowsToo) {
    CommandWindow& window = fw::Accessor<CommandWindow>();
    fw::RegisterFileType({"text/plain", ".txt", "TEXT", "????"});
    fw::testing::UseDialogAnswers(false);
    bool answered = false;
    fw::Thread asking;
    asking.Body = [&] {
        EXPECT_FALSE(fw::GetOpenFolderItem("text/plain"));
        answered = true;
    };
    asking.Run();
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(test::RunEventLoopUntil([&] {
        dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        return dialog != nullptr && dialog->isVisible();
    }));
    test::ClickAsUser(window.go->Widget());
    EXPECT_EQ(window.commands, 0);
    EXPECT_FALSE(answered);

    test::KeyAsUser(dialog, Qt::Key_Escape);  // cancels
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return answered; }));
    test::ClickAsUser(window.go->Widget());
    EXPECT_EQ(window.commands, 1);
    fw::UnregisterFileType("text/plain");
}

}  // namespace
