#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace auralume {

// What every copy of a template shares (its meshes), made when the first copy is built rather
// than with the template: the catalogue holds every kind from start-up on, and the first frame
// shows one of them. Copies of the handle share one value.
template <class T>
class MadeOnFirstBuild {
  public:
    explicit MadeOnFirstBuild(std::function<T()> make)
        : state_(std::make_shared<State>(std::move(make))) {}

    const T& Get() const {
        State& s = *state_;
        std::call_once(s.once, [&s] {
            s.value.emplace(s.make());
            s.make = nullptr;
        });
        return *s.value;
    }

  private:
    struct State {
        explicit State(std::function<T()> m) : make(std::move(m)) {}
        std::function<T()> make;
        std::once_flag once;
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

}  // namespace auralume
