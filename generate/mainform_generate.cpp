// The main window's generate command and its two generator runs. The command decides by the text
// of its label: "セット" starts a run, "ストップ" asks the running generator to stop at its next
// restart point and gives the window its idle look at once. Both generators share one run (the
// pipeline of generation_pipeline.h) and differ only in how they draw a candidate: the random
// generator from random permutations at positions marked in the position cells, the recent-draw
// generator from the main numbers of the five newest draws. The run works on the window's own
// state (R_List, OverFlow_Counter, RndNumber, the position cells, the set list) and shows its
// progress in the window's controls; it runs on a cooperative thread and pauses in every pass of
// its loops, so the window stays usable.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/listbox.h"
#include "framework/services.h"
#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/game_texts.h"
#include "generate/candidate_draw.h"
#include "generate/elapsed_time.h"
#include "generate/generation_pipeline.h"
#include "generate/pause_points.h"
#include "windows/info/info_form.h"
#include "windows/main/command_states.h"
#include "windows/main/mainform.h"
#include "windows/main/mainform_texts.h"

namespace {

// While the scheduler hands out time slices, a pause that comes before the slice is used up
// returns at once; the random generator passes thousands of pause points per candidate and
// draws a candidate in about half a microsecond, so a run asks the scheduler only at every
// this-many: every few dozen microseconds of the random generator's work, every millisecond or
// so of the recent-draw generator's, well within a slice. With slices off (tests stepping the
// scheduler) it asks at every pause point.
constexpr int32_t kPausePointsPerYield = 1 << 18;

int32_t PauseStride() {
    return fw::TimeSlice() > 0 ? kPausePointsPerYield : 1;
}

// The sort direction a start gives every column of the set list: ascending.
constexpr int kAscending = 1;

// The random generator's marks, kept in the window's position cells.
class WindowPositionCells : public generate::PositionCells {
  public:
    explicit WindowPositionCells(Mainform& form) : form_(form) {}
    void SetMarked(int32_t cell, bool marked) override {
        form_.SelectNumberButton[static_cast<size_t>(cell)]->SetValue(marked);
    }
    bool Marked(int32_t cell) const override {
        return form_.SelectNumberButton[static_cast<size_t>(cell)]->Value();
    }

  private:
    Mainform& form_;
};

// The random draws of a run: words of the program's random source, a block at a time, or value
// by value through Rnd while a test steers it.
generate::RandomSource RunRandomSource() {
    return generate::RandomSource::FromWords(fw::RandomWords, fw::Rnd);
}

}  // namespace

// A generation run on the main window: the window is its site. While a run is in progress the
// window knows it, so that SetFilter_Func tests a candidate with the run's index of the listed
// sets instead of building one.
class Mainform::GenerationRun : public generate::RunSite {
  public:
    explicit GenerationRun(Mainform& form)
        : form_(form),
          pauses_([] { fw::Yield(); }, PauseStride()),
          pipeline_(game::Game(), *this, pauses_) {}

    ~GenerationRun() override {
        if (form_.active_generation_run == this) form_.active_generation_run = nullptr;
    }

    GenerationRun(const GenerationRun&) = delete;
    GenerationRun& operator=(const GenerationRun&) = delete;

    // Runs the whole generation with the draw, as the window's run in progress.
    void Run(generate::CandidateDraw& draw) {
        form_.active_generation_run = this;
        pipeline_.Run(draw);
    }

    bool Filter() { return pipeline_.Filter(); }
    generate::PausePoints& Pauses() { return pauses_; }

    // ---- The site ----
    std::vector<std::string>& Candidate() override { return form_.R_List; }
    int32_t& Attempts() override { return form_.OverFlow_Counter; }
    int32_t LastSetIndex() override { return form_.GenerateCounter; }

    void RunBegins() override { command_states::ApplyRunStartedProgressBar(form_); }
    void SetBegins(int32_t set_index) override { command_states::ApplyEachSet(form_, set_index); }
    void RestartPoint() override {
        form_.SetCountTime_Func();
        form_.StrGrid->SetScrollBarVertical(fw::Listbox::ScrollBar::On);
    }
    bool StopRequested() override { return form_.Generate_Flag; }

    bool RecentDrawFilterOn() override { return form_.old5Check->Value(); }
    bool GapFilterOn() override { return form_.JumpNumberCheck->Value(); }
    bool ConsecutiveFilterOn() override { return form_.DoubleNumberCheck->Value(); }
    const std::vector<std::string>& RecentDrawList() override { return form_.matchBase_List; }

    int32_t ListCount() override { return form_.StrGrid->ListCount(); }
    std::string Cell(int32_t row, int32_t column) override {
        return form_.StrGrid->Cell(row, column);
    }

    void Accept(int32_t set_index, bool& first_set) override {
        form_.SetAdd_Func(set_index, first_set);
    }
    void RunEnds() override {
        form_.Generate_Flag = false;
        command_states::ApplyRunEnded(form_);
    }

  private:
    Mainform& form_;
    generate::PausePoints pauses_;
    generate::GenerationPipeline pipeline_;
};

void Mainform::SetButton_Action() {
    const std::string state = SetText->Text();
    if (state == mainform_texts::kSetIdle) {
        // One generator at a time, and a start always starts: a generator still alive from a
        // stopped run or a reset ends here, at the pause where it waits, without appending;
        // the new run begins with no stop request pending.
        CancelGenerators_Func();
        Generate_Flag = false;
        command_states::ApplyRunStarted(*this);
        for (int column = 0; column < game::Game().SetListColumnCount(); ++column) {
            StrGrid->SetColumnSortDirection(column, kAscending);
        }
        startTime = fw::MonotonicSeconds();
        infoForm::Instance().Show();
        // The recent-draw filter box runs the random generator (whose filter reads the box);
        // the recent-draw generator runs only with its own box ticked.
        if (old5Check->Value()) {
            Generate.Run();
        } else if (check25->Value()) {
            Gen25.Run();
        } else {
            Generate.Run();
        }
    } else if (state == mainform_texts::kSetRunning) {
        // The run sees the request at its next restart point; the window looks idle at once.
        Generate_Flag = true;
        command_states::ApplyStoppedByUser(*this);
    } else {
        command_states::ShowNoDraw(*this, game::kNoDrawCaption);
    }
}

void Mainform::CancelGenerators_Func() {
    Generate.Kill();
    Gen25.Kill();
}

void Mainform::Generate_Run() {
    GenerationRun run(*this);
    WindowPositionCells cells(*this);
    generate::RandomPermutationDraw draw(game::Game(), RunRandomSource(), run.Pauses(), cells,
                                         RndNumber, R_List, OverFlow_Counter);
    run.Run(draw);
}

void Mainform::Gen25_Run() {
    GenerationRun run(*this);
    generate::RecentDrawDraw draw(game::Game(), RunRandomSource(), run.Pauses(), matchBase_List,
                                  R_List, OverFlow_Counter);
    run.Run(draw);
}

void Mainform::SetCountTime_Func() {
    const double now = fw::MonotonicSeconds();
    endTime = now;
    TimerLabel->SetText(generate::ElapsedTimeText(now - startTime));
}

bool Mainform::SetFilter_Func() {
    if (active_generation_run != nullptr) return active_generation_run->Filter();
    // Outside a run: the same tests, with an index made for this one candidate.
    GenerationRun single(*this);
    return single.Filter();
}

void Mainform::SetAdd_Func(int32_t set_index, bool& first_set) {
    const int numbers_per_set = game::Game().numbers_per_set;
    StrGrid->AddRow("");
    for (int column = 0; column < numbers_per_set; ++column) {
        StrGrid->SetCell(StrGrid->ListCount() - 1, column, R_List[static_cast<size_t>(column) + 1]);
    }
    if (!color_flag1) {
        color_flag1 = true;
        // The strip's marks follow this switch, which no strip cell announces.
        infoForm::Instance().RefreshStrips();
    }
    command_states::ApplySetAccepted(*this, set_index);
    if (first_set) {
        // Selecting the row that is already selected raises nothing, yet the set display must
        // show row 0 after the run's first set.
        if (StrGrid->ListIndex() == 0) {
            StrGrid_Change();
        } else {
            StrGrid->SetListIndex(0);
        }
        first_set = false;
    }
}
