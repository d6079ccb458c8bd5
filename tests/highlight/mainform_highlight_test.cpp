// The main list's position routines on the real windows: a selection in the set list colours the
// recent-draw panel's main numbers that the set holds, each in the colour of its position.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/colours.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "highlight/panel_expectations.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_test_support.h"

namespace {

using game::GameProfile;

class MainformHighlightTest : public test::MainWindowTest {};

using test::ExpectPanelShows;
using test::SetOfRecentNumbers;

TEST_F(MainformHighlightTest, ASelectionColoursTheRecentNumbersOfItsSetInEveryGame) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = Open(*game);
        const std::vector<std::string> first = SetOfRecentNumbers(form, *game);
        std::vector<std::string> second = first;
        // Turning the set by two gives every number another position, so the same panel numbers
        // have to change colour. The third number, for example, moves to position 1 and goes from
        // that position's blue to its pink.
        std::rotate(second.begin(), second.begin() + 2, second.end());
        test::AddSet(form, first);
        test::AddSet(form, second);

        form.StrGrid->SetListIndex(0);
        ExpectPanelShows(*game, first);
        // The next selection leaves no mark of the one before.
        form.StrGrid->SetListIndex(1);
        ExpectPanelShows(*game, second);
    }
}

TEST_F(MainformHighlightTest, OnlyTheFiveNumberGameRewritesThePanelTextsOnASelection) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = Open(*game);
        test::AddSet(form, SetOfRecentNumbers(form, *game));
        fw::StaticText* main_label = infoForm::Instance().MainNumberLabel(1, 2);
        fw::StaticText* bonus_label = infoForm::Instance().BonusNumberLabel(2, 1);
        // The question marks cannot be a drawn number, so whether they survive the selection tells
        // if the routines wrote the label's text.
        main_label->SetText("??");
        bonus_label->SetText("??");
        bonus_label->SetTextColor(0x123456);

        form.StrGrid->SetListIndex(0);

        const bool rewrites = game->highlight_rewrites_panel_texts;
        EXPECT_EQ(rewrites, game->program_name == "vorel5");
        // Labels count numbers from 1 but MainNumberElement counts from 0, so label 2 of row 1
        // pairs with element (1, 1), and bonus label 1 of row 2 with (2, 0).
        EXPECT_EQ(main_label->Text(),
                  rewrites ? form.matchBase_List[static_cast<size_t>(game->MainNumberElement(1, 1))]
                           : "??")
            << game->program_name;
        EXPECT_EQ(bonus_label->Text(),
                  rewrites
                      ? form.matchBase_List[static_cast<size_t>(game->BonusNumberElement(2, 0))]
                      : "??")
            << game->program_name;
        // This holds in the game that rewrites the texts too: a bonus label may get a new text,
        // but its colour is left alone.
        EXPECT_EQ(bonus_label->TextColor(), 0x123456u) << game->program_name;
    }
}

TEST_F(MainformHighlightTest, ALaterRoutineAloneAddsToWhatThePanelShows) {
    Mainform& form = Open();
    const GameProfile& game = game::Game();
    std::vector<std::string> set(7, "40");
    // Only position 3 holds a drawn number, the fifth of row 3, so x3_Func has exactly that label
    // to colour.
    set[2] = form.matchBase_List[static_cast<size_t>(game.MainNumberElement(3, 4))];
    test::AddSet(form, set);
    form.StrGrid->SetListIndex(0);
    fw::StaticText* other = infoForm::Instance().MainNumberLabel(0, 1);
    // Set after the selection, because the selection runs the first routine, which would turn this
    // label black again.
    other->SetTextColor(0xFF0080);

    form.x3_Func();

    EXPECT_EQ(infoForm::Instance().MainNumberLabel(3, 5)->TextColor(), 0x6666FFu);
    EXPECT_EQ(other->TextColor(), 0xFF0080u);
}

// The first routine normally blackens every main label before it colours. With no row selected
// even that clearing must not happen, so the colour set by hand stays.
TEST_F(MainformHighlightTest, WithoutASelectedRowARoutineChangesNothing) {
    Mainform& form = Open();
    fw::StaticText* label = infoForm::Instance().MainNumberLabel(0, 1);
    label->SetTextColor(0xFF0080);
    form.x1_Func();
    form.x7_Func();
    EXPECT_EQ(label->TextColor(), 0xFF0080u);
}

}  // namespace
