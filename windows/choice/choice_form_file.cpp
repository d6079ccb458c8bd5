// Saving the choice list to a file and loading one into it. The file has the set list's layout,
// a count line and one line of K numbers per set, and is read and written by the set list's own
// file code; set list files, exported hit lists, draw files and the other games' files load as
// well, each line giving its first K fields. Both commands hide the winning-numbers window while
// their dialog is open and show it again afterwards, whatever happened.

#include <optional>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/services.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "windows/choice/choice_command_states.h"
#include "windows/choice/choice_form.h"
#include "windows/info/info_form.h"
#include "windows/main/list_file_load.h"
#include "windows/main/list_file_save.h"
#include "windows/main/set_list_file.h"

void ChoiceForm::SaveButton_Action() {
    const game::GameProfile& game = game::Game();
    infoForm::Instance().Hide();

    if (const std::optional<fw::FolderItem> file =
            fw::GetSaveFolderItem(game::kListFileType, game.choice_list_file)) {
        // The rows are copied first: the file holds exactly the sets chosen at this moment, also
        // when a jump-and-choice run adds more while the writing pauses.
        DataBase_List = set_list_file::ListLines(*StrGrid, game.numbers_per_set);
        set_list_file::Save(*file, DataBase_List);
        DataBase_List.assign(1, std::string());
    }

    infoForm::Instance().Show();
}

void ChoiceForm::LoadButton_Action() {
    infoForm::Instance().Hide();

    if (const std::optional<fw::FolderItem> file = fw::GetOpenFolderItem(game::kListFileType)) {
        // A file that cannot be read counts as a cancelled dialog.
        if (std::optional<set_list_file::ListFile> read = set_list_file::Read(*file)) {
            if (!set_list_file::AnnouncedSets(read->count_line)) {
                // A count line that announces no sets ("0", a text file picked by mistake, an
                // empty file): the list, its selection, the commands, the lamps and the strip's
                // marks stay, as the set list's load keeps its list.
                fw::MsgBox(game::kNoDataMessage);
                infoForm::Instance().Show();
                return;
            }

            // The whole file has been read before the old rows go.
            set_list_file::ReplaceRows(*StrGrid, *read, Data1_List);

            command_states::ApplyChoiceLoaded(*this);
            // Selects and shows the first set; a load that gave none leaves no row selected.
            StrGrid->SetListIndex(0);
            command_states::ApplyChoiceCountText(*this);
        }
    }

    // Also after a cancelled dialog: an empty list shows no lamps, and the strip's marks are on.
    if (StrGrid->ListCount() == 0) {
        for (fw::BevelButton* lamp : Number) {
            lamp->SetValue(false);
            fw::Yield();
        }
    }
    color_flag2 = true;
    infoForm::Instance().RefreshStrips();

    infoForm::Instance().Show();
}
