// The jump command on the main window and the shift of the selected set, driven step by step
// with a fixed random sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_test_support.h"

namespace {

using game::GameProfile;
using test::SteppedScheduler;
using Texts = std::vector<std::string>;

class JumpTest : public test::MainWindowTest {
  protected:
    // The game's main window with `rows` sets, row `selected` shown, and random values that name
    // the rows in order, over and over.
    Mainform& OpenWithRows(const GameProfile& game, const std::vector<Texts>& rows, int selected) {
        Mainform& form = Open(game);
        for (const Texts& row : rows) test::AddSet(form, row);
        if (selected >= 0) form.StrGrid->SetListIndex(selected);
        fw::testing::SetRandomSource([this, &form] {
            const int count = std::max(form.StrGrid->ListCount(), 1);
            return (static_cast<double>(random_values_++ % count) + 0.5) / count;
        });
        return form;
    }

    // Chooses the jump condition and the number by their pop-up rows, as the user does.
    static void ChooseCondition(Mainform& form, int condition_row, std::optional<int> number_row) {
        form.JumpSelectPop->SetListIndex(condition_row);
        if (number_row) form.JumpMathPop->SetListIndex(*number_row);
    }

    static bool JumpToEnd(Mainform& form) {
        return SteppedScheduler::StepUntil([&] { return !form.JumpThread.IsRunning(); });
    }

    int64_t random_values_ = 0;
};

const std::vector<Texts> kVorel7Rows = {
    {"01", "05", "09", "13", "17", "21", "25"},
    {"02", "06", "10", "14", "18", "22", "26"},
    {"03", "07", "11", "15", "19", "23", "27"},
    {"04", "08", "12", "16", "20", "24", "37"},
};

TEST_F(JumpTest, EachConditionSelectsARowThatMeetsIt) {
    struct Case {
        int condition;
        std::optional<int> number_row;
        int32_t jump_number;
        int expected_row;
    };
    const Case cases[] = {
        {2, 2, 3, 2},              // 最小 "03"
        {3, 14, 15, 2},            // 全て "15": the fourth number of row 2
        {3, 25, 26, 1},            // 全て "26"
        {4, std::nullopt, 37, 3},  // 最大 opens on "37"
        {0, std::nullopt, 0, 0},   // なし: the first row drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("condition " + std::to_string(c.condition));
        Mainform& form = OpenWithRows(GameProfile::Vorel7(), kVorel7Rows, -1);
        SteppedScheduler stepped;
        ChooseCondition(form, c.condition, c.number_row);
        if (c.condition != 0) {
            ASSERT_EQ(form.JumpMath, c.jump_number);
        }
        random_values_ = 0;

        form.JumpButton_Action();
        ASSERT_TRUE(JumpToEnd(form));

        EXPECT_EQ(form.StrGrid->ListIndex(), c.expected_row);
        // The selection display ran on the jump thread.
        EXPECT_EQ(form.CountLabel->Text(),
                  "セット数：" + std::to_string(c.expected_row + 1) + " / 4");
        EXPECT_EQ(test::PressedLamps(form).size(), 7u);
        EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    }
}

TEST_F(JumpTest, LargestNumberComparesTheLastNumberColumnOfTheGame) {
    // In vorel5 the last number column is 4; the result column after it is never compared.
    Mainform& form = OpenWithRows(
        GameProfile::Vorel5(), {{"01", "02", "03", "04", "30"}, {"01", "02", "03", "04", "31"}}, 0);
    form.StrGrid->SetCell(0, 5, "31");
    SteppedScheduler stepped;
    ChooseCondition(form, 4, std::nullopt);  // 最大 opens on "31"
    random_values_ = 0;
    form.JumpButton_Action();
    ASSERT_TRUE(JumpToEnd(form));
    EXPECT_EQ(form.StrGrid->ListIndex(), 1);
}

TEST_F(JumpTest, NoQualifyingRowSaysSoAtThe75000thTryAndKeepsTheSelection) {
    Mainform& form = OpenWithRows(GameProfile::Vorel7(), kVorel7Rows, 1);
    SteppedScheduler stepped;
    ChooseCondition(form, 2, 19);  // 最小 "20": no row starts with it
    random_values_ = 0;

    form.JumpButton_Action();
    // The draws never pause: the thread's first step reaches the message.
    fw::RunReadyFibers();
    EXPECT_FALSE(form.JumpThread.IsRunning());
    EXPECT_EQ(fw::testing::MessageBoxes(), std::vector<std::string>{"該当なし"});
    EXPECT_EQ(random_values_, 74999);
    EXPECT_EQ(form.StrGrid->ListIndex(), 1);

    // The next jump gets its full budget again.
    form.JumpButton_Action();
    ASSERT_TRUE(JumpToEnd(form));
    EXPECT_EQ(random_values_, 2 * 74999);
    EXPECT_EQ(fw::testing::MessageBoxes().size(), 2u);
}

TEST_F(JumpTest, NoConditionOnAnEmptyListSelectsNothingAndSaysNothing) {
    Mainform& form = OpenWithRows(GameProfile::Vorel6(), {}, -1);
    SteppedScheduler stepped;
    form.JumpButton_Action();
    ASSERT_TRUE(JumpToEnd(form));
    EXPECT_EQ(form.StrGrid->ListIndex(), -1);
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
}

TEST_F(JumpTest, AClickWhileTheJumpThreadRunsIsIgnored) {
    Mainform& form = OpenWithRows(GameProfile::Vorel7(), kVorel7Rows, 0);
    SteppedScheduler stepped;

    // The thread shows its found row, pausing inside the selection display.
    random_values_ = 3;
    form.JumpButton_Action();
    fw::RunReadyFibers();
    ASSERT_TRUE(form.JumpThread.IsRunning());
    form.JumpButton_Action();
    ASSERT_TRUE(JumpToEnd(form));
    EXPECT_EQ(random_values_, 4);  // one draw: the second click started nothing
    EXPECT_EQ(form.StrGrid->ListIndex(), 3);

    // The thread waits for its message to be dismissed.
    fw::testing::HoldMessageBoxes(true);
    ChooseCondition(form, 2, 19);
    form.JumpButton_Action();
    fw::RunReadyFibers();
    ASSERT_EQ(fw::testing::HeldMessageBoxCount(), 1);
    const int64_t drawn = random_values_;
    form.JumpButton_Action();
    fw::RunReadyFibers();
    EXPECT_EQ(random_values_, drawn);
    EXPECT_EQ(fw::testing::MessageBoxes().size(), 1u);

    fw::testing::DismissMessageBox();
    ASSERT_TRUE(JumpToEnd(form));
    form.JumpButton_Action();  // idle again: this one runs
    fw::RunReadyFibers();
    EXPECT_EQ(fw::testing::MessageBoxes().size(), 2u);
    fw::testing::DismissMessageBox();
}

// ---- The shift of the selected set ----

class ShiftTest : public JumpTest {
  protected:
    // Runs ShiftSet_Func on a thread of its own, as the jump-and-choice run does.
    std::optional<Texts> ShiftOnThread(Mainform& form,
                                       const std::function<void()>& meanwhile = {}) {
        std::optional<Texts> result;
        bool done = false;
        thread_.Body = [&] {
            result = form.ShiftSet_Func();
            done = true;
        };
        thread_.Run();
        for (int pass = 0; pass < 20 && !done; ++pass) fw::RunReadyFibers();
        if (meanwhile && !done) meanwhile();
        EXPECT_TRUE(SteppedScheduler::StepUntil([&] { return done; }, 1'000'000));
        if (!done) thread_.Kill();
        return result;
    }

    fw::Thread thread_;
};

TEST_F(ShiftTest, TheLowestSetShiftsIntoSevenNumbersOfOneToTen) {
    Mainform& form =
        OpenWithRows(GameProfile::Vorel7(), {{"01", "02", "03", "04", "05", "06", "07"}}, 0);
    std::mt19937_64 engine(11);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    fw::testing::SetRandomSource([&] { return uniform(engine); });
    SteppedScheduler stepped;
    for (int run = 0; run < 20; ++run) {
        const std::optional<Texts> shifted = ShiftOnThread(form);
        ASSERT_TRUE(shifted.has_value());
        ASSERT_EQ(shifted->size(), 7u);
        for (size_t k = 1; k < 7; ++k) EXPECT_LT((*shifted)[k - 1], (*shifted)[k]);
        EXPECT_GE(shifted->front(), "01");
        EXPECT_LE(shifted->back(), "10");
    }
}

TEST_F(ShiftTest, ARowThatCannotBeShiftedGivesNothing) {
    Mainform& form =
        OpenWithRows(GameProfile::Vorel7(), {{"01", "01", "01", "01", "01", "01", "01"}}, 0);
    SteppedScheduler stepped;
    EXPECT_EQ(ShiftOnThread(form), std::nullopt);
}

TEST_F(ShiftTest, AStopRequestOrAnEmptiedListEndsTheShift) {
    // -3 everywhere: no attempt on 01 to 05 ever passes.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "stop");
        Mainform& form = OpenWithRows(GameProfile::Vorel5(), {{"01", "02", "03", "04", "05"}}, 0);
        fw::testing::SetRandomSource([] { return 0.0; });
        SteppedScheduler stepped;
        EXPECT_EQ(ShiftOnThread(form,
                                [&] {
                                    if (reset) {
                                        form.ResetButton_Action();
                                    } else {
                                        form.JumpChoice_Flag = true;
                                    }
                                }),
                  std::nullopt);
    }
}

}  // namespace
