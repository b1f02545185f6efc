#pragma once

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace auralume {

// One built-in look of a visualizer: typed values under text keys. The same key may hold
// different types in different visualizers; reading a key with the wrong type is a programming
// error and throws.
class Preset {
  public:
    using Value = std::variant<int, float, engine::Vec2, engine::Vec3>;

    Preset() = default;
    Preset(std::initializer_list<std::pair<const std::string, Value>> values) : values_(values) {}

    bool Has(const std::string& key) const { return values_.count(key) > 0; }
    void Set(const std::string& key, Value v) { values_[key] = v; }

    template <typename T>
    T Get(const std::string& key) const {
        auto it = values_.find(key);
        if (it == values_.end()) throw std::logic_error("preset has no key '" + key + "'");
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        throw std::logic_error("preset key '" + key + "' holds a " + TypeName(it->second) +
                               ", read as another type");
    }

  private:
    static std::string TypeName(const Value& v);
    std::map<std::string, Value> values_;
};

// How the magic slider of one preset is shown.
struct MagicSliderEntry {
    bool Show = true;
    engine::Vec2 DataRange{0.0f, 1.0f};
    explicit MagicSliderEntry(engine::Vec2 range) : DataRange(range) {}
};

}  // namespace auralume
