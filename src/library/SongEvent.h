#pragma once

#include <functional>
#include <string>
#include <vector>

namespace auralume {

// A click event of the song list, carrying a title or a full path.
class SongEvent {
  public:
    using Handler = std::function<void(const std::string&)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void Raise(const std::string& value) const {
        // A copy: a handler may subscribe or clear while the event runs.
        const auto handlers = handlers_;
        for (const Handler& h : handlers) h(value);
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace auralume
