// O.K of the draw entry window. It reads the typed numbers, writes them back in their normalised
// form, keeps a valid draw as the stored draw, then shows it in the hit list window's draw row and
// on the main window's draw buttons and grades every set of the main list against it. An entry
// that is not a valid draw empties the stored draw and takes back everything a draw shows.
// Nothing is reported: an entry error only shows in the rewritten fields.

#include <algorithm>
#include <vector>

#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "game/number_text.h"
#include "match/draw_entry.h"
#include "match/match_form.h"
#include "windows/hits/hit_form.h"
#include "windows/main/command_states.h"
#include "windows/main/mainform.h"

void matchForm::OKButton_Action() {
    // The loops below let the cooperative threads run between their steps; an O.K reaching the
    // window meanwhile would start over on a half-published draw, so it is ignored.
    if (ok_running_) return;
    ok_running_ = true;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{ok_running_};

    StoreEntry();
    PublishAndMatch();
}

// Reads the fields, rewrites them, and keeps the entry as the stored draw: two-digit texts in
// ascending order for a valid draw, "0" in every element for a rejected one.
void matchForm::StoreEntry() {
    const game::GameProfile& game = game::Game();

    std::vector<std::string> main_texts;
    std::vector<std::string> bonus_texts;
    for (fw::EditField* field : MainFields()) main_texts.push_back(field->Text());
    for (fw::EditField* field : BonusFields()) bonus_texts.push_back(field->Text());
    const draw_entry::Entry entry =
        draw_entry::ReadEntry(main_texts, bonus_texts, game.highest_number);

    const std::vector<int32_t*> main_values = MainValues();
    const std::vector<int32_t*> bonus_values = BonusValues();
    for (size_t i = 0; i < main_values.size(); ++i) *main_values[i] = entry.main[i];
    for (size_t j = 0; j < bonus_values.size(); ++j) *bonus_values[j] = entry.bonus[j];

    // The fields show what was read before the entry is judged, so a rejected entry shows its
    // normalised form too.
    const std::vector<fw::EditField*> main_fields = MainFields();
    const std::vector<fw::EditField*> bonus_fields = BonusFields();
    for (size_t i = 0; i < main_fields.size(); ++i) {
        main_fields[i]->SetText(entry.main_field_texts[i]);
    }
    for (size_t j = 0; j < bonus_fields.size(); ++j) {
        bonus_fields[j]->SetText(entry.bonus_field_texts[j]);
    }

    if (!entry.accepted) matchReset_Func();

    for (size_t i = 0; i < main_values.size(); ++i) R_List[i + 1] = game::Str(*main_values[i]);
    for (size_t j = 0; j < bonus_values.size(); ++j) B_List[j + 1] = game::Str(*bonus_values[j]);
    for (size_t i = 1; i < R_List.size(); ++i) {
        R_List[i] = game::TwoDigitForm(R_List[i]);
        fw::Yield();
    }
    for (size_t j = 1; j < B_List.size(); ++j) {
        B_List[j] = game::TwoDigitForm(B_List[j]);
        fw::Yield();
    }
    // Element 0 is empty and stays first.
    std::sort(R_List.begin(), R_List.end());
    std::sort(B_List.begin(), B_List.end());
}

// Shows the stored draw, then either grades the sets and shows the winners, or, when no draw is
// stored, clears every trace of the last one.
void matchForm::PublishAndMatch() {
    const game::GameProfile& game = game::Game();
    const int main_count = game.numbers_per_set;
    const int bonus_count = game.bonus_numbers;

    // Every O.K starts the hit list window afresh; a list that is emptied shows no winner.
    HitForm::Instance().matchGrid->DeleteAllRows();
    HitForm::Instance().StrGrid->DeleteAllRows();
    HitForm::Instance().ReleaseNumberLamps_Func();
    HitForm::Instance().matchGrid->AddRow("");

    const std::vector<std::string> main_numbers(R_List.begin() + 1, R_List.end());
    const std::vector<std::string> bonus_numbers(B_List.begin() + 1, B_List.end());
    command_states::ApplyDrawEntered(Mainform::Instance(), main_numbers, bonus_numbers);

    for (int n = 0; n < main_count; ++n) {
        HitForm::Instance().matchGrid->SetCell(0, n, R_List[static_cast<size_t>(n) + 1]);
    }
    for (int j = 1; j <= bonus_count; ++j) {
        HitForm::Instance().matchGrid->SetCell(0, main_count + j - 1,
                                               game::BonusDrawText(B_List[static_cast<size_t>(j)]));
    }
    // Selecting the draw row lights the draw's lamp panel; the row is left unselected.
    HitForm::Instance().matchGrid->SetListIndex(0);
    HitForm::Instance().matchGrid->SetListIndex(-1);

    // What the storage left decides, once: a rejected entry left "0" in the stored draw.
    const bool draw_stored = !(R_List[1].empty() || R_List[1] == "0" || B_List[1] == "0");

    if (!draw_stored) {
        HitForm::Instance().Hide();
        for (size_t i = 1; i < R_List.size(); ++i) R_List[i].clear();
        for (size_t j = 1; j < B_List.size(); ++j) B_List[j].clear();
        command_states::ApplyDrawInvalid(Mainform::Instance());
        // The row count is read before every row: rows that a generator appends meanwhile are
        // blanked too.
        for (int row = 0; row <= Mainform::Instance().StrGrid->ListCount() - 1; ++row) {
            Mainform::Instance().StrGrid->SetCell(row, game.ResultColumn(), "");
            Mainform::Instance().StrGrid->SetCell(row, game.MarkColumn(), "");
            fw::Yield();
        }
    }

    Instance().Hide();
    if (!draw_stored) return;

    Mainform::Instance().Matching_Func();

    if (HitForm::Instance().StrGrid->ListCount() == 0) {
        HitForm::Instance().CountLabel->SetText(game::kEmptyHitCountText);
        HitForm::Instance().JumpButton->SetEnabled(false);
    } else {
        HitForm::Instance().CountLabel->SetText(
            game.HitCountText(HitForm::Instance().StrGrid->ListIndex() + 1,
                              HitForm::Instance().StrGrid->ListCount()));
        HitForm::Instance().JumpButton->SetEnabled(true);
        // The first winner is selected already, so its count text stays as written here.
        HitForm::Instance().StrGrid->SetListIndex(0);
        HitForm::Instance().StrGrid->SetFocus();
    }
    Mainform::Instance().StrGrid->SetFocus();
    command_states::ApplyDrawMatched(Mainform::Instance());
    HitForm::Instance().Show();
}
