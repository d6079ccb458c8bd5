#pragma once
// What the benchmarks that drive the real windows share: a draw file in a folder of its own, and
// set lists of well-formed sets, the same in every run.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/game_profile.h"
#include "game/number_text.h"
#include "windows/main/mainform.h"

// A draw file of 30 random draws (K + B distinct numbers each), the same for every run.
inline std::vector<std::string> DrawFileLines(const game::GameProfile& game) {
    constexpr int kDrawLines = 30;
    std::mt19937_64 engine(7);
    std::vector<std::string> lines = {game::Str(kDrawLines)};
    for (int draw = 0; draw < kDrawLines; ++draw) {
        std::vector<int> numbers;
        for (int n = 1; n <= game.highest_number; ++n) numbers.push_back(n);
        std::shuffle(numbers.begin(), numbers.end(), engine);
        std::string line;
        for (int field = 0; field < game.FieldsPerDrawLine(); ++field) {
            if (field > 0) line += ",";
            line += game::TwoDigit(numbers[static_cast<size_t>(field)]);
        }
        lines.push_back(line);
    }
    return lines;
}

// A folder of its own under the system's temporary folder, holding the game's draw file with the
// given lines; removed by the destructor.
class DrawFolder {
  public:
    DrawFolder(const std::string& name, const game::GameProfile& game,
               const std::vector<std::string>& lines) {
        path_ = std::filesystem::temp_directory_path() /
                ("vorel-" + name + "-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
        std::ofstream file(path_ / game.draw_history_file);
        for (const std::string& line : lines) file << line << "\n";
    }
    ~DrawFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DrawFolder(const DrawFolder&) = delete;
    DrawFolder& operator=(const DrawFolder&) = delete;
    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// Sets of K distinct numbers of 1 to `highest`, ascending, as the generator writes them; the same
// every run.
inline std::vector<std::vector<std::string>> SomeSets(const game::GameProfile& game, int count,
                                                      int highest = 0) {
    if (highest <= 0) highest = game.highest_number;
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    };
    std::vector<std::vector<std::string>> sets;
    for (int i = 0; i < count; ++i) {
        std::vector<int> numbers;
        while (numbers.size() < static_cast<size_t>(game.numbers_per_set)) {
            const int n = static_cast<int>(next() % static_cast<uint32_t>(highest)) + 1;
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) {
                numbers.push_back(n);
            }
        }
        std::sort(numbers.begin(), numbers.end());
        std::vector<std::string>& set = sets.emplace_back();
        for (int n : numbers) set.push_back(game::TwoDigit(n));
    }
    return sets;
}

// Appends the sets to the main window's set list.
inline void AddSets(Mainform& form, const std::vector<std::vector<std::string>>& sets) {
    for (const auto& set : sets) {
        form.StrGrid->AddRow("");
        const int row = form.StrGrid->ListCount() - 1;
        for (size_t n = 0; n < set.size(); ++n) {
            form.StrGrid->SetCell(row, static_cast<int>(n), set[n]);
        }
    }
}
