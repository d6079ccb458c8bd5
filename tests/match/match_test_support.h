#pragma once
// Filling the main list, typing a draw into the draw entry window and reading what the draw entry
// and the hit list window show, for the tests of the matching and of the hit list window.

#include <string>
#include <vector>

#include "framework/controls.h"
#include "game/game_profile.h"
#include "match/match_form.h"
#include "windows/hits/hit_form.h"
#include "windows/main/mainform.h"

namespace test {

using Texts = std::vector<std::string>;

// Appends a row of the main list with these number cells.
inline void AppendSet(const Texts& numbers) {
    Mainform& form = Mainform::Instance();
    form.StrGrid->AddRow("");
    const int row = form.StrGrid->ListCount() - 1;
    for (size_t n = 0; n < numbers.size(); ++n) {
        form.StrGrid->SetCell(row, static_cast<int>(n), numbers[n]);
    }
}

// Opens the draw entry window with the matching command and types the draw into its fields.
inline void TypeDraw(const Texts& main, const Texts& bonus) {
    Mainform::Instance().matchButton_Action();
    const std::vector<fw::EditField*> main_fields = matchForm::Instance().MainFields();
    const std::vector<fw::EditField*> bonus_fields = matchForm::Instance().BonusFields();
    for (size_t i = 0; i < main_fields.size(); ++i) {
        main_fields[i]->SetText(i < main.size() ? main[i] : "");
    }
    for (size_t j = 0; j < bonus_fields.size(); ++j) {
        bonus_fields[j]->SetText(j < bonus.size() ? bonus[j] : "");
    }
}

// Types the draw and confirms it with O.K.
inline void ConfirmDraw(const Texts& main, const Texts& bonus) {
    TypeDraw(main, bonus);
    matchForm::Instance().OKButton_Action();
}

inline Texts FieldTexts(const std::vector<fw::EditField*>& fields) {
    Texts texts;
    for (const fw::EditField* field : fields) texts.push_back(field->Text());
    return texts;
}

// The stored draw without its unused element 0.
inline Texts StoredMain() {
    const Texts& list = matchForm::Instance().R_List;
    return {list.begin() + 1, list.end()};
}
inline Texts StoredBonus() {
    const Texts& list = matchForm::Instance().B_List;
    return {list.begin() + 1, list.end()};
}

// Every cell of a list row, from column 0 to `columns` − 1.
inline Texts RowCells(const fw::Listbox& list, int row, int columns) {
    Texts cells;
    for (int column = 0; column < columns; ++column) cells.push_back(list.Cell(row, column));
    return cells;
}

// The hit list's rows, all K + 3 cells each.
inline std::vector<Texts> HitRows() {
    const fw::Listbox& list = *HitForm::Instance().StrGrid;
    std::vector<Texts> rows;
    for (int row = 0; row < list.ListCount(); ++row) {
        rows.push_back(RowCells(list, row, game::Game().HitListColumnCount()));
    }
    return rows;
}

// The result and mark cells of every row of the main list.
inline std::vector<Texts> Results() {
    const fw::Listbox& list = *Mainform::Instance().StrGrid;
    std::vector<Texts> rows;
    for (int row = 0; row < list.ListCount(); ++row) {
        rows.push_back({list.Cell(row, game::Game().ResultColumn()),
                        list.Cell(row, game::Game().MarkColumn())});
    }
    return rows;
}

// The numbers (1-based) of the pressed lamps of a panel.
template <class Lamp>
std::vector<int> PressedNumbers(const std::vector<Lamp*>& lamps) {
    std::vector<int> pressed;
    for (size_t i = 0; i < lamps.size(); ++i) {
        if (lamps[i]->Value()) pressed.push_back(static_cast<int>(i) + 1);
    }
    return pressed;
}

inline Texts DrawButtonCaptions() {
    Texts captions;
    for (const fw::BevelButton* button : Mainform::Instance().DrawButtons()) {
        captions.push_back(button->Caption());
    }
    return captions;
}

inline std::vector<bool> DrawButtonsEnabled() {
    std::vector<bool> enabled;
    for (const fw::BevelButton* button : Mainform::Instance().DrawButtons()) {
        enabled.push_back(button->Enabled());
    }
    return enabled;
}

}  // namespace test
