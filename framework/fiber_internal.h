#pragma once
// Scheduler hooks that other parts of the layer use (modal boxes from fibers, the event loop).
// Not for program code.

#include <cstdint>
#include <functional>

namespace fw::detail {

// The running fiber's id, or 0 on the user-interface thread's own stack.
uint64_t CurrentFiberId();

// Suspends the running fiber until Wake is called for it; it is not resumed by the scheduler
// meanwhile. Throws the kill request when the fiber is killed while blocked.
void Block();

// Makes a blocked fiber ready again; it resumes at the scheduler's next pass. Does nothing for a
// fiber that is not blocked or no longer exists.
void Wake(uint64_t fiber_id);

// Starts the scheduler's pump on the running event loop (called by Application::Run) and stops
// it for good (called when the program quits). Until StopScheduler the pump works in any event
// loop; StartScheduler after a stop (tests starting afresh) lets it work again.
void StartScheduler();
void StopScheduler();

// Work that brings a control's widget up to date with what a fiber wrote to it, run when the
// fiber gives way (switches back to whoever resumed it): only then can the window be painted,
// so a fiber that rewrites a label thousands of times between two switches costs one update of
// the widget. A call for an `owner` that already has work waiting does nothing more (the waiting
// work reads the latest value). ForgetShow drops an owner's waiting work (its control is going
// away).
void ShowWhenFiberGivesWay(const void* owner, std::function<void()> show);
void ForgetShow(const void* owner);

// The fibers behind Thread. StartFiber queues a new fiber that runs body at the scheduler's next
// pass and returns its id (0, and nothing queued, once the program has asked to quit). KillFiber
// and FiberAlive accept any id, also one that has ended.
uint64_t StartFiber(std::function<void()> body);
void KillFiber(uint64_t fiber_id);
bool FiberAlive(uint64_t fiber_id);

}  // namespace fw::detail
