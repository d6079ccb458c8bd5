// The main window's two commands of the choice list: チョイス copies the selected set into the
// choice list unless it is already there, and the drawer button "◆" shows or hides the choice
// window. The drawer's state follows the choice window also when the player minimises it.

#include <optional>
#include <string>
#include <vector>

#include "framework/services.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_list.h"
#include "windows/main/mainform.h"
#include "windows/main/selection_display.h"

void Mainform::ChoiceButton_Action() {
    // The selected set is read once: the duplicate test pauses between rows, and a jump may move
    // the selection meanwhile, so the set tested is the set added. A list without a selected row
    // (an empty file was loaded) has nothing to add.
    const std::optional<std::vector<std::string>> set = selection_display::SelectedSet(*StrGrid);
    if (!set) return;

    if (ChoiceForm::Instance().ChoiceHeld_Func(*set)) {
        fw::MsgBox(game::kAlreadyChosenMessage);
        return;
    }
    ChoiceForm::Instance().ChoiceAppend_Func(*set);
}

void Mainform::DrawerButton_Action() {
    if (Drawer_flag) {
        // Hidden, not closed: the list and its selection stay.
        ChoiceForm::Instance().Hide();
        Drawer_flag = false;
        DrawerButton->SetValue(false);
        return;
    }
    if (game::Game().drawer_places_choice_window) {
        const choice_list::DrawerPlace place =
            choice_list::DrawerPlaceBeside(Left(), Top(), Width(), fw::ScreenWidth());
        ChoiceForm::Instance().SetTop(place.top);
        ChoiceForm::Instance().SetLeft(place.left);
    }
    ChoiceForm::Instance().Show();
    Drawer_flag = true;
    DrawerButton->SetValue(true);
}

// The drawer's state says whether the choice window is on the screen.
void ChoiceForm::Event_Minimize() {
    Mainform::Instance().Drawer_flag = false;
    Mainform::Instance().DrawerButton->SetValue(false);
}

void ChoiceForm::Event_Restore() {
    Mainform::Instance().Drawer_flag = true;
    Mainform::Instance().DrawerButton->SetValue(true);
}
