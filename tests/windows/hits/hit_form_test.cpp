// The hit list window: its layout in each game, the selected winner's display, the stored draw's
// panel, "GO", "閉じる", the draw buttons that show it again, and the export of the list.
#include "windows/hits/hit_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/testing.h"
#include "game/game_profile.h"
#include "match/match_test_support.h"
#include "test_support.h"
#include "windows/hits/draw_row_cells.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"

namespace {

using game::GameProfile;
using test::Texts;

// The test framework builds a new fixture for each test, so the folder is not shared between
// tests. The windows are singletons, used after Open() has been called.
class HitFormTest : public test::MainWindowTest {
  protected:
    // A hit row as the matching writes it: numbers, tier, an empty cell, the row number.
    static void AddHit(const Texts& numbers, const std::string& tier, int row_number) {
        // The window and the current game are looked up at call time, so the wanted game has to be
        // open first. With seven numbers per set, the numbers fill columns 0 to 6, the tier column
        // 7 and the row number column 9.
        fw::Listbox& list = *HitForm::Instance().StrGrid;
        list.AddRow("");
        const int row = list.ListCount() - 1;
        for (size_t n = 0; n < numbers.size(); ++n) {
            list.SetCell(row, static_cast<int>(n), numbers[n]);
        }
        list.SetCell(row, game::Game().ResultColumn(), tier);
        // One-based: "4" leads to index 3 of the main list.
        list.SetCell(row, game::Game().HitRowNumberColumn(), std::to_string(row_number));
    }

    test::TemporaryFolder files_;
};

// The figures that differ between the games are listed per game; the others are checked as
// constants or computed from the profile. Three columns follow the K number columns, so the list
// has 10, 9 and 8 columns.
TEST_F(HitFormTest, LayoutOfEachGame) {
    struct Expected {
        const GameProfile* game;
        int width;
        int list_width;
        int close_left;
        int number_left;
        int draw_left;
        Texts headings;
    };
    const std::vector<Expected> games = {
        {&GameProfile::Vorel7(),
         525,
         286,
         413,
         328,
         424,
         {" 1", " 2", " 3", " 4", " 5", " 6", " 7", "結果", " ", "セット数"}},
        {&GameProfile::Vorel6(),
         524,
         261,
         406,
         302,
         417,
         {" 1", " 2", " 3", " 4", " 5", " 6", "結果", " ", "セット数"}},
        {&GameProfile::Vorel5(),
         474,
         236,
         362,
         277,
         372,
         {" 1", " 2", " 3", " 4", " 5", "結果", " ", "セット数"}},
    };
    for (const Expected& e : games) {
        SCOPED_TRACE(e.game->program_name);
        Open(*e.game);
        HitForm& hits = HitForm::Instance();
        const int highest = e.game->highest_number;
        const int k = e.game->numbers_per_set;

        EXPECT_TRUE(hits.Visible());
        EXPECT_EQ(hits.Title(), "");
        EXPECT_EQ(hits.Width(), e.width);
        EXPECT_EQ(hits.Height(), 330);
        EXPECT_EQ(hits.CountLabel->Text(), "ヒット数：0");
        EXPECT_EQ(hits.CountLabel->Width(), e.list_width);
        EXPECT_EQ(hits.StrGrid->Width(), e.list_width);
        EXPECT_EQ(hits.matchGrid->Width(), e.list_width);
        EXPECT_FALSE(hits.matchGrid->Enabled());
        EXPECT_EQ(hits.WindowCloseButton->Left(), e.close_left);
        EXPECT_EQ(hits.WindowCloseButton->Caption(), "閉じる");
        EXPECT_EQ(hits.JumpButton->Caption(), "GO");
        EXPECT_EQ(hits.JumpButton->Bevel(), fw::BevelButton::kRoundBevel);
        EXPECT_TRUE(hits.JumpButton->Enabled());

        ASSERT_EQ(hits.StrGrid->ColumnCount(), k + 3);
        Texts headings;
        for (int c = 0; c < k + 3; ++c) headings.push_back(hits.StrGrid->Heading(c));
        EXPECT_EQ(headings, e.headings);
        EXPECT_EQ(hits.StrGrid->ColumnWidth(k), 30);
        EXPECT_EQ(hits.StrGrid->ColumnWidth(k + 2), 50);
        // One column per main and bonus number: 7 + 2 = 9 in Vorel7.
        ASSERT_EQ(hits.matchGrid->ColumnCount(), k + e.game->bonus_numbers);
        EXPECT_EQ(hits.matchGrid->ColumnWidth(k - 1), 25);
        EXPECT_EQ(hits.matchGrid->ColumnWidth(k), 30);

        // The checks below index both vectors up to highest − 1, so their sizes must hold first.
        ASSERT_EQ(hits.Number.size(), static_cast<size_t>(highest));
        ASSERT_EQ(hits.mNumber.size(), static_cast<size_t>(highest));
        const int last = highest - 1;
        EXPECT_EQ(hits.Number[0]->Left(), e.number_left);
        EXPECT_EQ(hits.Number[0]->Top(), 20);
        // Buttons run downwards in columns of ten, 19 pixels apart across and 26 down. For a
        // highest number of 37, last is 36: left is number_left + 57 and top is 20 + 156 = 176.
        EXPECT_EQ(hits.Number[last]->Left(), e.number_left + 19 * (last / 10));
        EXPECT_EQ(hits.Number[last]->Top(), 20 + 26 * (last % 10));
        EXPECT_EQ(hits.mNumber[0]->Left(), e.draw_left);
        EXPECT_EQ(hits.mNumber[last]->Caption(), std::to_string(highest));
        EXPECT_EQ(hits.Number[4]->Caption(), "05");
        EXPECT_FALSE(hits.Number[4]->Value());
        EXPECT_FALSE(hits.Number[4]->AcceptFocus());
    }
}

TEST_F(HitFormTest, SelectionShowsTheWinnerAndKeepsARowSelected) {
    Open();
    HitForm& hits = HitForm::Instance();
    hits.CountLabel->SetText("before");
    // Called directly, as an empty list has no row to select. The label was given a text of the
    // test's own beforehand, so a write by the handler would be noticed.
    hits.StrGrid_Change();  // an empty list: nothing is written
    EXPECT_EQ(hits.CountLabel->Text(), "before");
    EXPECT_EQ(hits.StrGrid->ListIndex(), -1);

    for (int i = 0; i < 12; ++i) {
        AddHit({"01", "02", "03", "04", "05", "06", game::TwoDigit(10 + i)}, "6等", i + 1);
    }
    // Mixes the odd cases in one row: a single digit, a blank, a number twice, the highest number,
    // one above it, and letters.
    AddHit({"5", "", "09", "09", "37", "38", "abc"}, "6等", 13);

    hits.StrGrid->ClickRow(5);
    hits.StrGrid->ClickRow(-1);  // below the rows
    EXPECT_EQ(hits.StrGrid->ListIndex(), 0);
    EXPECT_EQ(hits.CountLabel->Text(), "セット数：1 / 13");
    EXPECT_EQ(test::PressedNumbers(hits.Number), (std::vector<int>{1, 2, 3, 4, 5, 6, 10}));

    hits.StrGrid->ClickRow(2);
    EXPECT_EQ(hits.CountLabel->Text(), "セット数：3 / 13");
    EXPECT_EQ(test::PressedNumbers(hits.Number), (std::vector<int>{1, 2, 3, 4, 5, 6, 12}));

    // Only two-digit texts up to M light a lamp; a repeated number lights one.
    hits.StrGrid->ClickRow(12);
    EXPECT_EQ(test::PressedNumbers(hits.Number), (std::vector<int>{9, 37}));
}

struct PaintedCell {
    uint32_t colour;
    bool answer;
};

// Runs one background handler on a small image, without showing a list, and reports the colour it
// left together with its return value.
template <class Painter>
PaintedCell Paint(Painter painter, int row, int column) {
    QImage image(25, 14, QImage::Format_RGB32);
    // Black is neither stripe colour, so a handler that paints nothing is noticed.
    image.fill(Qt::black);
    bool answer = true;
    {
        // The inner block destroys the painter before the pixel is read; it must have finished
        // with the image by then.
        QPainter qp(&image);
        fw::Graphics g(qp, image.width(), image.height());
        answer = painter(g, row, column);
    }
    // The bottom right pixel of the 25 by 14 image shows that the fill reaches the far corner. The
    // mask drops the alpha byte, so the value compares with a plain 0xRRGGBB colour.
    return {image.pixel(24, 13) & 0xFFFFFFu, answer};
}

TEST_F(HitFormTest, BothListsAreStripedByRow) {
    Open();
    HitForm& hits = HitForm::Instance();
    for (int row = 0; row < 4; ++row) {
        // The stripe must depend on the row alone. In the hit list these are a number, the tier
        // and the row number; the handlers are called directly, so the draw list need not have a
        // column 9.
        for (int column : {0, 7, 9}) {
            const uint32_t stripe = row % 2 == 0 ? 0xEDF3FEu : 0xFFFFFFu;
            const PaintedCell list =
                Paint([&](fw::Graphics& g, int r,
                          int c) { return hits.StrGrid_CellBackgroundPaint(g, r, c); },
                      row, column);
            const PaintedCell draw =
                Paint([&](fw::Graphics& g, int r,
                          int c) { return hits.matchGrid_CellBackgroundPaint(g, r, c); },
                      row, column);
            EXPECT_EQ(list.colour, stripe);
            EXPECT_EQ(draw.colour, stripe);
            EXPECT_FALSE(list.answer);
            EXPECT_FALSE(draw.answer);
        }
    }
}

// The draw row is a disabled list, whose texts would be drawn in the disabled grey: the stored
// draw is drawn in black, readable like the winners below it.
TEST_F(HitFormTest, DrawRowNumbersAreBlack) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Open(*game);
        HitForm& hits = HitForm::Instance();
        hits.matchGrid->AddRow("");
        hits.matchGrid->SetCell(0, 0, "04");
        hits.matchGrid->SetCell(0, game->numbers_per_set, "( 08 )");
        for (int column : {0, game->numbers_per_set}) {
            const QRect cell = test::ListCellRect(hits.matchGrid->Widget(), 0, column);
            // grab() renders the widget into an image, so the drawn pixels themselves are examined
            // within the cell's rectangle.
            EXPECT_TRUE(test::HasBlackInk(hits.matchGrid->Widget()->grab().toImage(), cell))
                << column;
        }
    }
}

TEST_F(HitFormTest, DrawPanelLightsExactlyTheDrawRowsNumbers) {
    Open();
    HitForm& hits = HitForm::Instance();
    hits.matchGrid->AddRow("");
    const Texts first = {"02", "05", "11", "19", "23", "30", "37", "( 08 )", "( 15 )"};
    for (int c = 0; c < 9; ++c) hits.matchGrid->SetCell(0, c, first[static_cast<size_t>(c)]);
    hits.matchGrid_Change();
    EXPECT_EQ(test::PressedNumbers(hits.mNumber),
              (std::vector<int>{2, 5, 8, 11, 15, 19, 23, 30, 37}));
    EXPECT_EQ(hits.mNumber[7]->Caption(), "★");
    EXPECT_EQ(hits.mNumber[7]->Bevel(), fw::BevelButton::kStarBevel);
    EXPECT_EQ(hits.mNumber[1]->Caption(), "02");
    EXPECT_EQ(hits.mNumber[1]->Bevel(), fw::BevelButton::kSmallBevel);

    // Forms other than the exact ones light nothing, and the earlier draw leaves no trace.
    const Texts second = {"5", "0", "", " 11", "19", "( 19 )", "23", "(08)", "( 8 )"};
    for (int c = 0; c < 9; ++c) hits.matchGrid->SetCell(0, c, second[static_cast<size_t>(c)]);
    hits.matchGrid_Change();
    EXPECT_EQ(test::PressedNumbers(hits.mNumber), (std::vector<int>{19, 23}));
    // The first draw starred 08, so its caption and bevel have to be put back as well as its lamp.
    EXPECT_EQ(hits.mNumber[7]->Caption(), "08");
    EXPECT_EQ(hits.mNumber[7]->Bevel(), fw::BevelButton::kSmallBevel);
    EXPECT_EQ(hits.mNumber[18]->Caption(), "19");  // "( 19 )" stands in a main cell

    // A missing row reads as empty cells.
    hits.matchGrid->DeleteAllRows();
    hits.matchGrid_Change();
    EXPECT_TRUE(test::PressedNumbers(hits.mNumber).empty());
}

// Takes the cell's text and the highest number, and returns the number itself, not a lamp index.
TEST(DrawRowCells, BonusCellsNameANumberOnlyInTheExactForm) {
    EXPECT_EQ(draw_row_cells::BonusCellNumber("( 08 )", 37), 8);
    EXPECT_EQ(draw_row_cells::BonusCellNumber("( 37 )", 37), 37);
    // Each text departs from the form or the range: "( 38 )" lies above 37, "( 08 ) " has a
    // trailing blank, and "08" lacks the brackets.
    for (const char* text : {"( 38 )", "( 8 )", "(08)", "( 08 ) ", "08", "( 0 )", "", "(  )"}) {
        EXPECT_EQ(draw_row_cells::BonusCellNumber(text, 37), std::nullopt) << text;
    }
}

// GO takes the row number from the selected winner and selects that number minus one in the main
// list: "10" leads to index 9. The selection in the hit list stays where it was.
TEST_F(HitFormTest, GoSelectsTheWinnersRowAndNothingWhenThatRowIsGone) {
    Open();
    for (int i = 0; i < 10; ++i) test::AppendSet({"01", "02", "03", "04", "05", "06", "07"});
    HitForm& hits = HitForm::Instance();
    AddHit({"01", "02", "03", "04", "05", "06", "07"}, "1等", 4);
    AddHit({"01", "02", "03", "04", "05", "06", "07"}, "1等", 10);
    fw::Listbox& main_list = *Mainform::Instance().StrGrid;

    hits.StrGrid->SetListIndex(1);
    hits.JumpButton_Action();
    EXPECT_EQ(main_list.ListIndex(), 9);
    EXPECT_EQ(hits.StrGrid->ListIndex(), 1);

    hits.StrGrid->SetListIndex(0);
    hits.JumpButton_Action();
    EXPECT_EQ(main_list.ListIndex(), 3);

    // Sorted by a heading (as text, "10" before "4"), every winner keeps its own row number.
    hits.StrGrid->ClickHeading(game::Game().HitRowNumberColumn());
    ASSERT_EQ(hits.StrGrid->Cell(0, game::Game().HitRowNumberColumn()), "10");
    hits.StrGrid->SetListIndex(0);
    hits.JumpButton_Action();
    EXPECT_EQ(main_list.ListIndex(), 9);
    hits.StrGrid->SetListIndex(1);
    hits.JumpButton_Action();
    EXPECT_EQ(main_list.ListIndex(), 3);

    // The main list loses its last rows: the winner of row 10 leads nowhere.
    for (int row = 9; row >= 5; --row) main_list.RemoveRow(row);
    hits.StrGrid->SetListIndex(0);
    hits.JumpButton_Action();
    EXPECT_EQ(main_list.ListIndex(), 3);
    EXPECT_EQ(hits.CountLabel->Text(), "セット数：1 / 2");
}

TEST_F(HitFormTest, CloseHidesAndADrawButtonShowsTheSameList) {
    Open();
    // This set shares all seven numbers with the draw below and the next one six, which gives two
    // winners.
    test::AppendSet({"01", "02", "03", "04", "05", "06", "07"});
    test::AppendSet({"01", "02", "03", "04", "05", "06", "08"});
    test::ConfirmDraw({"1", "2", "3", "4", "5", "6", "7"}, {"8", "9"});
    HitForm& hits = HitForm::Instance();
    hits.StrGrid->SetListIndex(1);
    const std::string label = hits.CountLabel->Text();

    // Return answers "閉じる", the window's default button.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the window's visibility can be checked at
    // once.
    QApplication::sendEvent(hits.StrGrid->Widget(), &press);
    EXPECT_FALSE(hits.Visible());
    Mainform::Instance().bonus2Button_Action();
    EXPECT_TRUE(hits.Visible());
    EXPECT_EQ(hits.StrGrid->ListCount(), 2);
    EXPECT_EQ(hits.StrGrid->ListIndex(), 1);
    EXPECT_EQ(hits.CountLabel->Text(), label);
}

// After the count, each line holds the numbers and the tier; the row numbers 7, 12 and 30 are left
// out. Cell texts go out as they stand, so "5" is not padded to "05".
TEST_F(HitFormTest, ExportWritesTheCountAndOneLinePerWinner) {
    Open(GameProfile::Vorel6());
    HitForm& hits = HitForm::Instance();
    AddHit({"02", "09", "14", "21", "25", "31"}, "5等", 7);
    AddHit({"5", "09", "14", "21", "25", "43"}, "1等", 12);
    AddHit({"01", "02", "03", "04", "05", "06"}, "3等", 30);
    const std::string path = files_.Path() + "/hits.txt";
    fw::testing::QueueDialogAnswer(path);

    // A mouse press on the count label starts the export, which takes the queued answer as its
    // file name. The handler returns false.
    EXPECT_FALSE(hits.CountLabel_MouseDown(3, 4));

    EXPECT_EQ(files_.Read("hits.txt"),
              "3\n02,09,14,21,25,31,5等\n5,09,14,21,25,43,1等\n01,02,03,04,05,06,3等\n");
    ASSERT_EQ(fw::testing::DialogRequests().size(), 1u);
    EXPECT_TRUE(fw::testing::DialogRequests()[0].save);
    EXPECT_EQ(fw::testing::DialogRequests()[0].type_name, "text/plain");
    EXPECT_EQ(fw::testing::DialogRequests()[0].default_name, "６Vorelヒット.txt");
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());

    // A second export with fewer winners holds only its own lines.
    hits.StrGrid->RemoveRow(0);
    fw::testing::QueueDialogAnswer(path);
    hits.CountLabel_MouseDown(0, 0);
    EXPECT_EQ(files_.Read("hits.txt"), "2\n5,09,14,21,25,43,1等\n01,02,03,04,05,06,3等\n");
}

TEST_F(HitFormTest, ExportThatCannotBeWrittenSaysSoAndLosesNothing) {
    Open();
    HitForm& hits = HitForm::Instance();
    AddHit({"01", "02", "03", "04", "05", "06", "07"}, "1等", 1);
    hits.StrGrid->SetListIndex(0);
    const std::string label = hits.CountLabel->Text();
    // A folder that cannot exist: its parent is a regular file.
    const std::string below_a_file = files_.Write("plain", "x") + "/hits.txt";
    fw::testing::QueueDialogAnswer(below_a_file);

    hits.CountLabel_MouseDown(0, 0);

    EXPECT_EQ(fw::testing::MessageBoxes(), (std::vector<std::string>{"ファイルを保存できません"}));
    EXPECT_FALSE(std::filesystem::exists(below_a_file));
    EXPECT_EQ(files_.Read("plain"), "x");
    EXPECT_EQ(test::HitRows().size(), 1u);
    EXPECT_EQ(hits.StrGrid->ListIndex(), 0);
    EXPECT_EQ(hits.CountLabel->Text(), label);
}

TEST_F(HitFormTest, ExportOntoAFullDiskSaysSoAndKeepsTheOldFileAndTheList) {
    Open();
    HitForm& hits = HitForm::Instance();
    // The numbers and their commas alone take 21 × 40 = 840 bytes, well past the 300 allowed
    // below, so the list cannot be written whole.
    for (int i = 0; i < 40; ++i) AddHit({"01", "02", "03", "04", "05", "06", "07"}, "6等", i);
    hits.StrGrid->SetListIndex(3);
    const auto rows = test::HitRows();
    const std::string label = hits.CountLabel->Text();
    const std::string path = files_.Write("hits.txt", "1\n01,02,03,04,05,06,07,1等\n");

    // What the window shows afterwards comes back as the child's result, one bit each.
    const int result = test::RunInChildProcess(
        [&] {
            fw::testing::QueueDialogAnswer(path);
            hits.CountLabel_MouseDown(0, 0);
            // Zero means the checks passed; 1 stands for the message box, 2 for the rows or
            // selection, 4 for the label. A result of 5 would mean that message box and label were
            // wrong.
            return (fw::testing::MessageBoxes() ==
                            std::vector<std::string>{"ファイルを保存できません"}
                        ? 0
                        : 1) |
                   (test::HitRows() == rows && hits.StrGrid->ListIndex() == 3 ? 0 : 2) |
                   (hits.CountLabel->Text() == label ? 0 : 4);
        },
        300);  // room for part of the list

    // −1 has every bit set in two's complement and would look like three failed checks, so it is
    // ruled out first.
    ASSERT_NE(result, -1);
    EXPECT_FALSE(result & 1) << "no message box";
    EXPECT_FALSE(result & 2) << "the list changed";
    EXPECT_FALSE(result & 4) << "the count label changed";
    EXPECT_EQ(files_.Read("hits.txt"), "1\n01,02,03,04,05,06,07,1等\n");
    // No second name may remain, such as a partly written file beside the old one.
    EXPECT_EQ(files_.Names(), std::vector<std::string>{"hits.txt"});
}

TEST_F(HitFormTest, ExportOfAnEmptyListOrACancelledDialogWritesNothing) {
    Open();
    HitForm& hits = HitForm::Instance();
    // With no winners the export ends before it asks for a file name.
    hits.CountLabel_MouseDown(0, 0);
    EXPECT_TRUE(fw::testing::DialogRequests().empty());

    AddHit({"01", "02", "03", "04", "05", "06", "07"}, "1等", 1);
    // An empty optional answers the dialog as cancelled.
    fw::testing::QueueDialogAnswer(std::nullopt);
    hits.CountLabel_MouseDown(0, 0);
    // The recorded request shows that the dialog did open this time, so the empty folder comes
    // from the cancel.
    EXPECT_EQ(fw::testing::DialogRequests().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(files_.Path()));
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
}

}  // namespace
