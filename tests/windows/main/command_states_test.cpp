// The main window's command states: each event writes exactly the values of its column and
// leaves every other control as it was. A column is checked on a window whose controls have
// first been set to odd values, twice (everything on, then everything off), so a write the
// column should not make shows up as a changed value.
#include "windows/main/command_states.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/listbox.h"
#include "game/game_profile.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/mainform_layout_table.h"

namespace {

using game::GameProfile;
using State = std::map<std::string, std::string>;

// The zero padding makes every 24-bit colour six digits, so black gives "000000"; those six and
// the terminating null fit the buffer of 8. Snapshot and Colour both go through here, so colours
// compare as equal strings.
std::string Hex(fw::Color colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", colour);
    return text;
}

// Every state of every control of the game's layout that a command state may touch.
State Snapshot(const Mainform& form) {
    // The keys have the form "control.Property", the same spelling the builders below use, so a
    // snapshot and a set of expected writes can be laid over each other.
    State state;
    for (const mainform_layout::ControlLayout& layout : mainform_layout::Controls()) {
        const fw::Control* control = form.FindControl(layout.name);
        if (control == nullptr) continue;  // a draw button the game lacks
        const std::string name = layout.name;
        state[name + ".Enabled"] = control->Enabled() ? "1" : "0";
        state[name + ".Visible"] = control->Visible() ? "1" : "0";
        // Only the matching type adds its own keys. A control that is none of the three, such as a
        // list or a pop-up, is watched through Enabled and Visible alone, so a column can expect
        // nothing else of it.
        if (auto* label = dynamic_cast<const fw::StaticText*>(control)) {
            state[name + ".Text"] = label->Text();
            state[name + ".TextColor"] = Hex(label->TextColor());
        } else if (auto* button = dynamic_cast<const fw::BevelButton*>(control)) {
            state[name + ".Caption"] = button->Caption();
            state[name + ".Value"] = button->Value() ? "1" : "0";
        } else if (auto* bar = dynamic_cast<const fw::ProgressBar*>(control)) {
            state[name + ".Maximum"] = std::to_string(bar->Maximum());
            state[name + ".Value"] = std::to_string(bar->Value());
        }
    }
    return state;
}

// Sets every control to values no column writes, all on or all off.
void Scramble(Mainform& form, bool on) {
    for (const mainform_layout::ControlLayout& layout : mainform_layout::Controls()) {
        fw::Control* control = form.FindControl(layout.name);
        if (control == nullptr) continue;
        // Here the values cannot be odd, as there are only two. A column that writes "1" changes
        // nothing in the on pass and shows only in the off pass, and a write of "0" the other way
        // round, which is why the test needs both.
        control->SetEnabled(on);
        control->SetVisible(on);
        if (auto* label = dynamic_cast<fw::StaticText*>(control)) {
            label->SetText("?");
            // Two colours that differ from each other and from black, grey and pink, so a missing
            // colour write cannot pass by chance.
            label->SetTextColor(on ? 0x123456 : 0x654321);
        } else if (auto* button = dynamic_cast<fw::BevelButton*>(control)) {
            button->SetCaption("?");
        } else if (auto* bar = dynamic_cast<fw::ProgressBar*>(control)) {
            // The cases expect 249 as the Maximum and 0, 48 or 49 as the Value, so 777 and 5 show
            // when a write is missing. The high Maximum also leaves room for the values the
            // accepted-set cases write without setting a Maximum.
            bar->SetMaximum(777);
            bar->SetValue(5);
        }
    }
}

// Gives the list exactly `rows` rows; -1 selects none. The row text is the same throughout because
// the cases depend on the number of rows and the selected index. The selection comes last, since
// the row has to exist before it can be selected.
void SetRows(Mainform& form, int rows, int selected = -1) {
    form.StrGrid->DeleteAllRows();
    for (int i = 0; i < rows; ++i) form.StrGrid->AddRow("01");
    form.StrGrid->SetListIndex(selected);
}

// ---- Builders of expected writes ----

State Enabled(std::initializer_list<const char*> names, bool on) {
    // The builders return only the keys named, never a full snapshot: a key left out of a column
    // means that the column must leave that state alone.
    State writes;
    for (const char* name : names) writes[std::string(name) + ".Enabled"] = on ? "1" : "0";
    return writes;
}

State Visible(std::initializer_list<const char*> names, bool on) {
    State writes;
    for (const char* name : names) writes[std::string(name) + ".Visible"] = on ? "1" : "0";
    return writes;
}

State Colour(std::initializer_list<const char*> names, fw::Color colour) {
    State writes;
    for (const char* name : names) writes[std::string(name) + ".TextColor"] = Hex(colour);
    return writes;
}

// For static texts only. The wording on a bevel button is kept under ".Caption", so a button's
// name here would give a key that no snapshot has.
State Text(const char* name, const std::string& text) {
    return {{std::string(name) + ".Text", text}};
}

// When two parts hold the same key, insert keeps the value of the earlier part, so a later part
// cannot override one before it. Parts must therefore not overlap, or must agree, as with
// "matchButton" in LayoutColumn, which is off in both places.
State Merge(std::initializer_list<State> parts) {
    State all;
    for (const State& part : parts) all.insert(part.begin(), part.end());
    return all;
}

// The draw buttons at rest: "１" ... and the bonus caption, all disabled.
State NoDraw(const std::string& bonus) {
    // The result depends on the game current at the time of the call, so this has to run after the
    // window of the wanted game is opened.
    const GameProfile& game = game::Game();
    State writes;
    const std::vector<std::string> names = game.DrawButtonNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // The names list the main numbers first and the bonus numbers after them. With 7 numbers
        // in a set and 9 buttons, indexes 0 to 6 become 1 to 7 and get their own captions, and
        // indexes 7 and 8 get the bonus caption.
        writes[names[i] + ".Caption"] =
            number <= game.numbers_per_set ? game.MainDrawButtonCaption(number) : bonus;
        writes[names[i] + ".Enabled"] = "0";
    }
    return writes;
}

constexpr fw::Color kBlack = 0x000000;
constexpr fw::Color kGrey = 0x999999;
constexpr fw::Color kPink = 0xFF0080;

const State kGenerationBoxesOn =
    Enabled({"old5Check", "check25", "JumpNumberCheck", "DoubleNumberCheck"}, true);
const State kGenerationBoxesOff =
    Enabled({"old5Check", "check25", "JumpNumberCheck", "DoubleNumberCheck"}, false);
// Expected from the first accepted row on, unlike the jump-and-choice group below, which needs a
// longer list.
const State kJumpGroupOn = Merge({Enabled({"JumpButton", "JumpSelectPop", "JumpMathPop"}, true),
                                  Colour({"JumpText", "JumpSelectText"}, kBlack)});
// Only the cases with 50 rows expect this group. With 49 rows it is left out, which checks that
// the column does not touch these controls below the limit.
const State kJumpChoiceGroupOn =
    Merge({Enabled({"JumpChoiceButton", "JumpChoicePop", "ShiftCheck"}, true),
           Colour({"JumpChoiceText", "JumpChoiceSelectText"}, kBlack)});
const State kListCommandsOn =
    Merge({Enabled({"ResetButton", "ChoiceButton", "matchButton", "SaveButton"}, true),
           Colour({"ResetText", "ChoiceText", "matchText", "SaveText"}, kBlack)});
const State kListCommandsOff =
    Merge({Enabled({"ResetButton", "ChoiceButton", "matchButton", "SaveButton"}, false),
           Colour({"ResetText", "ChoiceText", "matchText", "SaveText"}, kGrey)});

// One column under one starting condition. The test puts `rows`, `selected` and `history_read` in
// place before it calls `apply`, then compares the window with what `writes` returns. A column
// whose result depends on the condition has a case for each outcome.
struct ColumnCase {
    const char* column;
    int rows;
    int selected;
    bool history_read;
    std::function<void(Mainform&)> apply;
    std::function<State()> writes;
};

std::vector<ColumnCase> ColumnCases() {
    using namespace command_states;
    // The common parts are locals, so the lambdas below capture them by value; a reference would
    // dangle once the vector is returned.
    const State run_ended_common = Merge({
        Text("SetText", "セット"),
        Enabled({"SetButton", "LoadButton", "CounterPop"}, true),
        Colour({"SetText", "LoadText", "CounterText", "TimerLabel"}, kBlack),
        kGenerationBoxesOn,
        Visible({"SetProgress", "SettingLabel", "SetBar"}, false),
        Text("SettingLabel", "セット中"),
    });
    // SetButton is left out because its state after a stop depends on whether the history was
    // read; each case adds its own value. After a run that ended by itself it is simply enabled.
    const State stopped_common = Merge({
        Text("SetText", "セット"),
        Visible({"SetProgress", "SetBar", "SettingLabel"}, false),
        Enabled({"LoadButton", "CounterPop"}, true),
        Colour({"SetText", "LoadText", "CounterText", "TimerLabel"}, kBlack),
        kGenerationBoxesOn,
        Text("SettingLabel", "セット中"),
    });
    // Saving is the one list command that is off after a load, so kListCommandsOn cannot be used
    // here.
    const State loaded_common = Merge({
        Text("TimerLabel", "処理時間：00：00：00"),
        Enabled({"ResetButton", "ChoiceButton", "matchButton"}, true),
        Enabled({"SaveButton"}, false),
        Colour({"ResetText", "ChoiceText", "matchText", "TimerLabel"}, kBlack),
        Colour({"SaveText"}, kGrey),
        kJumpGroupOn,
    });
    // The SetButton state and the colour of SetText are missing because they follow the history
    // flag. NoDraw is evaluated right here, not when a case runs, so the whole table belongs to
    // the game that is current while it is built.
    const State reset_common = Merge({
        Text("TimerLabel", "処理時間：00：00：00"),
        Visible({"SetProgress", "SetBar", "SettingLabel"}, false),
        kListCommandsOff,
        Enabled({"LoadButton", "CounterPop"}, true),
        Colour({"LoadText", "CounterText", "TimerLabel"}, kBlack),
        Enabled({"JumpButton", "JumpSelectPop", "JumpMathPop", "JumpChoiceButton", "JumpChoicePop",
                 "ShiftCheck"},
                false),
        Colour({"JumpText", "JumpSelectText", "JumpChoiceText", "JumpChoiceSelectText"}, kGrey),
        kGenerationBoxesOn,
        Text("SettingLabel", "セット中"),
        Text("CountLabel", "セット数：0"),
        Text("SetText", "セット"),
        NoDraw("★"),
    });

    return {
        {"History loaded, no rows", 0, -1, true, ApplyHistoryLoaded,
         [] {
             return Merge({Enabled({"SetButton"}, true), Enabled({"ResetButton"}, false),
                           Colour({"ResetText"}, kGrey)});
         }},
        {"History loaded, rows", 1, -1, true, ApplyHistoryLoaded,
         [] {
             return Merge(
                 {Enabled({"SetButton", "ResetButton"}, true), Colour({"ResetText"}, kBlack)});
         }},
        {"Run started", 3, 0, true, ApplyRunStarted,
         [] {
             // ChoiceButton and ChoiceText are not named, so a start must leave them as they were.
             // SetBar is missing too: the next case covers it with a separate call.
             return Merge({
                 Text("SetText", "ストップ"),
                 Enabled({"ResetButton"}, true),
                 Enabled({"matchButton", "SaveButton", "LoadButton", "CounterPop"}, false),
                 Colour({"SetText", "TimerLabel"}, kPink),
                 Colour({"ResetText"}, kBlack),
                 Colour({"matchText", "SaveText", "LoadText", "CounterText"}, kGrey),
                 kGenerationBoxesOff,
                 Visible({"SetProgress", "SettingLabel"}, true),
                 Text("TimerLabel", "処理時間：00：00：00"),
                 NoDraw("★"),
             });
         }},
        {"Run started, progress bar", 0, -1, true, ApplyRunStartedProgressBar,
         [] {
             // The Maximum is the 249 that OpenWithCount puts into GenerateCounter, the index of
             // the last of 250 sets.
             return State{
                 {"SetBar.Maximum", "249"}, {"SetBar.Value", "0"}, {"SetBar.Visible", "1"}};
         }},
        {"Each set, first of 250", 0, -1, true, [](Mainform& f) { ApplyEachSet(f, 0); },
         [] { return Text("SettingLabel", "セット中（残250）"); }},
        {"Each set, last of 250", 0, -1, true, [](Mainform& f) { ApplyEachSet(f, 249); },
         [] { return Text("SettingLabel", "セット中（残1）"); }},
        {"Set accepted, first row, none selected", 1, -1, true,
         [](Mainform& f) { ApplySetAccepted(f, 0); },
         [] {
             // The label shows the selected index plus one, so -1 gives 0, followed by the row
             // count. The bar takes the index passed to the call, here 0.
             return Merge({State{{"SetBar.Value", "0"}}, Text("CountLabel", "セット数：0 / 1"),
                           Enabled({"ChoiceButton"}, true), Colour({"ChoiceText"}, kBlack),
                           kJumpGroupOn});
         }},
        {"Set accepted, 49 rows", 49, 0, true, [](Mainform& f) { ApplySetAccepted(f, 48); },
         [] {
             // The last count below the limit: index 48 is the 49th set, and the jump-and-choice
             // group must stay untouched.
             return Merge({State{{"SetBar.Value", "48"}}, Text("CountLabel", "セット数：1 / 49"),
                           Enabled({"ChoiceButton"}, true), Colour({"ChoiceText"}, kBlack),
                           kJumpGroupOn});
         }},
        {"Set accepted, 50 rows", 50, 0, true, [](Mainform& f) { ApplySetAccepted(f, 49); },
         [] {
             // One row more, and the jump-and-choice group is switched on as well.
             return Merge({State{{"SetBar.Value", "49"}}, Text("CountLabel", "セット数：1 / 50"),
                           Enabled({"ChoiceButton"}, true), Colour({"ChoiceText"}, kBlack),
                           kJumpGroupOn, kJumpChoiceGroupOn});
         }},
        {"Run ended, no rows", 0, -1, true, ApplyRunEnded,
         [run_ended_common] {
             return Merge({run_ended_common, kListCommandsOff});
         }},
        {"Run ended, rows", 3, 0, true, ApplyRunEnded,
         [run_ended_common] {
             return Merge({run_ended_common, kListCommandsOn});
         }},
        {"Stopped, no rows", 0, -1, true, ApplyStoppedByUser,
         [stopped_common] {
             // Without rows the jump controls are not switched off here, they are left alone; only
             // the list commands are written.
             return Merge(
                 {stopped_common, Enabled({"SetButton"}, true), kListCommandsOff, NoDraw("★")});
         }},
        {"Stopped, rows, history not read", 10, 0, false, ApplyStoppedByUser,
         [stopped_common] {
             // With the history flag off, SetButton stays disabled after the stop although the
             // list has rows. Ten rows bring the jump group but not the jump-and-choice group.
             return Merge({stopped_common, Enabled({"SetButton"}, false), kListCommandsOn,
                           kJumpGroupOn, NoDraw("★")});
         }},
        {"Stopped, 50 rows", 50, 0, true, ApplyStoppedByUser,
         [stopped_common] {
             return Merge({stopped_common, Enabled({"SetButton"}, true), kListCommandsOn,
                           kJumpGroupOn, kJumpChoiceGroupOn, NoDraw("★")});
         }},
        {"Set list loaded, 10 rows", 10, -1, true, ApplySetListLoaded,
         [loaded_common] { return loaded_common; }},
        {"Set list loaded, 50 rows", 50, -1, true, ApplySetListLoaded,
         [loaded_common] {
             return Merge({loaded_common, kJumpChoiceGroupOn});
         }},
        {"Set list loaded, after selection", 5, 0, true, ApplySetListLoadedAfterSelection,
         [] {
             return Merge({Text("CountLabel", "セット数：1 / 5"), NoDraw("★")});
         }},
        {"Set list loaded, file gave no rows", 0, -1, true, ApplySetListLoadedAfterSelection,
         [] {
             // An empty list shows a bare 0, without the slash and total that a list with rows
             // has.
             return Merge({Text("CountLabel", "セット数：0"), NoDraw("★")});
         }},
        {"Reset, history read", 0, -1, true, ApplyReset,
         [reset_common] {
             return Merge(
                 {reset_common, Enabled({"SetButton"}, true), Colour({"SetText"}, kBlack)});
         }},
        {"Reset, history not read", 0, -1, false, ApplyReset,
         [reset_common] {
             return Merge(
                 {reset_common, Enabled({"SetButton"}, false), Colour({"SetText"}, kGrey)});
         }},
        {"Header click", 3, 0, true, ApplyHeaderClick, [] { return NoDraw("☆"); }},
        {"Selection change", 3, 1, true, ApplySelectionChange,
         [] { return Text("CountLabel", "セット数：2 / 3"); }},
        {"Selection change, empty list", 0, -1, true, ApplySelectionChange, [] { return State{}; }},
        {"J&C started", 50, 0, true, ApplyJumpChoiceStarted,
         [] {
             return Merge({Text("JumpChoiceText", "ジャンプ&&チョイス ストップ"),
                           Colour({"JumpChoiceText"}, kPink), Enabled({"StrGrid"}, false)});
         }},
        {"J&C stopped", 50, 0, true, ApplyJumpChoiceStopped,
         [] {
             // A stop does not write JumpChoiceButton, while the end of a run in the next case
             // enables it.
             return Merge({Text("JumpChoiceText", "ジャンプ&&チョイス"),
                           Colour({"JumpChoiceText"}, kBlack), Enabled({"StrGrid"}, true)});
         }},
        {"J&C ended", 0, -1, true, ApplyJumpChoiceEnded,
         [] {
             // The case uses an empty list to show that the button is enabled whatever the number
             // of rows.
             return Merge({Text("JumpChoiceText", "ジャンプ&&チョイス"),
                           Colour({"JumpChoiceText"}, kBlack),
                           Enabled({"StrGrid", "JumpChoiceButton"}, true)});
         }},
        {"Draw entered, invalid", 3, 0, true, ApplyDrawInvalid, [] { return NoDraw("★"); }},
        {"Draw matched", 3, 0, true, ApplyDrawMatched,
         [] {
             // Only Enabled is expected, so the captions must survive: the buttons keep showing
             // the numbers they held before the match.
             State writes;
             for (const std::string& name : game::Game().DrawButtonNames()) {
                 writes[name + ".Enabled"] = "1";
             }
             return writes;
         }},
    };
}

class CommandStatesTest : public test::MainWindowTest {
  protected:
    Mainform& OpenWithCount(const GameProfile& profile) {
        Mainform& form = Open(profile);
        // The counter holds the number of sets less one. The remaining count in the "Each set"
        // cases follows from it: 249 - 0 + 1 = 250 for the first set and 249 - 249 + 1 = 1 for the
        // last.
        form.GenerateCounter = 249;
        return form;
    }
};

TEST_F(CommandStatesTest, EachColumnWritesExactlyItsValues) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = OpenWithCount(*game);
        // The table is built anew for each game, after its window is open, because the draw button
        // names and captions in it differ between games.
        for (const ColumnCase& c : ColumnCases()) {
            for (bool on : {true, false}) {
                SCOPED_TRACE(game->program_name + ": " + c.column + (on ? " (on)" : " (off)"));
                // Rows and flag come before Scramble, so that anything a change of the list or
                // selection writes to the controls is overwritten and does not end up in the
                // result of the column.
                SetRows(form, c.rows, c.selected);
                form.matchOpen_Flag = c.history_read;
                Scramble(form, on);
                const State before = Snapshot(form);
                c.apply(form);
                const State after = Snapshot(form);
                // Starting from the full snapshot makes the test exact: keys the column does not
                // name must still have their scrambled value afterwards.
                State expected = before;
                for (const auto& [key, value] : c.writes()) {
                    // Without this check a mistyped or absent control name would add a new key to
                    // `expected`, and at() below would throw instead of naming the key.
                    ASSERT_TRUE(before.count(key)) << "no such state: " << key;
                    expected[key] = value;
                }
                for (const auto& [key, value] : expected) {
                    EXPECT_EQ(after.at(key), value) << key;
                }
            }
        }
    }
}

// The Layout column: what a newly built window shows, and what the column writes back.
State LayoutColumn() {
    // The parts are laid together by Merge, so a value here has to agree with the one in
    // kListCommandsOff wherever both name a control. The bonus caption is "☆", as after a header
    // click, not the "★" of a run, stop or reset.
    return Merge({
        Enabled({"SetButton", "LoadButton", "CounterPop", "StrGrid"}, true),
        Colour({"SetText", "LoadText", "CounterText", "TimerLabel"}, kBlack),
        Text("SetText", "セット"),
        kListCommandsOff,
        Enabled({"matchButton"}, false),
        kGenerationBoxesOn,
        Enabled({"JumpButton", "JumpSelectPop", "JumpMathPop", "JumpChoiceButton", "JumpChoicePop",
                 "ShiftCheck"},
                false),
        Colour({"JumpText", "JumpSelectText", "JumpChoiceText", "JumpChoiceSelectText"}, kGrey),
        Visible({"SetProgress", "SettingLabel", "SetBar"}, false),
        Text("SettingLabel", "セット中"),
        State{{"SetBar.Maximum", "90"}, {"SetBar.Value", "0"}},
        Text("TimerLabel", "処理時間：00：00：00"),
        Text("CountLabel", "セット数：0"),
        NoDraw("☆"),
    });
}

TEST_F(CommandStatesTest, NewWindowShowsTheLayoutColumn) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& form = Open(*game);
        const State state = Snapshot(form);
        // Only the keys of the column are checked; whatever else a new window shows is not part of
        // this test.
        for (const auto& [key, value] : LayoutColumn()) EXPECT_EQ(state.at(key), value) << key;
    }
}

TEST_F(CommandStatesTest, LayoutColumnRestoresTheStartState) {
    Mainform& form = Open(GameProfile::Vorel7());
    Scramble(form, true);
    const State before = Snapshot(form);
    command_states::ApplyLayout(form);
    const State after = Snapshot(form);
    State expected = before;
    for (const auto& [key, value] : LayoutColumn()) expected[key] = value;
    // Comparing the whole maps also catches a write outside the column, which the test of a new
    // window above cannot see.
    EXPECT_EQ(after, expected);
}

TEST_F(CommandStatesTest, EnteredDrawShowsItsNumbersWithoutEnablingTheButtons) {
    Mainform& form = Open(GameProfile::Vorel7());
    // Seven main numbers and two bonus numbers fill the nine buttons in order, so the bonus "05"
    // lands on the eighth button although it is smaller than most of the main numbers.
    command_states::ApplyDrawEntered(form, {"03", "08", "15", "22", "29", "33", "37"},
                                     {"05", "11"});
    std::vector<std::string> captions;
    for (fw::BevelButton* button : form.DrawButtons()) {
        captions.push_back(button->Caption());
        EXPECT_FALSE(button->Enabled());
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"03", "08", "15", "22", "29", "33", "37", "05", "11"}));

    Mainform& five = Open(GameProfile::Vorel5());
    command_states::ApplyDrawEntered(five, {"01", "02", "03", "04", "05"}, {"31"});
    // With five main numbers the fifth is the last main button, and the single bonus number goes
    // to bonusButton, not to a sixth main button.
    EXPECT_EQ(five.match5Button->Caption(), "05");
    EXPECT_EQ(five.bonusButton->Caption(), "31");
}

}  // namespace
