// The hit list window's layout: its settings, then every control in creation order, placed from
// the layout description and bound to its handler right after its settings.

#include <string>

#include "game/game_profile.h"
#include "game/game_texts.h"
#include "game/number_text.h"
#include "windows/control_placement.h"
#include "windows/hits/hit_form.h"
#include "windows/hits/hit_layout.h"

namespace {

using control_placement::Place;
using control_placement::PlaceLamp;

using control_placement::kSystemCaptionAlignment;

// The framework's alignment code "right".
constexpr int kRightAligned = 2;

}  // namespace

// The height is the same in each game, while the width comes from the running game's row in the
// layout table. The title bar has no close button, so WindowCloseButton below is what hides the
// window.
void HitForm::Layout() {
    SetTitle("");
    SetFrame(Frame::Plain);
    SetCloseButton(false);
    SetMinimizeButton(false);
    SetSize(hit_layout::ForGame(game::Game()).window_width, hit_layout::kWindowHeight);
}

void HitForm::CreateControls() {
    const game::GameProfile& game = game::Game();
    const hit_layout::GameLayout& layout = hit_layout::ForGame(game);

    // The draw row: only O.K selects in it, so it takes no clicks; its numbers are drawn in
    // black rather than the disabled grey, readable like the winners below.
    matchGrid = Place<fw::Listbox>(*this, "matchGrid", hit_layout::DrawRowBounds(game));
    // One column per field of a draw line, main numbers first and bonus numbers after.
    // draw_row_widths has to name as many widths: seven in kVorel6, for six numbers and one bonus.
    matchGrid->SetColumnCount(game.FieldsPerDrawLine());
    matchGrid->SetColumnWidths(layout.draw_row_widths);
    matchGrid->SetHasHeading(false);
    matchGrid->SetGridLines(false, false);
    matchGrid->SetScrollBarVertical(fw::Listbox::ScrollBar::Off);
    matchGrid->SetTextSize(hit_layout::kListTextSize);
    matchGrid->SetEnabled(false);
    matchGrid->SetTextColor(hit_layout::kDrawRowTextColour);
    matchGrid->CellBackgroundPaint = [this](fw::Graphics& g, int row, int column) {
        return matchGrid_CellBackgroundPaint(g, row, column);
    };
    // Selecting the row from code runs this handler, which repaints the mNumber lamps. It reads
    // row 0 whatever the selection is, so the row must be written before it is selected.
    matchGrid->Change = [this] { matchGrid_Change(); };

    CountLabel = Place<fw::StaticText>(*this, "CountLabel", hit_layout::CountLabelBounds(game));
    // StrGrid_Change returns at once while the list is empty and so never writes this text. The
    // label has to start with it.
    CountLabel->SetText(game::kEmptyHitCountText);
    CountLabel->SetAlignment(kRightAligned);
    CountLabel->SetTextColor(hit_layout::kCountLabelColour);
    CountLabel->SetTextSize(hit_layout::kCountLabelTextSize);
    // The label doubles as the export button. The handler's bool result is dropped here, and it
    // returns false on each path anyway.
    CountLabel->MouseDown = [this](int x, int y) { CountLabel_MouseDown(x, y); };

    StrGrid = Place<fw::Listbox>(*this, "StrGrid", hit_layout::HitListBounds(game));
    // The numbers come first, then the tier, a blank column and the row number that
    // JumpButton_Action reads back. Event_Open fills the headings switched on below.
    StrGrid->SetColumnCount(game.HitListColumnCount());
    StrGrid->SetColumnWidths(layout.hit_list_widths);
    StrGrid->SetHasHeading(true);
    StrGrid->SetGridLines(false, false);
    StrGrid->SetScrollBarVertical(fw::Listbox::ScrollBar::On);
    StrGrid->SetTextSize(hit_layout::kListTextSize);
    StrGrid->CellBackgroundPaint = [this](fw::Graphics& g, int row, int column) {
        return StrGrid_CellBackgroundPaint(g, row, column);
    };
    // Bound before Number is filled further down. The handler touches no lamp while the list has
    // no rows, and none are added here.
    StrGrid->Change = [this] { StrGrid_Change(); };

    JumpButton = Place<fw::BevelButton>(*this, "JumpButton", hit_layout::JumpButtonBounds());
    JumpButton->SetCaption(hit_layout::kJumpCaption);
    JumpButton->SetCaptionAlignment(kSystemCaptionAlignment);
    JumpButton->SetBevel(fw::BevelButton::kRoundBevel);
    JumpButton->SetValue(false);
    JumpButton->SetTextSize(hit_layout::kJumpButtonTextSize);
    JumpButton->Action = [this] { JumpButton_Action(); };

    // Return hides the window; there is no cancel button.
    WindowCloseButton =
        Place<fw::PushButton>(*this, "WindowCloseButton", hit_layout::CloseButtonBounds(game));
    WindowCloseButton->SetCaption(hit_layout::kCloseCaption);
    WindowCloseButton->SetDefault(true);
    WindowCloseButton->SetCancel(false);
    WindowCloseButton->Action = [this] { WindowCloseButton_Action(); };

    // The handlers find a lamp by position, number n at index n − 1, so number 7 is Number[6].
    // Emptying both vectors first keeps that true if the controls are created again; otherwise new
    // lamps would land behind the old ones.
    Number.clear();
    mNumber.clear();
    for (int i = 0; i < game.highest_number; ++i) {
        Number.push_back(
            PlaceLamp<NumberLamp>(*this, "Number", hit_layout::NumberLampBounds(game, i), i));
    }
    for (int i = 0; i < game.highest_number; ++i) {
        mNumber.push_back(
            PlaceLamp<mNumberLamp>(*this, "mNumber", hit_layout::DrawLampBounds(game, i), i));
    }

    // matchGrid is left out because it is disabled, and the lamps because they only display.
    SetFocusOrder({StrGrid, WindowCloseButton, JumpButton});
}
