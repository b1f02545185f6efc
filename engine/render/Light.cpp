/*
 * Writes a light's enabled state, type, colour and intensity to JSON; its range is left out.
 */
#include "engine/render/Light.h"

#include <nlohmann/json.hpp>

namespace engine {

void Light::Dump(nlohmann::json& out) const {
    out["enabled"] = enabled();
    out["type"] = type == LightType::Directional ? "directional" : "point";
    out["color"] = color.ToHex();
    out["intensity"] = intensity;
}

}  // namespace engine
