#pragma once
// One generation run, the same for both generators: for every set a head (the remaining-sets
// text, then the restart point with the elapsed time and the stop request), then candidates from
// the generator's draw until one passes, each brought into the form of a set (two-digit texts,
// ascending) and put through the five tests in order: recent-draw filter, gap filter,
// consecutive-number filter, duplicate test, last-row test. An accepted set is appended; after
// the last set, or at the restart point that finds the stop request, the run ends.
//
// The run works through a RunSite: the main window when the program runs it, plain storage in a
// benchmark. The site owns the candidate array and the attempt count and shows the run's
// progress; the pipeline keeps only what helps it test candidates fast (the listed sets' index,
// the last reading of the recent draws, the filter switches and the list's bottom row as they
// stood when the run last paused).
//
// The candidates of the two generators are carried as sets of numbers until one is accepted; its
// texts are written then. A candidate given as texts (the site's candidate array) is tested by
// the same rules on its texts.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/game_profile.h"
#include "generate/candidate_draw.h"
#include "generate/listed_sets.h"
#include "generate/number_set.h"
#include "generate/pause_points.h"
#include "generate/set_filters.h"

namespace generate {

class RunSite {
  public:
    virtual ~RunSite() = default;

    // The candidate: elements 1 to K hold its texts, element 0 the empty text.
    virtual std::vector<std::string>& Candidate() = 0;
    // Attempts at the current set since its last restart point.
    virtual int32_t& Attempts() = 0;
    // The index of the run's last set (sets minus one), read again before every set.
    virtual int32_t LastSetIndex() = 0;

    // The run's first action (the progress bar).
    virtual void RunBegins() = 0;
    // Set `set_index` (from 0) begins.
    virtual void SetBegins(int32_t set_index) = 0;
    // Every restart point, before the stop request is read: the elapsed time.
    virtual void RestartPoint() = 0;
    virtual bool StopRequested() = 0;

    // The filter switches, read for every candidate when its test comes.
    virtual bool RecentDrawFilterOn() = 0;
    virtual bool GapFilterOn() = 0;
    virtual bool ConsecutiveFilterOn() = 0;
    // The recent-draw list (the five newest draws' main numbers in elements first to last).
    virtual const std::vector<std::string>& RecentDrawList() = 0;

    // The set list as it stands now.
    virtual int32_t ListCount() = 0;
    virtual std::string Cell(int32_t row, int32_t column) = 0;

    // Appends the candidate as the list's new bottom row and shows it; the first set of the run
    // (`first_set` true) also becomes the selected row, and the flag is cleared.
    virtual void Accept(int32_t set_index, bool& first_set) = 0;
    // The run leaves its loop, all sets made or the stop request seen.
    virtual void RunEnds() = 0;
};

class GenerationPipeline {
  public:
    GenerationPipeline(const game::GameProfile& game, RunSite& site, PausePoints& pauses);

    // A whole run with the generator's draw.
    void Run(CandidateDraw& draw);

    // The five tests on the candidate as it stands in the site (two-digit texts, ascending);
    // false at the first test that rejects it.
    bool Filter();

    const ListedSetIndex& ListedSets() const { return listed_; }

  private:
    // A candidate as the tests see it: the integers its texts stand for, in the order of the
    // texts, and, when the texts are two-digit number texts in ascending order (every candidate
    // a draw makes), the set they spell. Other texts are compared as they are.
    struct Candidate {
        std::array<int32_t, kMostNumbersPerSet> values{};
        int32_t count = 0;
        std::optional<NumberSet> set;
        std::span<const std::string> texts;  // when there is no set
        std::span<const int32_t> Values() const {
            return std::span<const int32_t>(values).first(static_cast<size_t>(count));
        }
    };

    // Searches set `set_index` until one is appended (true) or the stop request is seen.
    bool SearchSet(CandidateDraw& draw, int32_t set_index, bool& first_set);
    // The two-digit form of each number and the ascending order, on the candidate's texts.
    void FormSet();
    Candidate FromTexts();
    static Candidate FromSet(NumberSet set);
    bool Passes(const Candidate& candidate);
    // The candidate's texts in the site, written for an accepted set.
    void WriteTexts(const Candidate& candidate);

    // What the run reads from the site (filter switches, recent draws, the list) can change only
    // while it pauses, or while the site runs code of its own; between those it keeps what it
    // read instead of asking again for every candidate.
    void ForgetWhatWasRead();
    void SeeWhetherPaused();
    void ReadSwitches();
    void ReadRecentDraws();
    void ReadList();
    void ReadRow(int32_t row, std::vector<std::string>& texts);

    int32_t numbers_per_set_;
    int32_t window_first_;
    int32_t window_last_;
    RunSite& site_;
    PausePoints& pauses_;
    ListedSetIndex listed_;
    RecentDrawWindow recent_;

    int64_t read_at_pause_ = -1;
    bool switches_read_ = false;
    bool recent_read_ = false;
    bool list_read_ = false;
    bool recent_on_ = false;
    bool gap_on_ = false;
    bool consecutive_on_ = false;
    int32_t rows_ = 0;
    std::vector<std::string> bottom_row_;
    std::vector<int32_t> text_values_;
};

}  // namespace generate
