/*
 * Prepares the winning-numbers window when it opens and gives other code access to its panel
 * labels. Event_Open relies on controls that already exist: it places the window, adds the rows,
 * then blanks and borders the cells of the chart and both strips. Later writers address those
 * cells by row and column, so the rows made here must stay.
 */
#include "windows/info/info_form.h"

#include "framework/thread.h"
#include "game/game_profile.h"
#include "windows/choice/choice_form.h"
#include "windows/info/info_layout.h"
#include "windows/main/mainform.h"

infoForm::infoForm() = default;
infoForm::~infoForm() = default;

// Rows count from 0 but j counts from 1, so label 1 of row 0 is MainLabels[0][0]. An index out of
// range, j = 0 included, throws std::out_of_range.
fw::StaticText* infoForm::MainNumberLabel(int row, int j) const {
    return MainLabels.at(static_cast<size_t>(row)).at(static_cast<size_t>(j - 1));
}

fw::StaticText* infoForm::BonusNumberLabel(int row, int b) const {
    return BonusLabels.at(static_cast<size_t>(row)).at(static_cast<size_t>(b - 1));
}

std::vector<fw::StaticText*> infoForm::PanelLabels() const {
    std::vector<fw::StaticText*> labels;
    for (const auto& row : MainLabels) labels.insert(labels.end(), row.begin(), row.end());
    for (const auto& row : BonusLabels) labels.insert(labels.end(), row.begin(), row.end());
    return labels;
}

void infoForm::RefreshStrips() {
    mainGrid->Refresh();
    choiceGrid->Refresh();
}

// With the main window at left 100 and 500 wide, this window's left edge is 601.
void infoForm::PlaceBesideMainWindow() {
    Instance().SetTop(Mainform::Instance().Top());
    Instance().SetLeft(Mainform::Instance().Left() + Mainform::Instance().Width() + 1);
}

// The window has no menu commands of its own.
void infoForm::AddMenuHandlers() {}

void infoForm::Event_Open() {
    const game::GameProfile& game = game::Game();
    const int draws = game.recent_draws;
    const int columns = game.highest_number;

    PlaceBesideMainWindow();

    // The chart shows exactly its R rows without scrolling.
    StrGrid->SetBounds(StrGrid->Left(), StrGrid->Top(), StrGrid->Width(),
                       StrGrid->Height() - info_layout::kChartShortening);

    // Rows come before any cell or border is set. updateButton_Action later blanks rows 0 to R − 1
    // and counts on finding them.
    for (int r = 0; r < draws; ++r) StrGrid->AddRow("");
    mainGrid->AddRow("");
    choiceGrid->AddRow("");

    // Blank cells with dotted borders; a solid line under the row above the five newest draws.
    const std::optional<int> solid_row = info_layout::ChartSolidBottomRow(game);
    for (int j = 0; j < columns; ++j) {
        for (int r = 0; r < draws; ++r) {
            StrGrid->SetCellBorderBottom(r, j, fw::Listbox::kBorderThinDotted);
            StrGrid->SetCellBorderLeft(r, j, fw::Listbox::kBorderThinDotted);
            StrGrid->SetCell(r, j, " ");
            fw::Yield();
        }
        // Set after the loop has dotted this column's rows; set earlier, the solid line would be
        // overwritten.
        if (solid_row) StrGrid->SetCellBorderBottom(*solid_row, j, fw::Listbox::kBorderThinSolid);
        mainGrid->SetCellBorderLeft(0, j, fw::Listbox::kBorderThinDotted);
        mainGrid->SetCell(0, j, " ");
        choiceGrid->SetCellBorderLeft(0, j, fw::Listbox::kBorderThinDotted);
        choiceGrid->SetCell(0, j, " ");
        fw::Yield();
    }

    // Solid lines before the numbers 11, 21, 31 (and 41).
    for (int r = 0; r < draws; ++r) {
        for (int j = 0; j < columns; ++j) {
            // Columns count from 0, so the line before number 11 is the left border of column 10.
            // This pass must follow the dotted one, which sets the same borders.
            if (info_layout::HasSolidLeftBorder(j)) {
                StrGrid->SetCellBorderLeft(r, j, fw::Listbox::kBorderThinSolid);
            }
        }
        fw::Yield();
    }
    for (fw::Listbox* strip : {mainGrid, choiceGrid}) {
        for (int j = 0; j < columns; ++j) {
            if (info_layout::HasSolidLeftBorder(j)) {
                strip->SetCellBorderLeft(0, j, fw::Listbox::kBorderThinSolid);
            }
        }
    }

    // The choice window comes into being here and stays hidden until a choice command shows it.
    ChoiceForm::Instance().Hide();
}
