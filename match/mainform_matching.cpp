// The main window's part in the draw entry and matching: the matching command that opens the
// draw entry window, the draw buttons that show the hit list window, and the matching run that
// grades every set of the main list against the stored draw.

#include <span>
#include <string>
#include <vector>

#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "match/match_form.h"
#include "match/prize_tier.h"
#include "windows/hits/hit_form.h"
#include "windows/main/mainform.h"

// Opens the draw entry window with its first field focused and its text selected, so typing
// replaces it. Nothing else changes.
void Mainform::matchButton_Action() {
    matchForm::Instance().matchEdit1->SetFocus();
    matchForm::Instance().matchEdit1->SelectAll();
    matchForm::Instance().Show();
}

// Each draw button shows the hit list window as it was left.
void Mainform::match1Button_Action() {
    HitForm::Instance().Show();
}
void Mainform::match2Button_Action() {
    HitForm::Instance().Show();
}
void Mainform::match3Button_Action() {
    HitForm::Instance().Show();
}
void Mainform::match4Button_Action() {
    HitForm::Instance().Show();
}
void Mainform::match5Button_Action() {
    HitForm::Instance().Show();
}
void Mainform::match6Button_Action() {
    HitForm::Instance().Show();
}
void Mainform::match7Button_Action() {
    HitForm::Instance().Show();
}
void Mainform::bonus1Button_Action() {
    HitForm::Instance().Show();
}
void Mainform::bonus2Button_Action() {
    HitForm::Instance().Show();
}
void Mainform::bonusButton_Action() {
    HitForm::Instance().Show();
}

// Writes every row's tier and mark and appends each winner to the hit list with its row number
// (1-based). The row count is read before every row, so sets that a generator appends while the
// run goes on are graded too. The first winner is selected as soon as its row is complete.
void Mainform::Matching_Func() {
    const game::GameProfile& game = game::Game();
    const int numbers = game.numbers_per_set;
    const int result_column = game.ResultColumn();
    const int mark_column = game.MarkColumn();
    const int row_number_column = game.HitRowNumberColumn();
    const prize_tier::TierRules rules = prize_tier::TierRules::For(game);

    // The stored draw is the draw entry window's, read once for the whole run.
    const std::vector<std::string>& main_draw = matchForm::Instance().R_List;
    const std::vector<std::string>& bonus_draw = matchForm::Instance().B_List;
    const prize_tier::DrawMasks draw =
        prize_tier::DrawOf(std::span(main_draw).subspan(1), std::span(bonus_draw).subspan(1));

    // Each row's cells are read once: the texts graded are the texts copied to the hit list.
    std::vector<std::string> cells(static_cast<size_t>(numbers));
    for (int row = 0; row < StrGrid->ListCount(); ++row) {
        for (int n = 0; n < numbers; ++n) cells[static_cast<size_t>(n)] = StrGrid->Cell(row, n);
        const prize_tier::Grade grade =
            prize_tier::GradeSet(prize_tier::MaskOfTexts(cells), draw, rules);

        if (!grade.Wins()) {
            StrGrid->SetCell(row, result_column, prize_tier::ResultLabel(grade, game));
            StrGrid->SetCell(row, mark_column, prize_tier::Mark(grade));
        } else {
            const std::string label = prize_tier::ResultLabel(grade, game);
            StrGrid->SetCell(row, result_column, label);
            StrGrid->SetCell(row, mark_column, prize_tier::Mark(grade));

            HitForm::Instance().StrGrid->AddRow("");
            const int hit_row = HitForm::Instance().StrGrid->ListCount() - 1;
            for (int n = 0; n < numbers; ++n) {
                HitForm::Instance().StrGrid->SetCell(hit_row, n, cells[static_cast<size_t>(n)]);
            }
            HitForm::Instance().StrGrid->SetCell(hit_row, result_column, label);
            HitForm::Instance().StrGrid->SetCell(hit_row, row_number_column, game::Str(row + 1));
            if (HitForm::Instance().StrGrid->ListCount() == 1) {
                HitForm::Instance().StrGrid->SetListIndex(0);
            }
        }
        fw::Yield();
    }
}
