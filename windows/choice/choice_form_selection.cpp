// What a selection in the choice list shows: the count text, the choice window's lamp panel, the
// recent-draw highlighting of the choice list, the winning-numbers window's choice strip and the
// strip's positions. The same display as the set list's, with the choice window's parts; its
// lamps accept only the two-digit number texts (and in one game "1" to "9" in the last column).

#include <span>
#include <string_view>

#include "game/game_profile.h"
#include "highlight/recent_draw_panel.h"
#include "windows/choice/choice_command_states.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_list.h"
#include "windows/info/info_form.h"
#include "windows/main/selection_display.h"

void ChoiceForm::StrGrid_Change() {
    selection_display::Show({
        .list = StrGrid,
        .write_count_text = [] { command_states::ApplyChoiceCountText(ChoiceForm::Instance()); },
        .lamps = &Number,
        .lamp_of = [](std::string_view text,
                      int column) { return choice_list::LampIndex(text, column, game::Game()); },
        .run_position_routine =
            [](int k) { highlight::CallPositionRoutine(ChoiceForm::Instance(), k); },
        .strip = [] { return infoForm::Instance().choiceGrid; },
        .positions =
            std::span<int32_t>(mathGc.data(), static_cast<size_t>(game::Game().numbers_per_set)),
    });
}
