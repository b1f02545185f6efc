#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Short on-screen messages. Every toast is logged as "toast: <text>"; the UI toolkit shows them
// once it has set a display.
class Toasts {
  public:
    enum class Length { Short, Long };
    using Display = std::function<void(const std::string& text, Length length)>;

    void Show(const std::string& text, Length length = Length::Short);
    void SetDisplay(Display display) { display_ = std::move(display); }
    // Every text shown in this run, oldest first.
    const std::vector<std::string>& shown() const { return shown_; }

  private:
    Display display_;
    std::vector<std::string> shown_;
};

}  // namespace engine
