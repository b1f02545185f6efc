#pragma once

#include <deque>
#include <string>

namespace engine::ui {

// Short messages at the bottom of the screen, one at a time for about two seconds each, in
// the order they came. They never take a press.
class Toasts {
  public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr size_t kMaxQueued = 16;

    // A message equal to the one showing or the last queued is not queued again.
    void Show(std::string message);
    void Step(float deltaTime);
    void Clear();

    bool showing() const { return !queue_.empty(); }
    const std::string& current() const;
    size_t queued() const { return queue_.size(); }
    // 0 to 1: fades in and out at the ends of the showing time.
    float opacity() const;

  private:
    std::deque<std::string> queue_;
    float shownFor_ = 0.0f;
};

}  // namespace engine::ui
