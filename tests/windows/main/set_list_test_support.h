#pragma once
// Reading and filling the set list and the displays of its selection, for the set list's tests.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/listbox.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "windows/info/info_form.h"
#include "windows/main/mainform.h"

namespace test {

// Appends a row with the given number cells (the other cells stay empty).
inline void AddSet(Mainform& form, const std::vector<std::string>& numbers) {
    form.StrGrid->AddRow("");
    const int row = form.StrGrid->ListCount() - 1;
    for (size_t j = 0; j < numbers.size(); ++j) {
        form.StrGrid->SetCell(row, static_cast<int>(j), numbers[j]);
    }
}

// A well-formed set of the game, different for each `seed`: K ascending two-digit numbers.
inline std::vector<std::string> SomeSet(const game::GameProfile& game, int seed) {
    std::vector<std::string> set;
    for (int k = 0; k < game.numbers_per_set; ++k) {
        set.push_back(game::TwoDigit(1 + (seed % 4) + k * 5));
    }
    return set;
}

// All cells of every row, number columns and result columns alike.
inline std::vector<std::vector<std::string>> Rows(const Mainform& form) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < form.StrGrid->ListCount(); ++i) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int j = 0; j < game::Game().SetListColumnCount(); ++j) {
            row.push_back(form.StrGrid->Cell(i, j));
        }
    }
    return rows;
}

// The indexes of the pressed lamps of a lamp panel.
inline std::vector<int> PressedLamps(const std::vector<fw::BevelButton*>& lamps) {
    std::vector<int> pressed;
    for (size_t i = 0; i < lamps.size(); ++i) {
        if (lamps[i]->Value()) pressed.push_back(static_cast<int>(i));
    }
    return pressed;
}
// The same for the main window's number panel.
inline std::vector<int> PressedLamps(const Mainform& form) {
    return PressedLamps(form.Number);
}

// The M cells of a strip of the winning-numbers window.
inline std::vector<std::string> StripCells(const fw::Listbox& strip) {
    std::vector<std::string> cells;
    for (int i = 0; i < game::Game().highest_number; ++i) cells.push_back(strip.Cell(0, i));
    return cells;
}
// The same for the main strip.
inline std::vector<std::string> MainStrip() {
    return StripCells(*infoForm::Instance().mainGrid);
}

// A blank strip with the given cells filled.
inline std::vector<std::string> Strip(const std::vector<std::pair<int, std::string>>& filled) {
    std::vector<std::string> cells(static_cast<size_t>(game::Game().highest_number), " ");
    for (const auto& [column, text] : filled) cells[static_cast<size_t>(column)] = text;
    return cells;
}

// The first K positions of the main strip's marks.
inline std::vector<int32_t> Positions(const Mainform& form) {
    return {form.mathG.begin(), form.mathG.begin() + game::Game().numbers_per_set};
}

// Every number label of the recent-draw panel whose text colour is not black.
inline int ColouredPanelLabels() {
    int coloured = 0;
    for (const fw::StaticText* label : infoForm::Instance().PanelLabels()) {
        if (label->TextColor() != 0x000000) ++coloured;
    }
    return coloured;
}

}  // namespace test
