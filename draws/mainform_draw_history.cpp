// The draw-history load: reads the draw file beside the program into the draw table and the
// recent-draw list, enables the generate command and shows the recent draws in the
// winning-numbers window. It runs at start-up and at every reload.
//
// The reading pauses once per line read and once per draw parsed, so the generators and jumps
// go on meanwhile. It reads into buffers of its own and replaces the draw table and the
// recent-draw list in one step at the end, without pausing: a generator running between the
// pauses sees the old draws or the new ones, never a mixture.

#include <memory>
#include <string>
#include <vector>

#include "draws/draw_history.h"
#include "draws/recent_draw_chart.h"
#include "framework/application.h"
#include "framework/files.h"
#include "framework/services.h"
#include "framework/thread.h"
#include "game/colours.h"
#include "game/game_profile.h"
#include "windows/info/info_form.h"
#include "windows/main/command_states.h"
#include "windows/main/mainform.h"

namespace {

// Shows the recent-draw list in the winning-numbers window: the chart marks, then every panel
// label black, then the panel texts. Writes nothing else and does not pause. The chart was
// blanked before (by the window's opening or by the reload), and cells no draw reaches stay so.
void ShowRecentDraws(const std::vector<std::string>& recent_draws) {
    const game::GameProfile& game = game::Game();
    for (const draws::ChartWrite& write : draws::RecentDrawChartWrites(recent_draws, game)) {
        infoForm::Instance().StrGrid->SetCell(write.row, write.column, write.text);
    }

    for (fw::StaticText* label : infoForm::Instance().PanelLabels()) {
        label->SetTextColor(game::kUnmarkedColour);
    }
    auto element = [&recent_draws](int index) -> const std::string& {
        static const std::string kNone;
        return index < static_cast<int>(recent_draws.size())
                   ? recent_draws[static_cast<size_t>(index)]
                   : kNone;
    };
    for (int r = 0; r < game.recent_draws; ++r) {
        for (int j = 1; j <= game.numbers_per_set; ++j) {
            infoForm::Instance().MainNumberLabel(r, j)->SetText(
                element(game.MainNumberElement(r, j - 1)));
        }
    }
    for (int r = 0; r < game.recent_draws; ++r) {
        for (int b = 1; b <= game.bonus_numbers; ++b) {
            infoForm::Instance().BonusNumberLabel(r, b)->SetText(
                element(game.BonusNumberElement(r, b - 1)));
        }
    }
}

}  // namespace

void Mainform::R7Load_Func() {
    const game::GameProfile& game = game::Game();

    const fw::FolderItem file = fw::ApplicationFolder().Child(game.draw_history_file);
    std::unique_ptr<fw::TextInputStream> stream;
    if (file.Exists()) stream = fw::TextInputStream::Open(file);

    if (!stream) {
        // Missing, or there but unreadable: the user is told either way.
        fw::MsgBox(game.MissingDrawFileMessage());
        if (!matchOpen_Flag) {
            // No draw history has ever been read, so this is the start-up: without draws the
            // program has nothing to work with and ends.
            fw::Quit(1);
            return;
        }
        // A reload: keep running with the draws read before (nothing of the user's lists is
        // lost) and show them again in the chart that the reload has blanked.
        ShowRecentDraws(matchBase_List);
        return;
    }

    draws::DrawHistory history = draws::ReadDrawHistory([&stream] { return stream->ReadLine(); },
                                                        [&stream] { return stream->EndOfFile(); },
                                                        [] { fw::Yield(); }, game);
    stream->Close();

    // From here to the end nothing pauses.
    matchGrid->DeleteAllRows();
    for (size_t i = 0; i < history.draws.size(); ++i) {
        matchGrid->AddRow("");
        const draws::DrawRecord& record = history.draws[i];
        for (size_t k = 0; k < record.size(); ++k) {
            matchGrid->SetCell(static_cast<int>(i), static_cast<int>(k), record[k]);
        }
    }
    matchBase_List = std::move(history.recent_draws);
    matchOpen_Flag = true;
    command_states::ApplyHistoryLoaded(*this);

    ShowRecentDraws(matchBase_List);
}
