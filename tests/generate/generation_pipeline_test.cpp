// The run both generators share, on a site of plain storage: the order of the set head, restart
// point and acceptance, the five tests in order, the stop request that only the restart point
// sees, and a list or recent-draw list that changes while the run pauses.
#include "generate/generation_pipeline.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/game_profile.h"
#include "game/number_text.h"
#include "generate/candidate_draw.h"
#include "generate/pause_points.h"

namespace {

using game::GameProfile;
using Set = std::vector<std::string>;

// A run site whose state is plain public data. Tests set the switches and lists, and the pipeline
// and the draw work on the same candidate and attempt counter through references. Each callback is
// logged in events, so the order of a run can be compared as one list.
class FakeSite : public generate::RunSite {
  public:
    // Both arrays have one element more than their highest index because the numbers start at
    // element 1.
    explicit FakeSite(const GameProfile& game)
        : candidate(static_cast<size_t>(game.numbers_per_set) + 1),
          recent_list(static_cast<size_t>(game.RecentDrawListUpperBound()) + 1) {}

    std::vector<std::string> candidate;
    int32_t attempts = 0;
    // An index, not a count: 2 means the three sets 0, 1 and 2.
    int32_t last_set_index = 0;
    bool stop = false;
    bool recent_on = false;
    bool gap_on = false;
    bool consecutive_on = false;
    std::vector<std::string> recent_list;
    std::vector<Set> rows;
    std::vector<std::string> events;

    std::vector<std::string>& Candidate() override { return candidate; }
    int32_t& Attempts() override { return attempts; }
    int32_t LastSetIndex() override { return last_set_index; }
    void RunBegins() override { events.push_back("begin"); }
    void SetBegins(int32_t set_index) override {
        events.push_back("set " + std::to_string(set_index));
    }
    void RestartPoint() override { events.push_back("restart"); }
    bool StopRequested() override { return stop; }
    bool RecentDrawFilterOn() override { return recent_on; }
    bool GapFilterOn() override { return gap_on; }
    bool ConsecutiveFilterOn() override { return consecutive_on; }
    // Hands out the live list and not a copy, so a pause callback that assigns to recent_list
    // changes what the caller's reference sees.
    const std::vector<std::string>& RecentDrawList() override { return recent_list; }
    int32_t ListCount() override { return static_cast<int32_t>(rows.size()); }
    std::string Cell(int32_t row, int32_t column) override {
        // A row can vanish while a run is under way, because tests clear the list; such a row
        // reads as empty text. A column past the row's end does the same.
        if (row < 0 || row >= ListCount()) return "";
        const Set& set = rows[static_cast<size_t>(row)];
        return static_cast<size_t>(column) < set.size() ? set[static_cast<size_t>(column)] : "";
    }
    void Accept(int32_t set_index, bool& first_set) override {
        // Drops element 0, so column c of a row holds candidate element c + 1.
        rows.emplace_back(candidate.begin() + 1, candidate.end());
        events.push_back("accept " + std::to_string(set_index) + (first_set ? " first" : ""));
        // The flag belongs to the caller and is cleared here, so later acceptances in the same run
        // no longer count as the first.
        first_set = false;
    }
    void RunEnds() override { events.push_back("end"); }
};

// Candidates given in advance, as plain decimal texts in any order; the last one repeats.
// Counts its attempts like the generators do.
class ScriptedDraw : public generate::CandidateDraw {
  public:
    ScriptedDraw(FakeSite& site, std::deque<Set> candidates)
        : site_(site), candidates_(std::move(candidates)) {}
    // Runs after the candidate has been counted but before it is handed over, so a test can change
    // the site at an exact candidate by looking at drawn.
    std::function<void()> before_each;
    int drawn = 0;

    // Leaves the attempt counter alone. The pipeline has to reset it at each restart point, or a
    // search could never get beyond one round.
    void Restart() override {}
    bool Next() override {
        // The count goes up before the check, so the call that passes the limit returns false
        // without using a candidate or running before_each.
        if (++site_.attempts > generate::kAttemptsPerRestart) return false;
        ++drawn;
        if (before_each) before_each();
        // Copied before the pop, which would destroy the front element. The queue must start with
        // at least one candidate.
        const Set set = candidates_.front();
        if (candidates_.size() > 1) candidates_.pop_front();
        // Shrinks the array to the empty element 0 first, so nothing of the previous candidate
        // remains.
        site_.candidate.assign(1, "");
        site_.candidate.insert(site_.candidate.end(), set.begin(), set.end());
        return true;
    }

  private:
    FakeSite& site_;
    std::deque<Set> candidates_;
};

generate::PausePoints NoPauses() {
    return generate::PausePoints(nullptr, 1);
}

TEST(GenerationPipeline, EachSetHasAHeadARestartPointAndAnAcceptance) {
    const GameProfile& game = GameProfile::Vorel5();
    FakeSite site(game);
    // The script's first set is unsorted, with one-digit texts. Sorted as raw text it would come
    // out as 1, 12, 30, 5, 9, so the expected row also checks that the order is by number.
    site.last_set_index = 2;
    ScriptedDraw draw(
        site,
        {{"9", "1", "30", "12", "5"}, {"2", "4", "6", "8", "10"}, {"3", "7", "11", "15", "19"}});
    generate::PausePoints pauses = NoPauses();
    generate::GenerationPipeline pipeline(game, site, pauses);
    pipeline.Run(draw);

    // The set head comes once per set and before its restart point, and only the first acceptance
    // carries the flag.
    EXPECT_EQ(site.events, (std::vector<std::string>{"begin", "set 0", "restart", "accept 0 first",
                                                     "set 1", "restart", "accept 1", "set 2",
                                                     "restart", "accept 2", "end"}));
    // Two-digit texts in ascending order; element 0 stays the empty text.
    EXPECT_EQ(site.rows[0], (Set{"01", "05", "09", "12", "30"}));
    EXPECT_EQ(site.rows[1], (Set{"02", "04", "06", "08", "10"}));
    EXPECT_EQ(site.candidate[0], "");
}

struct FilterCase {
    const char* what;
    bool recent_on, gap_on, consecutive_on;
    std::vector<Set> rows;
    Set candidate;
    bool passes;
};

TEST(GenerationPipeline, TheFiveTestsApplyInOrderAndOnlyWhenSwitchedOn) {
    const GameProfile& game = GameProfile::Vorel5();
    // The five newest draws hold 01 to 05 once each.
    const std::vector<Set> listed = {{"03", "11", "17", "22", "28"},
                                     {"01", "06", "12", "18", "24"}};
    // Each refused case is built so that one test alone can refuse it. The duplicate of the first
    // row shares no column with the bottom row, so only a search through the whole list finds it.
    // Sharing 06 in the second column with the bottom row is enough for refusal, while the same
    // numbers shifted by one column pass.
    const FilterCase cases[] = {
        {"nothing on, new set", false, false, false, listed, {"02", "04", "13", "20", "29"}, true},
        {"four recent hits", true, false, false, {}, {"01", "02", "03", "04", "20"}, false},
        {"five recent hits", true, false, false, {}, {"01", "02", "03", "04", "05"}, true},
        {"gap of 7, gap filter off", false, false, false, {}, {"01", "08", "09", "10", "11"}, true},
        {"gap of 7, gap filter on", false, true, false, {}, {"01", "08", "10", "12", "14"}, false},
        {"consecutive, filter on", false, false, true, {}, {"01", "03", "05", "07", "08"}, false},
        {"duplicate of the first row", false, false, false, listed, listed[0], false},
        {"duplicate of the bottom row", false, false, false, listed, listed[1], false},
        {"shares a column with the bottom row",
         false,
         false,
         false,
         listed,
         {"02", "06", "13", "20", "29"},
         false},
        {"bottom row's numbers in other columns",
         false,
         false,
         false,
         listed,
         {"06", "12", "18", "24", "30"},
         true},
        {"empty list: both list tests skipped", false, false, false, {}, listed[0], true},
    };
    for (const FilterCase& c : cases) {
        FakeSite site(game);
        for (int element = 1; element <= 5; ++element) {
            site.recent_list[static_cast<size_t>(element)] = "0" + std::to_string(element);
        }
        site.recent_on = c.recent_on;
        site.gap_on = c.gap_on;
        site.consecutive_on = c.consecutive_on;
        site.rows = c.rows;
        // Filter() is called here without a run or a draw, so the candidate is laid out by hand,
        // already sorted and in two-digit form.
        site.candidate.assign(1, "");
        site.candidate.insert(site.candidate.end(), c.candidate.begin(), c.candidate.end());
        generate::PausePoints pauses = NoPauses();
        generate::GenerationPipeline pipeline(game, site, pauses);
        EXPECT_EQ(pipeline.Filter(), c.passes) << c.what;
    }
}

struct WindowEdge {
    const char* where;
    int element;
    bool counted;
};

TEST(GenerationPipeline, TheRecentDrawFilterCountsExactlyTheFiveNewestDraws) {
    // Four numbers of the set come up once each inside the window; the fifth comes up only in
    // one element at or beside an edge of the window. It makes the fifth hit, and the set
    // passes, exactly when that element belongs to the window.
    for (const GameProfile* game : GameProfile::All()) {
        const int first = game->FiveNewestFirstElement();
        const int last = game->FiveNewestLastElement();
        const WindowEdge edges[] = {
            {"the element just before the window", first - 1, false},
            {"the window's first element", first, true},
            {"the window's last element", last, true},
            {"the element just after the window", last + 1, false},
        };
        // 10 to 13 inside the window, 20 at the edge, the rest nowhere.
        Set candidate = {"10", "11", "12", "13", "20", "30", "32"};
        // Cuts the list to the game's size; the first five numbers, which decide the outcome,
        // remain.
        candidate.resize(static_cast<size_t>(game->numbers_per_set));
        for (const WindowEdge& edge : edges) {
            FakeSite site(*game);
            for (int i = 0; i < 4; ++i) {
                // Fills elements first + 1 to first + 4, which overlap none of the edges under
                // test. That gives four hits, one short of passing.
                site.recent_list[static_cast<size_t>(first + 1 + i)] = std::to_string(10 + i);
            }
            site.recent_list[static_cast<size_t>(edge.element)] = "20";
            // The other switches stay off and the list is empty, so only the recent-draw filter
            // can refuse the set.
            site.recent_on = true;
            site.candidate.assign(1, "");
            site.candidate.insert(site.candidate.end(), candidate.begin(), candidate.end());
            generate::PausePoints pauses = NoPauses();
            generate::GenerationPipeline pipeline(*game, site, pauses);
            EXPECT_EQ(pipeline.Filter(), edge.counted) << game->program_name << ": " << edge.where;
        }
    }
}

// Offers a draw's candidates as texts only, as the candidate array holds them.
class AsTexts : public generate::CandidateDraw {
  public:
    explicit AsTexts(generate::CandidateDraw& draw) : draw_(draw) {}
    void Restart() override { draw_.Restart(); }
    bool Next() override { return draw_.Next(); }

  private:
    generate::CandidateDraw& draw_;
};

// Marks for up to 64 cells, all clear at the start. The index is not checked, so a game's highest
// number must not exceed 64.
class PlainCells : public generate::PositionCells {
  public:
    void SetMarked(int32_t cell, bool marked) override {
        marks_[static_cast<size_t>(cell)] = marked;
    }
    bool Marked(int32_t cell) const override { return marks_[static_cast<size_t>(cell)]; }

  private:
    std::array<bool, 64> marks_{};
};

TEST(GenerationPipeline, CandidatesTestedAsNumbersOrAsTextsMakeTheSameSets) {
    for (const GameProfile* game : GameProfile::All()) {
        for (const bool recent_draw_generator : {false, true}) {
            // Both arrays are indexed by as_numbers: 0 for the run on texts, 1 for the run on
            // number sets.
            std::vector<Set> made[2];
            int32_t attempts[2] = {0, 0};
            for (const bool as_numbers : {false, true}) {
                FakeSite site(*game);
                site.last_set_index = 39;
                site.recent_on = !recent_draw_generator;
                site.gap_on = true;
                site.consecutive_on = true;
                for (int e = game->FiveNewestFirstElement(); e <= game->FiveNewestLastElement();
                     ++e) {
                    // Multiplying by 7 scatters the numbers over the window and the remainder
                    // keeps them in 1 to M: in vorel5 elements 1, 2 and 5 hold 08, 15 and 05.
                    site.recent_list[static_cast<size_t>(e)] =
                        game::TwoDigit(e * 7 % game->highest_number + 1);
                }
                // Created anew for each run with the same seed, so both runs are fed the same
                // random values and any difference comes from the candidate's form.
                std::mt19937_64 engine(3);
                std::uniform_real_distribution<double> uniform(0.0, 1.0);
                generate::PausePoints pauses(nullptr, 1 << 20);
                generate::GenerationPipeline pipeline(*game, site, pauses);
                PlainCells cells;
                std::vector<int32_t> permutation(static_cast<size_t>(game->highest_number) + 1);
                generate::RandomPermutationDraw random_draw(
                    *game, [&] { return uniform(engine); }, pauses, cells, permutation,
                    site.candidate, site.attempts);
                generate::RecentDrawDraw recent_draw(
                    *game, [&] { return uniform(engine); }, pauses, site.recent_list,
                    site.candidate, site.attempts);
                // The two draws have different types, so one branch needs the cast to the base
                // class for the conditional to have a common type and bind a reference.
                generate::CandidateDraw& draw =
                    recent_draw_generator ? static_cast<generate::CandidateDraw&>(recent_draw)
                                          : random_draw;
                AsTexts texts(draw);
                pipeline.Run(as_numbers ? draw : texts);
                // The rows are copied out because the site ends with this pass of the loop.
                made[as_numbers] = site.rows;
                attempts[as_numbers] = site.attempts;
            }
            // Without this check two runs that both stopped early with the same rows would count
            // as equal.
            EXPECT_EQ(made[0].size(), 40u) << game->program_name;
            EXPECT_EQ(made[0], made[1]) << game->program_name;
            // The same count at the end means that the last round refused equally many candidates
            // in both forms.
            EXPECT_EQ(attempts[0], attempts[1]) << game->program_name;
        }
    }
}

TEST(GenerationPipeline, AStopRequestEndsAnImpossibleSearchWithinOneRestart) {
    const GameProfile& game = GameProfile::Vorel7();
    FakeSite site(game);
    site.last_set_index = 49;
    const Set listed = {"01", "02", "03", "04", "05", "06", "07"};
    site.rows = {listed};
    // The queue keeps its last element, so this one refused set is offered for ever and only the
    // stop can end the run.
    ScriptedDraw draw(site, {listed});  // always a duplicate
    int drawn_at_stop = -1;
    draw.before_each = [&] {
        if (draw.drawn == 2500) {  // the third restart of the first set is under way
            site.stop = true;
            drawn_at_stop = draw.drawn;
        }
    };
    generate::PausePoints pauses = NoPauses();
    generate::GenerationPipeline pipeline(game, site, pauses);
    pipeline.Run(draw);

    // The stop is not looked at between candidates: the round goes on until its attempts are used
    // up. Rounds end at 1000, 2000 and 3000, so about 500 more candidates are drawn here, within
    // the allowance of one full round.
    EXPECT_LE(draw.drawn - drawn_at_stop, 1001);
    EXPECT_EQ(site.rows.size(), 1u);
    EXPECT_EQ(site.events.back(), "end");
    // The run ends directly at a restart point, with no acceptance in between.
    EXPECT_EQ(site.events[site.events.size() - 2], "restart");
}

TEST(GenerationPipeline, ASetUnderWayWhenTheStopComesIsStillAppended) {
    const GameProfile& game = GameProfile::Vorel5();
    FakeSite site(game);
    site.last_set_index = 9;
    ScriptedDraw draw(site, {{"01", "02", "03", "04", "05"}, {"06", "07", "08", "09", "10"}});
    draw.before_each = [&] {
        if (draw.drawn == 2) site.stop = true;  // while set 1 is being drawn
    };
    generate::PausePoints pauses = NoPauses();
    generate::GenerationPipeline pipeline(game, site, pauses);
    pipeline.Run(draw);
    EXPECT_EQ(site.rows.size(), 2u);
    // Set 1 is finished and accepted after the stop. Set 2 still gets its head and its restart
    // point, where the stop is finally seen, so its head appears without an acceptance.
    EXPECT_EQ(site.events,
              (std::vector<std::string>{"begin", "set 0", "restart", "accept 0 first", "set 1",
                                        "restart", "accept 1", "set 2", "restart", "end"}));
}

TEST(GenerationPipeline, TheRecentDrawFilterCountsOneReadingOfTheList) {
    // Two lists that each give the candidate 5 hits, at alternate elements of the window: a
    // filter that read the list element by element while a reload swapped it would count 0
    // or 10.
    const GameProfile& game = GameProfile::Vorel7();
    FakeSite site(game);
    std::vector<std::string> even = site.recent_list;
    std::vector<std::string> odd = site.recent_list;
    const size_t first = static_cast<size_t>(game.FiveNewestFirstElement());
    // One list uses offsets 0, 2, 4, 6 and 8 from the window's start, the other 1, 3, 5, 7 and 9,
    // both with the numbers 01 to 05.
    for (size_t i = 0; i < 5; ++i) {
        even[first + 2 * i] = "0" + std::to_string(i + 1);
        odd[first + 2 * i + 1] = "0" + std::to_string(i + 1);
    }
    site.recent_list = even;
    site.recent_on = true;
    // Exactly five of the seven numbers are in either list; 20 and 30 are in neither, so losing a
    // single hit would make the set fail.
    site.candidate = {"", "01", "02", "03", "04", "05", "20", "30"};
    bool odd_next = true;
    generate::PausePoints pauses(
        [&] {
            // Assigns into the very list the site hands out by reference, so the filter needs its
            // counts or its own copy before it pauses.
            site.recent_list = odd_next ? odd : even;
            odd_next = !odd_next;
        },
        1);
    generate::GenerationPipeline pipeline(game, site, pauses);
    // Repeating the check lets the filter start from whichever list the previous pauses left
    // behind.
    for (int candidate = 0; candidate < 4; ++candidate) EXPECT_TRUE(pipeline.Filter()) << candidate;
}

TEST(GenerationPipeline, RowsRemovedByAResetNoLongerCountAsDuplicates) {
    const GameProfile& game = GameProfile::Vorel5();
    FakeSite site(game);
    site.last_set_index = 1;
    const Set x = {"01", "03", "05", "07", "09"};
    const Set y = {"02", "04", "06", "08", "10"};
    site.rows = {x};
    // x (listed), x (listed), then the list is reset: x again goes in; for the next set x is
    // listed once more and y goes in.
    ScriptedDraw draw(site, {x, x, x, x, y});
    draw.before_each = [&] {
        // Clears the rows while the third candidate is being drawn, before it is tested, so the
        // earlier refusals of the same set must not be remembered.
        if (draw.drawn == 3) site.rows.clear();
    };
    generate::PausePoints pauses = NoPauses();
    generate::GenerationPipeline pipeline(game, site, pauses);
    pipeline.Run(draw);
    EXPECT_EQ(site.rows, (std::vector<Set>{x, y}));
    // Two refusals, x accepted, one more refusal, y accepted. Fewer draws would mean that a listed
    // set was let in, more that a removed row still counted.
    EXPECT_EQ(draw.drawn, 5);
}

}  // namespace
