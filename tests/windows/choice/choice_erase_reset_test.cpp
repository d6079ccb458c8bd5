// イレース and リセット of the choice window: the rows they remove, the row selected after an
// erase, and the look of an empty list, written without pausing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/thread.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_test_support.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"

namespace {

using game::GameProfile;
using test::ChoiceRows;
using Texts = std::vector<std::string>;

class ChoiceEraseResetTest : public test::MainWindowTest {
  protected:
    // A choice list of `count` sets, the main list's and the choice list's highlighting on the
    // panel, and the main strip filled.
    ChoiceForm& OpenWithChoices(const GameProfile& game, int count) {
        Mainform& form = Open(game);
        for (int i = 0; i < count; ++i) {
            std::vector<std::string> set;
            for (int k = 0; k < game.numbers_per_set; ++k)
                set.push_back(game::TwoDigit(1 + i + 4 * k));
            test::Choose(form, set);
        }
        return ChoiceForm::Instance();
    }

    // Expects the look of an emptied list in the choice window and the winning-numbers window.
    static void ExpectEmptyLook() {
        ChoiceForm& choice = ChoiceForm::Instance();
        EXPECT_EQ(choice.StrGrid->ListCount(), 0);
        EXPECT_EQ(test::ChoiceCommandStates(), test::kOnlyLoad);
        EXPECT_EQ(choice.CountLabel->Text(), "セット数：0");
        EXPECT_TRUE(test::ChoicePressedLamps().empty());
        EXPECT_EQ(test::ChoiceStrip(), test::Strip({}));
        EXPECT_FALSE(choice.color_flag2);
        EXPECT_EQ(test::ColouredPanelLabels(), 0);
    }
};

TEST_F(ChoiceEraseResetTest, ErasingTheOnlyRowLeavesTheEmptyLookInEachGame) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        ChoiceForm& choice = OpenWithChoices(*game, 1);
        const std::vector<int32_t> positions = test::ChoicePositions();
        // A bonus label coloured by hand: the empty look turns every panel label black.
        infoForm::Instance().BonusNumberLabel(0, 1)->SetTextColor(0x123456);
        const std::string main_strip_cell = infoForm::Instance().mainGrid->Cell(0, 0);

        choice.EraseButton_Action();

        ExpectEmptyLook();
        // The positions stay, the labels' texts, the main strip and the window's visibility too.
        EXPECT_EQ(test::ChoicePositions(), positions);
        EXPECT_EQ(infoForm::Instance().mainGrid->Cell(0, 0), main_strip_cell);
        EXPECT_EQ(infoForm::Instance().MainNumberLabel(0, 1)->Text(),
                  Mainform::Instance().matchBase_List[1]);
        EXPECT_TRUE(choice.Visible());
        EXPECT_EQ(choice.Number[0]->Caption(), "01");
    }
}

TEST_F(ChoiceEraseResetTest, ErasingARowSelectsAndShowsTheFirstOfTheRest) {
    ChoiceForm& choice = OpenWithChoices(GameProfile::Vorel7(), 4);
    const std::vector<Texts> before = ChoiceRows();
    // As after a load: セーブ unusable.
    choice.SaveButton->SetEnabled(false);

    for (const int erased : {2, 0}) {
        choice.StrGrid->SetListIndex(erased);
        std::vector<Texts> expected = ChoiceRows();
        expected.erase(expected.begin() + erased);

        choice.EraseButton_Action();

        EXPECT_EQ(ChoiceRows(), expected);
        EXPECT_EQ(choice.StrGrid->ListIndex(), 0);
        EXPECT_EQ(choice.CountLabel->Text(), "セット数：1 / " + std::to_string(expected.size()));
        EXPECT_EQ(test::ChoiceCommandStates(), test::kAllCommands);
        EXPECT_EQ(test::ChoicePositions()[0], game::TextToInt32(expected[0][0]) - 1);
        EXPECT_TRUE(choice.color_flag2);
    }
    EXPECT_EQ(ChoiceRows(), (std::vector<Texts>{before[1], before[3]}));
}

TEST_F(ChoiceEraseResetTest, EraseWithoutASelectedRowRemovesNothing) {
    ChoiceForm& choice = OpenWithChoices(GameProfile::Vorel7(), 0);
    // An empty list whose commands a load has made usable.
    choice.ResetButton->SetEnabled(true);
    choice.EraseButton->SetEnabled(true);
    choice.EraseButton_Action();
    ExpectEmptyLook();
}

TEST_F(ChoiceEraseResetTest, ResetEmptiesTheListAtOnceAndAgainOnAnEmptyList) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        ChoiceForm& choice = OpenWithChoices(*game, 3);
        choice.StrGrid->SetListIndex(1);
        choice.ResetButton_Action();
        ExpectEmptyLook();
        choice.ResetButton_Action();
        ExpectEmptyLook();
        EXPECT_TRUE(choice.Visible());
    }
}

TEST_F(ChoiceEraseResetTest, TheEmptyLookIsWrittenWithoutPausing) {
    ChoiceForm& choice = OpenWithChoices(GameProfile::Vorel7(), 2);
    test::SteppedScheduler stepped;
    // A thread that would add a choice at any pause of the reset.
    fw::Thread run;
    run.Body = [] {
        ChoiceForm::Instance().ChoiceAppend_Func({"02", "03", "04", "05", "06", "07", "08"});
    };
    run.Run();

    choice.ResetButton_Action();
    EXPECT_TRUE(run.IsRunning());  // never resumed
    ExpectEmptyLook();
}

TEST_F(ChoiceEraseResetTest, AResetWhileAnAddPausesOnAThreadLeavesTheEmptyLook) {
    ChoiceForm& choice = OpenWithChoices(GameProfile::Vorel7(), 0);
    test::SteppedScheduler stepped;
    fw::Thread run;
    run.Body = [] {
        ChoiceForm::Instance().ChoiceAppend_Func({"02", "03", "04", "05", "06", "07", "08"});
    };
    run.Run();
    fw::RunReadyFibers();
    ASSERT_TRUE(run.IsRunning());  // paused in the display of the first choice

    choice.ResetButton_Action();
    ASSERT_TRUE(test::SteppedScheduler::StepUntil([&] { return !run.IsRunning(); }));

    ExpectEmptyLook();
    EXPECT_FALSE(choice.Visible());
    EXPECT_FALSE(Mainform::Instance().Drawer_flag);
}

}  // namespace
