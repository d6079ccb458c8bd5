#include "framework/thread.h"

#include "framework/fiber_internal.h"

namespace fw {

struct Thread::State {
    uint64_t fiber_id = 0;  // the latest fiber started by Run; 0 before the first
};

Thread::Thread() : state_(std::make_shared<State>()) {}

Thread::~Thread() {
    Kill();
}

void Thread::Run() {
    if (IsRunning() || !Body) return;
    state_->fiber_id = detail::StartFiber(Body);
}

void Thread::Kill() {
    if (state_->fiber_id != 0) detail::KillFiber(state_->fiber_id);
}

bool Thread::IsRunning() const {
    return detail::FiberAlive(state_->fiber_id);
}

}  // namespace fw
