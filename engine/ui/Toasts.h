#pragma once

#include <deque>
#include <string>

namespace engine::ui {

// Short messages at the bottom of the screen, one at a time for about two seconds each (long
// ones 3.5 s), in the order they came. They never take a press.
class Toasts {
  public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr size_t kMaxQueued = 16;

    // A message equal to the last queued is not queued again; past kMaxQueued the newest waiting
    // one gives way.
    void Show(std::string message, float seconds = kShowSeconds);
    void Step(float deltaTime);
    void Clear();

    bool showing() const { return !queue_.empty(); }
    const std::string& current() const;
    size_t queued() const { return queue_.size(); }
    // 0 to 1: fades in and out at the ends of the showing time.
    float opacity() const;

  private:
    struct Entry {
        std::string text;
        float seconds;
    };
    std::deque<Entry> queue_;
    float shownFor_ = 0.0f;
};

}  // namespace engine::ui
