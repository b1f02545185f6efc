#pragma once

#include <atomic>
#include <chrono>

namespace engine {

// Work that the app started on a worker thread (a song load, a library scan) and whose result a
// later frame picks up. In an offline run (headless) the frame loop calls WaitIdle between two
// frames: workers run only then, and each is finished before the next frame begins, so the
// frame that sees a result is the same in every run of a script: a fixed-step offline clock.
// Otherwise (the windowed app) workers run at once and nobody waits; they only carry tokens.
class BackgroundWork {
  public:
    // Held by the worker for as long as it may change what the main thread sees. Taken on the
    // thread that starts the work, before the worker runs, so a wait right after cannot miss it.
    class Token {
      public:
        Token() = default;
        ~Token() { Release(); }
        Token(Token&& other) noexcept : held_(other.held_) { other.held_ = false; }
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        // The worker's first step: in an offline run it waits for the main thread's WaitIdle,
        // or for `cancel` (checked after Nudge), so that whoever joins the worker never waits
        // for a turn that cannot come.
        void AwaitTurn(const std::atomic<bool>* cancel = nullptr) const;
        void Release();

      private:
        friend class BackgroundWork;
        bool held_ = false;
    };

    static Token Begin();
    static int outstanding();
    // Offline runs hold workers back until the main thread waits for them.
    static void SetOffline(bool offline);
    // Lets waiting workers look at their cancel flags again (before a join).
    static void Nudge();
    // Runs the held-back workers and blocks until no token is held; false when the timeout
    // passed first (the workers then run on freely).
    static bool WaitIdle(std::chrono::milliseconds timeout);
};

}  // namespace engine
