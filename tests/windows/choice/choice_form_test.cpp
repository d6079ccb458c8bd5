// The choice window: its layout in each game, the start-up state, the row striping and the
// banner's two links.
#include "windows/choice/choice_form.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <string>
#include <vector>

#include "app/banner.h"
#include "framework/graphics.h"
#include "framework/testing.h"
#include "game/game_profile.h"
#include "windows/choice/choice_test_support.h"
#include "windows/info/info_form.h"
#include "windows/main/main_window_fixture.h"

namespace {

using game::GameProfile;
using Texts = std::vector<std::string>;

// Opens a game's windows through the fixture, then reads the controls of the single ChoiceForm
// directly. Each test calls Open first, as the layout and the banner links depend on the game
// opened. Handlers are called as functions, not through mouse events, and the pages they open are
// read back from the testing seam. No test here adds a set, so the list is empty throughout.
class ChoiceFormTest : public test::MainWindowTest {};

TEST_F(ChoiceFormTest, LayoutOfEachGame) {
    // Holds the values that change with the game; the other positions are offsets from these or
    // the same in all three. The list narrows by one 25-pixel number column per number fewer: 236,
    // 211, 186.
    struct Expected {
        const GameProfile* game;
        int width;
        int list_width;
        int reset_left, reset_top, save_left, banner_left, second_link_left, lamp_left, lamp_top;
        Texts headings;
    };
    const std::vector<Expected> games = {
        {&GameProfile::Vorel7(),
         500,
         236,
         295,
         13,
         396,
         277,
         374,
         415,
         235,
         {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " ", " "}},
        {&GameProfile::Vorel6(),
         500,
         211,
         272,
         13,
         373,
         254,
         351,
         392,
         235,
         {" 1", " 2", " 3", " 4", " 5", " 6", " ", " "}},
        {&GameProfile::Vorel5(),
         452,
         186,
         244,
         14,
         345,
         229,
         326,
         361,
         236,
         {" 1", " 2", " 3", " 4", " 5", " ", " "}},
    };
    for (const Expected& e : games) {
        SCOPED_TRACE(e.game->program_name);
        // Opened anew on each pass, before the form is fetched, so that the controls read are
        // those laid out for this game.
        Open(*e.game);
        ChoiceForm& choice = ChoiceForm::Instance();
        const int k = e.game->numbers_per_set;

        EXPECT_EQ(choice.Title(), "チョイス");
        EXPECT_EQ(choice.Width(), e.width);
        EXPECT_EQ(choice.Height(), 592);
        EXPECT_EQ(choice.StrGrid->Left(), 20);
        EXPECT_EQ(choice.StrGrid->Top(), 20);
        EXPECT_EQ(choice.StrGrid->Width(), e.list_width);
        EXPECT_EQ(choice.StrGrid->Height(), 568);
        EXPECT_EQ(choice.CountLabel->Width(), e.list_width);
        EXPECT_EQ(choice.CountLabel->Top(), 5);
        // Fatal on a mismatch, because the loop below reads the headings of exactly k + 2 columns:
        // one per number and two with blank headings.
        ASSERT_EQ(choice.StrGrid->ColumnCount(), k + 2);
        Texts headings;
        for (int c = 0; c < k + 2; ++c) headings.push_back(choice.StrGrid->Heading(c));
        EXPECT_EQ(headings, e.headings);
        // Index k - 1 is the last number column; k and k + 1 are the two extra ones, with widths
        // of their own.
        EXPECT_EQ(choice.StrGrid->ColumnWidth(k - 1), 25);
        EXPECT_EQ(choice.StrGrid->ColumnWidth(k), 30);
        EXPECT_EQ(choice.StrGrid->ColumnWidth(k + 1), 15);

        // The commands: リセット and イレース on the left, セーブ and ロード on the right, each
        // label 45 or 47 pixels right of its button and 16 pixels lower.
        EXPECT_EQ(choice.ResetButton->Left(), e.reset_left);
        EXPECT_EQ(choice.ResetButton->Top(), e.reset_top);
        EXPECT_EQ(choice.EraseButton->Left(), e.reset_left);
        EXPECT_EQ(choice.EraseButton->Top(), e.reset_top + 43);
        EXPECT_EQ(choice.ResetText->Left(), e.reset_left + 45);
        EXPECT_EQ(choice.ResetText->Top(), e.reset_top + 16);
        // The second row of commands is 43 pixels below the first and its label 16 lower still,
        // hence 59: with reset_top 13, the button is at 56 and its label at 72.
        EXPECT_EQ(choice.EraseText->Top(), e.reset_top + 59);
        EXPECT_EQ(choice.SaveButton->Left(), e.save_left);
        EXPECT_EQ(choice.LoadButton->Top(), e.reset_top + 43);
        EXPECT_EQ(choice.SaveText->Left(), e.save_left + 47);
        EXPECT_EQ(choice.LoadText->Top(), e.reset_top + 59);
        EXPECT_EQ(choice.SaveButton->Width(), 40);
        EXPECT_EQ(choice.SaveButton->Bevel(), fw::BevelButton::kSquareBevel);
        EXPECT_EQ(choice.SaveButton->Caption(), "");
        EXPECT_EQ(choice.ResetText->Text(), "リセット");
        EXPECT_EQ(choice.EraseText->Text(), "イレース");
        EXPECT_EQ(choice.SaveText->Text(), "セーブ");
        EXPECT_EQ(choice.LoadText->Text(), "ロード");

        EXPECT_EQ(choice.afiImage->Left(), e.banner_left);
        EXPECT_EQ(choice.afiImage->Top(), 161);
        EXPECT_EQ(choice.afiImage->Width(), 120);
        EXPECT_EQ(choice.afiImage->Height(), 388);
        EXPECT_EQ(choice.afi2Button->Caption(), "2");
        // On the banner's bottom-right corner, in window coordinates.
        const QPoint corner =
            choice.afi2Button->Widget()->mapTo(choice.ContentWidget(), QPoint(0, 0));
        // In each game the button starts 97 pixels right of the banner's left edge (277 + 97 =
        // 374), and 22 above its bottom edge (161 + 388 - 527).
        EXPECT_EQ(corner.x(), e.second_link_left);
        EXPECT_EQ(corner.y(), 527);

        // Fatal, since the lamps are indexed up to the last one below. Number n has its lamp at
        // index n - 1.
        ASSERT_EQ(choice.Number.size(), static_cast<size_t>(e.game->highest_number));
        const int last = e.game->highest_number - 1;
        EXPECT_EQ(choice.Number[0]->Left(), e.lamp_left);
        EXPECT_EQ(choice.Number[0]->Top(), e.lamp_top);
        // Lamps run down in columns of ten, 19 pixels apart, with rows 26 apart. A highest number
        // of 37 has index 36, so column 3 and row 6: 57 right of and 156 below the first lamp.
        EXPECT_EQ(choice.Number[last]->Left(), e.lamp_left + 19 * (last / 10));
        EXPECT_EQ(choice.Number[last]->Top(), e.lamp_top + 26 * (last % 10));
        EXPECT_EQ(choice.Number[last]->Width(), 16);
        EXPECT_EQ(choice.Number[last]->Height(), 24);
        EXPECT_EQ(choice.Number[last]->Caption(), std::to_string(e.game->highest_number));
        // One-digit numbers carry a leading zero; the highest number has two digits, so plain
        // to_string matches it above.
        EXPECT_EQ(choice.Number[4]->Caption(), "05");
        EXPECT_FALSE(choice.Number[4]->AcceptFocus());
    }
}

TEST_F(ChoiceFormTest, AtStartUpTheWindowExistsHiddenAndEmpty) {
    Open();
    ChoiceForm& choice = ChoiceForm::Instance();
    EXPECT_FALSE(choice.Visible());
    EXPECT_EQ(&ChoiceForm::Instance(), &choice);
    EXPECT_EQ(choice.StrGrid->ListCount(), 0);
    // -1 means that no row is selected.
    EXPECT_EQ(choice.StrGrid->ListIndex(), -1);
    EXPECT_EQ(choice.CountLabel->Text(), "セット数：0");
    EXPECT_EQ(test::ChoiceCommandStates(), test::kOnlyLoad);
    EXPECT_TRUE(test::ChoicePressedLamps().empty());
    EXPECT_FALSE(choice.color_flag2);
    // A position is the number less one, so 0 is also what 01 gives. Seven zeros alone don't show
    // that nothing is chosen; the empty lamp list above does.
    EXPECT_EQ(test::ChoicePositions(), (std::vector<int32_t>(7, 0)));
    EXPECT_FALSE(Mainform::Instance().Drawer_flag);
    EXPECT_FALSE(Mainform::Instance().DrawerButton->Value());
}

TEST_F(ChoiceFormTest, TheUserCannotCloseTheWindow) {
    Open();
    ChoiceForm& choice = ChoiceForm::Instance();
    // The window starts hidden, so it must be shown first for the visibility check after the close
    // to mean anything.
    choice.Show();
    // Qt's close() sends the window a close event, as its close box would, and hides it only if
    // the event is accepted.
    choice.ContentWidget()->window()->close();
    EXPECT_TRUE(choice.Visible());
    EXPECT_EQ(&ChoiceForm::Instance(), &choice);
}

TEST_F(ChoiceFormTest, RowsAreStripedByTheirNumberAlone) {
    Open();
    ChoiceForm& choice = ChoiceForm::Instance();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // The list is empty, so rows 1 and 6 don't exist in it and the colour can come only from the
    // row argument. Row 6 follows a white row on the same image, so it passes only if the handler
    // really paints.
    for (const auto& [row, colour] :
         std::vector<std::pair<int, fw::Color>>{{0, 0xEDF3FE}, {1, 0xFFFFFF}, {6, 0xEDF3FE}}) {
        fw::Graphics g(painter, 10, 10);
        EXPECT_FALSE(choice.StrGrid_CellBackgroundPaint(g, row, 3));
        // pixel() returns the alpha byte too, 0xFFEDF3FE for an even row; the mask leaves the
        // colour to compare.
        EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, colour) << "row " << row;
    }
}

TEST_F(ChoiceFormTest, TheBannerOpensTheFirstPageAndItsButtonTheSecond) {
    Open();
    ChoiceForm& choice = ChoiceForm::Instance();
    // The banner is pressed before the button because the URLs are compared in the order they were
    // opened.
    choice.afiImage->MouseDown(5, 5);
    choice.afi2Button->Action();
    EXPECT_EQ(
        fw::testing::OpenedUrls(),
        (std::vector<std::string>{game::Game().banner_first_url, game::Game().banner_second_url}));
    // A lamp runs nothing.
    EXPECT_FALSE(choice.Number[0]->Action);
}

TEST_F(ChoiceFormTest, WithoutABannerPictureTheWindowIsBuiltAndItsLinksWork) {
    // Released before the window is built, so that the form has to ask for the picture while the
    // resources are missing.
    ReleaseBanner();
    fw::testing::SetPictureResourcesMissing(true);
    Open();
    ChoiceForm& choice = ChoiceForm::Instance();
    EXPECT_EQ(choice.afiImage->Backdrop(), nullptr);
    // The link must work with no picture behind it: the press is handled by the control, not by
    // its backdrop.
    choice.afiImage->MouseDown(1, 1);
    EXPECT_EQ(fw::testing::OpenedUrls(), std::vector<std::string>{game::Game().banner_first_url});
    // The resources are restored before the second release, so that later tests load the banner
    // afresh. The checks above are non-fatal, so a failed one still reaches this.
    fw::testing::SetPictureResourcesMissing(false);
    ReleaseBanner();
}

}  // namespace
