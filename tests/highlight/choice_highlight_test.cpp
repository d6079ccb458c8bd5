// The choice list's position routines on the real windows: a selection in the choice list
// colours the recent-draw panel's main numbers that the chosen set holds, by the main list's
// rule; whichever list's selection changed last shows on the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_profile.h"
#include "highlight/panel_expectations.h"
#include "windows/choice/choice_form.h"
#include "windows/choice/choice_test_support.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"

namespace {

using game::GameProfile;
using test::ExpectPanelShows;
using test::SetOfRecentNumbers;

class ChoiceHighlightTest : public test::MainWindowTest {};

TEST_F(ChoiceHighlightTest, AChoiceSelectionColoursTheRecentNumbersOfItsSetInEveryGame) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = Open(*game);
        const std::vector<std::string> first = SetOfRecentNumbers(form, *game);
        std::vector<std::string> second = first;
        std::rotate(second.begin(), second.begin() + 1, second.end());
        test::Choose(form, first);
        ExpectPanelShows(*game, first);
        test::Choose(form, second);
        ChoiceForm::Instance().StrGrid->SetListIndex(1);
        ExpectPanelShows(*game, second);

        // The main list's selection replaces the choice list's colours, and the other way round.
        form.StrGrid->SetListIndex(0);
        ExpectPanelShows(*game, first);
        ChoiceForm::Instance().StrGrid->SetListIndex(0);
        ChoiceForm::Instance().StrGrid->SetListIndex(1);
        ExpectPanelShows(*game, second);
    }
}

TEST_F(ChoiceHighlightTest, ChoiceRoutinesNeverWriteThePanelTexts) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = Open(*game);
        fw::StaticText* main_label = infoForm::Instance().MainNumberLabel(1, 2);
        fw::StaticText* bonus_label = infoForm::Instance().BonusNumberLabel(2, 1);
        main_label->SetText("??");
        bonus_label->SetText("??");
        bonus_label->SetTextColor(0x123456);

        ChoiceForm::Instance().ChoiceAppend_Func(SetOfRecentNumbers(form, *game));

        EXPECT_EQ(main_label->Text(), "??") << game->program_name;
        EXPECT_EQ(bonus_label->Text(), "??") << game->program_name;
        EXPECT_EQ(bonus_label->TextColor(), 0x123456u) << game->program_name;
    }
}

TEST_F(ChoiceHighlightTest, TextsAreComparedExactly) {
    Mainform& form = Open();
    const GameProfile& game = game::Game();
    const std::string drawn =
        form.matchBase_List[static_cast<size_t>(game.MainNumberElement(3, 4))];
    ASSERT_EQ(drawn.size(), 2u);
    // The drawn number in one-digit form when it has one, and with a blank before it: neither
    // matches, while the same number at the seventh position colours it in that position's colour.
    const std::string one_digit = drawn[0] == '0' ? drawn.substr(1) : drawn + "0";
    ChoiceForm::Instance().ChoiceAppend_Func({one_digit, " " + drawn, "", "", "", "", drawn});
    EXPECT_EQ(infoForm::Instance().MainNumberLabel(3, 5)->TextColor(), 0xA58949u);

    ChoiceForm::Instance().ChoiceAppend_Func({one_digit, " " + drawn, "", "", "", "", "x"});
    ChoiceForm::Instance().StrGrid->SetListIndex(1);
    EXPECT_EQ(infoForm::Instance().MainNumberLabel(3, 5)->TextColor(), 0x000000u);
}

TEST_F(ChoiceHighlightTest, WithoutASelectedRowARoutineChangesNothing) {
    Open();
    fw::StaticText* label = infoForm::Instance().MainNumberLabel(0, 1);
    label->SetTextColor(0xFF0080);
    ChoiceForm::Instance().x1_Func();
    ChoiceForm::Instance().x7_Func();
    EXPECT_EQ(label->TextColor(), 0xFF0080u);
}

}  // namespace
