// Appending sets to a visible list from a cooperative thread that yields after every row, the way
// the generators fill the set list: the total time, and how long the event loop went without
// serving a 1 ms timer meanwhile (the worst pause the user would feel).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <string>

#include "bench/tick_gaps.h"
#include "framework/listbox.h"
#include "framework/thread.h"
#include "framework/window.h"

namespace {

class BenchWindow : public fw::Window {
  protected:
    void Layout() override { SetBounds(40, 40, 300, 620); }
};

constexpr int kRows = 10000;
constexpr int kColumns = 9;

void BM_ListboxAppendFromFiber(benchmark::State& state) {
    fw::SetTimeSlice(3);
    double worst_gap_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto& window = fw::Accessor<BenchWindow>();
        auto* list = window.Add<fw::Listbox>("StrGrid", 20, 20, 236, 568);
        list->SetColumnCount(kColumns);
        list->SetColumnWidths("25,25,25,25,25,25,25,30,15");
        list->SetHasHeading(true);
        list->SetGridLines(true, true);
        list->SetScrollBarVertical(fw::Listbox::ScrollBar::On);
        list->SetTextSize(8);
        list->CellBackgroundPaint = [](fw::Graphics& g, int row, int) {
            g.SetForeColor(row % 2 == 0 ? 0xEDF3FE : 0xFFFFFF);
            g.FillRect(0, 0, g.Width(), g.Height());
            return false;
        };
        window.Show();
        QApplication::processEvents();

        fw::Thread thread;
        thread.Body = [list] {
            for (int row = 0; row < kRows; ++row) {
                list->AddRow(std::to_string(row % 37 + 1));
                for (int column = 1; column < kColumns; ++column) {
                    list->SetCell(row, column, std::to_string((row + column) % 43 + 1));
                }
                fw::Yield();
            }
        };

        state.ResumeTiming();
        const TickGaps run =
            RunWhileTicking([&] { thread.Run(); }, [&] { return thread.IsRunning(); });
        state.PauseTiming();
        worst_gap_ms = std::max(worst_gap_ms, run.longest_gap_ms);
        if (list->ListCount() != kRows) state.SkipWithError("rows missing");
        window.Close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_tick_gap_ms"] = worst_gap_ms;
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ListboxAppendFromFiber)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
