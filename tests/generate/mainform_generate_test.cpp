// The generate command and the two generator runs on the main window, driven step by step: the
// scheduler switches at every pause, and the tests run it one step at a time, so a click, a
// reset or a reload can come at any pause of a run.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"

namespace {

using game::GameProfile;
using Set = std::vector<std::string>;

constexpr fw::Color kBlack = 0x000000;
constexpr fw::Color kGrey = 0x999999;
constexpr fw::Color kPink = 0xFF0080;

class GenerateTest : public test::MainWindowTest {
  protected:
    void TearDown() override { fw::SetAutomaticScheduling(true); }

    // The main window of the game, with the scheduler stepped by the test and a fixed random
    // sequence.
    Mainform& OpenStepped(const GameProfile& game = GameProfile::Vorel7()) {
        Mainform& form = Open(game);
        fw::SetAutomaticScheduling(false);
        fw::testing::SetRandomSource([this] { return uniform_(engine_); });
        return form;
    }

    // Runs the scheduler one step at a time until the condition holds; false when it does not
    // hold by the deadline.
    static bool StepUntil(const std::function<bool()>& condition, int64_t steps = 20'000'000) {
        return test::SteppedScheduler::StepUntil(condition, steps);
    }

    static bool Running(const Mainform& form) {
        return form.Generate.IsRunning() || form.Gen25.IsRunning();
    }
    static bool RunToEnd(Mainform& form) {
        return StepUntil([&] { return !Running(form); });
    }

    static Set Row(const Mainform& form, int row) {
        Set set;
        for (int column = 0; column < game::Game().numbers_per_set; ++column) {
            set.push_back(form.StrGrid->Cell(row, column));
        }
        return set;
    }

    // Every element of the five newest draws' window set to `text(i)` for i from 0.
    static void FillRecentWindow(Mainform& form, const std::function<std::string(int)>& text) {
        const GameProfile& game = game::Game();
        for (int element = game.FiveNewestFirstElement(); element <= game.FiveNewestLastElement();
             ++element) {
            form.matchBase_List[static_cast<size_t>(element)] =
                text(element - game.FiveNewestFirstElement());
        }
    }

    // A list that a run could have made: K distinct two-digit numbers of the game, ascending,
    // and no two neighbouring rows with the same number in the same column.
    static void ExpectWellFormedRows(const Mainform& form) {
        const GameProfile& game = game::Game();
        std::set<Set> seen;
        for (int row = 0; row < form.StrGrid->ListCount(); ++row) {
            const Set set = Row(form, row);
            for (size_t k = 0; k < set.size(); ++k) {
                const std::optional<int> number =
                    game::ParseTwoDigitNumberText(set[k], game.highest_number);
                ASSERT_TRUE(number.has_value()) << "row " << row << " \"" << set[k] << "\"";
                if (k > 0) {
                    EXPECT_LT(set[k - 1], set[k]) << "row " << row;
                }
            }
            EXPECT_TRUE(seen.insert(set).second) << "row " << row << " listed twice";
            if (row > 0) {
                const Set above = Row(form, row - 1);
                for (size_t k = 0; k < set.size(); ++k) {
                    EXPECT_NE(set[k], above[k]) << "rows " << row - 1 << " and " << row;
                }
            }
        }
    }

    // Writes the draw file beside the program anew, the draws' main numbers taken in turn from
    // `main_numbers` and their bonus numbers from `bonus`, and reloads it through the
    // winning-numbers window's command. The reload pauses as it reads; a run goes on meanwhile.
    static void ReloadDraws(const std::vector<int>& main_numbers, const std::vector<int>& bonus) {
        const GameProfile& game = game::Game();
        std::string text = game::Str(game.recent_draws) + "\n";
        for (int draw = 0; draw < game.recent_draws; ++draw) {
            for (int k = 0; k < game.numbers_per_set; ++k) {
                const size_t at = static_cast<size_t>(draw * game.numbers_per_set + k);
                text += (k > 0 ? "," : "") + game::TwoDigit(main_numbers[at % main_numbers.size()]);
            }
            for (int b = 0; b < game.bonus_numbers; ++b) {
                text += "," + game::TwoDigit(bonus[static_cast<size_t>(b)]);
            }
            text += "\n";
        }
        std::ofstream(fw::ApplicationFolder().Child(game.draw_history_file).Path(),
                      std::ios::binary)
            << text;
        infoForm::Instance().updateButton_Action();
    }

    static std::vector<int> Numbers(int first, int last) {
        std::vector<int> numbers;
        for (int n = first; n <= last; ++n) numbers.push_back(n);
        return numbers;
    }

    // How many numbers of the row lie in first to last.
    static int CountIn(const Set& row, int first, int last) {
        int count = 0;
        for (const std::string& text : row)
            count += std::stoi(text) >= first && std::stoi(text) <= last;
        return count;
    }

  private:
    std::mt19937_64 engine_{20240611};
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

TEST_F(GenerateTest, AStartShowsTheRunningLookAndStartsTheRandomGenerator) {
    fw::testing::SetClock([] { return 1234.5; });
    Mainform& form = OpenStepped();
    form.StrGrid->SetColumnSortDirection(3, -1);
    // A stop request left pending by a reset, with the reset command enabled again by a load:
    // the start still begins with no stop request.
    form.Generate_Flag = true;
    form.ResetButton->SetEnabled(true);
    infoForm::Instance().Hide();

    form.SetButton_Action();

    EXPECT_EQ(form.SetText->Text(), "ストップ");
    EXPECT_EQ(form.SetText->TextColor(), kPink);
    EXPECT_TRUE(form.SetButton->Enabled());
    EXPECT_TRUE(form.ResetButton->Enabled());
    EXPECT_FALSE(form.LoadButton->Enabled());
    EXPECT_FALSE(form.SaveButton->Enabled());
    EXPECT_FALSE(form.matchButton->Enabled());
    EXPECT_EQ(form.LoadText->TextColor(), kGrey);
    EXPECT_FALSE(form.CounterPop->Enabled());
    for (fw::CheckBox* box :
         {form.old5Check, form.check25, form.JumpNumberCheck, form.DoubleNumberCheck}) {
        EXPECT_FALSE(box->Enabled()) << box->Name();
    }
    EXPECT_TRUE(form.SetProgress->Visible());
    EXPECT_TRUE(form.SettingLabel->Visible());
    EXPECT_FALSE(form.SetBar->Visible());  // the thread sets it up
    EXPECT_EQ(form.TimerLabel->Text(), "処理時間：00：00：00");
    EXPECT_EQ(form.TimerLabel->TextColor(), kPink);
    EXPECT_EQ(form.startTime, 1234.5);
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(form.StrGrid->ColumnSortDirection(column), 1) << column;
    }
    const std::vector<std::string> idle = {"１", "２", "３", "４", "５", "６", "７", "★", "★"};
    const std::vector<fw::BevelButton*> buttons = form.DrawButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->Caption(), idle[i]);
        EXPECT_FALSE(buttons[i]->Enabled());
    }
    EXPECT_TRUE(infoForm::Instance().Visible());
    EXPECT_FALSE(form.Generate_Flag);
    EXPECT_TRUE(form.Generate.IsRunning());
    EXPECT_FALSE(form.Gen25.IsRunning());

    fw::RunReadyFibers();  // the thread's first step
    EXPECT_TRUE(form.SetBar->Visible());
    EXPECT_EQ(form.SetBar->Maximum(), 49);
    EXPECT_EQ(form.SetBar->Value(), 0);
    form.CancelGenerators_Func();
}

struct GeneratorChoice {
    bool old5, check25, recent_draw_generator;
};

TEST_F(GenerateTest, TheBoxesChooseTheGenerator) {
    const GeneratorChoice choices[] = {
        {false, false, false}, {true, false, false}, {false, true, true}, {true, true, false}};
    for (const GeneratorChoice& choice : choices) {
        Mainform& form = OpenStepped();
        form.old5Check->SetValue(choice.old5);
        form.check25->SetValue(choice.check25);
        form.SetButton_Action();
        EXPECT_EQ(form.Gen25.IsRunning(), choice.recent_draw_generator)
            << choice.old5 << choice.check25;
        EXPECT_EQ(form.Generate.IsRunning(), !choice.recent_draw_generator)
            << choice.old5 << choice.check25;
        form.CancelGenerators_Func();
        EXPECT_FALSE(Running(form));
    }
}

TEST_F(GenerateTest, FiftySetsCountDownAndLeaveEveryCommandUsable) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = OpenStepped(*game);
        form.SetButton_Action();
        std::vector<std::string> countdown;
        ASSERT_TRUE(StepUntil([&] {
            const std::string text = form.SettingLabel->Text();
            if (text != "セット中" && (countdown.empty() || countdown.back() != text)) {
                countdown.push_back(text);
            }
            return !Running(form);
        })) << game->program_name;

        std::vector<std::string> expected;
        for (int left = 50; left >= 1; --left)
            expected.push_back("セット中（残" + game::Str(left) + "）");
        EXPECT_EQ(countdown, expected) << game->program_name;
        EXPECT_EQ(form.StrGrid->ListCount(), 50);
        ExpectWellFormedRows(form);
        EXPECT_EQ(form.StrGrid->Cell(0, game->ResultColumn()), "");
        EXPECT_EQ(form.StrGrid->ListIndex(), 0);
        EXPECT_EQ(form.CountLabel->Text(), "セット数：1 / 50");
        EXPECT_EQ(form.SetBar->Value(), 49);
        EXPECT_FALSE(form.SetBar->Visible());
        EXPECT_FALSE(form.SettingLabel->Visible());
        EXPECT_EQ(form.SettingLabel->Text(), "セット中");
        EXPECT_EQ(form.SetText->Text(), "セット");
        EXPECT_EQ(form.SetText->TextColor(), kBlack);
        EXPECT_FALSE(form.Generate_Flag);
        EXPECT_TRUE(form.color_flag1);
        for (fw::Control* command : std::vector<fw::Control*>{
                 form.SetButton, form.ResetButton, form.SaveButton, form.LoadButton,
                 form.matchButton, form.ChoiceButton, form.CounterPop, form.JumpButton,
                 form.JumpChoiceButton, form.old5Check, form.check25}) {
            EXPECT_TRUE(command->Enabled()) << game->program_name << " " << command->Name();
        }
        EXPECT_EQ(form.TimerLabel->TextColor(), kBlack);
    }
}

TEST_F(GenerateTest, AStopGivesTheIdleLookAtOnceAndTheRunEndsAtItsNextRestartPoint) {
    Mainform& form = OpenStepped();
    form.SetButton_Action();
    ASSERT_TRUE(StepUntil([&] { return form.StrGrid->ListCount() >= 3; }));
    const int rows_at_stop = form.StrGrid->ListCount();

    form.SetButton_Action();
    EXPECT_EQ(form.SetText->Text(), "セット");
    EXPECT_TRUE(form.Generate_Flag);
    EXPECT_FALSE(form.SetProgress->Visible());
    EXPECT_FALSE(form.SetBar->Visible());
    EXPECT_FALSE(form.SettingLabel->Visible());
    EXPECT_TRUE(form.LoadButton->Enabled());
    EXPECT_TRUE(form.JumpButton->Enabled());
    EXPECT_FALSE(form.JumpChoiceButton->Enabled());  // fewer than 50 rows
    EXPECT_TRUE(form.CounterPop->Enabled());
    EXPECT_EQ(form.TimerLabel->TextColor(), kBlack);

    ASSERT_TRUE(RunToEnd(form));
    EXPECT_LE(form.StrGrid->ListCount(), rows_at_stop + 1);
    EXPECT_FALSE(form.Generate_Flag);
    EXPECT_EQ(form.SetText->Text(), "セット");
    EXPECT_TRUE(form.SaveButton->Enabled());
    ExpectWellFormedRows(form);
}

struct ImpossibleSearch {
    const char* what;
    bool recent_draw_generator;
};

TEST_F(GenerateTest, AStopDuringAnImpossibleSearchEndsWithinAThousandAndOneAttempts) {
    const ImpossibleSearch searches[] = {
        // The recent-draw filter on, and the five newest draws hold no number: no hits ever.
        {"random generator", false},
        // The five newest draws hold one number only: no K distinct numbers ever.
        {"recent-draw generator", true},
    };
    for (const ImpossibleSearch& search : searches) {
        Mainform& form = OpenStepped(GameProfile::Vorel5());
        form.old5Check->SetValue(!search.recent_draw_generator);
        form.check25->SetValue(search.recent_draw_generator);
        FillRecentWindow(form, [&](int) { return search.recent_draw_generator ? "01" : ""; });
        form.SetButton_Action();
        ASSERT_TRUE(StepUntil([&] { return form.OverFlow_Counter >= 3; })) << search.what;

        form.SetButton_Action();  // stop
        int attempts_after_stop = 0;
        int32_t last = form.OverFlow_Counter;
        ASSERT_TRUE(StepUntil([&] {
            if (form.OverFlow_Counter > last) attempts_after_stop += form.OverFlow_Counter - last;
            last = form.OverFlow_Counter;
            return !Running(form);
        })) << search.what;
        EXPECT_LE(attempts_after_stop, 1001) << search.what;
        EXPECT_GT(attempts_after_stop, 0) << search.what;
        EXPECT_EQ(form.StrGrid->ListCount(), 0) << search.what;
        EXPECT_FALSE(form.Generate_Flag) << search.what;
        // The run ended over an empty list.
        EXPECT_FALSE(form.ResetButton->Enabled()) << search.what;
        EXPECT_EQ(form.ResetText->TextColor(), kGrey) << search.what;
    }
}

TEST_F(GenerateTest, AResetDuringARunAddsAtMostOneSet) {
    Mainform& form = OpenStepped();
    form.SetButton_Action();
    ASSERT_TRUE(StepUntil([&] { return form.StrGrid->ListCount() >= 3; }));
    form.ResetButton_Action();
    ASSERT_TRUE(RunToEnd(form));
    EXPECT_LE(form.StrGrid->ListCount(), 1);
    EXPECT_EQ(form.SetText->Text(), "セット");
    EXPECT_FALSE(form.Generate_Flag);
    ExpectWellFormedRows(form);
}

TEST_F(GenerateTest, AReloadBetweenTheFiltersPausesNeverShowsItAMixedList) {
    // Two lists that each give the candidate 5 hits, at alternate elements of the window: a
    // filter that read the list across its pauses while reloads replaced it would count 0 or 10.
    Mainform& form = OpenStepped();
    const GameProfile& game = game::Game();
    std::vector<std::string> even = form.matchBase_List;
    std::vector<std::string> odd = form.matchBase_List;
    const size_t first = static_cast<size_t>(game.FiveNewestFirstElement());
    for (size_t i = first; i <= static_cast<size_t>(game.FiveNewestLastElement()); ++i) {
        even[i] = odd[i] = "";
    }
    for (size_t i = 0; i < 5; ++i) {
        even[first + 2 * i] = game::TwoDigit(static_cast<int>(i) + 1);
        odd[first + 2 * i + 1] = game::TwoDigit(static_cast<int>(i) + 1);
    }
    form.matchBase_List = even;
    form.old5Check->SetValue(true);
    form.R_List = {"", "01", "02", "03", "04", "05", "20", "30"};

    fw::Thread filter;
    bool passed = false;
    filter.Body = [&] { passed = form.SetFilter_Func(); };
    filter.Run();
    int steps = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (!filter.IsRunning()) return true;
        form.matchBase_List = ++steps % 2 == 1 ? odd : even;  // a reload, complete in one step
        return false;
    }));
    EXPECT_TRUE(passed);
    EXPECT_GE(steps, 35);  // the filter paused after every element of the window
}

// A reload while a run pauses: the sets the run makes afterwards come from the new draws. (The set
// under way when the reload ends may still be one of the old draws'.)
TEST_F(GenerateTest, AReloadDuringARunGivesTheRecentDrawGeneratorTheNewDraws) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = OpenStepped(*game);
        const int half = game->highest_number / 2;
        const int highest = game->highest_number;
        // Draws of the lower half of the numbers, then of the upper half.
        ReloadDraws(Numbers(1, half), {highest, highest - 1});
        form.check25->SetValue(true);
        form.SetButton_Action();
        ASSERT_TRUE(form.Gen25.IsRunning());
        ASSERT_TRUE(StepUntil([&] { return form.StrGrid->ListCount() >= 3; }));
        ReloadDraws(Numbers(half + 1, highest), {1, 2});
        const int listed_at_reload = form.StrGrid->ListCount();
        const int checked_up_to = listed_at_reload + 10;
        ASSERT_TRUE(StepUntil([&] { return form.StrGrid->ListCount() > checked_up_to; }));
        form.SetButton_Action();  // stop
        ASSERT_TRUE(RunToEnd(form));

        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(CountIn(Row(form, row), 1, half), game->numbers_per_set) << "row " << row;
        }
        for (int row = listed_at_reload + 1; row <= checked_up_to; ++row) {
            EXPECT_EQ(CountIn(Row(form, row), half + 1, highest), game->numbers_per_set)
                << "row " << row;
        }
    }
}

// The same for the recent-draw filter of the random generator: it keeps a set with one number of
// five draws that each hold the same numbers, so exactly one number of those.
TEST_F(GenerateTest, AReloadDuringARunGivesTheRecentDrawFilterTheNewDraws) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = OpenStepped(*game);
        const int count = game->numbers_per_set;
        const int highest = game->highest_number;
        const std::vector<int> bonus = {20, 21};  // outside both
        ReloadDraws(Numbers(1, count), bonus);
        form.old5Check->SetValue(true);
        form.SetButton_Action();
        ASSERT_TRUE(form.Generate.IsRunning());
        ASSERT_TRUE(StepUntil([&] { return form.StrGrid->ListCount() >= 3; }));
        ReloadDraws(Numbers(highest - count + 1, highest), bonus);
        const int listed_at_reload = form.StrGrid->ListCount();
        const int checked_up_to = listed_at_reload + 10;
        ASSERT_TRUE(StepUntil([&] { return form.StrGrid->ListCount() > checked_up_to; }));
        form.SetButton_Action();  // stop
        ASSERT_TRUE(RunToEnd(form));

        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(CountIn(Row(form, row), 1, count), 1) << "row " << row;
        }
        for (int row = listed_at_reload + 1; row <= checked_up_to; ++row) {
            EXPECT_EQ(CountIn(Row(form, row), highest - count + 1, highest), 1) << "row " << row;
        }
    }
}

TEST_F(GenerateTest, TheRecentDrawGeneratorListsOnlyValidSets) {
    Mainform& form = OpenStepped();
    form.check25->SetValue(true);
    // Twenty numbers (some written with one digit) among empty, broken and out-of-range texts.
    const std::vector<std::string> texts = {
        "5",  "",   "0",  "38",  "7.5", "abc", "-3", "1e3", "01", "02", "03", "04",
        "06", "08", "11", "13",  "17",  "19",  "22", "25",  "28", "30", "33", "35",
        "36", "37", "9",  "0x1", " 14", "99",  "",   "",    "",   "",   ""};
    FillRecentWindow(form, [&](int i) { return texts[static_cast<size_t>(i)]; });
    form.SetButton_Action();
    ASSERT_TRUE(form.Gen25.IsRunning());
    ASSERT_TRUE(RunToEnd(form));
    EXPECT_EQ(form.StrGrid->ListCount(), 50);
    ExpectWellFormedRows(form);
    const std::set<std::string> drawn_from = {"05", "01", "02", "03", "04", "06", "08",
                                              "11", "13", "17", "19", "22", "25", "28",
                                              "30", "33", "35", "36", "37", "09", "14"};
    for (int row = 0; row < form.StrGrid->ListCount(); ++row) {
        for (const std::string& number : Row(form, row)) {
            EXPECT_TRUE(drawn_from.count(number)) << "row " << row << " " << number;
        }
    }
}

TEST_F(GenerateTest, TheElapsedTimeIsShownAtEveryRestartPointAndKeptAfterTheRun) {
    double now = 500.0;
    fw::testing::SetClock([&] { return now; });
    Mainform& form = OpenStepped(GameProfile::Vorel5());
    form.SetButton_Action();
    EXPECT_EQ(form.startTime, 500.0);

    now = 500.0 + 3725.9;
    ASSERT_TRUE(StepUntil([&] { return form.TimerLabel->Text() != "処理時間：00：00：00"; }));
    EXPECT_EQ(form.TimerLabel->Text(), "処理時間：01：02：05");
    EXPECT_EQ(form.endTime, now);

    now = 500.0 + 60 * 3600 + 7;  // the hours wrap at 60
    ASSERT_TRUE(StepUntil([&] { return form.TimerLabel->Text() != "処理時間：01：02：05"; }));
    EXPECT_EQ(form.TimerLabel->Text(), "処理時間：00：00：07");
    EXPECT_EQ(form.TimerLabel->TextColor(), kPink);

    now = 500.0 + 61 * 3600;
    form.SetButton_Action();  // stop: the run notices it at its next restart point
    ASSERT_TRUE(RunToEnd(form));
    EXPECT_EQ(form.TimerLabel->Text(), "処理時間：01：00：00");
    EXPECT_EQ(form.TimerLabel->TextColor(), kBlack);
}

TEST_F(GenerateTest, TheFirstSetShowsRowZeroAlsoWhenRowZeroWasSelectedBefore) {
    Mainform& form = OpenStepped();
    for (const Set& set : {Set{"01", "05", "09", "13", "17", "21", "25"},
                           Set{"02", "06", "10", "14", "18", "22", "26"}}) {
        form.StrGrid->AddRow("");
        for (int column = 0; column < 7; ++column) {
            form.StrGrid->SetCell(form.StrGrid->ListCount() - 1, column,
                                  set[static_cast<size_t>(column)]);
        }
    }
    form.StrGrid->SetListIndex(0);
    ASSERT_TRUE(StepUntil([&] { return form.mathG[0] == 0; }));
    // Something else showed meanwhile.
    form.mathG.fill(-9);
    for (fw::BevelButton* lamp : form.Number) lamp->SetValue(false);

    form.GenerateCounter = 0;  // one set
    form.SetButton_Action();
    ASSERT_TRUE(RunToEnd(form));
    EXPECT_EQ(form.StrGrid->ListCount(), 3);
    EXPECT_EQ(form.StrGrid->ListIndex(), 0);
    EXPECT_EQ(form.CountLabel->Text(), "セット数：1 / 3");
    EXPECT_EQ(form.mathG[0], 0);   // 01
    EXPECT_EQ(form.mathG[6], 24);  // 25
    EXPECT_TRUE(form.Number[0]->Value());
    EXPECT_TRUE(form.Number[24]->Value());
}

TEST_F(GenerateTest, AStartWhileAStoppedRunIsStillSearchingCancelsThatRunFirst) {
    Mainform& form = OpenStepped(GameProfile::Vorel5());
    form.old5Check->SetValue(true);
    const std::vector<std::string> draws = form.matchBase_List;
    FillRecentWindow(form, [](int) { return ""; });  // no set can pass
    form.SetButton_Action();
    ASSERT_TRUE(StepUntil([&] { return form.OverFlow_Counter >= 3; }));
    form.SetButton_Action();  // stop: the run goes on until its next restart point
    ASSERT_TRUE(form.Generate.IsRunning());

    form.old5Check->SetValue(false);
    form.matchBase_List = draws;
    form.CounterPop->SetListIndex(1);  // 100 sets
    form.SetButton_Action();           // start again at once
    EXPECT_FALSE(form.Generate_Flag);
    EXPECT_EQ(fw::LiveFiberCount(), 1);  // the new run only, not yet begun
    fw::RunReadyFibers();
    // The new run has begun (the old one never set up the bar for 100 sets).
    EXPECT_TRUE(form.SetBar->Visible());
    EXPECT_EQ(form.SetBar->Maximum(), 99);

    ASSERT_TRUE(RunToEnd(form));
    EXPECT_EQ(form.StrGrid->ListCount(), 100);
    EXPECT_EQ(form.SetText->Text(), "セット");
    ExpectWellFormedRows(form);
}

TEST_F(GenerateTest, EveryClickShowsNoDrawWhateverTheLabelReads) {
    Mainform& form = OpenStepped(GameProfile::Vorel6());
    for (fw::BevelButton* button : form.DrawButtons()) {
        button->SetCaption("12");
        button->SetEnabled(true);
    }
    form.SetText->SetText("?");
    form.SetButton_Action();
    const std::vector<std::string> idle = {"１", "２", "３", "４", "５", "６", "★"};
    const std::vector<fw::BevelButton*> buttons = form.DrawButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->Caption(), idle[i]);
        EXPECT_FALSE(buttons[i]->Enabled());
    }
    EXPECT_EQ(form.SetText->Text(), "?");
    EXPECT_FALSE(Running(form));
}

}  // namespace
