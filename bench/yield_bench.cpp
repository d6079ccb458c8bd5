// The cost of a cooperative yield: nearly nothing within a time slice, one fiber switch when the
// scheduler is stepped directly, and a trip through the event loop when the pump drives it.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <memory>
#include <vector>

#include "framework/thread.h"

namespace {

// Sets the scheduler up for one benchmark and restores the program's defaults afterwards.
class SchedulerSetup {
  public:
    SchedulerSetup(double slice_ms, bool automatic) : saved_slice_(fw::TimeSlice()) {
        fw::SetTimeSlice(slice_ms);
        fw::SetAutomaticScheduling(automatic);
    }
    ~SchedulerSetup() {
        fw::KillAllFibers();
        fw::SetTimeSlice(saved_slice_);
        fw::SetAutomaticScheduling(true);
    }
    SchedulerSetup(const SchedulerSetup&) = delete;
    SchedulerSetup& operator=(const SchedulerSetup&) = delete;

  private:
    double saved_slice_;
};

// A yield in a fiber that has not used up its 3 ms slice: it returns at once. The loop itself
// runs on the fiber; the rare switch at the end of a slice is included.
void BM_YieldWithinSlice(benchmark::State& state) {
    SchedulerSetup setup(3, false);
    fw::Thread thread;
    thread.Body = [&state] {
        for (auto _ : state) fw::Yield();
    };
    thread.Run();
    while (thread.IsRunning()) fw::RunReadyFibers();
}
BENCHMARK(BM_YieldWithinSlice);

// One pass of the stepping scheduler over one fiber that yields at once: a switch into the
// fiber and back.
void BM_SwitchRoundTrip(benchmark::State& state) {
    SchedulerSetup setup(0, false);
    fw::Thread thread;
    thread.Body = [] {
        for (;;) fw::Yield();
    };
    thread.Run();
    for (auto _ : state) benchmark::DoNotOptimize(fw::RunReadyFibers());
}
BENCHMARK(BM_SwitchRoundTrip);

// A yield with slice 0 driven by the event loop's pump: every yield suspends the fiber, the
// event loop processes its pending events and the pump resumes the fiber. Measured with one and
// with three fibers yielding (the time is per yield of the measured fiber).
void BM_YieldThroughEventLoop(benchmark::State& state) {
    SchedulerSetup setup(0, true);
    QEventLoop loop;
    std::vector<std::unique_ptr<fw::Thread>> others;
    for (int64_t i = 1; i < state.range(0); ++i) {
        others.push_back(std::make_unique<fw::Thread>());
        others.back()->Body = [] {
            for (;;) fw::Yield();
        };
        others.back()->Run();
    }
    fw::Thread measured;
    measured.Body = [&] {
        for (auto _ : state) fw::Yield();
        loop.quit();
    };
    measured.Run();
    loop.exec();
}
BENCHMARK(BM_YieldThroughEventLoop)->Arg(1)->Arg(3);

}  // namespace
