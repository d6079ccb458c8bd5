// The winning-numbers window: its controls in each game, its opening beside the main window,
// its three commands, the draw chart selection and the painting of its chart and strips.
#include "windows/info/info_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "draws/draw_file_fixture.h"
#include "framework/application.h"
#include "framework/graphics.h"
#include "framework/testing.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/choice/choice_form.h"
#include "windows/info/strip_marks.h"
#include "windows/main/mainform.h"

namespace {

using test::ChartRows;
using test::DrawFileTest;
using test::FileText;
using test::LitLamps;

// Tests with their own draw lines call UseGame and Open themselves, in that order; the others go
// through OpenGame.
class InfoFormTest : public DrawFileTest {
  protected:
    // Game and screen size are set before Open so that they already stand when the windows are
    // built. A loop over games calls this once per game and takes the returned reference anew each
    // time, instead of keeping the one from the game before.
    infoForm& OpenGame(const game::GameProfile& game, int screen_width = 1280) {
        UseGame(game);
        fw::testing::SetScreenSize(screen_width, 1024);
        Open(test::DrawFileText(game));
        return infoForm::Instance();
    }
};

// Goes through the open windows rather than infoForm::Instance(), which hands back one window
// however many there are. The cast gives null for windows of another class, so these add 0.
int WindowCount() {
    int count = 0;
    for (fw::Window* window : fw::OpenWindows()) count += dynamic_cast<infoForm*>(window) ? 1 : 0;
    return count;
}

// The window places itself from the main window's position and width as they stand when it
// opens. (A platform that adds window frames when a window is first shown may shift the main
// window afterwards; the placement uses the values the main window has at that moment.)
TEST_F(InfoFormTest, OpensBesideTheMainWindow) {
    for (const game::GameProfile* game : game::GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        infoForm& info = OpenGame(*game);
        EXPECT_TRUE(info.Visible());
        EXPECT_EQ(WindowCount(), 1);
        Mainform& main = Mainform::Instance();
        // The origin, an ordinary place, one far to the lower right, and one partly off the left
        // edge. Each must give left + width + 1 without clamping: with the main window at 120 and
        // a width of w, this window goes to 121 + w, and at −30 to w − 29.
        const struct { int left, top; } places[] = {{0, 0}, {120, 35}, {900, 500}, {-30, 10}};
        for (const auto& p : places) {
            // Width and height are passed back unchanged, so only the position differs between the
            // passes. The placement is then called directly, which tests it for several positions
            // within one opening.
            main.SetBounds(p.left, p.top, main.Width(), main.Height());
            info.PlaceBesideMainWindow();
            EXPECT_EQ(info.Top(), p.top);
            // Also where that puts part of the window beyond the screen's right edge.
            EXPECT_EQ(info.Left(), p.left + main.Width() + 1);
        }
    }
}

TEST_F(InfoFormTest, OpeningPlacesTheWindowRightOfTheMainWindowOnA1024Screen) {
    infoForm& info = OpenGame(game::GameProfile::Vorel7(), 1024);
    // The expected value has no term for the main window's left, so it holds while that window
    // opens at left 0. Here the opening itself does the placing; nothing calls
    // PlaceBesideMainWindow.
    EXPECT_EQ(info.Left(), Mainform::Instance().Width() + 1);
}

TEST_F(InfoFormTest, OpeningGivesTheChartItsRowsAndCreatesTheChoiceWindowHidden) {
    // The sizes follow from the game: the chart has one column for each number that can be drawn,
    // and its height is 14 per row plus 2, so 7 rows give 100, 6 give 86 and 5 give 72. A change
    // of row height therefore changes three heights here.
    const struct {
        const game::GameProfile* game;
        int width, height, chart_height, rows, columns;
    } cases[] = {
        {&game::GameProfile::Vorel7(), 625, 547, 100, 7, 37},
        {&game::GameProfile::Vorel6(), 724, 517, 86, 6, 43},
        {&game::GameProfile::Vorel5(), 534, 493, 72, 5, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game->program_name);
        infoForm& info = OpenGame(*c.game);
        EXPECT_EQ(info.Title(), "当選番号");
        EXPECT_EQ(info.Width(), c.width);
        EXPECT_EQ(info.Height(), c.height);
        EXPECT_EQ(info.StrGrid->Height(), c.chart_height);
        EXPECT_EQ(info.StrGrid->ListCount(), c.rows);
        EXPECT_EQ(info.StrGrid->ColumnCount(), c.columns);
        // Both strips hold a single row whose cells start as one space, not as empty strings. They
        // are disabled, so a user cannot select in them, and this is also why their number colours
        // need a test of their own below.
        for (fw::Listbox* strip : {info.mainGrid, info.choiceGrid}) {
            EXPECT_EQ(strip->ListCount(), 1);
            EXPECT_EQ(strip->ColumnCount(), c.columns);
            EXPECT_FALSE(strip->Enabled());
            for (int j = 0; j < c.columns; ++j) EXPECT_EQ(strip->Cell(0, j), " ");
        }
        // The first column is 2 wider than the rest. For 37 columns that makes 18 + 36 × 16 = 594,
        // which is 2 less than the chart's width of 596 checked in the test of the places.
        for (int j = 0; j < c.columns; ++j)
            EXPECT_EQ(info.StrGrid->ColumnWidth(j), j == 0 ? 18 : 16);
        // The choice window exists and stays hidden although it is built to be shown.
        ASSERT_NE(fw::detail::FindWindow(typeid(ChoiceForm)), nullptr);
        // Instance() could itself create a window, so the line before first looks the window up by
        // type; this check then concerns the one that the opening made.
        EXPECT_FALSE(ChoiceForm::Instance().Visible());

        // The accessor finds the same window: no second opening, no more rows.
        ChoiceForm::Instance().Show();
        // The choice window was shown just before so that a repeated opening would leave a trace:
        // it would hide that window again, and the chart could gain rows beyond c.rows.
        EXPECT_EQ(&infoForm::Instance(), &info);
        EXPECT_EQ(info.StrGrid->ListCount(), c.rows);
        EXPECT_TRUE(ChoiceForm::Instance().Visible());
    }
}

TEST_F(InfoFormTest, ControlsOfEachGame) {
    const struct {
        const game::GameProfile* game;
        // The total is the sum of the parts. With 7 rows: 7 captions, 7 × 7 main number fields, 7
        // × 2 bonus fields, 37 lamps, the 11 controls common to all games and Separator2 give 119.
        // With 6 rows: 6 + 36 + 6 + 43 + 11 + 1 = 103. With 5 rows there is no Separator2: 5 + 25
        // + 5 + 31 + 11 = 77. A control added to the window must be counted here.
        int controls;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {&game::GameProfile::Vorel7(),
         119,
         {"aLabel", "gLabel", "a_Text1", "g_Text7", "a_Textb1", "g_Textb2", "Separator2"},
         {"a_Textb", "hLabel"}},
        {&game::GameProfile::Vorel6(),
         103,
         {"aLabel", "fLabel", "a_Text1", "f_Text6", "a_Textb", "f_Textb", "Separator2"},
         {"a_Textb1", "gLabel", "a_Text7"}},
        {&game::GameProfile::Vorel5(),
         77,
         {"aLabel", "eLabel", "a_Text1", "e_Text5", "a_Textb", "e_Textb"},
         {"a_Textb1", "fLabel", "f_Text1", "a_Text6", "Separator2"}},
    };
    const std::vector<const char*> everywhere = {"mainNum",  "subNum",     "Separator1",  "StrGrid",
                                                 "mainGrid", "choiceGrid", "mNum",        "cNum",
                                                 "eButton",  "txtButton",  "updateButton"};
    for (const auto& c : cases) {
        const game::GameProfile& game = *c.game;
        SCOPED_TRACE(game.program_name);
        infoForm& info = OpenGame(game);
        // Only direct children are counted, as list boxes can have child widgets of their own that
        // are not controls of the form.
        const auto widgets =
            info.ContentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_EQ(widgets.size(), c.controls);
        for (const char* name : everywhere) EXPECT_NE(info.FindControl(name), nullptr) << name;
        for (const char* name : c.present) EXPECT_NE(info.FindControl(name), nullptr) << name;
        for (const char* name : c.absent) EXPECT_EQ(info.FindControl(name), nullptr) << name;
        // Lamps are indexed from 0, so number n is at index n − 1 and the last valid index is
        // highest_number − 1. The check after the loop makes sure that the array ends there: with
        // 37 numbers, index 36 exists and 37 does not.
        for (int i = 0; i < game.highest_number; ++i) {
            EXPECT_NE(info.FindControl("Number", i), nullptr) << i;
        }
        EXPECT_EQ(info.FindControl("Number", game.highest_number), nullptr);
        // The captions run from the oldest of the charted draws at the front to the latest at the
        // back, in step with the chart, whose last row is the newest draw. The number is in
        // full-width digits, like the １ in the last caption.
        EXPECT_EQ(info.RowCaptions.front()->Text(),
                  game.lottery_name + "過去" + game::FullWidthNumber(game.recent_draws) + "：");
        EXPECT_EQ(info.RowCaptions.back()->Text(), game.lottery_name + "過去１：");
        EXPECT_EQ(info.updateButton->Caption(), "再読み込み");
        EXPECT_EQ(info.txtButton->Caption(), "txt");
        EXPECT_EQ(info.eButton->Caption(), "hit");
    }
}

// No close box that would do nothing: the window manager is told the window has none, and a
// close request that comes anyway leaves the window as it is.
TEST_F(InfoFormTest, OffersNoCloseMinimiseOrMaximiseBox) {
    infoForm& info = OpenGame(game::GameProfile::Vorel7());
    QWidget* window = info.ContentWidget()->window();
    const Qt::WindowFlags flags = window->windowFlags();
    // With CustomizeWindowHint Qt drops its default title bar hints and takes those that are
    // named, so the title must be asked for explicitly and a box left out of the flags is really
    // not requested.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType box :
         {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
        EXPECT_FALSE(flags.testFlag(box)) << box;
    }
    QCloseEvent event;
    // sendEvent delivers the event before it returns, so the window has already dealt with the
    // request when the two checks run.
    QApplication::sendEvent(window, &event);
    EXPECT_EQ(&infoForm::Instance(), &info);
    EXPECT_TRUE(info.Visible());
}

TEST_F(InfoFormTest, PlacesOfPanelLabelsAndLamps) {
    // An index of −1 goes with a control found by its name alone; the lamps share the name Number
    // and are told apart by an index from 0.
    struct Place {
        const char* name;
        int index;
        int left, top, width, height;
    };
    // Places are fixed to the pixel, uneven ones included: in the second game e_Text3 has top 210
    // and its neighbour e_Text4 has 211, so a grid computed with equal steps would fail. The lamps
    // are regular, ten to a column with steps of 19 across and 26 down. Index 36 is in column 3
    // and row 6, so 537 + 3 × 19 = 594 and 37 + 6 × 26 = 193.
    const struct {
        const game::GameProfile* game;
        std::vector<Place> places;
    } cases[] = {
        {&game::GameProfile::Vorel7(),
         {{"a_Text1", -1, 121, 43, 30, 30},
          {"f_Text6", -1, 331, 252, 30, 30},
          {"g_Text7", -1, 370, 294, 30, 30},
          {"g_Textb2", -1, 468, 294, 30, 30},
          {"gLabel", -1, 20, 294, 100, 30},
          {"Separator1", -1, 413, 39, 1, 280},
          {"Separator2", -1, 17, 113, 481, 4},
          {"StrGrid", -1, 14, 342, 596, 100},
          {"mainGrid", -1, 14, 481, 596, 15},
          {"choiceGrid", -1, 14, 519, 596, 15},
          {"cNum", -1, 14, 502, 50, 20},
          {"updateButton", -1, 20, 9, 77, 22},
          {"eButton", -1, 143, 9, 22, 22},
          {"Number", 0, 537, 37, 16, 24},
          {"Number", 9, 537, 271, 16, 24},
          {"Number", 36, 594, 193, 16, 24}}},
        {&game::GameProfile::Vorel6(),
         {{"e_Text3", -1, 205, 210, 30, 30},
          {"e_Text4", -1, 247, 211, 30, 30},
          {"f_Textb", -1, 379, 252, 30, 30},
          {"subNum", -1, 363, 11, 100, 20},
          {"Separator2", -1, 17, 71, 394, 4},
          {"StrGrid", -1, 14, 320, 692, 86},
          {"Number", 42, 613, 89, 16, 24}}},
        {&game::GameProfile::Vorel5(),
         {{"e_Text4", -1, 247, 210, 30, 30},
          {"e_Textb", -1, 345, 211, 30, 30},
          {"mainNum", -1, 121, 11, 190, 20},
          {"StrGrid", -1, 15, 311, 500, 72},
          {"updateButton", -1, 20, 9, 89, 22},
          {"Number", 30, 499, 37, 16, 24}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game->program_name);
        infoForm& info = OpenGame(*c.game);
        for (const Place& p : c.places) {
            const fw::Control* control = info.FindControl(p.name, p.index);
            // An assertion that ends the test, because the lines after it use the pointer. The
            // remaining places and games are then not checked in that run.
            ASSERT_NE(control, nullptr) << p.name;
            EXPECT_EQ(control->Left(), p.left) << p.name << p.index;
            EXPECT_EQ(control->Top(), p.top) << p.name << p.index;
            EXPECT_EQ(control->Width(), p.width) << p.name << p.index;
            EXPECT_EQ(control->Height(), p.height) << p.name << p.index;
        }
    }
}

TEST_F(InfoFormTest, TextCommandOpensTheDrawFileByItsFullPath) {
    for (const game::GameProfile* game : game::GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        infoForm& info = OpenGame(*game);
        info.txtButton_Action();
        // The last entry is the one just launched, so launches made for the games before it in the
        // loop do not disturb the comparison.
        EXPECT_EQ(fw::testing::LaunchedFiles().back(), DrawFilePath());
        EXPECT_TRUE(std::filesystem::path(fw::testing::LaunchedFiles().back()).is_absolute());
    }
}

TEST_F(InfoFormTest, TextCommandWithoutTheFileSaysSoAndGoesOn) {
    infoForm& info = OpenGame(game::GameProfile::Vorel7());
    // Taken as a count beforehand, so the test does not depend on the list of launches being empty
    // at its start.
    const size_t launched = fw::testing::LaunchedFiles().size();
    // The file goes after the window has opened, since the opening reads it; the command must
    // therefore look for the file when it is pressed.
    RemoveDrawFile();
    info.txtButton_Action();
    EXPECT_EQ(fw::testing::LaunchedFiles().size(), launched);
    // Compares the whole list, so the one message must come from the command and the opening must
    // have shown none.
    EXPECT_EQ(fw::testing::MessageBoxes(), std::vector<std::string>{"match7.txtがありません"});
    EXPECT_FALSE(fw::QuitRequested());
}

TEST_F(InfoFormTest, ResultsCommandOpensTheGamesResultsPage) {
    const struct {
        const game::GameProfile* game;
        const char* url;
    } cases[] = {
        {&game::GameProfile::Vorel7(),
         "https://www.mizuhobank.co.jp/takarakuji/loto/loto7/index.html"},
        {&game::GameProfile::Vorel6(),
         "https://www.mizuhobank.co.jp/takarakuji/loto/loto6/index.html"},
        {&game::GameProfile::Vorel5(),
         "https://www.mizuhobank.co.jp/takarakuji/loto/miniloto/index.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game->program_name);
        infoForm& info = OpenGame(*c.game);
        // The rows are kept to show that the command merely opens the page: the draw table must
        // read the same afterwards, without a reload or a changed draw.
        const std::vector<std::string> before = test::DrawTableRows();
        info.eButton_Action();
        EXPECT_EQ(fw::testing::OpenedUrls().back(), c.url);
        EXPECT_EQ(test::DrawTableRows(), before);
    }
}

// The reload must show the reloaded newest draw on the lamps although the newest row was
// selected already and so no selection change announces it.
TEST_F(InfoFormTest, ReloadRefreshesTheLampsWhenTheNewestRowWasAlreadySelected) {
    UseGame(game::GameProfile::Vorel7());
    Open(FileText({"2", "01,02,03,04,05,06,07,08,09", "10,11,12,13,14,15,16,17,18"}));
    infoForm& info = infoForm::Instance();
    // Two draws: the newest row (6) has no draw and lights nothing.
    EXPECT_EQ(info.StrGrid->ListIndex(), 6);
    EXPECT_TRUE(LitLamps().empty());

    // The first line of the text is the number of draws, and the draws follow from the oldest to
    // the newest. With seven of them the last line lands in row 6, the selected row that was empty
    // until now. The six older draws are alike, so a lamp lit from one of them would stand out.
    WriteDrawFile(FileText({"7", "01,02,03,04,05,06,07,08,09", "01,02,03,04,05,06,07,08,09",
                            "01,02,03,04,05,06,07,08,09", "01,02,03,04,05,06,07,08,09",
                            "01,02,03,04,05,06,07,08,09", "01,02,03,04,05,06,07,08,09",
                            "20,21,22,23,24,25,26,10,37"}));
    Reload();
    EXPECT_EQ(info.StrGrid->ListIndex(), 6);
    // Lamps are listed in the order of their numbers, not in that of the draw, and the star marks
    // the two bonus numbers 10 and 37.
    EXPECT_EQ(LitLamps(),
              (std::vector<std::string>{"10★", "20", "21", "22", "23", "24", "25", "26", "37★"}));

    // And once more with the newest draw changed again.
    WriteDrawFile(FileText({"7", "01,02,03,04,05,06,07,08,09", "01,02,03,04,05,06,07,08,09",
                            "01,02,03,04,05,06,07,08,09", "01,02,03,04,05,06,07,08,09",
                            "01,02,03,04,05,06,07,08,09", "01,02,03,04,05,06,07,08,09",
                            "30,31,32,33,34,35,36,30,01"}));
    Reload();
    // The bonus number 30 is also a main number, so nine drawn numbers light eight lamps, and 30
    // carries the star. Lamps and stars of the previous draw, such as 10★ and 20, must be out.
    EXPECT_EQ(LitLamps(),
              (std::vector<std::string>{"01★", "30★", "31", "32", "33", "34", "35", "36"}));
}

TEST_F(InfoFormTest, ReloadSelectsTheNewestDrawAndClearsOldMarks) {
    UseGame(game::GameProfile::Vorel7());
    Open(test::DrawFileText(game::Game(), 0));
    infoForm& info = infoForm::Instance();
    // Moves the selection off the newest row, so that the return to row 6 after the reload is
    // really the work of the reload.
    info.StrGrid->ClickRow(2);
    ASSERT_EQ(info.StrGrid->ListIndex(), 2);

    WriteDrawFile(FileText({"1", "01,02,03,04,05,06,07,08,09"}));
    Reload();
    EXPECT_EQ(info.StrGrid->ListIndex(), 6);
    // Only the one draw is charted; nothing of the previous file is left.
    std::vector<std::string> expected(7, "");
    // Each entry is column=text, with number n in column n − 1: the main numbers 01 to 07 fill
    // columns 0 to 6 with their digits, and the bonus numbers 08 and 09 show as stars in columns 7
    // and 8. The draw is in row 0 while row 6 is selected, so no lamp is lit.
    expected[0] = "0=01 1=02 2=03 3=04 4=05 5=06 6=07 7=★ 8=★";
    EXPECT_EQ(ChartRows(), expected);
    EXPECT_TRUE(LitLamps().empty());
}

TEST_F(InfoFormTest, SelectingAChartRowLightsItsDraw) {
    UseGame(game::GameProfile::Vorel7());
    Open(FileText({"3", "05,06,21,26,28,34,35,07,31", "5, 5,05 ,005,0,00,38,15,15",
                   "01,02,03,04,05,06,07,03,03"}));
    infoForm& info = infoForm::Instance();

    info.StrGrid->ClickRow(0);
    EXPECT_EQ(LitLamps(),
              (std::vector<std::string>{"05", "06", "07★", "21", "26", "28", "31★", "34", "35"}));
    // Odd texts light only what reads as a number; stars of the draw before are gone.
    info.StrGrid->ClickRow(1);
    // The texts 5, 5 after a space, 05 before a space and 005 all read as 5 and share one lamp. 0,
    // 00 and 38 lie outside 1 to 37 and have no lamp. The two bonus texts 15 give a single starred
    // lamp.
    EXPECT_EQ(LitLamps(), (std::vector<std::string>{"05", "15★"}));
    // Bonus numbers equal to a main number and to each other: one starred lamp.
    info.StrGrid->ClickRow(2);
    EXPECT_EQ(LitLamps(), (std::vector<std::string>{"01", "02", "03★", "04", "05", "06", "07"}));
    // A chart row beyond the draws the file holds lights nothing.
    info.StrGrid->ClickRow(5);
    EXPECT_TRUE(LitLamps().empty());
    // No row selected: the first row is selected and shown.
    info.StrGrid->SetListIndex(-1);
    EXPECT_EQ(info.StrGrid->ListIndex(), 0);
    // The first draw has nine different numbers, so nine lamps show that the move to row 0 has
    // also lit its draw and not just changed the index.
    EXPECT_EQ(LitLamps().size(), 9u);
}

TEST_F(InfoFormTest, SelectingAChartRowInTheOtherGames) {
    // The last field is the bonus number. In the first case 44 is above the highest number 43 and
    // lights nothing; in the second 09 is also a main number and gets the star on its one lamp. In
    // the third the main number 32 is above 31 and is left out, while the bonus text 5, without a
    // leading zero, lights 05★.
    const struct {
        const game::GameProfile* game;
        std::string line;
        std::vector<std::string> lit;
    } cases[] = {
        {&game::GameProfile::Vorel6(),
         "01,09,40,41,42,43,44",
         {"01", "09", "40", "41", "42", "43"}},
        {&game::GameProfile::Vorel6(),
         "01,09,40,41,42,43,09",
         {"01", "09★", "40", "41", "42", "43"}},
        {&game::GameProfile::Vorel5(), "01,09,30,31,32,5", {"01", "05★", "09", "30", "31"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game->program_name + " " + c.line);
        UseGame(*c.game);
        Open(FileText({"1", c.line}));
        // The file's one draw is charted in row 0, but the opening selects the newest row, which
        // is empty here; without this click no lamp would be lit.
        infoForm::Instance().StrGrid->ClickRow(0);
        EXPECT_EQ(LitLamps(), c.lit);
    }
}

// Paints one cell into an image and gives the colours at the mark's corner and below the mark.
struct PaintedCell {
    // Colours are plain RGB without the alpha byte. The lower probe is in row 13 of the image,
    // under the mark, and so shows the background even in a marked cell. The answer is what the
    // paint handler returned.
    uint32_t top_left;
    uint32_t below_mark;
    bool answer;
};

// A template, so that lambdas capturing the window can be passed directly. The handler is called
// without a list box around it, so no text is drawn and the pixels come from the handler alone.
template <class Handler>
PaintedCell Paint(Handler handler, int row, int column) {
    QImage image(16, 15, QImage::Format_RGB32);
    // Black is none of the colours the tests expect from a cell, so a handler that paints nothing
    // fails instead of passing by chance. For the same reason the answer starts as true while the
    // tests expect false.
    image.fill(Qt::black);
    bool answer = true;
    {
        // The inner block destroys the painter, and so ends the painting, before the pixels are
        // read.
        QPainter painter(&image);
        fw::Graphics g(painter, image.width(), image.height());
        answer = handler(g, row, column);
    }
    // pixel() returns the alpha byte as well; the mask removes it so that the values compare with
    // colours such as 0xEDF3FE.
    return {image.pixel(0, 0) & 0xFFFFFFu, image.pixel(0, 13) & 0xFFFFFFu, answer};
}

TEST_F(InfoFormTest, ChartIsStripedInEveryColumn) {
    infoForm& info = OpenGame(game::GameProfile::Vorel7());
    auto chart = [&info](fw::Graphics& g, int row, int column) {
        return info.StrGrid_CellBackgroundPaint(g, row, column);
    };
    for (int row = 0; row < 7; ++row) {
        // The first, a middle and the last column, as the first one has a different width from the
        // others.
        for (int column : {0, 17, 36}) {
            const PaintedCell cell = Paint(chart, row, column);
            const uint32_t stripe = row % 2 == 0 ? 0xEDF3FEu : 0xFFFFFFu;
            EXPECT_EQ(cell.top_left, stripe);
            EXPECT_EQ(cell.below_mark, stripe);
            EXPECT_FALSE(cell.answer);
        }
    }
}

TEST_F(InfoFormTest, StripsPaintTheMarksOfTheirListsSetWhileTheirSwitchIsOn) {
    infoForm& info = OpenGame(game::GameProfile::Vorel7());
    Mainform& main = Mainform::Instance();
    ChoiceForm& choice = ChoiceForm::Instance();
    // The set 01 02 04 10 11 12 20.
    main.mathG = {0, 1, 3, 9, 10, 11, 19};
    // Lists hold positions, which are numbers less 1: the number 20 is stored as 19 and belongs to
    // column 19.
    choice.mathGc = {0, 1, 3, 9, 10, 11, 19};
    auto main_strip = [&info](fw::Graphics& g, int row, int column) {
        return info.mainGrid_CellBackgroundPaint(g, row, column);
    };
    auto choice_strip = [&info](fw::Graphics& g, int row, int column) {
        return info.choiceGrid_CellBackgroundPaint(g, row, column);
    };

    // Column 0 is 01, one away from 02. Column 3 is 04, two above 02 and six below 10, and the gap
    // of 2 counts. Column 10 is the middle of 10 11 12. Column 19 is 20, eight away from 12, which
    // is too far for a mark. Column 2 is 03, which is not in the set.
    const struct {
        int column;
        uint32_t mark;  // 0: none
    } columns[] = {{0, strip_marks::kGap1},
                   {3, strip_marks::kGap2},
                   {10, strip_marks::kRunOfThree},
                   {19, 0},
                   {2, 0}};
    for (bool on : {false, true}) {
        main.color_flag1 = on;
        choice.color_flag2 = on;
        for (const auto& c : columns) {
            SCOPED_TRACE(std::to_string(c.column) + (on ? " on" : " off"));
            const PaintedCell in_main = Paint(main_strip, 0, c.column);
            const PaintedCell in_choice = Paint(choice_strip, 0, c.column);
            EXPECT_EQ(in_main.below_mark, 0xEDF3FEu);
            EXPECT_EQ(in_choice.below_mark, 0xFFFFFFu);
            // Off, or without a mark, the top left pixel must have the strip's own background,
            // which differs between the two strips: tinted for the main one, white for the other.
            EXPECT_EQ(in_main.top_left, on && c.mark ? c.mark : 0xEDF3FEu);
            EXPECT_EQ(in_choice.top_left, on && c.mark ? c.mark : 0xFFFFFFu);
            EXPECT_FALSE(in_main.answer);
            EXPECT_FALSE(in_choice.answer);
        }
    }
    // Each strip reads its own list's set.
    choice.mathGc = {20, 21, 22, 23, 30, 35, 36};
    // Both switches are still on from the last pass of the loop, so the sets alone decide. 20 to
    // 23 is a run of four in the choice list; the main list holds 19 but not 20, so its cell stays
    // plain.
    EXPECT_EQ(Paint(choice_strip, 0, 20).top_left, strip_marks::kRunOfFour);
    EXPECT_EQ(Paint(main_strip, 0, 20).top_left, 0xEDF3FEu);
}

// Both strips are disabled lists, whose texts would be drawn in the disabled grey: the numbers
// are drawn in black instead, and in white on the two dark marks, so that they are readable on
// every mark and on the plain background.
TEST_F(InfoFormTest, StripNumbersAreWhiteOnTheDarkMarksAndBlackElsewhere) {
    constexpr int kColumn = 3;  // the number 04
    constexpr bool kWhite = true;
    constexpr bool kBlack = false;
    const struct {
        std::vector<int32_t> positions;  // the set's first positions; the others lie far away
        uint32_t mark;                   // 0: no mark
        bool white;
    } marks[] = {
        {{kColumn, kColumn + 1}, strip_marks::kGap1, kBlack},
        {{kColumn, kColumn + 2}, strip_marks::kGap2, kBlack},
        {{kColumn, kColumn + 3}, strip_marks::kGap3, kBlack},
        {{kColumn, kColumn + 4}, strip_marks::kGap4, kBlack},
        {{kColumn, kColumn + 5}, strip_marks::kGap5, kBlack},
        {{kColumn, kColumn + 6}, strip_marks::kGap6, kBlack},
        {{kColumn, kColumn + 7}, strip_marks::kGap7, kWhite},
        {{kColumn, kColumn + 1, kColumn + 2}, strip_marks::kRunOfThree, kBlack},
        {{kColumn, kColumn + 1, kColumn + 2, kColumn + 3}, strip_marks::kRunOfFour, kWhite},
        {{kColumn, kColumn + 8}, 0, kBlack},
    };
    for (const game::GameProfile* game : game::GameProfile::All()) {
        infoForm& info = OpenGame(*game);
        Mainform& main = Mainform::Instance();
        ChoiceForm& choice = ChoiceForm::Instance();
        main.color_flag1 = true;
        choice.color_flag2 = true;
        // The strips open with blank cells, so the cell needs a text before there is any ink to
        // examine.
        for (fw::Listbox* strip : {info.mainGrid, info.choiceGrid})
            strip->SetCell(0, kColumn, "04");
        for (const auto& m : marks) {
            // The filler positions are 100 or more away from the probed column and from each
            // other, so they form no gap of 1 to 7 and no run. The case's positions overwrite the
            // front: the case of gap 7 becomes 3, 10, 300, 400 and so on.
            std::array<int32_t, 7> positions = {100, 200, 300, 400, 500, 600, 700};
            std::copy(m.positions.begin(), m.positions.end(), positions.begin());
            main.mathG = positions;
            choice.mathGc = positions;
            for (fw::Listbox* strip : {info.mainGrid, info.choiceGrid}) {
                SCOPED_TRACE(game->program_name + " " + strip->Name() + " mark " +
                             QString::number(m.mark, 16).toStdString());
                const QRect cell = test::ListCellRect(strip->Widget(), 0, kColumn);
                // Grabbing the widget runs the complete painting of the list, text included, which
                // the direct call of the handler in Paint leaves out.
                const QImage image = strip->Widget()->grab().toImage();
                const uint32_t corner = image.pixel(cell.topLeft() + QPoint(1, 0)) & 0xFFFFFFu;
                const uint32_t background = strip == info.mainGrid
                                                ? strip_marks::MainStripBackground(0)
                                                : strip_marks::ChoiceStripBackground(0);
                EXPECT_EQ(corner, m.mark != 0 ? m.mark : background);
                EXPECT_EQ(test::HasBlackInk(image, cell), !m.white);
                // On the mark's part of the cell white can only be text.
                const QRect on_mark(cell.topLeft(),
                                    QSize(std::min(cell.width(), strip_marks::kMarkWidth),
                                          std::min(cell.height(), strip_marks::kMarkHeight)));
                // Skipped without a mark, because the choice strip's background is itself white
                // there and would count as white ink.
                if (m.mark != 0) {
                    EXPECT_EQ(test::HasWhiteInk(image, on_mark), m.white);
                }
            }
        }
    }
}

}  // namespace
