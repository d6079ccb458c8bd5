#pragma once
// Reading and filling the choice window and its displays, for the choice list's tests.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/game_profile.h"
#include "windows/choice/choice_form.h"
#include "windows/info/info_form.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_test_support.h"

namespace test {

// Puts the set into the main list as its selected row and clicks チョイス.
inline void Choose(Mainform& form, const std::vector<std::string>& set) {
    AddSet(form, set);
    form.StrGrid->SetListIndex(form.StrGrid->ListCount() - 1);
    form.ChoiceButton_Action();
}

// The K number cells of every choice row.
inline std::vector<std::vector<std::string>> ChoiceRows() {
    const ChoiceForm& choice = ChoiceForm::Instance();
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < choice.StrGrid->ListCount(); ++i) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int j = 0; j < game::Game().numbers_per_set; ++j) {
            row.push_back(choice.StrGrid->Cell(i, j));
        }
    }
    return rows;
}

// The indexes of the pressed lamps of the choice window's panel.
inline std::vector<int> ChoicePressedLamps() {
    return PressedLamps(ChoiceForm::Instance().Number);
}

// The M cells of the winning-numbers window's choice strip.
inline std::vector<std::string> ChoiceStrip() {
    return StripCells(*infoForm::Instance().choiceGrid);
}

// The first K positions of the choice strip's marks.
inline std::vector<int32_t> ChoicePositions() {
    const ChoiceForm& choice = ChoiceForm::Instance();
    return {choice.mathGc.begin(), choice.mathGc.begin() + game::Game().numbers_per_set};
}

// Whether each of リセット, イレース, セーブ, ロード is usable, with its label coloured to match.
struct ChoiceCommands {
    bool reset, erase, save, load;
    friend bool operator==(const ChoiceCommands&, const ChoiceCommands&) = default;
};
inline ChoiceCommands ChoiceCommandStates() {
    const ChoiceForm& c = ChoiceForm::Instance();
    const auto usable = [](const fw::BevelButton* button, const fw::StaticText* label) {
        const bool enabled = button->Enabled();
        EXPECT_EQ(label->TextColor(), enabled ? 0x000000u : 0x999999u) << label->Text();
        return enabled;
    };
    return {usable(c.ResetButton, c.ResetText), usable(c.EraseButton, c.EraseText),
            usable(c.SaveButton, c.SaveText), usable(c.LoadButton, c.LoadText)};
}
inline constexpr ChoiceCommands kOnlyLoad{false, false, false, true};
inline constexpr ChoiceCommands kAllCommands{true, true, true, true};

}  // namespace test
