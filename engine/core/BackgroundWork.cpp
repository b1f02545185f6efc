/*
 * Counts the tokens held by workers and gates when those workers may run. All state sits in one
 * process-wide counter behind a mutex, and every change that a waiter could care about is
 * announced on one condition variable. Offline, the turn is closed until WaitIdle opens it, waits
 * for the count to reach zero and closes it again.
 */
#include "engine/core/BackgroundWork.h"

#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct Counter {
    std::mutex mutex;
    std::condition_variable changed;
    int held = 0;
    bool offline = false;
    // Workers may run: always outside offline runs, in them while the main thread waits.
    bool turn = true;
};

Counter& TheCounter() {
    static Counter counter;
    return counter;
}

}  // namespace

BackgroundWork::Token& BackgroundWork::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        // The token being overwritten may itself be counted, so it is given back before the
        // other's claim is taken over.
        Release();
        held_ = other.held_;
        other.held_ = false;
    }
    return *this;
}

void BackgroundWork::Token::AwaitTurn(const std::atomic<bool>* cancel) const {
    Counter& c = TheCounter();
    std::unique_lock lock(c.mutex);
    c.changed.wait(lock, [&] { return c.turn || (cancel && cancel->load()); });
}

void BackgroundWork::Token::Release() {
    if (!held_) return;
    // Cleared first, so a later call or the destructor does not lower the count twice.
    held_ = false;
    Counter& c = TheCounter();
    std::lock_guard lock(c.mutex);
    --c.held;
    c.changed.notify_all();
}

BackgroundWork::Token BackgroundWork::Begin() {
    Counter& c = TheCounter();
    std::lock_guard lock(c.mutex);
    ++c.held;
    Token token;
    token.held_ = true;
    return token;
}

int BackgroundWork::outstanding() {
    Counter& c = TheCounter();
    std::lock_guard lock(c.mutex);
    return c.held;
}

void BackgroundWork::SetOffline(bool offline) {
    Counter& c = TheCounter();
    std::lock_guard lock(c.mutex);
    c.offline = offline;
    c.turn = !offline;
    c.changed.notify_all();
}

void BackgroundWork::Nudge() {
    // Cancel flags change outside this mutex. Taking it here means a worker is either already
    // asleep and gets woken, or has yet to check its flag; set the flag before calling.
    Counter& c = TheCounter();
    std::lock_guard lock(c.mutex);
    c.changed.notify_all();
}

bool BackgroundWork::WaitIdle(std::chrono::milliseconds timeout) {
    Counter& c = TheCounter();
    std::unique_lock lock(c.mutex);
    c.turn = true;
    c.changed.notify_all();
    const bool idle = c.changed.wait_for(lock, timeout, [&] { return c.held == 0; });
    // Given up on: the workers keep their turn and run on freely.
    if (idle) c.turn = !c.offline;
    return idle;
}

}  // namespace engine
