// The draw-history load as the program runs it: at start-up from the main window's opening and
// again from the winning-numbers window's reload, with good files, bad files and no file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/file_types.h"
#include "app/menu_bar.h"
#include "app/startup.h"
#include "draws/draw_file_fixture.h"
#include "draws/draw_history.h"
#include "draws/recent_draw_chart.h"
#include "framework/application.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "game/counted_lines.h"
#include "game/game_profile.h"
#include "test_support.h"
#include "windows/info/info_form.h"
#include "windows/main/mainform.h"

namespace {

using test::ChartRows;
using test::DrawFileTest;
using test::DrawTableRows;
using test::FileText;
using test::LitLamps;
using test::PanelTexts;

// The sample ロト７ history, oldest draw first.
const std::vector<std::string> kSevenDraws = {
    "19,23,28,30,31,34,37,29,35", "02,08,14,21,23,36,37,01,31", "03,07,14,18,23,25,33,20,34",
    "01,05,08,09,22,27,32,04,36", "02,08,13,14,26,27,33,32,37", "01,07,11,17,19,22,33,16,27",
    "05,06,21,26,28,34,35,07,31",
};

std::vector<std::string> WithCount(const std::string& count_line,
                                   const std::vector<std::string>& draw_lines) {
    std::vector<std::string> lines{count_line};
    lines.insert(lines.end(), draw_lines.begin(), draw_lines.end());
    return lines;
}

// What the chart shows for a recent-draw list, one text per row as ChartRows gives it.
std::vector<std::string> ExpectedChart(const std::vector<std::string>& recent) {
    const game::GameProfile& game = game::Game();
    std::vector<std::vector<std::string>> cells(
        static_cast<size_t>(game.recent_draws),
        std::vector<std::string>(static_cast<size_t>(game.highest_number), " "));
    for (const draws::ChartWrite& write : draws::RecentDrawChartWrites(recent, game)) {
        cells[static_cast<size_t>(write.row)][static_cast<size_t>(write.column)] = write.text;
    }
    std::vector<std::string> rows;
    for (const auto& row_cells : cells) {
        std::string row;
        for (size_t c = 0; c < row_cells.size(); ++c) {
            if (row_cells[c] != " ") {
                row += (row.empty() ? "" : " ") + std::to_string(c) + "=" + row_cells[c];
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Panel texts in panel order: the recent-draw list's elements 1 and on, as the panel's order
// (main numbers row by row, then the bonus numbers row by row) is the list's order.
std::vector<std::string> ExpectedPanel(const std::vector<std::string>& recent) {
    return {recent.begin() + 1, recent.end()};
}

// The windows show exactly the given recent-draw list, and the newest draw is selected.
void ExpectWindowShows(const std::vector<std::string>& recent) {
    EXPECT_EQ(ChartRows(), ExpectedChart(recent));
    EXPECT_EQ(PanelTexts(), ExpectedPanel(recent));
    EXPECT_EQ(infoForm::Instance().StrGrid->ListIndex(), game::Game().recent_draws - 1);
}

class DrawHistoryLoadTest : public DrawFileTest {};

TEST_F(DrawHistoryLoadTest, StartUpFillsTheTablesTheWindowAndTheCommands) {
    UseGame(game::GameProfile::Vorel7());
    Mainform& form = Open(FileText(WithCount("7", kSevenDraws)));

    EXPECT_EQ(DrawTableRows(), kSevenDraws);
    EXPECT_EQ(form.matchBase_List[0], "7");
    EXPECT_EQ(form.matchBase_List[1], "19");
    EXPECT_EQ(form.matchBase_List[49], "35");
    EXPECT_EQ(form.matchBase_List[62], "07");
    EXPECT_EQ(form.matchBase_List[63], "31");
    EXPECT_TRUE(form.matchOpen_Flag);
    EXPECT_TRUE(form.SetButton->Enabled());
    EXPECT_FALSE(form.ResetButton->Enabled());  // the set list is empty
    EXPECT_EQ(form.ResetText->TextColor(), 0x999999u);
    EXPECT_TRUE(fw::testing::MessageBoxes().empty());
    EXPECT_FALSE(fw::QuitRequested());

    const std::vector<std::string> chart = ChartRows();
    ASSERT_EQ(chart.size(), 7u);
    EXPECT_EQ(chart[0], "18=19 22=23 27=28 28=★ 29=30 30=31 33=34 34=★ 36=37");
    EXPECT_EQ(chart[6], "4=05 5=06 6=★ 20=21 25=26 27=28 30=★ 33=34 34=35");
    const std::vector<std::string> panel = PanelTexts();
    EXPECT_EQ(panel.front(), "19");  // a_Text1
    EXPECT_EQ(panel.back(), "31");   // g_Textb2
    // The newest draw is selected and lit, its bonus numbers starred.
    EXPECT_EQ(infoForm::Instance().StrGrid->ListIndex(), 6);
    EXPECT_EQ(LitLamps(),
              (std::vector<std::string>{"05", "06", "07★", "21", "26", "28", "31★", "34", "35"}));
}

TEST_F(DrawHistoryLoadTest, StartUpInEachGame) {
    for (const game::GameProfile* game : game::GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        UseGame(*game);
        const std::vector<std::string> lines = test::DrawLines(*game);
        Mainform& form = Open(FileText(WithCount(game::Str(game->recent_draws), lines)));
        const auto expected =
            draws::ReadDrawHistory(WithCount(game::Str(game->recent_draws), lines), *game);
        EXPECT_EQ(DrawTableRows(), lines);
        EXPECT_EQ(form.matchBase_List, expected.recent_draws);
        ExpectWindowShows(expected.recent_draws);
        EXPECT_EQ(LitLamps().size(), static_cast<size_t>(game->FieldsPerDrawLine()));
    }
}

// A missing draw file, or one that cannot be read, at start-up: the message naming the file,
// then the program ends with status 1 without waiting for input.
TEST_F(DrawHistoryLoadTest, MissingOrUnreadableFileAtStartUpEndsTheProgram) {
    const struct {
        const char* name;
        bool as_folder;
    } cases[] = {{"missing", false}, {"a folder of that name", true}};
    for (const auto& c : cases) {
        for (const game::GameProfile* game : game::GameProfile::All()) {
            SCOPED_TRACE(std::string(c.name) + " " + game->program_name);
            UseGame(*game);
            RemoveDrawFile();
            if (c.as_folder) std::filesystem::create_directory(DrawFilePath());

            Mainform& form = Mainform::Instance();
            EXPECT_EQ(fw::testing::MessageBoxes(),
                      std::vector<std::string>{game->draw_history_file + "がありません"});
            EXPECT_TRUE(fw::QuitRequested());
            EXPECT_EQ(fw::QuitCode(), 1);
            EXPECT_FALSE(form.matchOpen_Flag);
            EXPECT_EQ(form.matchGrid->ListCount(), 0);
        }
    }
}

TEST_F(DrawHistoryLoadTest, ProgramStartedWithoutDrawFileExitsWithStatusOne) {
    ReleaseMenuBar1();
    game::ScopedGame keep_the_test_game(game::Game());
    UseGame(game::GameProfile::Vorel6());
    RemoveDrawFile();
    int argc = 1;
    char program[] = "vorel6";
    char* argv[] = {program, nullptr};
    bool loop_started = false;
    const int status = RunProgram(game::GameProfile::Vorel6(), argc, argv, [&](App& app) {
        loop_started = true;
        return app.Run();  // returns at once: the quit was asked for before the loop
    });
    EXPECT_TRUE(loop_started);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fw::testing::MessageBoxes(), std::vector<std::string>{"match6.txtがありません"});
    ReleaseMenuBar1();
    FileTypes::Release();
}

// A reload with the file gone keeps the program and the draws read before.
TEST_F(DrawHistoryLoadTest, ReloadWithoutTheFileKeepsThePreviousDraws) {
    const struct {
        const char* name;
        bool as_folder;
    } cases[] = {{"missing", false}, {"a folder of that name", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseGame(game::GameProfile::Vorel7());
        Mainform& form = Open(FileText(WithCount("7", kSevenDraws)));
        const std::vector<std::string> recent = form.matchBase_List;
        infoForm::Instance().StrGrid->SetListIndex(2);

        RemoveDrawFile();
        if (c.as_folder) std::filesystem::create_directory(DrawFilePath());
        Reload();

        EXPECT_EQ(fw::testing::MessageBoxes(), std::vector<std::string>{"match7.txtがありません"});
        EXPECT_FALSE(fw::QuitRequested());
        EXPECT_EQ(DrawTableRows(), kSevenDraws);
        EXPECT_EQ(form.matchBase_List, recent);
        EXPECT_TRUE(form.matchOpen_Flag);
        // The blanked chart shows the previous draws again, the newest selected and lit.
        ExpectWindowShows(recent);
        EXPECT_EQ(LitLamps(), (std::vector<std::string>{"05", "06", "07★", "21", "26", "28", "31★",
                                                        "34", "35"}));
    }
}

// Files that are not what the program expects load as far as they go, without a message, a
// crash or a hang; what they give is shown as the rules say.
TEST_F(DrawHistoryLoadTest, BadFilesLoadWithoutHarm) {
    const std::string empty_row = ",,,,,,,,";
    const std::vector<std::string> first_three = {kSevenDraws[0], kSevenDraws[1], kSevenDraws[2]};
    auto with_empties = [&](std::vector<std::string> rows, int empties) {
        for (int i = 0; i < empties; ++i) rows.push_back(empty_row);
        return rows;
    };
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> expected_rows;
    } cases[] = {
        {"count 0", FileText(WithCount("0", kSevenDraws)), {}},
        {"count abc", FileText(WithCount("abc", kSevenDraws)), {}},
        {"count 7.9", FileText(WithCount("7.9", kSevenDraws)), kSevenDraws},
        {"count -7", FileText(WithCount("-7", kSevenDraws)), {}},
        {"empty file", "", {}},
        {"count line only, no line end", "7", with_empties({}, 7)},
        {"fewer draw lines than the count", FileText(WithCount("9", kSevenDraws)),
         with_empties(kSevenDraws, 2)},
        {"more draw lines than the count", FileText(WithCount("3", kSevenDraws)), first_three},
        {"eight and eleven fields",
         FileText({"2", "01,02,03,04,05,06,07,08", "01,02,03,04,05,06,07,08,09,10,11"}),
         {"01,02,03,04,05,06,07,08,", "01,02,03,04,05,06,07,08,09"}},
        {"one-digit and out-of-range numbers",
         FileText({"2", "5,00,38,99,-1,abc, 7,5,", "1,2,3,4,5,6,7,8,9"}),
         {"5,00,38,99,-1,abc, 7,5,", "1,2,3,4,5,6,7,8,9"}},
        {"invalid UTF-8",
         FileText({"2", "\xff\xfe,02,03,04,05,06,07,08,09", "01,\xc3,03"}),
         {"\xEF\xBF\xBD\xEF\xBF\xBD,02,03,04,05,06,07,08,09", "01,\xEF\xBF\xBD,03,,,,,,"}},
        {"a line of NUL bytes",
         FileText({"1", std::string("\0\0,\0", 4)}),
         {std::string("\0\0,\0,,,,,,,", 11)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseGame(game::GameProfile::Vorel7());
        Mainform& form = Open(c.bytes);
        EXPECT_EQ(DrawTableRows(), c.expected_rows);
        EXPECT_TRUE(fw::testing::MessageBoxes().empty());
        EXPECT_FALSE(fw::QuitRequested());
        EXPECT_TRUE(form.matchOpen_Flag);
        EXPECT_TRUE(form.SetButton->Enabled());
        const std::string count_line = c.bytes.substr(0, c.bytes.find('\n'));
        std::vector<std::string> lines{count_line};
        lines.insert(lines.end(), c.expected_rows.begin(), c.expected_rows.end());
        const auto expected = draws::ReadDrawHistory(lines, game::Game()).recent_draws;
        EXPECT_EQ(form.matchBase_List, expected);
        ExpectWindowShows(expected);
    }
}

// A count line far beyond the lines held loads the draws the file holds, made up with empty
// draws only up to the padding bound, and the program stays usable; the same through a reload.
TEST_F(DrawHistoryLoadTest, HugeCountLinesAreBounded) {
    UseGame(game::GameProfile::Vorel7());
    Mainform& form = Open(FileText(WithCount("2147483647", kSevenDraws)));
    Reload();
    std::vector<std::string> expected_rows = kSevenDraws;
    expected_rows.resize(game::kMaximumPaddedLines, ",,,,,,,,");
    EXPECT_EQ(DrawTableRows(), expected_rows);
    EXPECT_EQ(form.matchBase_List[0], "2147483647");
    EXPECT_EQ(form.matchBase_List.size(), 64u);
    ExpectWindowShows(form.matchBase_List);
}

// Line ends and a leading byte-order mark make no difference.
TEST_F(DrawHistoryLoadTest, LineEndsAndByteOrderMarkLoadLikePlainText) {
    UseGame(game::GameProfile::Vorel7());
    Mainform& form = Open(FileText(WithCount("7", kSevenDraws)));
    const std::vector<std::string> plain_rows = DrawTableRows();
    const std::vector<std::string> plain_recent = form.matchBase_List;

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"CRLF", FileText(WithCount("7", kSevenDraws), "\r\n")},
        {"CR", FileText(WithCount("7", kSevenDraws), "\r")},
        {"BOM", "\xEF\xBB\xBF" + FileText(WithCount("7", kSevenDraws))},
        {"BOM and CRLF", "\xEF\xBB\xBF" + FileText(WithCount("7", kSevenDraws), "\r\n")},
        {"no line end at the end", FileText(WithCount("7", kSevenDraws)).substr(0, 7 * 27 + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDrawFile(c.bytes);
        Reload();
        EXPECT_EQ(DrawTableRows(), plain_rows);
        EXPECT_EQ(form.matchBase_List, plain_recent);
        ExpectWindowShows(plain_recent);
    }
}

// A thread running between the reload's pauses sees the draws of the old file or of the new one,
// whole, and never a mixture.
TEST_F(DrawHistoryLoadTest, ThreadsBetweenTheReloadsPausesSeeOldOrNewDrawsNeverAMixture) {
    UseGame(game::GameProfile::Vorel7());
    Mainform& form = Open(test::DrawFileText(game::Game(), 0));
    const std::vector<std::string> old_rows = DrawTableRows();
    const std::vector<std::string> old_recent = form.matchBase_List;
    WriteDrawFile(test::DrawFileText(game::Game(), 1));
    const auto expected_new =
        draws::ReadDrawHistory(WithCount("7", test::DrawLines(game::Game(), 1)), game::Game());
    ASSERT_NE(expected_new.recent_draws, old_recent);

    test::SteppedScheduler stepped;
    int looks = 0;
    int mixtures = 0;
    bool saw_old = false;
    bool saw_new = false;
    bool stop = false;
    fw::Thread watcher;
    watcher.Body = [&] {
        while (!stop) {
            const Mainform& main = Mainform::Instance();
            const std::vector<std::string> rows = DrawTableRows();
            const bool is_old = main.matchBase_List == old_recent && rows == old_rows;
            const bool is_new = main.matchBase_List == expected_new.recent_draws &&
                                rows == test::DrawLines(game::Game(), 1);
            saw_old = saw_old || is_old;
            saw_new = saw_new || is_new;
            if (!is_old && !is_new) ++mixtures;
            ++looks;
            fw::Yield();
        }
    };
    watcher.Run();
    fw::RunReadyFibers();
    Reload();
    fw::RunReadyFibers();
    stop = true;
    ASSERT_TRUE(test::SteppedScheduler::StepUntil([&] { return !watcher.IsRunning(); }));

    // The reload paused in the chart blanking and at every line read and draw parsed.
    EXPECT_GT(looks, 7 * 2);
    EXPECT_EQ(mixtures, 0);
    EXPECT_TRUE(saw_old);
    EXPECT_TRUE(saw_new);
}

TEST_F(DrawHistoryLoadTest, ReloadSetsTheResetCommandByTheSetList) {
    UseGame(game::GameProfile::Vorel7());
    Mainform& form = Open(FileText(WithCount("7", kSevenDraws)));
    Reload();
    EXPECT_TRUE(form.SetButton->Enabled());
    EXPECT_FALSE(form.ResetButton->Enabled());
    EXPECT_EQ(form.ResetText->TextColor(), 0x999999u);

    form.StrGrid->AddRow("01");
    Reload();
    EXPECT_TRUE(form.SetButton->Enabled());
    EXPECT_TRUE(form.ResetButton->Enabled());
    EXPECT_EQ(form.ResetText->TextColor(), 0x000000u);
}

TEST_F(DrawHistoryLoadTest, ReloadTurnsThePanelBlackAndLoadsTheSameFileTheSameWay) {
    UseGame(game::GameProfile::Vorel7());
    Mainform& form = Open(FileText(WithCount("7", kSevenDraws)));
    const std::vector<std::string> rows = DrawTableRows();
    const std::vector<std::string> recent = form.matchBase_List;
    const std::vector<std::string> chart = ChartRows();
    for (fw::StaticText* label : infoForm::Instance().PanelLabels()) label->SetTextColor(0xFF0080);

    Reload();
    EXPECT_EQ(DrawTableRows(), rows);
    EXPECT_EQ(form.matchBase_List, recent);
    EXPECT_EQ(ChartRows(), chart);
    PanelTexts();  // every label black again
}

}  // namespace
