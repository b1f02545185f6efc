/*
 * Shows queued messages from the front and times the front one with shownFor_, which returns to
 * zero whenever that entry leaves.
 */
#include "engine/ui/Toasts.h"

#include <algorithm>

namespace engine::ui {

void Toasts::Show(std::string message, float seconds) {
    if (message.empty()) return;
    if (!queue_.empty() && queue_.back().text == message) return;
    if (queue_.size() >= kMaxQueued) queue_.pop_back();
    // At least 0.4 s, so fading in ends before fading out begins.
    queue_.push_back({std::move(message), std::max(seconds, 2.0f * kFadeSeconds)});
}

void Toasts::Step(float deltaTime) {
    if (queue_.empty()) return;
    shownFor_ += deltaTime;
    if (shownFor_ >= queue_.front().seconds) {
        queue_.pop_front();
        shownFor_ = 0.0f;
    }
}

void Toasts::Clear() {
    queue_.clear();
    shownFor_ = 0.0f;
}

const std::string& Toasts::current() const {
    // Static, so the returned reference stays valid with an empty queue.
    static const std::string none;
    return queue_.empty() ? none : queue_.front().text;
}

float Toasts::opacity() const {
    if (queue_.empty()) return 0.0f;
    const float in = shownFor_ / kFadeSeconds;
    // A 2 s message at 1.9 s has 0.1 s left, giving 0.5.
    const float out = (queue_.front().seconds - shownFor_) / kFadeSeconds;
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

}  // namespace engine::ui
