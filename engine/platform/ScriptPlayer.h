#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Timed input actions, one per line: "<game seconds> <action> [args]", '#' starts a comment.
// Pointer and key actions feed Input as a user would; other actions go to handlers that the app
// registers (click, slide, dump, screenshot, quit, pick, …).
class ScriptPlayer {
  public:
    struct Action {
        double time = 0.0;
        std::string name;
        std::vector<std::string> args;
        // The numeric arguments, parsed once when the script is read (for slide: its value).
        std::vector<float> numbers;
        int line = 0;
    };
    using Handler = std::function<void(const Action&)>;

    // A script beyond this is refused: real ones are a few hundred lines.
    static constexpr size_t kMaxScriptBytes = size_t{16} << 20;

    // Returns false and sets error() for a line that cannot be read; no action runs then.
    bool Parse(const std::string& text);
    bool LoadFile(const std::string& path);
    const std::string& error() const { return error_; }
    const std::vector<Action>& actions() const { return actions_; }

    void SetHandler(const std::string& action, Handler handler) {
        handlers_[action] = std::move(handler);
    }

    // Runs every action due by gameTime, and continues swipes in progress. Call once per frame
    // after Input::NewFrame.
    void Tick(double gameTime, Input& input);
    bool finished() const { return next_ >= actions_.size() && swipes_.empty(); }

  private:
    struct Swipe {
        Vec2 from, to;
        double start, duration;
    };
    void Run(const Action& action, double gameTime, Input& input);

    std::vector<Action> actions_;
    std::map<std::string, Handler> handlers_;
    std::vector<Swipe> swipes_;
    size_t next_ = 0;
    std::string error_;
};

}  // namespace engine
