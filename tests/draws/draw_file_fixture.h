#pragma once
// Opens the main window of a game with a draw file of the test's own making in the application
// folder, and reads back what the draw table, the recent-draw list and the winning-numbers
// window show.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/testing.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "game/number_text.h"
#include "test_support.h"
#include "windows/info/info_form.h"
#include "windows/main/mainform.h"

namespace test {

// R well-formed draw lines of the game, different for each `seed`: K + B distinct numbers each.
inline std::vector<std::string> DrawLines(const game::GameProfile& game, int seed = 0) {
    std::vector<std::string> lines;
    for (int draw = 0; draw < game.recent_draws; ++draw) {
        std::string line;
        for (int field = 0; field < game.FieldsPerDrawLine(); ++field) {
            const int number = (seed * 5 + draw * 3 + field * 4) % game.highest_number + 1;
            line += (field > 0 ? "," : "") + game::TwoDigit(number);
        }
        lines.push_back(line);
    }
    return lines;
}

// A draw file: the lines joined with the given line end, one after the last line too.
inline std::string FileText(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// The count line R followed by the draw lines.
inline std::string DrawFileText(const game::GameProfile& game, int seed = 0) {
    std::vector<std::string> lines{game::Str(game.recent_draws)};
    for (const std::string& line : DrawLines(game, seed)) lines.push_back(line);
    return FileText(lines);
}

class DrawFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::testing::SetApplicationFolder(folder_.Path());
        fw::testing::SetScreenSize(1280, 1024);
    }

    // Closes every window and makes the game current for the rest of the test.
    void UseGame(const game::GameProfile& game) {
        fw::ResetForTesting();
        fw::testing::ClearMessageBoxes();
        scoped_.reset();
        scoped_.emplace(game);
    }

    std::string DrawFilePath() const {
        return folder_.Path() + "/" + game::Game().draw_history_file;
    }
    void WriteDrawFile(const std::string& bytes) {
        RemoveDrawFile();
        folder_.Write(game::Game().draw_history_file, bytes);
    }
    void RemoveDrawFile() { std::filesystem::remove_all(DrawFilePath()); }

    // Starts the main window as the program does; its opening reads the draw file.
    Mainform& Open(const std::string& draw_file_bytes) {
        WriteDrawFile(draw_file_bytes);
        return Mainform::Instance();
    }

    // The winning-numbers window's reload command.
    void Reload() { infoForm::Instance().updateButton_Action(); }

    TemporaryFolder folder_;
    std::optional<game::ScopedGame> scoped_;
};

// The draw table, one text per row with the cells joined by ",".
inline std::vector<std::string> DrawTableRows() {
    const fw::Listbox& table = *Mainform::Instance().matchGrid;
    std::vector<std::string> rows;
    for (int r = 0; r < table.ListCount(); ++r) {
        std::string row;
        for (int c = 0; c < game::Game().FieldsPerDrawLine(); ++c) {
            row += (c > 0 ? "," : "") + table.Cell(r, c);
        }
        rows.push_back(row);
    }
    return rows;
}

// The draw chart, one text per row: "column=text" for every cell that is not blank.
inline std::vector<std::string> ChartRows() {
    const fw::Listbox& chart = *infoForm::Instance().StrGrid;
    std::vector<std::string> rows;
    for (int r = 0; r < chart.ListCount(); ++r) {
        std::string row;
        for (int c = 0; c < chart.ColumnCount(); ++c) {
            const std::string cell = chart.Cell(r, c);
            if (cell != " ") row += (row.empty() ? "" : " ") + std::to_string(c) + "=" + cell;
        }
        rows.push_back(row);
    }
    return rows;
}

// The lamps pressed, in number order: the number, with "★" when captioned with the star.
// Fails the test when a lamp that is not pressed shows anything but its number.
inline std::vector<std::string> LitLamps() {
    const infoForm& info = infoForm::Instance();
    std::vector<std::string> lit;
    for (size_t i = 0; i < info.Number.size(); ++i) {
        const fw::BevelButton& lamp = *info.Number[i];
        const std::string number = game::TwoDigit(static_cast<int>(i) + 1);
        if (lamp.Value()) {
            lit.push_back(number + (lamp.Caption() == game::kBonusChartMark ? "★" : ""));
        } else {
            EXPECT_EQ(lamp.Caption(), number) << "lamp " << i;
        }
    }
    return lit;
}

// The texts of the recent-draw panel in panel order (main labels row by row, then the bonus
// labels); fails the test when one of them is not black.
inline std::vector<std::string> PanelTexts() {
    std::vector<std::string> texts;
    for (const fw::StaticText* label : infoForm::Instance().PanelLabels()) {
        texts.push_back(label->Text());
        EXPECT_EQ(label->TextColor(), 0x000000u) << label->Name();
    }
    return texts;
}

}  // namespace test
