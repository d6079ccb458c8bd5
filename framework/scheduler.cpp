// The cooperative scheduler: every thread body runs on a stackful fiber on the user-interface
// thread, and a pump on the event loop resumes the ready fibers in passes.
//
// Rules the code keeps:
// - A fiber always switches back to whoever resumed it (the user-interface thread's stack, or
//   another fiber that killed it or ran a pass), so the stacks stay strictly nested. The fibers
//   between the user-interface stack and the running fiber form the active chain; only suspended
//   fibers (ready or blocked) are ever resumed, and a fiber on the active chain is never queued.
// - A yield switches only when the fiber has run for its time slice since it was resumed, so a
//   loop that yields per iteration costs next to nothing.
// - A kill resumes the suspended fiber with a kill request; its switch point throws FiberKill
//   (deliberately not a std::exception, so ordinary error handlers let it pass) and the fiber's
//   entry catches it once the stack has unwound.
// - Once the program has asked to quit no fiber is resumed, except to unwind it.

#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <boost/context/fiber.hpp>
#include <boost/context/preallocated.hpp>
#include <boost/context/stack_context.hpp>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#if defined(VOREL_ASAN_FIBERS)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

#include "framework/application.h"
#include "framework/core.h"
#include "framework/fiber_internal.h"
#include "framework/thread.h"

namespace fw {
namespace {

namespace ctx = boost::context;
using Clock = std::chrono::steady_clock;

// The kill request, thrown at the switch point of a killed fiber and caught by its entry.
struct FiberKill {};

// Fiber stacks: generous, because Qt code (text layout, painting, dialogs) runs on them, but
// mapped lazily so that only the pages a fiber touches cost memory. A guard page below the stack
// turns an overflow into a fault instead of silent corruption of a neighbouring mapping.
constexpr std::size_t kStackSize = 512 * 1024;

std::size_t PageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

class GuardedStack {
  public:
    // The whole mapping, guard page included: stack_context's sp is its top, size its length.
    static ctx::stack_context Allocate() {
        const std::size_t total = kStackSize + PageSize();
        void* base = mmap(nullptr, total, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (base == MAP_FAILED) throw std::bad_alloc();
        if (mprotect(base, PageSize(), PROT_NONE) != 0) {
            munmap(base, total);
            throw std::bad_alloc();
        }
        ctx::stack_context stack;
        stack.size = total;
        stack.sp = static_cast<char*>(base) + total;
        return stack;
    }

    // Called by Boost.Context when the fiber has finished.
    void deallocate(ctx::stack_context& stack) noexcept {
        void* base = static_cast<char*>(stack.sp) - stack.size;
#if defined(VOREL_ASAN_FIBERS)
        // Frames that never returned (the entry's) leave poisoned shadow behind; a later mapping
        // at the same address must start clean.
        __asan_unpoison_memory_region(base, stack.size);
#endif
        munmap(base, stack.size);
    }
};

// The C++ runtime keeps the exceptions being handled (and the count of those in flight) per
// operating-system thread. Each fiber gets its own copy, swapped at every switch, so a fiber that
// yields inside a catch block cannot pop or rethrow another fiber's exception, and
// std::uncaught_exceptions() answers for the running fiber.
#if defined(__GLIBCXX__)
struct ExceptionState {
    void* caught = nullptr;
    unsigned int uncaught = 0;
#if defined(__ARM_EABI_UNWINDER__)
    void* propagating = nullptr;
#endif
};

void SwapExceptionState(ExceptionState& saved) noexcept {
    auto* live = reinterpret_cast<ExceptionState*>(abi::__cxa_get_globals());
    std::swap(*live, saved);
}
#else
struct ExceptionState {};
void SwapExceptionState(ExceptionState&) noexcept {}
#endif

enum class Status { kReady, kRunning, kBlocked, kDone };
enum class Suspension { kNone, kYield, kBlock };

struct Fiber {
    uint64_t id = 0;
    std::function<void()> body;
    Status status = Status::kReady;
    bool started = false;
    bool kill_requested = false;
    bool on_chain = false;                      // running, or below a fiber it resumed
    Suspension suspension = Suspension::kNone;  // why it last switched out
    Clock::time_point resumed_at;
    bool single_step = false;  // resumed by a yield on the user-interface stack
    ctx::fiber context;        // where the fiber goes on, while it is suspended
    ctx::fiber return_to;      // whoever resumed it, while it runs
    ExceptionState exceptions;
#if defined(VOREL_ASAN_FIBERS)
    const void* stack_bottom = nullptr;
    std::size_t stack_size = 0;
    const void* resumer_bottom = nullptr;
    std::size_t resumer_size = 0;
#endif
};

class Scheduler {
  public:
    static Scheduler& Get() {
        // Never destroyed: fibers still suspended at exit must not be unwound after Qt is gone.
        static Scheduler* scheduler = new Scheduler;
        return *scheduler;
    }

    uint64_t Start(std::function<void()> body) {
        if (QuitRequested()) return 0;
        auto fiber = std::make_shared<Fiber>();
        fiber->id = next_id_++;
        fiber->body = std::move(body);
        live_.emplace(fiber->id, fiber);
        Enqueue(fiber);
        return fiber->id;
    }

    bool Alive(uint64_t id) const { return id != 0 && live_.count(id) != 0; }

    void Kill(uint64_t id) {
        auto found = live_.find(id);
        if (found == live_.end()) return;
        std::shared_ptr<Fiber> fiber = found->second;
        fiber->kill_requested = true;
        // The running fiber (or one below it) unwinds at its next switch point.
        if (fiber->on_chain) return;
        Dequeue(*fiber);
        if (!fiber->started) {
            fiber->status = Status::kDone;
            live_.erase(id);
            return;
        }
        Resume(fiber);
    }

    void KillAll() {
        std::vector<uint64_t> ids;
        ids.reserve(live_.size());
        for (const auto& entry : live_) ids.push_back(entry.first);
        std::sort(ids.begin(), ids.end());
        for (uint64_t id : ids) Kill(id);
    }

    void Yield() {
        Fiber* fiber = current_;
        if (fiber == nullptr) {
            // On the user-interface stack: each ready fiber runs once, up to its own next yield,
            // and no input is dispatched. A single step (not a whole slice) keeps a handler that
            // yields in a loop from paying a slice per iteration for every busy fiber.
            const bool outer = single_step_pass_;
            single_step_pass_ = true;
            struct Restore {
                bool& flag;
                bool value;
                ~Restore() { flag = value; }
            } restore{single_step_pass_, outer};
            RunPass();
            return;
        }
        ThrowIfKilled(*fiber);
        if (!fiber->single_step && slice_ > Clock::duration::zero() &&
            Clock::now() - fiber->resumed_at < slice_) {
            return;
        }
        SwitchOut(*fiber, Suspension::kYield);
        ThrowIfKilled(*fiber);
    }

    void Block() {
        Fiber* fiber = current_;
        if (fiber == nullptr) throw std::logic_error("Block called outside a fiber");
        ThrowIfKilled(*fiber);
        SwitchOut(*fiber, Suspension::kBlock);
        ThrowIfKilled(*fiber);
    }

    void Wake(uint64_t id) {
        auto found = live_.find(id);
        if (found == live_.end() || found->second->status != Status::kBlocked) return;
        found->second->status = Status::kReady;
        Enqueue(found->second);
    }

    // Resumes each fiber that is ready now once. Fibers that become ready during the pass
    // (a yield, a wake) wait for the next pass.
    int RunPass() {
        if (QuitRequested()) return 0;
        std::vector<std::shared_ptr<Fiber>> batch(ready_.begin(), ready_.end());
        ready_.clear();
        int resumed = 0;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (QuitRequested()) {
                // Whoever is still ready keeps its place for a kill.
                for (std::size_t j = batch.size(); j > i; --j) {
                    if (batch[j - 1]->status == Status::kReady) ready_.push_front(batch[j - 1]);
                }
                break;
            }
            // Skips fibers killed during this pass.
            if (batch[i]->status != Status::kReady) continue;
            if (Resume(batch[i])) ++resumed;
        }
        return resumed;
    }

    bool InFiber() const { return current_ != nullptr; }
    uint64_t CurrentId() const { return current_ != nullptr ? current_->id : 0; }
    int LiveCount() const { return static_cast<int>(live_.size()); }

    void SetSlice(double milliseconds) {
        if (!(milliseconds > 0)) milliseconds = 0;  // also NaN
        milliseconds = std::min(milliseconds, 1e9);
        slice_ms_ = milliseconds;
        slice_ = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double, std::milli>(milliseconds));
    }
    double Slice() const { return slice_ms_; }

    void SetAutomatic(bool on) {
        automatic_ = on;
        UpdatePump();
    }
    void SetStopped(bool stopped) {
        stopped_ = stopped;
        UpdatePump();
    }

    void AddShow(const void* owner, std::function<void()> show) {
        for (const auto& waiting : shows_) {
            if (waiting.first == owner) return;
        }
        shows_.emplace_back(owner, std::move(show));
    }

    void ForgetShow(const void* owner) {
        std::erase_if(shows_, [owner](const auto& waiting) { return waiting.first == owner; });
    }

  private:
    // Brings every control a fiber wrote to up to date with what it wrote.
    void ShowPending() {
        if (shows_.empty()) return;
        std::vector<std::pair<const void*, std::function<void()>>> shows;
        shows.swap(shows_);
        for (const auto& waiting : shows) waiting.second();
    }

    Scheduler() { SetSlice(3); }

    void ThrowIfKilled(Fiber& fiber) {
        if (QuitRequested()) fiber.kill_requested = true;
        // While the stack is already unwinding (a destructor that yields), throwing would end
        // the program; the kill goes on at the next switch point after the unwinding.
        if (fiber.kill_requested && std::uncaught_exceptions() == 0) throw FiberKill{};
    }

    void Enqueue(const std::shared_ptr<Fiber>& fiber) {
        assert(!fiber->on_chain && "a fiber on the active chain is never queued");
        assert(std::find(ready_.begin(), ready_.end(), fiber) == ready_.end());
        ready_.push_back(fiber);
        UpdatePump();
    }

    void Dequeue(const Fiber& fiber) {
        auto found = std::find_if(ready_.begin(), ready_.end(),
                                  [&](const auto& entry) { return entry.get() == &fiber; });
        if (found != ready_.end()) ready_.erase(found);
    }

    // Runs the fiber until it switches back here (a yield, a block, or its end). False when
    // it could not run at all (no memory for its stack).
    bool Resume(std::shared_ptr<Fiber> holder) {
        Fiber& fiber = *holder;
        assert(!fiber.on_chain && "a fiber on the active chain is never resumed");
        assert(fiber.status != Status::kDone && fiber.status != Status::kRunning);
        if (!fiber.started && !Create(fiber)) return false;

        Fiber* const resumer = current_;
        current_ = &fiber;
        fiber.on_chain = true;
        fiber.status = Status::kRunning;
        fiber.suspension = Suspension::kNone;
        fiber.resumed_at = Clock::now();
        fiber.single_step = single_step_pass_;
        SwapExceptionState(fiber.exceptions);
#if defined(VOREL_ASAN_FIBERS)
        void* fake_stack = nullptr;
        __sanitizer_start_switch_fiber(&fake_stack, fiber.stack_bottom, fiber.stack_size);
#endif
        fiber.context = std::move(fiber.context).resume();
#if defined(VOREL_ASAN_FIBERS)
        __sanitizer_finish_switch_fiber(fake_stack, nullptr, nullptr);
#endif
        SwapExceptionState(fiber.exceptions);
        fiber.on_chain = false;
        current_ = resumer;
        ShowPending();

        if (!fiber.context) {  // the body has ended and the stack is gone
            fiber.status = Status::kDone;
            live_.erase(fiber.id);
            return true;
        }
        if (fiber.suspension == Suspension::kBlock) {
            fiber.status = Status::kBlocked;
        } else {
            fiber.status = Status::kReady;
            Enqueue(holder);
        }
        return true;
    }

    // Maps the stack and prepares the fiber to run its entry at the first resume.
    bool Create(Fiber& fiber) {
        ctx::stack_context stack;
        try {
            stack = GuardedStack::Allocate();
        } catch (const std::bad_alloc&) {
            fiber.status = Status::kDone;
            live_.erase(fiber.id);  // may destroy the fiber: touch nothing after this
            Dispatch([] { throw std::runtime_error("no memory for a thread's stack"); });
            return false;
        }
        fiber.started = true;
#if defined(VOREL_ASAN_FIBERS)
        fiber.stack_bottom = static_cast<char*>(stack.sp) - kStackSize;
        fiber.stack_size = kStackSize;
#endif
        Fiber* const target = &fiber;
        fiber.context = ctx::fiber(
            std::allocator_arg, ctx::preallocated(stack.sp, stack.size, stack), GuardedStack{},
            [target](ctx::fiber&& caller) { return Entry(*target, std::move(caller)); });
        return true;
    }

    // The first code on a fiber's stack. Returns whom to switch to when the fiber has ended.
    static ctx::fiber Entry(Fiber& fiber, ctx::fiber&& caller) {
#if defined(VOREL_ASAN_FIBERS)
        __sanitizer_finish_switch_fiber(nullptr, &fiber.resumer_bottom, &fiber.resumer_size);
#endif
        fiber.return_to = std::move(caller);
        try {
            if (!fiber.kill_requested) Dispatch(fiber.body);
        } catch (const FiberKill&) {
            // The kill has unwound the body.
        } catch (...) {
            ReportUnknownError();
        }
        // The body's captures end on the fiber, like the rest of its state.
        try {
            fiber.body = nullptr;
        } catch (...) {
        }
#if defined(VOREL_ASAN_FIBERS)
        __sanitizer_start_switch_fiber(nullptr, fiber.resumer_bottom, fiber.resumer_size);
#endif
        return std::move(fiber.return_to);
    }

    // An error not derived from std::exception left a thread body: it goes to the same
    // reporter as every other error, and the program keeps running.
    static void ReportUnknownError() noexcept {
        try {
            Dispatch([] { throw std::runtime_error("a thread ended with an unknown error"); });
        } catch (...) {
        }
    }

    void SwitchOut(Fiber& fiber, Suspension why) {
        fiber.suspension = why;
#if defined(VOREL_ASAN_FIBERS)
        void* fake_stack = nullptr;
        __sanitizer_start_switch_fiber(&fake_stack, fiber.resumer_bottom, fiber.resumer_size);
#endif
        fiber.return_to = std::move(fiber.return_to).resume();
#if defined(VOREL_ASAN_FIBERS)
        __sanitizer_finish_switch_fiber(fake_stack, &fiber.resumer_bottom, &fiber.resumer_size);
#endif
    }

    // The pump: a zero-interval timer, active only while fibers are ready, so an idle program
    // does not spin. Each timeout runs one pass after the pending events.
    void UpdatePump() {
        const bool wanted = automatic_ && !stopped_ && !ready_.empty();
        if (!wanted) {
            if (pump_ != nullptr) pump_->stop();
            return;
        }
        if (pump_ == nullptr) {
            if (QCoreApplication::instance() == nullptr) return;
            pump_ = new QTimer;
            pump_->setInterval(0);
            QObject::connect(pump_, &QTimer::timeout, [this] { Pump(); });
        }
        if (!pump_->isActive()) pump_->start();
    }

    void Pump() {
        if (QuitRequested()) {
            SetStopped(true);
            KillAll();
            return;
        }
        RunPass();
        UpdatePump();
    }

    std::unordered_map<uint64_t, std::shared_ptr<Fiber>> live_;
    std::deque<std::shared_ptr<Fiber>> ready_;
    Fiber* current_ = nullptr;  // the running fiber; nullptr on the user-interface stack
    uint64_t next_id_ = 1;
    double slice_ms_ = 0;
    bool single_step_pass_ = false;  // a pass run by a yield on the user-interface stack
    // Controls written by fibers since they were resumed, with the work that shows them.
    std::vector<std::pair<const void*, std::function<void()>>> shows_;
    Clock::duration slice_{};
    bool automatic_ = true;
    bool stopped_ = false;
    QTimer* pump_ = nullptr;
};

}  // namespace

void Yield() {
    Scheduler::Get().Yield();
}
bool InFiber() {
    return Scheduler::Get().InFiber();
}

void SetTimeSlice(double milliseconds) {
    Scheduler::Get().SetSlice(milliseconds);
}
double TimeSlice() {
    return Scheduler::Get().Slice();
}

void SetAutomaticScheduling(bool on) {
    Scheduler::Get().SetAutomatic(on);
}
int RunReadyFibers() {
    return Scheduler::Get().RunPass();
}
int LiveFiberCount() {
    return Scheduler::Get().LiveCount();
}
void KillAllFibers() {
    Scheduler::Get().KillAll();
}

namespace detail {

uint64_t CurrentFiberId() {
    return Scheduler::Get().CurrentId();
}
void Block() {
    Scheduler::Get().Block();
}
void Wake(uint64_t fiber_id) {
    Scheduler::Get().Wake(fiber_id);
}
void StartScheduler() {
    Scheduler::Get().SetStopped(false);
}
void StopScheduler() {
    Scheduler::Get().SetStopped(true);
}

uint64_t StartFiber(std::function<void()> body) {
    return Scheduler::Get().Start(std::move(body));
}
void KillFiber(uint64_t fiber_id) {
    Scheduler::Get().Kill(fiber_id);
}
bool FiberAlive(uint64_t fiber_id) {
    return Scheduler::Get().Alive(fiber_id);
}

void ShowWhenFiberGivesWay(const void* owner, std::function<void()> show) {
    Scheduler::Get().AddShow(owner, std::move(show));
}
void ForgetShow(const void* owner) {
    Scheduler::Get().ForgetShow(owner);
}

}  // namespace detail
}  // namespace fw
