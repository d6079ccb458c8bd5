// The two candidate draws with a scripted random source: the random generator's positions,
// marks and permutation, and the recent-draw generator's places, stages and rejections.
#include "generate/candidate_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "game/game_profile.h"
#include "game/number_text.h"
#include "generate/pause_points.h"

namespace {

using game::GameProfile;

// Random values given in advance: Below(n, v) is the value that makes Int(Rnd × n) give v.
class Script {
  public:
    // Aims at the middle of the interval that maps to the value, so rounding cannot tip it into a
    // neighbour: Below(31, 3) stores 3.5 / 31, and times 31 that is about 3.5, cut to 3. The value
    // must lie in 0 to n - 1, or the stored number leaves the range of Rnd.
    Script& Below(int32_t n, int32_t value) {
        values_.push_back((value + 0.5) / n);
        return *this;
    }
    // The returned source reads this object's queue through a captured pointer, so the Script must
    // outlive every draw that uses it and must not be moved meanwhile.
    generate::RandomSource Source() {
        return [this] {
            // Calling front() on an empty deque is undefined, so an exhausted script records a
            // failure and hands out 0.0 instead.
            if (values_.empty()) {
                ADD_FAILURE() << "the draw asked for more random values than scripted";
                return 0.0;
            }
            const double value = values_.front();
            values_.pop_front();
            return value;
        };
    }
    // Zero after a draw shows that the whole script was consumed; together with the failure in
    // Source() this fixes the exact number of random values taken.
    size_t Left() const { return values_.size(); }

  private:
    std::deque<double> values_;
};

// Position marks in memory. Access goes through at(), so a cell outside the board throws instead
// of touching other memory.
class Cells : public generate::PositionCells {
  public:
    // Every cell starts marked, so a restart that forgot to clear would leave extra cells in
    // MarkedCells().
    explicit Cells(int count) : marks_(static_cast<size_t>(count), true) {}
    void SetMarked(int32_t cell, bool marked) override {
        marks_.at(static_cast<size_t>(cell)) = marked;
    }
    bool Marked(int32_t cell) const override { return marks_.at(static_cast<size_t>(cell)); }
    // Returns the zero-based marked cells in ascending order, whatever order they were marked in.
    std::vector<int32_t> MarkedCells() const {
        std::vector<int32_t> cells;
        for (size_t i = 0; i < marks_.size(); ++i) {
            if (marks_[i]) cells.push_back(static_cast<int32_t>(i));
        }
        return cells;
    }

  private:
    std::vector<bool> marks_;
};

// Pause points that count every pass.
struct CountedPauses {
    int count = 0;
    // The callback captures this object's address. A copy would go on counting into the original,
    // so the struct has to stay where it was created.
    generate::PausePoints points{[this] { ++count; }, 1};
};

TEST(RandomPermutationDraw, RestartMarksKDistinctPositionsAfterClearingAll) {
    const GameProfile& game = GameProfile::Vorel5();  // K 5, M 31
    Script script;
    // 3, then 3 again (drawn anew), 10, 0, 30, 17.
    script.Below(31, 3).Below(31, 3).Below(31, 10).Below(31, 0).Below(31, 30).Below(31, 17);
    CountedPauses pauses;
    Cells cells(31);  // all marked before: the restart clears them
    // Places run from 1 to 31, so the array has 32 elements and element 0 stands for no place.
    std::vector<int32_t> permutation(32, 0);
    std::vector<std::string> candidate(6);
    int32_t attempts = 0;
    // The draw works on the test's own cells, permutation, candidate and attempt counter, which is
    // why they can be checked after the call.
    generate::RandomPermutationDraw draw(game, script.Source(), pauses.points, cells, permutation,
                                         candidate, attempts);
    draw.Restart();

    // Positions keep the order in which they were drawn, without the repeated 3; the marks can
    // only show them sorted.
    EXPECT_EQ(draw.Positions(), (std::vector<int32_t>{3, 10, 0, 30, 17}));
    EXPECT_EQ(cells.MarkedCells(), (std::vector<int32_t>{0, 3, 10, 17, 30}));
    // Six values for five positions: the clash costs exactly one more, and the restart draws
    // nothing for the permutation yet.
    EXPECT_EQ(script.Left(), 0u);
    // A pause after each cell cleared, each comparison that found two positions different
    // (0 + 1 + 2 + 3 + 4; the clash is not one) and each cell marked.
    EXPECT_EQ(pauses.count, 31 + 10 + 5);
}

TEST(RandomPermutationDraw, AnAttemptTakesTheNumbersAtTheMarkedPlaces) {
    const GameProfile& game = GameProfile::Vorel5();
    Script script;
    // The permutation: 0 counts as 1; then 1 again (a clash with place 1, drawn anew); then
    // 31 down to 2, so places 1 to 31 hold 1, 31, 30, ..., 2.
    script.Below(32, 0).Below(32, 1);
    for (int32_t number = 31; number >= 2; --number) script.Below(32, number);
    CountedPauses pauses;
    Cells cells(31);
    // Restart() is not called here, so the marks it would make are set by hand, starting from a
    // cleared board.
    for (int32_t cell = 0; cell < 31; ++cell) cells.SetMarked(cell, false);
    // Marked out of order on purpose of the check below: the candidate must follow the places, not
    // the order of marking.
    for (int32_t cell : {30, 0, 4, 12, 2}) cells.SetMarked(cell, true);
    std::vector<int32_t> permutation(32, 0);
    // The "x" texts stand for an earlier candidate; each of them must be overwritten, while
    // element 0 stays empty.
    std::vector<std::string> candidate = {"", "x", "x", "x", "x", "x"};
    int32_t attempts = 0;
    generate::RandomPermutationDraw draw(game, script.Source(), pauses.points, cells, permutation,
                                         candidate, attempts);
    ASSERT_TRUE(draw.Next());

    EXPECT_EQ(attempts, 1);
    // Element 0 is left out of the sort. Sorted, the other 31 must read 1 to 31, which holds only
    // if no number is missing or repeated.
    std::vector<int32_t> numbers(permutation.begin() + 1, permutation.end());
    std::sort(numbers.begin(), numbers.end());
    for (int32_t n = 1; n <= 31; ++n) EXPECT_EQ(numbers[static_cast<size_t>(n - 1)], n);
    // Cells 0, 2, 4, 12, 30 stand for places 1, 3, 5, 13, 31: in ascending order of place.
    EXPECT_EQ(candidate, (std::vector<std::string>{"", "1", "30", "28", "20", "2"}));
    // Comparisons that found the numbers different: 0 + 0 (the clash at place 1) + 1 + ... + 30,
    // then one pause per cell read.
    EXPECT_EQ(pauses.count, 30 * 31 / 2 + 31);
}

TEST(RandomPermutationDraw, TheThousandAndFirstAttemptGoesBackToTheRestartPoint) {
    const GameProfile& game = GameProfile::Vorel7();
    Script script;  // nothing may be drawn
    CountedPauses pauses;
    Cells cells(37);
    std::vector<int32_t> permutation(38, 0);
    std::vector<std::string> candidate(8);
    // The counter already stands at the limit, so the next call must report the end of the round
    // by returning false. The empty script turns any random value taken before that into a
    // failure.
    int32_t attempts = generate::kAttemptsPerRestart;
    generate::RandomPermutationDraw draw(game, script.Source(), pauses.points, cells, permutation,
                                         candidate, attempts);
    EXPECT_FALSE(draw.Next());
}

TEST(RandomPermutationDraw, EveryAttemptGivesKDistinctNumbersInEachGame) {
    for (const GameProfile* game : GameProfile::All()) {
        // A fixed seed gives the same sequence of words in each run, so a failure can be repeated.
        std::mt19937_64 engine(7);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        CountedPauses pauses;
        Cells cells(game->highest_number);
        std::vector<int32_t> permutation(static_cast<size_t>(game->highest_number) + 1, 0);
        std::vector<std::string> candidate(static_cast<size_t>(game->numbers_per_set) + 1);
        int32_t attempts = 0;
        generate::RandomPermutationDraw draw(
            *game, [&] { return uniform(engine); }, pauses.points, cells, permutation, candidate,
            attempts);
        for (int restart = 0; restart < 20; ++restart) {
            // The test resets the counter itself before each restart, because the draw only shares
            // it.
            attempts = 0;
            draw.Restart();
            ASSERT_EQ(cells.MarkedCells().size(), static_cast<size_t>(game->numbers_per_set));
            for (int attempt = 0; attempt < 20; ++attempt) {
                ASSERT_TRUE(draw.Next());
                ASSERT_EQ(candidate.size(), static_cast<size_t>(game->numbers_per_set) + 1);
                EXPECT_EQ(candidate[0], "");
                // A set drops repeats, so its size equals the numbers per set only if the
                // candidate's numbers all differ.
                std::set<int32_t> numbers;
                for (size_t k = 1; k < candidate.size(); ++k) {
                    numbers.insert(game::TextToInt32(candidate[k]));
                }
                EXPECT_EQ(numbers.size(), static_cast<size_t>(game->numbers_per_set));
                // Text that is not a number reads as 0, so the lower bound also catches malformed
                // elements.
                EXPECT_GE(*numbers.begin(), 1);
                EXPECT_LE(*numbers.rbegin(), game->highest_number);
            }
        }
    }
}

// Draws of a game's random generator on a seeded sequence of random words, fed either as words
// or as the Rnd values they stand for.
struct SeededPermutationDraw {
    // The value feed keeps the upper 53 bits of a word and scales them by 2^-53, which gives a
    // double in [0, 1) without rounding: the word 2^63 becomes 2^52 × 2^-53 = 0.5. The word feed
    // passes the raw words on in blocks.
    SeededPermutationDraw(const GameProfile& game, bool as_words)
        : cells(game.highest_number),
          permutation(static_cast<size_t>(game.highest_number) + 1, 0),
          candidate(static_cast<size_t>(game.numbers_per_set) + 1),
          draw(game,
               as_words ? generate::RandomSource::FromWords(
                              [this](std::span<uint64_t> block) {
                                  for (uint64_t& word : block) word = engine();
                                  return true;
                              },
                              nullptr)
                        : generate::RandomSource(
                              [this] { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }),
               pauses.points, cells, permutation, candidate, attempts) {}

    std::mt19937_64 engine{11};
    CountedPauses pauses;
    Cells cells;
    std::vector<int32_t> permutation;
    std::vector<std::string> candidate;
    int32_t attempts = 0;
    // Declared last because members are initialised in declaration order: the pause points, cells,
    // arrays and counter handed to the draw must exist before it.
    generate::RandomPermutationDraw draw;
};

// Runs both feeds side by side. The word feed may be asked for more words than the draw has used
// so far, so the results are compared and not the engines.
TEST(RandomPermutationDraw, WordsAndTheRndValuesTheyStandForDrawTheSameCandidates) {
    for (const GameProfile* game : GameProfile::All()) {
        SeededPermutationDraw words(*game, true);
        SeededPermutationDraw values(*game, false);
        for (int restart = 0; restart < 5; ++restart) {
            words.attempts = values.attempts = 0;
            words.draw.Restart();
            values.draw.Restart();
            ASSERT_EQ(words.draw.Positions(), values.draw.Positions()) << game->program_name;
            for (int attempt = 0; attempt < 100; ++attempt) {
                generate::NumberSet from_words;
                generate::NumberSet from_values;
                ASSERT_EQ(words.draw.NextNumbers(from_words),
                          generate::CandidateDraw::Drawn::kNumbers);
                ASSERT_EQ(values.draw.NextNumbers(from_values),
                          generate::CandidateDraw::Drawn::kNumbers);
                ASSERT_EQ(from_words, from_values) << game->program_name << " " << attempt;
                // Stricter than comparing the sets: the permutations must match place by place,
                // even where no cell is marked.
                EXPECT_EQ(words.permutation, values.permutation) << game->program_name;
            }
        }
        // Equal pause counts over the whole run mean that both feeds met the same clashes and
        // redraws.
        EXPECT_EQ(words.pauses.count, values.pauses.count) << game->program_name;
    }
}

// Twin draws with the same seed and the same feed differ only in how the candidate is asked for,
// so a mismatch comes from the form and not from the random values.
TEST(RandomPermutationDraw, ACandidateAsNumbersHoldsTheNumbersItsTextsName) {
    for (const GameProfile* game : GameProfile::All()) {
        SeededPermutationDraw numbers(*game, false);
        SeededPermutationDraw texts(*game, false);
        numbers.draw.Restart();
        texts.draw.Restart();
        // One restart serves all 200 attempts, which stays below the limit of a round.
        for (int attempt = 0; attempt < 200; ++attempt) {
            generate::NumberSet set;
            ASSERT_EQ(numbers.draw.NextNumbers(set), generate::CandidateDraw::Drawn::kNumbers);
            ASSERT_TRUE(texts.draw.Next());
            generate::NumberSet named;
            // Element 0 holds no number and would read as 0, so the loop starts at 1.
            for (size_t k = 1; k < texts.candidate.size(); ++k) {
                named.Add(game::TextToInt32(texts.candidate[k]));
            }
            ASSERT_EQ(set, named) << game->program_name << " " << attempt;
            // Two equal sets could both lack a number; the count rules that out.
            EXPECT_EQ(set.Count(), game->numbers_per_set);
        }
        // The same pause points, whichever form the candidates take.
        EXPECT_EQ(numbers.pauses.count, texts.pauses.count) << game->program_name;
    }
}

// ---- The recent-draw generator ----

// A vorel5 recent-draw list whose five-newest window (elements 1 to 25) holds `window`.
std::vector<std::string> Vorel5List(const std::vector<std::string>& window) {
    std::vector<std::string> list(31, "");
    for (size_t i = 0; i < window.size(); ++i) list[i + 1] = window[i];
    return list;
}

// Numbers "01" to "25" at elements 1 to 25.
std::vector<std::string> Vorel5Numbers() {
    std::vector<std::string> window;
    for (int n = 1; n <= 25; ++n) window.push_back(game::TwoDigit(n));
    return window;
}

// One stage with a single draw: n = 0 (the stage factor 16, 14, ... for stages 1, 2, ...), then
// the place (Int(Rnd × 26) in vorel5).
void Stage(Script& script, int32_t stage, int32_t place) {
    script.Below(18 - 2 * stage, 0).Below(26, place);
}

TEST(RecentDrawDraw, TakesTheNumbersAtKDistinctPlaces) {
    const GameProfile& game = GameProfile::Vorel5();
    const std::vector<std::string> list = Vorel5List(Vorel5Numbers());
    Script script;
    Stage(script, 1, 0);  // 0 lies below the window: the window's first element, 1
    Stage(script, 2, 9);
    // Stage 3 draws twice (n = 1): 9 again meets place 2 and the stage starts anew.
    script.Below(12, 1).Below(26, 9);
    // The clash ends stage 3 before its second planned draw, and a new n is drawn as well: the
    // stage consumes (12, 1), (26, 9), (12, 0) and (26, 25).
    Stage(script, 3, 25);
    Stage(script, 4, 4);
    Stage(script, 5, 17);
    CountedPauses pauses;
    std::vector<std::string> candidate(6);
    int32_t attempts = 0;
    generate::RecentDrawDraw draw(game, script.Source(), pauses.points, list, candidate, attempts);
    ASSERT_TRUE(draw.Next());

    EXPECT_EQ(script.Left(), 0u);
    // The clash in stage 3 is repaired within the attempt and leaves the count at 1, unlike a
    // clash in stage 2 with the first place.
    EXPECT_EQ(attempts, 1);
    // Index 0 is filler; the stages sit at 1 to 5 in drawn order, and the scripted 0 of stage 1
    // shows up as place 1.
    EXPECT_EQ(draw.Places(), (std::vector<int32_t>{0, 1, 9, 25, 4, 17}));
    // Plain decimal texts; the two-digit form comes later.
    EXPECT_EQ(candidate, (std::vector<std::string>{"", "1", "9", "25", "4", "17"}));
}

TEST(RecentDrawDraw, MeetingTheFirstPlaceInStageTwoCountsAnotherAttempt) {
    const GameProfile& game = GameProfile::Vorel5();
    const std::vector<std::string> list = Vorel5List(Vorel5Numbers());
    Script script;
    Stage(script, 1, 5);
    Stage(script, 2, 5);  // the same place as stage 1
    // Only stage 2 is scripted again, so place 5 from stage 1 must be kept while the attempt count
    // goes up.
    Stage(script, 2, 6);
    for (int32_t stage = 3; stage <= 5; ++stage) Stage(script, stage, stage + 10);
    CountedPauses pauses;
    std::vector<std::string> candidate(6);
    int32_t attempts = 0;
    generate::RecentDrawDraw draw(game, script.Source(), pauses.points, list, candidate, attempts);
    ASSERT_TRUE(draw.Next());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(candidate, (std::vector<std::string>{"", "5", "6", "13", "14", "15"}));
}

// The text is placed at element 1 of an otherwise valid window; the label names the case in
// failure messages.
struct RejectedWindow {
    const char* what;
    std::string text_at_place_1;
};

TEST(RecentDrawDraw, ACandidateThatIsNotKDistinctNumbersOfTheGameIsDrawnAgain) {
    const GameProfile& game = GameProfile::Vorel5();
    const RejectedWindow cases[] = {
        {"empty element", ""}, {"zero", "0"},      {"above M", "32"},     {"fraction", "7.5"},
        {"word", "abc"},       {"negative", "-3"}, {"7 next to 07", "7"},  // place 7 holds "07":
                                                                           // the same number twice
    };
    for (const RejectedWindow& c : cases) {
        std::vector<std::string> window = Vorel5Numbers();
        // Index 0 of the window becomes element 1 of the list, the place that only the first
        // scripted candidate takes.
        window[0] = c.text_at_place_1;
        const std::vector<std::string> list = Vorel5List(window);
        Script script;
        // First candidate: places 1, 7, 8, 9, 10 (place 1 holds the bad text).
        Stage(script, 1, 1);
        for (int32_t stage = 2; stage <= 5; ++stage) Stage(script, stage, stage + 5);
        // Second candidate: places 2, 7, 8, 9, 10.
        Stage(script, 1, 2);
        for (int32_t stage = 2; stage <= 5; ++stage) Stage(script, stage, stage + 5);
        CountedPauses pauses;
        std::vector<std::string> candidate(6);
        int32_t attempts = 0;
        generate::RecentDrawDraw draw(game, script.Source(), pauses.points, list, candidate,
                                      attempts);
        ASSERT_TRUE(draw.Next()) << c.what;
        EXPECT_EQ(script.Left(), 0u) << c.what;
        // Each full candidate counts as an attempt, so one refusal followed by one success gives
        // 2.
        EXPECT_EQ(attempts, 2) << c.what;
        EXPECT_EQ(candidate, (std::vector<std::string>{"", "2", "7", "8", "9", "10"})) << c.what;
    }
}

TEST(RecentDrawDraw, BelowTheWindowCountsAsItsFirstElementInEachGame) {
    // Int(Rnd × (last + 1)) with Rnd = 0 gives 0: raised to the window's first element.
    for (const GameProfile* game : GameProfile::All()) {
        std::vector<std::string> list(static_cast<size_t>(game->RecentDrawListUpperBound()) + 1);
        for (size_t i = 1; i < list.size(); ++i) {
            // Keeps every text within 1 to M: element 1 holds 2 and element M wraps round to 1.
            list[i] = game::Str(static_cast<int>(i) % game->highest_number + 1);
        }
        Script script;
        const int32_t last = game->FiveNewestLastElement();
        script.Below(16, 0).Below(last + 1, 0);
        for (int32_t stage = 2; stage <= game->numbers_per_set; ++stage) {
            // Places last - 2, last - 3 and so on differ from each other and stay clear of the
            // first element; in vorel5 they are 23, 22, 21 and 20.
            script.Below(18 - 2 * stage, 0).Below(last + 1, last - stage);
        }
        CountedPauses pauses;
        std::vector<std::string> candidate(static_cast<size_t>(game->numbers_per_set) + 1);
        int32_t attempts = 0;
        generate::RecentDrawDraw draw(*game, script.Source(), pauses.points, list, candidate,
                                      attempts);
        ASSERT_TRUE(draw.Next()) << game->program_name;
        EXPECT_EQ(draw.Places()[1], game->FiveNewestFirstElement()) << game->program_name;
    }
}

TEST(RecentDrawDraw, TheGamesHighestNumberCanBeDrawn) {
    // The window's last element holds M (the other elements 1, 2, 3, ...); the first stage
    // draws that element, the other stages the window's third element on.
    for (const GameProfile* game : GameProfile::All()) {
        const int32_t first = game->FiveNewestFirstElement();
        const int32_t last = game->FiveNewestLastElement();
        std::vector<std::string> list(static_cast<size_t>(game->RecentDrawListUpperBound()) + 1);
        // The loop stops before the last element, which gets M separately below.
        for (int32_t element = first; element < last; ++element) {
            list[static_cast<size_t>(element)] = game::TwoDigit(element - first + 1);
        }
        list[static_cast<size_t>(last)] = game::Str(game->highest_number);
        Script script;
        // The largest value the factor last + 1 can give is last itself, so this also shows that
        // the window's end can be reached.
        script.Below(16, 0).Below(last + 1, last);
        for (int32_t stage = 2; stage <= game->numbers_per_set; ++stage) {
            // Element first + stage holds stage + 1, so stage 2 yields 3 and stage 3 yields 4,
            // matching the texts expected below.
            script.Below(18 - 2 * stage, 0).Below(last + 1, first + stage);
        }
        CountedPauses pauses;
        std::vector<std::string> candidate(static_cast<size_t>(game->numbers_per_set) + 1);
        int32_t attempts = 0;
        generate::RecentDrawDraw draw(*game, script.Source(), pauses.points, list, candidate,
                                      attempts);
        ASSERT_TRUE(draw.Next()) << game->program_name;
        EXPECT_EQ(script.Left(), 0u) << game->program_name;
        // A single attempt shows that M passed the upper bound at once and was not refused and
        // replaced.
        EXPECT_EQ(attempts, 1) << game->program_name;
        std::vector<std::string> expected = {"", game::Str(game->highest_number)};
        for (int32_t stage = 2; stage <= game->numbers_per_set; ++stage) {
            expected.push_back(game::Str(stage + 1));
        }
        EXPECT_EQ(candidate, expected) << game->program_name;
    }
}

TEST(RecentDrawDraw, TheThousandAndFirstAttemptGoesBackToTheRestartPoint) {
    const GameProfile& game = GameProfile::Vorel5();
    const std::vector<std::string> list = Vorel5List(Vorel5Numbers());
    Script script;
    Stage(script, 1, 3);  // stage 1 comes before the attempt is counted
    CountedPauses pauses;
    std::vector<std::string> candidate(6);
    int32_t attempts = generate::kAttemptsPerRestart;
    generate::RecentDrawDraw draw(game, script.Source(), pauses.points, list, candidate, attempts);
    EXPECT_FALSE(draw.Next());
    // Both values of stage 1 are gone although the call gave up, whereas the random generator
    // takes nothing at this limit.
    EXPECT_EQ(script.Left(), 0u);
}

}  // namespace
