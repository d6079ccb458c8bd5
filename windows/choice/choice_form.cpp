// The choice window's layout, its opening, the striping of its list and its banner. The layout
// creates the controls in the order they lie on one another (later ones above), each placed
// from the layout description and bound to its handler right after its settings.

#include "windows/choice/choice_form.h"

#include <string>

#include "app/banner.h"
#include "framework/services.h"
#include "game/colours.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "windows/choice/choice_command_states.h"
#include "windows/choice/choice_layout.h"
#include "windows/control_placement.h"
#include "windows/row_stripe.h"

namespace {

using choice_layout::Bounds;
using control_placement::kSystemCaptionAlignment;
using control_placement::Place;

// The framework's alignment codes.
constexpr int kLeftAligned = 0;
constexpr int kCentred = 1;

// A command: a 40 x 40 square without caption.
fw::BevelButton* PlaceCommand(fw::Window& window, const std::string& name, const Bounds& bounds) {
    auto* button = Place<fw::BevelButton>(window, name, bounds);
    button->SetCaption("");
    button->SetBevel(fw::BevelButton::kSquareBevel);
    button->SetCaptionAlignment(kSystemCaptionAlignment);
    button->SetValue(false);
    return button;
}

// A command's caption label.
fw::StaticText* PlaceCommandText(fw::Window& window, const std::string& name, const Bounds& bounds,
                                 const std::string& text) {
    auto* label = Place<fw::StaticText>(window, name, bounds);
    label->SetText(text);
    label->SetTextSize(choice_layout::kCommandTextSize);
    label->SetAlignment(kLeftAligned);
    return label;
}

}  // namespace

ChoiceForm::ChoiceForm()
    : DataBase_List(1), Data1_List(static_cast<size_t>(game::Game().numbers_per_set) + 1) {}
ChoiceForm::~ChoiceForm() = default;

void ChoiceForm::Layout() {
    SetTitle(choice_layout::kTitle);
    SetFrame(Frame::Document);
    SetCloseButton(false);
    SetMinimizeButton(false);
    SetSize(choice_layout::ForGame(game::Game()).window_width, choice_layout::kWindowHeight);
    // Built hidden: the winning-numbers window creates it while it opens, and only the choice
    // commands show it.
    SetVisibleAtOpen(false);
}

void ChoiceForm::CreateControls() {
    const game::GameProfile& game = game::Game();
    const choice_layout::GameLayout& layout = choice_layout::ForGame(game);

    StrGrid = Place<fw::Listbox>(*this, "StrGrid", choice_layout::ListBounds(game));
    StrGrid->SetColumnCount(game.SetListColumnCount());
    StrGrid->SetColumnWidths(layout.list_widths);
    StrGrid->SetHasHeading(true);
    StrGrid->SetGridLines(false, false);
    StrGrid->SetScrollBarVertical(fw::Listbox::ScrollBar::On);
    StrGrid->SetTextSize(choice_layout::kListTextSize);
    StrGrid->CellBackgroundPaint = [this](fw::Graphics& g, int row, int column) {
        return StrGrid_CellBackgroundPaint(g, row, column);
    };
    StrGrid->Change = [this] { StrGrid_Change(); };

    SaveButton = PlaceCommand(*this, "SaveButton", layout.save_button);
    SaveButton->Action = [this] { SaveButton_Action(); };
    LoadButton = PlaceCommand(*this, "LoadButton", layout.load_button);
    LoadButton->Action = [this] { LoadButton_Action(); };
    SaveText = PlaceCommandText(*this, "SaveText", layout.save_text, choice_layout::kSaveCaption);
    LoadText = PlaceCommandText(*this, "LoadText", layout.load_text, choice_layout::kLoadCaption);
    EraseButton = PlaceCommand(*this, "EraseButton", layout.erase_button);
    EraseButton->Action = [this] { EraseButton_Action(); };
    EraseText =
        PlaceCommandText(*this, "EraseText", layout.erase_text, choice_layout::kEraseCaption);

    CountLabel = Place<fw::StaticText>(*this, "CountLabel", choice_layout::CountLabelBounds(game));
    CountLabel->SetTextSize(choice_layout::kCountLabelTextSize);
    CountLabel->SetAlignment(kCentred);
    CountLabel->SetTextColor(game::kCommandEnabledColour);

    ResetText =
        PlaceCommandText(*this, "ResetText", layout.reset_text, choice_layout::kResetCaption);
    ResetButton = PlaceCommand(*this, "ResetButton", layout.reset_button);
    ResetButton->Action = [this] { ResetButton_Action(); };

    // The banner: its picture, when the application has one, drawn from its top-left corner;
    // the "2" button lies on its bottom-right corner and takes the clicks there.
    afiImage = Place<fw::Canvas>(*this, "afiImage", choice_layout::BannerBounds(game));
    afiImage->SetBackdrop(afi());
    afiImage->SetAcceptFocus(false);
    afiImage->MouseDown = [this](int x, int y) { afiImage_MouseDown(x, y); };
    const Bounds link = choice_layout::SecondLinkBoundsInBanner();
    afi2Button = Place<fw::BevelButton>(*this, "afi2Button", link);
    afi2Button->SetParentCanvas(*afiImage, link.left, link.top);
    afi2Button->SetCaption(choice_layout::kSecondLinkCaption);
    afi2Button->SetBevel(fw::BevelButton::kSmallBevel);
    afi2Button->SetCaptionAlignment(kSystemCaptionAlignment);
    afi2Button->Action = [this] { afi2Button_Action(); };

    // The lamp panel: one lamp per number, captioned with its number. A click changes nothing.
    Number.clear();
    for (int i = 0; i < game.highest_number; ++i) {
        Number.push_back(control_placement::PlaceLamp<NumberLamp>(
            *this, "Number", choice_layout::LampBounds(game, i), i));
    }

    command_states::ApplyChoiceListEmpty(*this);
}

// The window answers no menu command.
void ChoiceForm::AddMenuHandlers() {}

// The list's headings: " 1" to the K-th number, then a blank over each of the two columns after.
void ChoiceForm::Event_Open() {
    const game::GameProfile& game = game::Game();
    for (int column = 0; column < game.numbers_per_set; ++column) {
        StrGrid->SetHeading(column, game::NumberColumnHeading(column));
    }
    StrGrid->SetHeading(game.ResultColumn(), choice_layout::kBlankHeading);
    StrGrid->SetHeading(game.MarkColumn(), choice_layout::kBlankHeading);
}

bool ChoiceForm::StrGrid_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t) {
    return row_stripe::Paint(g, row);
}

// A press anywhere on the banner but its "2" button opens the first page, at once.
bool ChoiceForm::afiImage_MouseDown(int32_t, int32_t) {
    fw::ShowURL(game::Game().banner_first_url);
    return false;
}

void ChoiceForm::afi2Button_Action() {
    fw::ShowURL(game::Game().banner_second_url);
}
