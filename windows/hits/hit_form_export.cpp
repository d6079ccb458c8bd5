// Export of the hit list: a press on the count label saves the winners as a text file of the
// list-file layout, the count line and one line per winner with its numbers and its tier, so it
// also loads into the set list and the choice list as one set per winner.

#include <optional>

#include "framework/files.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "windows/hits/hit_form.h"
#include "windows/main/list_file_save.h"

bool HitForm::CountLabel_MouseDown(int32_t, int32_t) {
    const game::GameProfile& game = game::Game();
    if (StrGrid->ListCount() <= 0) return false;

    const std::optional<fw::FolderItem> file =
        fw::GetSaveFolderItem(game::kListFileType, game.hit_list_file);
    if (!file) return false;

    // The rows are copied first, so the file counts exactly the lines it holds: each winner's
    // numbers and its tier.
    DataBase_List = set_list_file::ListLines(*StrGrid, game.ResultColumn() + 1);

    set_list_file::Save(*file, DataBase_List);
    return false;
}
