// The jump-and-choice run on the main window, driven step by step with a fixed random sequence:
// its cycles and limits, its stop and restart, and the lists changing under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_test_support.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_test_support.h"

namespace {

using game::GameProfile;
using test::ChoiceRows;
using test::SteppedScheduler;
using Texts = std::vector<std::string>;

constexpr fw::Color kBlack = 0x000000;
constexpr fw::Color kPink = 0xFF0080;
constexpr char kIdle[] = "ジャンプ&&チョイス";
constexpr char kRunning[] = "ジャンプ&&チョイス ストップ";

// `count` different well-formed sets of the game, the same every time.
std::vector<Texts> DistinctSets(const GameProfile& game, int count) {
    std::mt19937 engine(5);
    std::set<Texts> seen;
    std::vector<Texts> sets;
    while (static_cast<int>(sets.size()) < count) {
        std::vector<int> numbers(static_cast<size_t>(game.highest_number));
        for (int n = 0; n < game.highest_number; ++n) numbers[static_cast<size_t>(n)] = n + 1;
        std::shuffle(numbers.begin(), numbers.end(), engine);
        numbers.resize(static_cast<size_t>(game.numbers_per_set));
        std::sort(numbers.begin(), numbers.end());
        Texts set;
        for (int n : numbers) set.push_back(game::TwoDigit(n));
        if (seen.insert(set).second) sets.push_back(set);
    }
    return sets;
}

class JumpChoiceTest : public test::MainWindowTest {
  protected:
    // The game's main window with the sets listed and the first one shown; random values that
    // name the rows in order from row `first_draw`, over and over; the count pop-up on `cycles`.
    Mainform& OpenWithSets(const std::vector<Texts>& sets, int cycles = 5,
                           const GameProfile& game = GameProfile::Vorel7()) {
        Mainform& form = Open(game);
        for (const Texts& set : sets) test::AddSet(form, set);
        form.StrGrid->SetListIndex(0);
        const int counts[] = {5, 10, 25, 50};
        form.JumpChoicePop->SetListIndex(
            static_cast<int>(std::find(std::begin(counts), std::end(counts), cycles) - counts));
        fw::testing::SetRandomSource([this, &form] {
            ++draws_;
            const int count = std::max(form.StrGrid->ListCount(), 1);
            return (static_cast<double>(next_row_++ % count) + 0.5) / count;
        });
        return form;
    }

    static bool Running(const Mainform& form) { return form.JumpChoiceThread.IsRunning(); }
    static bool RunToEnd(const Mainform& form) {
        return SteppedScheduler::StepUntil([&] { return !Running(form); });
    }
    static bool StepUntilChoices(const Mainform& form, int rows) {
        return SteppedScheduler::StepUntil(
            [&] { return ChoiceForm::Instance().StrGrid->ListCount() >= rows || !Running(form); });
    }

    // Steps until the run has shown row `row` (holding `set`) and, paused after the first choice
    // row of its duplicate test, waits for the next.
    static bool StepIntoDuplicateTest(const Mainform& form, int row, const Texts& set) {
        std::vector<int32_t> positions;
        for (const std::string& text : set) positions.push_back(std::stoi(text) - 1);
        return SteppedScheduler::StepUntil(
            [&] { return form.StrGrid->ListIndex() == row && test::Positions(form) == positions; });
    }

    // The main window's side of an idle command after a run.
    static void ExpectIdle(const Mainform& form) {
        EXPECT_FALSE(Running(form));
        EXPECT_EQ(form.JumpChoiceText->Text(), kIdle);
        EXPECT_EQ(form.JumpChoiceText->TextColor(), kBlack);
        EXPECT_TRUE(form.JumpChoiceButton->Enabled());
        EXPECT_TRUE(form.StrGrid->Enabled());
        EXPECT_FALSE(form.JumpChoice_Flag);
    }

    int64_t next_row_ = 0;
    int64_t draws_ = 0;
};

TEST_F(JumpChoiceTest, EachCycleAddsTheSetItLandsOnInEveryGame) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        const std::vector<Texts> sets = DistinctSets(*game, 60);
        Mainform& form = OpenWithSets(sets, 5, *game);
        SteppedScheduler stepped;
        next_row_ = 7;

        form.JumpChoiceButton_Action();
        EXPECT_EQ(form.JumpChoiceText->Text(), kRunning);
        EXPECT_EQ(form.JumpChoiceText->TextColor(), kPink);
        EXPECT_FALSE(form.StrGrid->Enabled());
        ASSERT_TRUE(RunToEnd(form));

        EXPECT_EQ(ChoiceRows(),
                  (std::vector<Texts>{sets[7], sets[8], sets[9], sets[10], sets[11]}));
        ChoiceForm& choice = ChoiceForm::Instance();
        EXPECT_EQ(choice.StrGrid->ListIndex(), 0);  // the first add's, kept by the later ones
        EXPECT_EQ(choice.CountLabel->Text(), "セット数：1 / 5");
        EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
        EXPECT_TRUE(choice.Visible());
        EXPECT_TRUE(choice.color_flag2);
        EXPECT_TRUE(form.Drawer_flag);
        EXPECT_TRUE(form.DrawerButton->Value());
        EXPECT_EQ(form.StrGrid->ListIndex(), 11);
        EXPECT_TRUE(fw::testing::MessageBoxes().empty());
        ExpectIdle(form);
    }
}

TEST_F(JumpChoiceTest, The5000thDuplicateInACycleSaysAlreadyChosen) {
    const std::vector<Texts> sets = DistinctSets(GameProfile::Vorel7(), 3);
    Mainform& form = OpenWithSets(sets);
    for (int row = 0; row < 3; ++row) {
        form.StrGrid->SetListIndex(row);
        form.ChoiceButton_Action();
    }
    fw::testing::SetRandomSource([this] {
        ++draws_;
        return 0.5;  // row 1, already chosen, every time
    });
    SteppedScheduler stepped;

    form.JumpChoiceButton_Action();
    ASSERT_TRUE(RunToEnd(form));

    EXPECT_EQ(draws_, 5000);
    EXPECT_EQ(fw::testing::MessageBoxes(), std::vector<std::string>{"既にチョイス"});
    EXPECT_EQ(ChoiceRows(), sets);
    EXPECT_EQ(ChoiceForm::Instance().CountLabel->Text(), "セット数：1 / 3");
    EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
    ExpectIdle(form);
}

TEST_F(JumpChoiceTest, TheSearchesOfACycleShareTheirTriesAndNotFoundEndsTheRun) {
    // Row 0 alone starts with 01; the others start with 02 to 20.
    std::vector<Texts> sets;
    for (int i = 0; i < 20; ++i)
        sets.push_back({game::TwoDigit(i + 1), "21", "22", "23", "24", "25", "26"});
    Mainform& form = OpenWithSets(sets);
    form.JumpSelectPop->SetListIndex(2);  // "最小", opening on "01"
    ASSERT_EQ(form.JumpMath, 1);
    SteppedScheduler stepped;
    next_row_ = 0;

    form.JumpChoiceButton_Action();
    ASSERT_TRUE(RunToEnd(form));

    // The first cycle lands on row 0 at once. The second lands on it only as a duplicate, every
    // twentieth draw, so its attempts together reach the try limit before 5000 duplicates.
    EXPECT_EQ(ChoiceRows(), std::vector<Texts>{sets[0]});
    EXPECT_EQ(draws_, 1 + 74999);
    EXPECT_EQ(fw::testing::MessageBoxes(), std::vector<std::string>{"該当なし"});
    EXPECT_EQ(ChoiceForm::Instance().CountLabel->Text(), "セット数：1 / 1");
    ExpectIdle(form);
}

TEST_F(JumpChoiceTest, AStopSeenAtTheFirstAttemptAddsNothing) {
    Mainform& form = OpenWithSets(DistinctSets(GameProfile::Vorel7(), 60));
    ChoiceForm& choice = ChoiceForm::Instance();
    choice.SaveButton->SetEnabled(true);  // not the run's to change on an empty list
    choice.SaveText->SetTextColor(kBlack);
    SteppedScheduler stepped;

    form.JumpChoiceButton_Action();
    form.JumpChoiceButton_Action();
    // The stop's own look, at once.
    EXPECT_TRUE(form.JumpChoice_Flag);
    EXPECT_EQ(form.JumpChoiceText->Text(), kIdle);
    EXPECT_EQ(form.JumpChoiceText->TextColor(), kBlack);
    EXPECT_TRUE(form.StrGrid->Enabled());
    EXPECT_EQ(test::ChoiceCommandStates(), (test::ChoiceCommands{true, true, true, true}));

    ASSERT_TRUE(RunToEnd(form));
    EXPECT_TRUE(ChoiceRows().empty());
    EXPECT_EQ(draws_, 0);
    EXPECT_EQ(test::ChoiceCommandStates(), (test::ChoiceCommands{false, false, true, true}));
    EXPECT_EQ(choice.CountLabel->Text(), "セット数：0 / 0");
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    ExpectIdle(form);
}

TEST_F(JumpChoiceTest, AStopEndsTheRunAtItsNextAttempt) {
    const std::vector<Texts> sets = DistinctSets(GameProfile::Vorel7(), 60);
    Mainform& form = OpenWithSets(sets, 10);
    SteppedScheduler stepped;

    form.JumpChoiceButton_Action();
    ASSERT_TRUE(StepUntilChoices(form, 2));
    // The second set is in: the run waits at the end of its cycle.
    form.JumpChoiceButton_Action();
    ASSERT_TRUE(RunToEnd(form));

    EXPECT_EQ(ChoiceRows(), (std::vector<Texts>{sets[0], sets[1]}));
    EXPECT_EQ(ChoiceForm::Instance().CountLabel->Text(), "セット数：1 / 2");
    EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
    ExpectIdle(form);
}

TEST_F(JumpChoiceTest, ARestartEndsTheStoppedRunWithoutItsLastSetOrItsEnd) {
    const std::vector<Texts> sets = DistinctSets(GameProfile::Vorel7(), 60);
    Mainform& form = OpenWithSets(sets, 5);
    SteppedScheduler stepped;

    form.JumpChoiceButton_Action();
    ASSERT_TRUE(StepUntilChoices(form, 3));
    // Into the fourth cycle's duplicate test.
    ASSERT_TRUE(StepIntoDuplicateTest(form, 3, sets[3]));
    ASSERT_EQ(ChoiceRows().size(), 3u);

    form.JumpChoiceButton_Action();  // stop: the run would still add its fourth set
    form.JumpChoiceButton_Action();  // start again at once
    EXPECT_EQ(form.JumpChoiceText->Text(), kRunning);
    EXPECT_FALSE(form.JumpChoice_Flag);
    for (int pass = 0; pass < 50; ++pass) {
        fw::RunReadyFibers();
        // The old run's end would show the idle label while the new run goes on.
        ASSERT_EQ(form.JumpChoiceText->Text(), kRunning);
    }
    ASSERT_TRUE(RunToEnd(form));

    // Three sets before the stop, none from the stopped run after it, five from the new run.
    const std::vector<Texts> rows = ChoiceRows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(std::set<Texts>(rows.begin(), rows.end()).size(), 8u);
    EXPECT_EQ(ChoiceForm::Instance().CountLabel->Text(), "セット数：1 / 8");
    ExpectIdle(form);
}

TEST_F(JumpChoiceTest, AResetOfTheMainListEndsTheRunWithoutReadingAMissingRow) {
    struct Case {
        int condition;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {0, {}},            // なし: no row to select, so no set: the run ends quietly
        {3, {"該当なし"}},  // 全て: every draw of the emptied list misses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("condition " + std::to_string(c.condition));
        const std::vector<Texts> sets = DistinctSets(GameProfile::Vorel7(), 60);
        Mainform& form = OpenWithSets(sets, 50);
        form.JumpSelectPop->SetListIndex(c.condition);
        if (c.condition == 3) form.JumpMathPop->SetListIndex(std::stoi(sets[0][0]) - 1);
        SteppedScheduler stepped;
        next_row_ = 0;

        form.JumpChoiceButton_Action();
        ASSERT_TRUE(StepUntilChoices(form, 1));
        form.ResetButton_Action();
        EXPECT_FALSE(form.JumpChoiceButton->Enabled());
        ASSERT_TRUE(RunToEnd(form));

        EXPECT_EQ(ChoiceRows(), std::vector<Texts>{sets[0]});
        EXPECT_EQ(fw::testing::MessageBoxes(), c.messages);
        EXPECT_EQ(form.StrGrid->ListCount(), 0);
        ExpectIdle(form);  // the button enabled again although the list is empty
    }
}

TEST_F(JumpChoiceTest, AResetOfTheChoiceListDuringARunLeavesAConsistentList) {
    const std::vector<Texts> sets = DistinctSets(GameProfile::Vorel7(), 60);
    Mainform& form = OpenWithSets(sets, 10);
    SteppedScheduler stepped;

    form.JumpChoiceButton_Action();
    ASSERT_TRUE(StepUntilChoices(form, 4));
    ChoiceForm::Instance().ResetButton_Action();
    EXPECT_TRUE(ChoiceRows().empty());
    ASSERT_TRUE(RunToEnd(form));

    // The later sets, appended after whatever the reset left.
    const std::vector<Texts> rows = ChoiceRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.back(), sets[9]);
    ChoiceForm& choice = ChoiceForm::Instance();
    EXPECT_EQ(choice.StrGrid->ListIndex(), 0);
    EXPECT_EQ(choice.CountLabel->Text(), "セット数：1 / 6");
    EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
    EXPECT_TRUE(choice.color_flag2);
    ExpectIdle(form);
}

TEST_F(JumpChoiceTest, TheSetTestedIsTheSetAddedWhenTheSelectionMovesMeanwhile) {
    const std::vector<Texts> sets = DistinctSets(GameProfile::Vorel7(), 60);
    Mainform& form = OpenWithSets(sets, 5);
    // Thirty sets chosen already, row 40 among them.
    for (int row = 20; row < 50; ++row) {
        form.StrGrid->SetListIndex(row);
        form.ChoiceButton_Action();
    }
    SteppedScheduler stepped;
    next_row_ = 3;

    form.JumpChoiceButton_Action();
    ASSERT_TRUE(StepIntoDuplicateTest(form, 3, sets[3]));
    form.StrGrid->SetListIndex(40);  // as the hit list's "GO" would
    ASSERT_TRUE(RunToEnd(form));

    const std::vector<Texts> rows = ChoiceRows();
    ASSERT_EQ(rows.size(), 35u);
    EXPECT_EQ(rows[30], sets[3]);
    EXPECT_EQ(std::set<Texts>(rows.begin(), rows.end()).size(), rows.size());
}

TEST_F(JumpChoiceTest, ShiftedSetsAreAddedAndARowThatCannotBeShiftedEndsTheRun) {
    const std::vector<Texts> sets = DistinctSets(GameProfile::Vorel7(), 60);
    Mainform& form = OpenWithSets(sets, 5);
    form.ShiftCheck->SetValue(true);
    SteppedScheduler stepped;
    form.JumpChoiceButton_Action();
    ASSERT_TRUE(RunToEnd(form));
    const std::vector<Texts> rows = ChoiceRows();
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t k = 0; k < 7; ++k) {
            const int shifted = std::stoi(rows[i][k]);
            EXPECT_EQ(rows[i][k].size(), 2u);
            EXPECT_GE(shifted, 1);
            EXPECT_LE(shifted, 37);
            if (k > 0) {
                EXPECT_LT(rows[i][k - 1], rows[i][k]);
            }
        }
    }
    ExpectIdle(form);

    Mainform& other = OpenWithSets({{"01", "01", "01", "01", "01", "01", "01"}}, 5);
    other.ShiftCheck->SetValue(true);
    SteppedScheduler stepped_again;
    other.JumpChoiceButton_Action();
    ASSERT_TRUE(RunToEnd(other));
    EXPECT_TRUE(ChoiceRows().empty());
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    EXPECT_EQ(ChoiceForm::Instance().CountLabel->Text(), "セット数：0 / 0");
    ExpectIdle(other);
}

TEST_F(JumpChoiceTest, TheShiftBoxIsReadAtEveryAdd) {
    const std::vector<Texts> sets = DistinctSets(GameProfile::Vorel7(), 60);
    const std::set<Texts> listed(sets.begin(), sets.end());
    for (const bool ticked_at_start : {false, true}) {
        SCOPED_TRACE(ticked_at_start ? "unticked during the run" : "ticked during the run");
        Mainform& form = OpenWithSets(sets, 10);
        form.ShiftCheck->SetValue(ticked_at_start);
        SteppedScheduler stepped;
        form.JumpChoiceButton_Action();
        ASSERT_TRUE(StepUntilChoices(form, 3));
        // The user's click: the run is between its adds.
        form.ShiftCheck->SetValue(!ticked_at_start);
        ASSERT_TRUE(RunToEnd(form));

        // A set as listed, or a shifted form that no listed set has.
        const std::vector<Texts> rows = ChoiceRows();
        ASSERT_EQ(rows.size(), 10u);
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool shifted = i < 3 ? ticked_at_start : !ticked_at_start;
            EXPECT_EQ(listed.count(rows[i]) == 0, shifted) << "row " << i;
        }
        ExpectIdle(form);
    }
}

TEST_F(JumpChoiceTest, TheCountPopupIsReadAtEveryCycle) {
    const std::vector<Texts> sets = DistinctSets(GameProfile::Vorel7(), 60);
    Mainform& form = OpenWithSets(sets, 5);
    SteppedScheduler stepped;
    form.JumpChoiceButton_Action();
    ASSERT_TRUE(StepUntilChoices(form, 2));
    form.JumpChoicePop->SetListIndex(1);  // "10"
    ASSERT_TRUE(RunToEnd(form));
    EXPECT_EQ(ChoiceRows().size(), 10u);
}

}  // namespace
