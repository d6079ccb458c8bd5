// The set list of the main window: what a selection shows, the heading click and the row
// striping, saving and loading the list, and the reset of the main window.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/services.h"
#include "framework/thread.h"
#include "game/colours.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "highlight/recent_draw_panel.h"
#include "windows/info/info_form.h"
#include "windows/main/command_states.h"
#include "windows/main/list_file_load.h"
#include "windows/main/list_file_save.h"
#include "windows/main/mainform.h"
#include "windows/main/selection_display.h"
#include "windows/main/set_list_file.h"
#include "windows/main/set_list_selection.h"
#include "windows/row_stripe.h"

namespace {

// The sort direction every column gets when the list is refilled or emptied: ascending.
constexpr int kAscending = 1;

void SortAllColumnsAscending(Mainform& form) {
    for (int column = 0; column < game::Game().SetListColumnCount(); ++column) {
        form.StrGrid->SetColumnSortDirection(column, kAscending);
    }
}

}  // namespace

// ---- Selection display ----

void Mainform::StrGrid_Change() {
    selection_display::Show({
        .list = StrGrid,
        .write_count_text = [] { command_states::ApplySelectionChange(Mainform::Instance()); },
        .lamps = &Number,
        .lamp_of =
            [](std::string_view text, int) {
                return set_list_selection::LampIndex(text, game::Game().highest_number);
            },
        .run_position_routine =
            [](int k) { highlight::CallPositionRoutine(Mainform::Instance(), k); },
        .strip = [] { return infoForm::Instance().mainGrid; },
        .positions =
            std::span<int32_t>(mathG.data(), static_cast<size_t>(game::Game().numbers_per_set)),
    });
}

// ---- Heading click and row striping ----

bool Mainform::StrGrid_SortColumn(int32_t) {
    command_states::ApplyHeaderClick(*this);
    return false;
}

bool Mainform::StrGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t) {
    return row_stripe::Paint(g, row);
}

bool Mainform::matchGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t) {
    return row_stripe::Paint(g, row);
}

// ---- Save and load ----

void Mainform::SaveButton_Action() {
    const game::GameProfile& game = game::Game();
    infoForm::Instance().Hide();

    if (const std::optional<fw::FolderItem> file =
            fw::GetSaveFolderItem(game::kListFileType, game.set_list_file)) {
        // The rows are copied first: the file holds exactly the sets listed at this moment.
        DataBase_List = set_list_file::ListLines(*StrGrid, game.numbers_per_set);
        set_list_file::Save(*file, DataBase_List);
        DataBase_List.assign(1, std::string());
    }

    infoForm::Instance().Show();
}

void Mainform::LoadButton_Action() {
    const game::GameProfile& game = game::Game();
    infoForm::Instance().Hide();

    if (const std::optional<fw::FolderItem> file = fw::GetOpenFolderItem(game::kListFileType)) {
        // A file that cannot be read counts as a cancelled dialog.
        if (std::optional<set_list_file::ListFile> read = set_list_file::Read(*file)) {
            if (!set_list_file::AnnouncedSets(read->count_line)) {
                // A file without sets changes nothing: the list, the displays, the commands and
                // the strip's marks stay as they were.
                fw::MsgBox(game::kNoDataMessage);
                infoForm::Instance().Show();
                return;
            }

            // A generator still finishing a stopped or reset run must not add its set to the
            // list that replaces the old one: it is ended where it paused. The whole file has
            // been read before the old rows go.
            CancelGenerators_Func();
            set_list_file::ReplaceRows(*StrGrid, *read, Data1_List);

            command_states::ApplySetListLoaded(*this);
            SortAllColumnsAscending(*this);
            StrGrid->SetScrollBarVertical(fw::Listbox::ScrollBar::On);
            StrGrid->SetListIndex(0);
            command_states::ApplySetListLoadedAfterSelection(*this);
        }
    }

    // Also after a cancelled dialog: an empty list shows no lamps, and the strip's marks are on.
    if (StrGrid->ListCount() == 0) {
        for (int i = 0; i < game.highest_number; ++i) {
            Number[static_cast<size_t>(i)]->SetValue(false);
            fw::Yield();
        }
    }
    color_flag1 = true;
    infoForm::Instance().RefreshStrips();

    infoForm::Instance().Show();
}

// ---- Reset ----

void Mainform::ResetButton_Action() {
    const game::GameProfile& game = game::Game();

    // The generator's stop request first, then the list goes with its selection. None of the
    // writes up to the lamp panel pauses, so no other thread sees them apart.
    Generate_Flag = true;
    StrGrid->DeleteAllRows();
    StrGrid->SetScrollBarVertical(fw::Listbox::ScrollBar::On);
    command_states::ApplyReset(*this);
    SortAllColumnsAscending(*this);

    // The selection display of an empty list shows nothing, so the reset clears it here: the
    // lamps, the strip with its marks, and every colour of the recent-draw panel.
    for (int i = 0; i < game.highest_number; ++i) {
        Number[static_cast<size_t>(i)]->SetValue(false);
        fw::Yield();
    }
    for (int i = 0; i < game.highest_number; ++i) {
        infoForm::Instance().mainGrid->SetCell(0, i, " ");
        fw::Yield();
    }
    color_flag1 = false;
    infoForm::Instance().RefreshStrips();
    for (fw::StaticText* label : infoForm::Instance().PanelLabels()) {
        label->SetTextColor(game::kUnmarkedColour);
    }
}
