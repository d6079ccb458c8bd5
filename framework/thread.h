#pragma once
// Cooperative threads. Every thread body runs on a fiber on the user-interface thread; fibers
// switch only where they yield. A scheduler driven by the event loop resumes the ready fibers in
// time slices, so a yield is nearly free until the running fiber has used its slice.

#include <functional>
#include <memory>

namespace fw {

// Gives the other fibers and the event loop a chance to run.
// - In a fiber: returns at once while the fiber's time slice lasts; once it is used up the
//   fiber is suspended and resumed on a later pass of the scheduler.
// - On the user-interface thread (outside any fiber): runs each ready fiber once and returns,
//   without dispatching any user input.
// A killed fiber's pending yield throws the kill request, which unwinds the fiber's stack.
void Yield();

// True while code runs on a fiber (a thread body or code it calls).
bool InFiber();

class Thread {
  public:
    Thread();
    ~Thread();  // kills the fiber if it is still alive
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The body that Run starts; bound once, when the owning window is laid out.
    std::function<void()> Body;

    // Starts Body on a new fiber, which first runs at the scheduler's next pass. A thread whose
    // fiber is still alive is not started again (the call does nothing).
    void Run();
    // Stops the fiber: it unwinds from its current yield point (destructors run) without running
    // any more of its body. A fiber that never ran is dropped without running. Killing the fiber
    // that is running takes effect at its next yield. Does nothing when no fiber is alive.
    void Kill();
    // True from Run until the body returns or the kill has unwound it.
    bool IsRunning() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

// The scheduler's time slice in milliseconds. 0 switches at every yield (used by tests that
// check exact interleavings). The program's default is 3.
void SetTimeSlice(double milliseconds);
double TimeSlice();

// Stepping for tests: with automatic pumping off, fibers run only from RunReadyFibers (or from
// a yield on the user-interface thread), never from the event loop by themselves.
void SetAutomaticScheduling(bool on);
// Resumes each fiber that is ready now once; returns how many were resumed.
int RunReadyFibers();
// The number of fibers alive (ready, running or blocked).
int LiveFiberCount();

// Kills every fiber (used when the program quits). Fibers are unwound; none runs again.
void KillAllFibers();

}  // namespace fw
