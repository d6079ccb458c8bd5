/*
 * Steps fibers by hand and checks how they start, switch, block, die and report errors. Run queues
 * a body, RunReadyFibers gives the queued fibers their turn and returns how many it resumed, and
 * Yield or Block inside the body gives control back to the test. Bodies capture the test's locals
 * by reference, so between passes a test reads those variables to see how far each body came. The
 * time slice, the scheduling mode and the error reporter belong to the whole program, so the
 * fixture sets or resets them around its tests.
 */
#include "framework/thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <array>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/core.h"
#include "framework/fiber_internal.h"
#include "test_support.h"

namespace {

// Stepping mode: fibers run only when a test runs a pass, and every yield switches.
class ThreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::SetTimeSlice(0);
        fw::SetAutomaticScheduling(false);
    }
    // Leftover fibers go first, while scheduling is still off, so the event loop cannot give them
    // another turn. A reporter set by a test captures that test's locals and has to be dropped
    // before the next test runs.
    void TearDown() override {
        fw::KillAllFibers();
        fw::SetAutomaticScheduling(true);
        fw::SetTimeSlice(0);
        fw::SetErrorReporter(nullptr);
    }
};

// Notes its own destruction: shows that a fiber's stack was unwound.
class Sentinel {
  public:
    // The flag must outlive the fiber's stack, because the destructor writes through this pointer
    // when the stack is unwound.
    explicit Sentinel(bool* destroyed) : destroyed_(destroyed) {}
    ~Sentinel() { *destroyed_ = true; }
    // With copying ruled out, one object stands for one stack frame, and a set flag means that
    // very frame was destroyed.
    Sentinel(const Sentinel&) = delete;
    Sentinel& operator=(const Sentinel&) = delete;

  private:
    bool* destroyed_;
};

TEST_F(ThreadTest, YieldInFiberSuspendsAndResumesInRunOrder) {
    std::vector<std::string> log;
    std::array<fw::Thread, 3> threads;
    const std::array<std::string, 3> names = {"a", "b", "c"};
    for (std::size_t i = 0; i < threads.size(); ++i) {
        // The name is copied into the body, which first runs after this loop has ended and i is
        // gone.
        threads[i].Body = [&log, name = names[i]] {
            for (int step = 0; step < 2; ++step) {
                log.push_back(name + std::to_string(step));
                fw::Yield();
            }
        };
    }
    threads[1].Run();
    threads[2].Run();
    threads[0].Run();
    EXPECT_TRUE(log.empty()) << "a body first runs at the next pass";

    EXPECT_EQ(fw::RunReadyFibers(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "c0", "a0"}));
    EXPECT_EQ(fw::RunReadyFibers(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "c0", "a0", "b1", "c1", "a1"}));
    EXPECT_EQ(fw::LiveFiberCount(), 3);
    // Each body yields twice, so the third pass resumes it after its second yield and it returns.
    // A fiber that ends during a pass still counts as resumed, hence 3.
    EXPECT_EQ(fw::RunReadyFibers(), 3);  // each body returns
    EXPECT_EQ(fw::LiveFiberCount(), 0);
    EXPECT_EQ(fw::RunReadyFibers(), 0);
}

TEST_F(ThreadTest, YieldOnUserInterfaceStackRunsEachReadyFiberOnce) {
    // Declared before the threads and so destroyed after them: the endless bodies below are
    // unwound by the Thread destructors while the counters they refer to still exist.
    std::array<int, 2> steps = {0, 0};
    std::array<fw::Thread, 2> threads;
    for (std::size_t i = 0; i < threads.size(); ++i) {
        threads[i].Body = [&steps, i] {
            for (;;) {
                ++steps[i];
                fw::Yield();
            }
        };
        threads[i].Run();
    }
    ASSERT_FALSE(fw::InFiber());
    // Outside a fiber, Yield acts as one pass over the ready fibers and then returns here.
    fw::Yield();
    EXPECT_EQ(steps, (std::array<int, 2>{1, 1}));
    fw::Yield();
    EXPECT_EQ(steps, (std::array<int, 2>{2, 2}));

    // Also with a time slice: a handler that yields in a loop gives each busy fiber one step,
    // not a whole slice.
    fw::SetTimeSlice(50);
    // If the bodies' own yields obeyed the 50 ms slice here, they would return at once and the
    // counters would run far past 3.
    fw::Yield();
    EXPECT_EQ(steps, (std::array<int, 2>{3, 3}));
}

// Counts the events it receives.
class EventCounter : public QObject {
  public:
    int received = 0;
    // Only the posted user event is counted and consumed; other events keep QObject's handling.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            ++received;
            return true;
        }
        return QObject::event(e);
    }
};

TEST_F(ThreadTest, YieldOnUserInterfaceStackDispatchesNoEvents) {
    EventCounter counter;
    // The event has to come from new, since Qt's queue takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    fw::Thread thread;
    thread.Body = [] { fw::Yield(); };
    thread.Run();
    fw::Yield();
    EXPECT_EQ(counter.received, 0);
    // Delivering the event by hand shows that it was still waiting in the queue through both
    // yields, the fiber's and the test's, and had not been lost.
    QCoreApplication::sendPostedEvents(&counter);
    EXPECT_EQ(counter.received, 1);
}

TEST_F(ThreadTest, FiberKnowsItselfAndTheUserInterfaceStackIsNoFiber) {
    // Zero is what CurrentFiberId returns outside a fiber, so a nonzero entry later shows both
    // that the body ran and that it had an id of its own.
    std::array<uint64_t, 2> ids = {0, 0};
    std::array<bool, 2> in_fiber = {false, false};
    std::array<fw::Thread, 2> threads;
    for (std::size_t i = 0; i < threads.size(); ++i) {
        threads[i].Body = [&, i] {
            ids[i] = fw::detail::CurrentFiberId();
            in_fiber[i] = fw::InFiber();
        };
        threads[i].Run();
    }
    fw::RunReadyFibers();
    EXPECT_NE(ids[0], 0u);
    EXPECT_NE(ids[1], 0u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(in_fiber, (std::array<bool, 2>{true, true}));
    EXPECT_FALSE(fw::InFiber());
    EXPECT_EQ(fw::detail::CurrentFiberId(), 0u);
}

// One way to be suspended, or not yet started, at the moment of the kill. The switch point runs
// inside the body, between a Sentinel and the flag that shows the body went on.
struct KillCase {
    const char* name;
    int passes_before_kill;              // 0: the fiber never ran
    std::function<void()> switch_point;  // where the body is suspended when it is killed
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the bytes of the struct.
void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class KillTest : public ThreadTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTest, UnwindsTheStackAndRunsNoMoreOfTheBody) {
    const KillCase& c = GetParam();
    bool started = false;
    bool destroyed = false;
    bool went_on = false;
    fw::Thread thread;
    thread.Body = [&] {
        started = true;
        // Built before the switch point, so it is on the stack whenever the fiber is suspended
        // there.
        Sentinel sentinel(&destroyed);
        c.switch_point();
        went_on = true;
    };
    thread.Run();
    for (int i = 0; i < c.passes_before_kill; ++i) fw::RunReadyFibers();
    // The kill proves something only if the fiber is still alive after its passes; a switch point
    // that came back too early fails here.
    ASSERT_TRUE(thread.IsRunning());

    thread.Kill();

    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(started, c.passes_before_kill > 0);
    // With 0 passes the body never began, so there is no Sentinel to destroy and both flags stay
    // false; with 1 or 3 passes both are true.
    EXPECT_EQ(destroyed, started);
    EXPECT_FALSE(went_on);
    EXPECT_EQ(fw::LiveFiberCount(), 0);
    EXPECT_EQ(fw::RunReadyFibers(), 0);
}

INSTANTIATE_TEST_SUITE_P(SwitchPoints, KillTest,
                         ::testing::Values(KillCase{"NeverRun", 0, [] { fw::Yield(); }},
                                           KillCase{"SuspendedAtYield", 1, [] { fw::Yield(); }},
                                           KillCase{"SuspendedAtYieldInLoop", 3,
                                                    [] {
                                                        // The first pass reaches the first yield and the
                                                        // next two go round the loop, so the kill meets a
                                                        // fiber that has already been resumed.
                                                        for (;;) fw::Yield();
                                                    }},
                                           KillCase{"Blocked", 1, [] { fw::detail::Block(); }},
                                           KillCase{"YieldUnderStdExceptionHandler", 1,
                                                    [] {
                                                        // If this handler caught the unwinding, the switch
                                                        // point would return normally and the body would go
                                                        // on to set its flag.
                                                        try {
                                                            fw::Yield();
                                                        } catch (const std::exception&) {
                                                            // An ordinary error handler must not
                                                            // stop the kill.
                                                        }
                                                    }},
                                           KillCase{"YieldInsideCatchBlock", 1,
                                                    [] {
                                                        // Here the kill comes while another exception is
                                                        // still being handled, so the unwinding has to leave
                                                        // an active catch block.
                                                        try {
                                                            throw std::runtime_error("handled");
                                                        } catch (const std::runtime_error&) {
                                                            fw::Yield();
                                                        }
                                                    }}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, so the case names contain no
                             // spaces.
                             return std::string(info.param.name);
                         });

TEST_F(ThreadTest, KillingTheRunningFiberTakesEffectAtItsNextYield) {
    // With a long slice the yield would otherwise return at once.
    for (double slice : {0.0, 60000.0}) {
        SCOPED_TRACE(slice);
        fw::SetTimeSlice(slice);
        bool destroyed = false;
        bool before_yield = false;
        bool alive_before_yield = false;
        bool after_yield = false;
        fw::Thread thread;
        thread.Body = [&] {
            Sentinel sentinel(&destroyed);
            // A fiber cannot unwind the frames it is executing in, so this call returns, the next
            // statements run and the thread still counts as running until the yield.
            thread.Kill();
            before_yield = true;
            alive_before_yield = thread.IsRunning();
            fw::Yield();
            after_yield = true;
        };
        thread.Run();
        EXPECT_EQ(fw::RunReadyFibers(), 1);
        EXPECT_TRUE(before_yield);
        EXPECT_TRUE(alive_before_yield);
        EXPECT_FALSE(after_yield);
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(thread.IsRunning());
    }
}

TEST_F(ThreadTest, KillFromAnotherFiberUnwindsTheVictimBeforeReturning) {
    std::vector<std::string> log;
    uint64_t victim_id = 0;
    uint64_t killer_id = 0;
    uint64_t id_while_unwinding = 0;
    uint64_t id_after_kill = 0;
    fw::Thread victim;
    fw::Thread killer;
    victim.Body = [&] {
        // A local object whose destructor runs during the unwinding and notes which fiber is
        // current at that moment.
        struct Unwound {
            std::vector<std::string>& log;
            uint64_t& id;
            ~Unwound() {
                id = fw::detail::CurrentFiberId();
                log.push_back("victim unwound");
            }
        } unwound{log, id_while_unwinding};
        victim_id = fw::detail::CurrentFiberId();
        for (;;) fw::Yield();
    };
    killer.Body = [&] {
        killer_id = fw::detail::CurrentFiberId();
        log.push_back("kill");
        // Kill lets the victim unwind under its own id and returns only when that is done, with
        // the killer current again. The log order and the three recorded ids check each part of
        // this.
        victim.Kill();
        id_after_kill = fw::detail::CurrentFiberId();
        log.push_back(victim.IsRunning() ? "victim alive" : "victim gone");
    };
    // The victim gets a pass of its own first, so that its local object is on the stack before the
    // killer runs; a victim that never started would have nothing to unwind.
    victim.Run();
    fw::RunReadyFibers();
    killer.Run();
    fw::RunReadyFibers();

    EXPECT_EQ(log, (std::vector<std::string>{"kill", "victim unwound", "victim gone"}));
    EXPECT_EQ(id_while_unwinding, victim_id);
    EXPECT_EQ(id_after_kill, killer_id);
    EXPECT_EQ(fw::LiveFiberCount(), 0);
}

TEST_F(ThreadTest, RunWhileAliveDoesNothing) {
    int runs = 0;
    fw::Thread thread;
    thread.Body = [&] {
        ++runs;
        fw::Yield();
    };
    thread.Run();
    // A second Run before the first pass must not queue the body again, or the live count would be
    // 2.
    thread.Run();
    EXPECT_EQ(fw::LiveFiberCount(), 1);
    fw::RunReadyFibers();
    thread.Run();  // suspended at its yield: still alive
    EXPECT_EQ(fw::LiveFiberCount(), 1);
    fw::RunReadyFibers();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(thread.IsRunning());

    // The restarted body counts its run and stops at its yield, so one pass is enough to reach 2;
    // the Thread destructor then ends it.
    thread.Run();  // a thread whose body has ended starts again
    fw::RunReadyFibers();
    EXPECT_EQ(runs, 2);
}

TEST_F(ThreadTest, IsRunningFromRunUntilTheBodyReturns) {
    fw::Thread thread;
    bool running_inside = false;
    thread.Body = [&] {
        running_inside = thread.IsRunning();
        fw::Yield();
    };
    EXPECT_FALSE(thread.IsRunning());
    thread.Run();
    EXPECT_TRUE(thread.IsRunning()) << "queued, not yet run";
    fw::RunReadyFibers();
    EXPECT_TRUE(running_inside);
    EXPECT_TRUE(thread.IsRunning()) << "suspended at its yield";
    fw::RunReadyFibers();
    EXPECT_FALSE(thread.IsRunning());
}

TEST_F(ThreadTest, BlockedFiberWaitsForItsWake) {
    uint64_t id = 0;
    bool woke = false;
    fw::Thread blocked;
    blocked.Body = [&] {
        // Wake takes an id, and the body notes its own here before it blocks.
        id = fw::detail::CurrentFiberId();
        fw::detail::Block();
        woke = true;
    };
    blocked.Run();
    EXPECT_EQ(fw::RunReadyFibers(), 1);
    EXPECT_EQ(fw::RunReadyFibers(), 0) << "a blocked fiber is not resumed by a pass";
    EXPECT_TRUE(blocked.IsRunning());
    EXPECT_EQ(fw::LiveFiberCount(), 1);

    fw::detail::Wake(id + 1000);  // no such fiber
    EXPECT_EQ(fw::RunReadyFibers(), 0);
    fw::detail::Wake(id);
    fw::detail::Wake(id);  // already ready: not queued twice
    EXPECT_FALSE(woke) << "woken fibers run at the next pass";
    // Two wakes came before this pass, yet the fiber is resumed once; a second queue entry would
    // make the count 2.
    EXPECT_EQ(fw::RunReadyFibers(), 1);
    EXPECT_TRUE(woke);
    EXPECT_FALSE(blocked.IsRunning());
    fw::detail::Wake(id);  // ended: nothing happens
    EXPECT_EQ(fw::RunReadyFibers(), 0);
}

TEST_F(ThreadTest, WakeLeavesAReadyFiberAlone) {
    uint64_t id = 0;
    int steps = 0;
    fw::Thread thread;
    thread.Body = [&] {
        id = fw::detail::CurrentFiberId();
        for (;;) {
            ++steps;
            fw::Yield();
        }
    };
    thread.Run();
    fw::RunReadyFibers();
    fw::detail::Wake(id);
    // The yield had already queued the fiber. If Wake added another entry, the pass would resume
    // it twice and steps would reach 3.
    EXPECT_EQ(fw::RunReadyFibers(), 1);
    EXPECT_EQ(steps, 2);
}

// Covers three states at once: suspended at a yield, blocked with no wake coming, and queued but
// never started.
TEST_F(ThreadTest, KillAllFibersUnwindsEveryFiber) {
    std::array<bool, 3> destroyed = {false, false, false};
    bool any_went_on = false;
    std::array<fw::Thread, 3> threads;
    threads[0].Body = [&] {
        Sentinel sentinel(&destroyed[0]);
        fw::Yield();
        any_went_on = true;
    };
    threads[1].Body = [&] {
        Sentinel sentinel(&destroyed[1]);
        fw::detail::Block();
        any_went_on = true;
    };
    threads[0].Run();
    threads[1].Run();
    fw::RunReadyFibers();
    // Queued only after the pass, so this body never begins: its Sentinel is never built and its
    // flag stays false, while the other two become true.
    threads[2].Body = [&] {
        Sentinel sentinel(&destroyed[2]);
        any_went_on = true;
    };
    threads[2].Run();  // never runs
    EXPECT_EQ(fw::LiveFiberCount(), 3);

    fw::KillAllFibers();

    EXPECT_EQ(fw::LiveFiberCount(), 0);
    EXPECT_EQ(destroyed, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(fw::RunReadyFibers(), 0);
    EXPECT_FALSE(any_went_on);
}

// A body that yields the given number of times, with the fewest and the most passes it may take to
// finish, both inclusive.
struct SliceCase {
    double slice_ms;
    int yields;
    int min_switches;
    int max_switches;
};

void PrintTo(const SliceCase& c, std::ostream* out) {
    *out << c.yields << " yields, slice " << c.slice_ms << " ms";
}

class SliceTest : public ThreadTest, public ::testing::WithParamInterface<SliceCase> {};

// Each pass resumes the fiber once, so the passes it takes to finish count its switches.
TEST_P(SliceTest, YieldsSwitchOnlyWhenTheSliceIsUsedUp) {
    const SliceCase& c = GetParam();
    fw::SetTimeSlice(c.slice_ms);
    EXPECT_EQ(fw::TimeSlice(), c.slice_ms);
    fw::Thread thread;
    thread.Body = [&] {
        for (int i = 0; i < c.yields; ++i) fw::Yield();
    };
    thread.Run();
    // The limit in the loop keeps a fiber that is resumed too often from going on forever: with 50
    // yields it stops at 52, which is already above the allowed 51.
    int switches = 0;
    while (thread.IsRunning() && switches <= c.yields + 1) switches += fw::RunReadyFibers();
    EXPECT_GE(switches, c.min_switches);
    EXPECT_LE(switches, c.max_switches);
}

// With slice 0, 50 yields need 50 passes and one more to return. With 3 ms, 20000 yields must fit
// in 20 passes, where a switch at each yield would take 20001; the wide range leaves room for slow
// machines.
INSTANTIATE_TEST_SUITE_P(Slices, SliceTest,
                         ::testing::Values(SliceCase{0, 50, 51, 51},  // every yield switches
                                           SliceCase{3, 20000, 1, 20}));

TEST_F(ThreadTest, NegativeTimeSliceMeansSwitchAtEveryYield) {
    // A negative slice is stored as 0, the same value that the fixture sets.
    fw::SetTimeSlice(-5);
    EXPECT_EQ(fw::TimeSlice(), 0);
}

// The failure throws out of the body; the expected text is only a part of the report, so the
// wording around it is free to change.
struct EscapeCase {
    const char* name;
    std::function<void()> fail;
    std::string reported;  // a part of the report's text
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

class EscapeTest : public ThreadTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, ErrorLeavingABodyIsReportedAndTheOthersGoOn) {
    const EscapeCase& c = GetParam();
    std::vector<std::string> reports;
    fw::SetErrorReporter([&](const std::string& text) { reports.push_back(text); });
    int other_steps = 0;
    fw::Thread failing;
    fw::Thread other;
    failing.Body = [&] {
        // Yielding first makes the error leave the body on a later resume, after the other fiber
        // has taken a step, and not on its first entry.
        fw::Yield();
        c.fail();
    };
    other.Body = [&] {
        for (int i = 0; i < 3; ++i) {
            ++other_steps;
            fw::Yield();
        }
    };
    failing.Run();
    other.Run();
    // The failing fiber ends in the second pass. The other one needs four, three that end at a
    // yield and one to return, so the fifth finds nothing left to do.
    for (int pass = 0; pass < 5; ++pass) fw::RunReadyFibers();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(c.reported), std::string::npos) << reports[0];
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_FALSE(other.IsRunning());
    EXPECT_EQ(other_steps, 3);
}

// The second case throws an int, which has no what() to quote, so its report has to say "unknown"
// instead.
INSTANTIATE_TEST_SUITE_P(
    Errors, EscapeTest,
    ::testing::Values(EscapeCase{"StdException", [] { throw std::runtime_error("disk on fire"); },
                                 "disk on fire"},
                      EscapeCase{"UnknownError", [] { throw 42; }, "unknown"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST_F(ThreadTest, ExceptionBeingHandledBelongsToItsFiber) {
    // Two fibers are suspended inside catch blocks at once; each rethrows its own error.
    std::vector<std::string> rethrown;
    // Builds a body for one fiber. The name is copied because the parameter is gone once this
    // returns, long before the body runs.
    auto body = [&rethrown](const std::string& name) {
        return [&rethrown, name] {
            try {
                try {
                    throw std::runtime_error(name);
                } catch (...) {
                    fw::Yield();
                    // A bare throw takes whatever exception the C++ runtime regards as being
                    // handled, a state it keeps per thread. Unless each switch saves and restores
                    // it, fiber a would rethrow b's error, as b entered its catch block last.
                    throw;
                }
            } catch (const std::runtime_error& error) {
                rethrown.push_back(error.what());
            }
        };
    };
    fw::Thread a;
    fw::Thread b;
    a.Body = body("a");
    b.Body = body("b");
    a.Run();
    b.Run();
    fw::RunReadyFibers();
    fw::RunReadyFibers();
    EXPECT_EQ(rethrown, (std::vector<std::string>{"a", "b"}));
    // The count of uncaught exceptions is also kept per thread, so 0 shows that the switches
    // inside catch blocks left it balanced.
    EXPECT_EQ(std::uncaught_exceptions(), 0);
}

TEST_F(ThreadTest, FiberStackHoldsLargeFrames) {
    bool done = false;
    fw::Thread thread;
    thread.Body = [&] {
        // A frame of 384 KiB. Volatile keeps the writes and reads from being optimized away, so
        // the stack memory is really touched, from the first byte to the last.
        volatile char frame[384 * 1024] = {};
        frame[0] = 1;
        frame[sizeof frame - 1] = 2;
        done = frame[0] + frame[sizeof frame - 1] == 3;
    };
    thread.Run();
    fw::RunReadyFibers();
    EXPECT_TRUE(done);
}

TEST_F(ThreadTest, NoFiberRunsOnceQuitIsRequested) {
    int steps = 0;
    bool destroyed = false;
    bool after_quit = false;
    fw::Thread quitting;
    fw::Thread other;
    quitting.Body = [&] {
        Sentinel sentinel(&destroyed);
        // Called from a fiber, Quit returns; the fiber is unwound at its next yield.
        fw::Quit(0);
        fw::Yield();
        after_quit = true;
    };
    other.Body = [&] {
        for (;;) {
            ++steps;
            fw::Yield();
        }
    };
    fw::SetTimeSlice(60000);  // the quitting fiber's yield would not switch
    quitting.Run();
    other.Run();
    // The other fiber waits behind the quitting one in this same pass and still gets no turn, so
    // steps stays 0.
    fw::RunReadyFibers();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(after_quit);
    EXPECT_EQ(steps, 0);

    fw::Thread late;
    late.Body = [&] { ++steps; };
    // After the quit, Run leaves no live fiber behind: neither a yield outside the fibers nor a
    // pass runs the body, and the thread does not count as running.
    late.Run();
    fw::Yield();
    EXPECT_EQ(fw::RunReadyFibers(), 0);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(late.IsRunning());
    EXPECT_EQ(fw::LiveFiberCount(), 0);
}

TEST_F(ThreadTest, EventLoopRunsFibersWhenSchedulingIsAutomatic) {
    fw::SetAutomaticScheduling(true);
    int steps = 0;
    fw::Thread thread;
    thread.Body = [&] {
        for (int i = 0; i < 5; ++i) {
            ++steps;
            fw::Yield();
        }
    };
    thread.Run();
    // Five yields need six resumes, and the test asks for none of them: the event loop alone has
    // to bring the body to its end.
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return !thread.IsRunning(); }, 5000));
    EXPECT_EQ(steps, 5);
}

TEST_F(ThreadTest, EventLoopLeavesFibersAloneWhenStepping) {
    int steps = 0;
    fw::Thread thread;
    thread.Body = [&] { ++steps; };
    thread.Run();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(steps, 0);
    // The result 1 shows that the fiber was queued all the while and the event loop had left it
    // alone.
    EXPECT_EQ(fw::RunReadyFibers(), 1);
    EXPECT_EQ(steps, 1);
}

TEST_F(ThreadTest, DestroyingAThreadKillsItsFiber) {
    // Lives outside the inner scope, because the Sentinel writes to it while the Thread is being
    // destroyed at the closing brace.
    bool destroyed = false;
    {
        fw::Thread thread;
        thread.Body = [&] {
            Sentinel sentinel(&destroyed);
            for (;;) fw::Yield();
        };
        thread.Run();
        fw::RunReadyFibers();
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(fw::LiveFiberCount(), 0);
}

TEST_F(ThreadTest, WorkThatShowsWhatAFiberWroteRunsOnceWhenItGivesWayUnlessForgotten) {
    std::vector<std::string> shown;
    // Only the addresses of these three ints matter: they are the keys under which work is
    // registered and forgotten, and their values are never read.
    int label = 0;
    int bar = 0;
    int gone = 0;
    fw::Thread thread;
    thread.Body = [&] {
        // Three registrations under one key leave one piece of work, so "label" is shown once, in
        // the place of its first registration, before "bar".
        for (int write = 0; write < 3; ++write) {
            fw::detail::ShowWhenFiberGivesWay(&label, [&] { shown.push_back("label"); });
        }
        fw::detail::ShowWhenFiberGivesWay(&bar, [&] { shown.push_back("bar"); });
        fw::detail::ShowWhenFiberGivesWay(&gone, [&] { shown.push_back("gone"); });
        fw::detail::ForgetShow(&gone);  // its control went away
        EXPECT_TRUE(shown.empty());
        fw::Yield();
        // The earlier work under this key has already run, so this registers it anew. No yield
        // follows: the end of the body also counts as giving way and runs it.
        fw::detail::ShowWhenFiberGivesWay(&label, [&] { shown.push_back("label again"); });
    };
    thread.Run();
    fw::RunReadyFibers();
    EXPECT_EQ(shown, (std::vector<std::string>{"label", "bar"}));
    fw::RunReadyFibers();
    EXPECT_EQ(shown, (std::vector<std::string>{"label", "bar", "label again"}));
}

}  // namespace
