// The set list's heading click (the draw buttons back to their start-up look, then the list
// sorts) and the row striping of the set list and the draw table.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"
#include "windows/main/set_list_test_support.h"

namespace {

using game::GameProfile;
using test::AddSet;
using test::Rows;

// ShowADraw moves the buttons away from their start-up look and ExpectStartUpLook checks that they
// are back. Without the first step the second could pass although the heading click did nothing.
class SetListHeadingTest : public test::MainWindowTest {
  protected:
    static void ShowADraw(Mainform& form) {
        for (fw::BevelButton* button : form.DrawButtons()) {
            // Caption and enabled state are both changed on every button, so a reset that handles
            // just one of them, or skips a button, is noticed.
            button->SetCaption("07");
            button->SetEnabled(true);
        }
    }
    static void ExpectStartUpLook(const Mainform& form, const GameProfile& game) {
        const std::vector<fw::BevelButton*> buttons = form.DrawButtons();
        // The loop below indexes by the game's count, so a shorter vector must end the helper
        // here. ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(static_cast<int>(buttons.size()), game.DrawButtonCount());
        for (int i = 0; i < game.DrawButtonCount(); ++i) {
            const fw::BevelButton* button = buttons[static_cast<size_t>(i)];
            // The main numbers come first and their captions count from 1, so button 0 is compared
            // with caption 1. The buttons from numbers_per_set on show the star.
            EXPECT_EQ(button->Caption(),
                      i < game.numbers_per_set ? game.MainDrawButtonCaption(i + 1) : "☆")
                << game.program_name << " " << button->Name();
            EXPECT_FALSE(button->Enabled()) << game.program_name << " " << button->Name();
        }
    }
};

TEST_F(SetListHeadingTest, AHeadingClickShowsNoDrawAndLetsTheListSort) {
    for (const GameProfile* game : GameProfile::All()) {
        Mainform& form = Open(*game);
        ShowADraw(form);
        // Calls the handler itself, without a click on the list. Its false answer is what leaves
        // the sorting to the list.
        EXPECT_FALSE(form.StrGrid_SortColumn(0));
        ExpectStartUpLook(form, *game);
    }
}

TEST_F(SetListHeadingTest, ClickingAHeadingSortsWholeRowsByItsColumn) {
    Mainform& form = Open();
    AddSet(form, {"05", "10", "15", "20", "25", "30", "35"});
    AddSet(form, {"01", "12", "13", "14", "16", "17", "18"});
    AddSet(form, {"03", "04", "06", "07", "08", "09", "11"});
    form.StrGrid->SetCell(0, 7, "ハズレ");
    form.StrGrid->SetCell(1, 7, "6等");
    form.StrGrid->SetCell(2, 7, "");
    ShowADraw(form);

    // The results must travel with their sets: "6等" was entered in row 1 and ends up in row 0
    // beside "01".
    form.StrGrid->ClickHeading(0);
    EXPECT_EQ(Rows(form), (std::vector<std::vector<std::string>>{
                              {"01", "12", "13", "14", "16", "17", "18", "6等", ""},
                              {"03", "04", "06", "07", "08", "09", "11", "", ""},
                              {"05", "10", "15", "20", "25", "30", "35", "ハズレ", ""}}));
    ExpectStartUpLook(form, game::Game());

    // The result column sorts the same way, by its text.
    form.StrGrid->ClickHeading(7);
    EXPECT_EQ(form.StrGrid->Cell(0, 7), "");
    EXPECT_EQ(form.StrGrid->Cell(0, 0), "03");
    ExpectStartUpLook(form, game::Game());
}

TEST_F(SetListHeadingTest, AHeadingClickOnAnEmptyListStillShowsNoDraw) {
    Mainform& form = Open();
    ShowADraw(form);
    form.StrGrid->ClickHeading(3);
    form.StrGrid->ClickHeading(3);
    ExpectStartUpLook(form, game::Game());
    EXPECT_EQ(form.StrGrid->ListCount(), 0);
}

// A load, a run's start and a reset set every column ascending: the next click on the heading
// sorted last sorts ascending, although that column was sorted descending before.
TEST_F(SetListHeadingTest, AfterALoadAStartOrAResetTheNextClickSortsAscending) {
    const std::vector<std::string> low = {"01", "02", "03", "04", "05", "06", "07"};
    const std::vector<std::string> middle = {"11", "12", "13", "14", "15", "16", "17"};
    const std::vector<std::string> high = {"21", "22", "23", "24", "25", "26", "27"};
    test::TemporaryFolder files;
    // The count line is followed by the sets in the order 11, 21, 01, which is sorted neither way,
    // so the ascending order at the end has to come from the click.
    const std::string list_file = files.Write("list.txt",
                                              "3\n11,12,13,14,15,16,17\n21,22,23,24,25,26,27\n"
                                              "01,02,03,04,05,06,07\n");
    const struct {
        const char* name;
        std::function<void(Mainform&)> command;
    } commands[] = {
        {"load",
         [&](Mainform& form) {
             // The answer is queued first because the load asks for its file through a dialog
             // while the action runs.
             fw::testing::QueueDialogAnswer(list_file);
             form.LoadButton_Action();
         }},
        // The generator is never resumed: the start's own steps are what this looks at.
        {"start",
         [](Mainform& form) {
             fw::SetAutomaticScheduling(false);
             form.SetButton_Action();
         }},
        {"reset",
         [&](Mainform& form) {
             form.ResetButton_Action();
             // The reset empties the list, so the three sets are added again, unsorted, to give
             // the next click something to sort.
             for (const auto* set : {&middle, &high, &low}) AddSet(form, *set);
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        Mainform& form = Open();
        for (const auto* set : {&middle, &low, &high}) AddSet(form, *set);
        form.StrGrid->ClickHeading(0);
        form.StrGrid->ClickHeading(0);
        // Two clicks on one heading end in descending order. The test stops if they don't, since
        // the ascending result below would then prove nothing.
        ASSERT_EQ(form.StrGrid->Cell(0, 0), "21");  // descending

        c.command(form);
        form.StrGrid->ClickHeading(0);
        // Undoes the switch made by the start command before the next pass opens a window.
        fw::SetAutomaticScheduling(true);

        std::vector<std::string> first_column;
        for (int row = 0; row < form.StrGrid->ListCount(); ++row) {
            first_column.push_back(form.StrGrid->Cell(row, 0));
        }
        EXPECT_EQ(first_column, (std::vector<std::string>{"01", "11", "21"}));
    }
}

// The colour a painter gives a cell, and its answer.
template <class Painter>
std::pair<uint32_t, bool> Paint(Painter painter, int row, int column) {
    QImage image(25, 16, QImage::Format_RGB32);
    // Black is neither of the two stripe colours, so a corner left unpainted can't pass for a
    // stripe.
    image.fill(Qt::black);
    bool answer = true;
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter qp(&image);
        fw::Graphics g(qp, image.width(), image.height());
        answer = painter(g, row, column);
    }
    // The whole cell: both corners.
    EXPECT_EQ(image.pixel(0, 0), image.pixel(24, 15));
    // QImage::pixel() returns the alpha byte as well, 0xFFEDF3FE for the tinted stripe; the mask
    // leaves 0xEDF3FE to compare.
    return {image.pixel(0, 0) & 0xFFFFFFu, answer};
}

TEST_F(SetListHeadingTest, BothListsAreStripedRowByRowInEveryColumn) {
    Mainform& form = Open();
    auto set_list = [&form](fw::Graphics& g, int row, int column) {
        return form.StrGrid_CellBackgroundPaint(g, row, column);
    };
    auto draw_table = [&form](fw::Graphics& g, int row, int column) {
        return form.matchGrid_CellBackgroundPaint(g, row, column);
    };
    // No sets were added, so the stripe must follow from the row number alone: rows 0, 2 and 4 are
    // tinted, 1 and 3 white.
    for (int row = 0; row < 5; ++row) {
        const uint32_t stripe = row % 2 == 0 ? 0xEDF3FEu : 0xFFFFFFu;
        for (int column : {0, 6, 7, 8}) {
            EXPECT_EQ(Paint(set_list, row, column), std::make_pair(stripe, false)) << row;
            EXPECT_EQ(Paint(draw_table, row, column), std::make_pair(stripe, false)) << row;
        }
    }
}

}  // namespace
