#pragma once
// Drawing candidate sets: the part in which the two generators differ. Both put the K numbers of
// a candidate, as plain decimal texts, into elements 1 to K of the candidate array (element 0
// stays the empty text) and count every attempt; after 1000 attempts at one set they ask for a
// restart, where the run checks its stop request and draws afresh. Everything after the draw
// (two-digit form, sort, filters, append) is shared: generation_pipeline.h.
//
// - RandomPermutationDraw, the random generator: at every restart it picks K distinct positions
//   out of M and marks them in the position cells; every attempt draws a random permutation of
//   1 to M and takes the numbers standing at the marked positions.
// - RecentDrawDraw, the recent-draw generator: every attempt picks K distinct places among the
//   main numbers of the five newest draws and takes the numbers standing there; a candidate whose
//   numbers are not K distinct numbers of 1 to M is drawn again.
//
// Both draw from an injected random source and pass a pause point after every comparison that
// finds two draws different, every position cell touched and every draw of the recent-draw
// generator. The random generator passes the pause points of a permutation together once it is
// drawn: drawing it touches nothing that the rest of the program shows or changes.
//
// A candidate comes as texts (Next, as the candidate array holds it) or as a set of numbers
// (NextNumbers), the form in which the run tests it: the texts are written only for the sets
// that are accepted.

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_profile.h"
#include "generate/number_set.h"
#include "generate/pause_points.h"
#include "generate/random_source.h"
#include "generate/set_filters.h"

namespace generate {

// Attempts one position draw serves before the set goes back to its restart point.
inline constexpr int32_t kAttemptsPerRestart = 1000;

// One candidate draw strategy.
class CandidateDraw {
  public:
    virtual ~CandidateDraw() = default;
    // At every restart point of a set, after the run has found no stop request.
    virtual void Restart() = 0;
    // Draws the next candidate into elements 1 to K of the candidate array, as plain decimal
    // texts in the order drawn. False when the attempts of this restart are used up: the run
    // goes back to its restart point.
    virtual bool Next() = 0;

    // What NextNumbers gave.
    enum class Drawn {
        kRestart,  // the attempts of this restart are used up
        kNumbers,  // the candidate, as a set of numbers
        kTexts,    // the candidate, written as texts into the candidate array (Next)
    };
    // Draws the next candidate as a set of numbers, the form in which the run tests it. A draw
    // that has only texts to give writes them, as Next does.
    virtual Drawn NextNumbers(NumberSet& numbers) {
        (void)numbers;
        return Next() ? Drawn::kTexts : Drawn::kRestart;
    }
};

// The marks of the random generator: one cell per position of the permutation (cell i for place
// i + 1). Setting a mark raises nothing; reading gives exactly what was set.
class PositionCells {
  public:
    virtual ~PositionCells() = default;
    virtual void SetMarked(int32_t cell, bool marked) = 0;
    virtual bool Marked(int32_t cell) const = 0;
};

class RandomPermutationDraw : public CandidateDraw {
  public:
    // `permutation` holds the elements 0 to M (1 to M used), `candidate` 0 to K; `attempts` is
    // the run's attempt count, set to 0 by the run at every restart point.
    RandomPermutationDraw(const game::GameProfile& game, RandomSource random, PausePoints& pauses,
                          PositionCells& cells, std::vector<int32_t>& permutation,
                          std::vector<std::string>& candidate, int32_t& attempts);

    // Clears all M cells, draws K distinct positions Int(Rnd × M) and marks them, in the order
    // drawn.
    void Restart() override;
    // Counts the attempt; draws the permutation: place k gets Int(Rnd × (M + 1)), 0 counting as
    // 1, drawn again while it equals an earlier place; reads the marked cells in ascending order
    // and takes the numbers at those places.
    bool Next() override;
    Drawn NextNumbers(NumberSet& numbers) override;

    // The positions of the last restart, in the order drawn.
    const std::vector<int32_t>& Positions() const { return positions_; }

  private:
    // The attempt up to the reading of the cells: false when the attempts are used up.
    bool DrawAttempt();
    void DrawPermutation();
    // Draws the permutation; returns the pause points passed, every comparison counted exactly
    // or a bound of them.
    template <bool kEveryComparison>
    int64_t DrawPermutationCounting();
    // The marked cells, in ascending order. Only the run marks them, at its restart points, so
    // one reading serves every attempt until the next restart.
    void ReadMarks();

    int32_t numbers_per_set_;
    int32_t highest_number_;
    RandomSource random_;
    PausePoints& pauses_;
    PositionCells& cells_;
    std::vector<int32_t>& permutation_;
    std::vector<std::string>& candidate_;
    int32_t& attempts_;
    std::vector<int32_t> positions_;
    std::vector<int32_t> marked_cells_;
    bool marks_read_ = false;
    // Where each number stands in the permutation being drawn, kept while every comparison is
    // counted (element 0 takes the writes of draws that are thrown away).
    std::vector<int32_t> place_of_;
};

class RecentDrawDraw : public CandidateDraw {
  public:
    // `recent_draw_list` is the recent-draw list as the draw-history load keeps it; the draw
    // reads the five newest draws' main numbers from it again whenever the run has paused (only
    // then can a reload have replaced it), so a candidate's numbers come from one list.
    RecentDrawDraw(const game::GameProfile& game, RandomSource random, PausePoints& pauses,
                   const std::vector<std::string>& recent_draw_list,
                   std::vector<std::string>& candidate, int32_t& attempts);

    // The recent-draw generator has no state of its own between attempts.
    void Restart() override {}
    // Stage 1 draws the first place; the attempt is counted; stages 2 to K draw the others, each
    // stage n + 1 times with n = Int(Rnd × (18 − 2k)), every place compared with the earlier
    // ones. A place drawn as Int(Rnd × (last + 1)) below the window's first element becomes that
    // first element. A candidate holding a number twice, or a text that is not a whole number
    // from 1 to M, goes back to stage 1.
    bool Next() override;
    Drawn NextNumbers(NumberSet& numbers) override;

    // The places of the last candidate (elements of the recent-draw list).
    const std::vector<int32_t>& Places() const { return places_; }

  private:
    // Draws places until they hold K distinct numbers of the game: false when the attempts are
    // used up.
    bool DrawCandidate(NumberSet& numbers);
    int32_t DrawPlace();
    // Stage k (2 or more): false when stage 2 met the first place (the attempt is counted again).
    bool DrawStage(int32_t k);
    // The number at a place when it is a number of the game; 0 otherwise.
    int32_t NumberAt(int32_t place) const;

    int32_t numbers_per_set_;
    int32_t highest_number_;
    int32_t first_element_;
    int32_t last_element_;
    RandomSource random_;
    PausePoints& pauses_;
    const std::vector<std::string>& recent_draw_list_;
    std::vector<std::string>& candidate_;
    int32_t& attempts_;
    std::vector<int32_t> places_;  // elements 1 to K used
    RecentDrawWindow window_;
    int64_t window_read_at_pause_ = -1;
};

}  // namespace generate
