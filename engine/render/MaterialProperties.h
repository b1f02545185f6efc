/*
 * Stores shader inputs by name and type, for use both as a material's own values and as a set of
 * overrides. Setters insert or replace, getters fall back when the name is absent, and the map
 * accessors let a reader walk what has been set.
 */
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// Named shader inputs. Ordered maps keep dumps and uniform uploads deterministic.
class MaterialProperties {
  public:
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
    void SetVector(const std::string& name, const Vec4& value) { vectors_[name] = value; }

    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    Color GetColor(const std::string& name, const Color& fallback = Color::White()) const;
    Vec4 GetVector(const std::string& name, const Vec4& fallback = Vec4(0.0f)) const;
    // Tells a stored value from a fallback, which GetFloat alone cannot: a stored 0 and a missing
    // name both read as 0 by default.
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
    bool HasColor(const std::string& name) const { return colors_.count(name) > 0; }
    bool HasVector(const std::string& name) const { return vectors_.count(name) > 0; }
    bool empty() const { return floats_.empty() && colors_.empty() && vectors_.empty(); }
    void Clear();

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, Vec4>& vectors() const { return vectors_; }

    void Dump(nlohmann::json& out) const;

  private:
    // The maps are independent, so one name may hold a float and a colour at once, and setting one
    // leaves the other alone.
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vec4> vectors_;
};

// Per-renderer overrides laid over the material without changing it.
using MaterialPropertyBlock = MaterialProperties;

}  // namespace engine
