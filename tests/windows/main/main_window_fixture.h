#pragma once
// Opens the main window of a game the way the program does, with a draw file of the game's R
// recent draws in the application folder, so the opening reads its draw history and goes on.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/application.h"
#include "framework/testing.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "test_support.h"
#include "windows/main/mainform.h"

namespace test {

// A well-formed draw file: the count line R, then R draws of K + B distinct numbers.
inline std::string DrawFileFor(const game::GameProfile& game) {
    const int fields = game.FieldsPerDrawLine();
    std::string text = game::Str(game.recent_draws) + "\n";
    for (int draw = 0; draw < game.recent_draws; ++draw) {
        for (int field = 0; field < fields; ++field) {
            const int number = (draw * 3 + field * 4) % game.highest_number + 1;
            text += (field > 0 ? "," : "") + game::TwoDigit(number);
        }
        text += "\n";
    }
    return text;
}

class MainWindowTest : public ::testing::Test {
  protected:
    // Closes any open window, makes the game current and builds its main window on a screen
    // that triggers no placement rule.
    Mainform& Open(const game::GameProfile& game = game::GameProfile::Vorel7(),
                   int screen_width = 1280) {
        fw::ResetForTesting();
        scoped_.reset();
        scoped_.emplace(game);
        folder_.Write(game.draw_history_file, DrawFileFor(game));
        fw::testing::SetApplicationFolder(folder_.Path());
        fw::testing::SetScreenSize(screen_width, 1024);
        return Mainform::Instance();
    }

  private:
    TemporaryFolder folder_;
    std::optional<game::ScopedGame> scoped_;
};

}  // namespace test
