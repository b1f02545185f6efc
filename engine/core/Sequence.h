#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class SequenceClock;

// A routine that runs over frames: a C++20 coroutine that suspends on NextFrame, Seconds or
// Until, or on another Sequence (which then runs to its end first). It does nothing until an
// owner starts it; the owner runs its first step at once.
class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, Seconds, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t waitFrame = 0;
        double waitUntilTime = 0.0;
        std::function<bool()> predicate;
        Handle child;
        const SequenceClock* clock = nullptr;
        std::exception_ptr error;

        ~promise_type() {
            if (child) child.destroy();
        }
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Runs the first step; returns true when the sequence has already finished.
    bool Begin(const SequenceClock& clock);
    // Resumes when its wait is over; returns true once finished. A step that throws ends the
    // sequence and rethrows to the caller.
    bool Tick();

    // Awaiting a sequence inside another runs it as a child: its first step at once, and the
    // parent continues in the frame the child ends.
    struct ChildAwaiter {
        Sequence& child;
        bool await_ready();
        bool await_suspend(Handle parent);
        void await_resume();
    };
    ChildAwaiter operator co_await() & { return {*this}; }
    ChildAwaiter operator co_await() && { return {*this}; }

  private:
    Handle handle_;
};

// What sequences read to decide whether their wait is over.
class SequenceClock {
  public:
    virtual ~SequenceClock() = default;
    virtual int64_t FrameCount() const = 0;
    virtual double ScaledTime() const = 0;
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled time have passed (on a later frame).
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume on the first later frame on which the condition holds.
struct Until {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
