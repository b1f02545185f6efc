/*
 * Steps coroutines by polling: an awaiter records in the promise what the coroutine waits for, and
 * each Tick checks that record and resumes the coroutine once the wait is over. A parent waiting
 * on a child owns the child's handle through its promise, so a tick goes down the chain to the
 * innermost one first.
 */
#include "engine/core/Sequence.h"

namespace engine {
namespace {

// Tolerates the rounding of summed fixed steps (60 × 1/60 s must count as 1 s).
constexpr double kTimeEpsilon = 1e-7;

// Clears the stored error before rethrowing, so it is reported once.
bool Finish(Sequence::Handle h) {
    if (!h.done()) return false;
    if (auto error = h.promise().error) {
        h.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return true;
}

bool WaitOver(Sequence::promise_type& p) {
    const SequenceClock& clock = *p.clock;
    // Tested before the kind of wait, so even Seconds{0} or an Until that already holds waits for
    // a later frame.
    if (clock.FrameCount() <= p.waitFrame) return false;
    switch (p.wait) {
        case Sequence::WaitKind::None:
        case Sequence::WaitKind::NextFrame:
            return true;
        case Sequence::WaitKind::Seconds:
            return clock.ScaledTime() + kTimeEpsilon >= p.waitUntilTime;
        case Sequence::WaitKind::Until:
            return p.predicate();
        case Sequence::WaitKind::Child:
            return false;
    }
    return true;
}

void Resume(Sequence::Handle h) {
    // The old wait is cleared before resuming, because the body records its next one during
    // resume().
    h.promise().wait = Sequence::WaitKind::None;
    h.promise().predicate = nullptr;
    h.resume();
}

// Drives a coroutine one frame; returns true once it has finished.
bool TickHandle(Sequence::Handle h) {
    auto& p = h.promise();
    if (p.wait == Sequence::WaitKind::Child) {
        if (!TickHandle(p.child)) return false;
        Sequence::Handle child = std::exchange(p.child, {});
        std::exception_ptr childError = child.promise().error;
        child.destroy();
        if (childError) std::rethrow_exception(childError);
        Resume(h);
        return Finish(h);
    }
    if (!WaitOver(p)) return false;
    Resume(h);
    return Finish(h);
}

}  // namespace

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

bool Sequence::Begin(const SequenceClock& clock) {
    if (!handle_) return true;
    handle_.promise().clock = &clock;
    Resume(handle_);
    return Finish(handle_);
}

bool Sequence::Tick() {
    if (!handle_ || handle_.done()) return true;
    return TickHandle(handle_);
}

// An empty Sequence counts as done, so awaiting it continues at once.
bool Sequence::ChildAwaiter::await_ready() {
    return child.done();
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    // Takes the handle out of the Sequence object, so that just one side destroys it: this
    // function if the child ends at once, otherwise the parent's promise or TickHandle.
    Handle c = std::exchange(child.handle_, {});
    auto& pp = parent.promise();
    // Must be set before the first step, since the child's own awaits read it.
    c.promise().clock = pp.clock;
    Resume(c);
    if (c.done()) {
        std::exception_ptr error = c.promise().error;
        c.destroy();
        if (error) std::rethrow_exception(error);
        // False resumes the parent without suspending it; true returns control to whoever resumed
        // the parent.
        return false;
    }
    pp.wait = WaitKind::Child;
    pp.child = c;
    return true;
}

void Sequence::ChildAwaiter::await_resume() {}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = Sequence::WaitKind::NextFrame;
    p.waitFrame = p.clock->FrameCount();
}

void Seconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = Sequence::WaitKind::Seconds;
    p.waitFrame = p.clock->FrameCount();
    // At scaled time 2.0, Seconds{0.5} stores 2.5 as the time to reach.
    p.waitUntilTime = p.clock->ScaledTime() + seconds;
}

void Until::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = Sequence::WaitKind::Until;
    p.waitFrame = p.clock->FrameCount();
    p.predicate = condition;
}

}  // namespace engine
