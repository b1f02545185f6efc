/*
 * Looks up, empties and dumps the named shader inputs, which live in one map per value type. A
 * lookup that finds nothing returns the caller's fallback.
 */
#include "engine/render/MaterialProperties.h"

#include <nlohmann/json.hpp>

namespace engine {

float MaterialProperties::GetFloat(const std::string& name, float fallback) const {
    // Uses find because operator[] would insert a missing name, which a const read cannot do.
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Color MaterialProperties::GetColor(const std::string& name, const Color& fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

Vec4 MaterialProperties::GetVector(const std::string& name, const Vec4& fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

void MaterialProperties::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
}

void MaterialProperties::Dump(nlohmann::json& out) const {
    // Starting from an explicit object makes an empty map dump as {} instead of null.
    nlohmann::json floats = nlohmann::json::object();
    for (auto& [name, v] : floats_) floats[name] = v;
    nlohmann::json colors = nlohmann::json::object();
    // A colour becomes an array in r, g, b, a order.
    for (auto& [name, c] : colors_) colors[name] = {c.r, c.g, c.b, c.a};
    nlohmann::json vectors = nlohmann::json::object();
    for (auto& [name, v] : vectors_) vectors[name] = {v.x, v.y, v.z, v.w};
    out["floats"] = std::move(floats);
    out["colors"] = std::move(colors);
    out["vectors"] = std::move(vectors);
}

}  // namespace engine
