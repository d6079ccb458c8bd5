// The winning-numbers window's commands: reload the draw file, open it in the system's default
// application, and open the lottery's official results page.

#include "framework/files.h"
#include "framework/services.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "windows/info/info_form.h"
#include "windows/main/mainform.h"

void infoForm::updateButton_Action() {
    const game::GameProfile& game = game::Game();

    // Blank the chart: the load writes only the cells of the numbers it places, so this is what
    // removes the marks of the draws shown before.
    for (int j = 0; j < game.highest_number; ++j) {
        for (int r = 0; r < game.recent_draws; ++r) {
            StrGrid->SetCell(r, j, " ");
            fw::Yield();
        }
        fw::Yield();
    }

    Mainform::Instance().R7Load_Func();

    // Show the newest draw. When that row was selected already, no selection change announces
    // the reloaded draw, so the lamp panel is brought up to date here.
    const int newest = StrGrid->ListCount() - 1;
    const bool unchanged = StrGrid->ListIndex() == newest;
    StrGrid->SetListIndex(newest);
    if (unchanged) StrGrid_Change();
}

void infoForm::txtButton_Action() {
    const game::GameProfile& game = game::Game();
    const fw::FolderItem file = fw::ApplicationFolder().Child(game.draw_history_file);
    if (!file.Exists()) {
        fw::MsgBox(game.MissingDrawFileMessage());
        return;
    }
    fw::Launch(file.Path());
}

void infoForm::eButton_Action() {
    fw::ShowURL(game::Game().ResultsPageUrl());
}
