/*
 * Sets up a material from a shader name and blend mode, and writes its settings to JSON.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

namespace engine {

const char* ToString(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            return "opaque";
        case BlendMode::Alpha:
            return "alpha";
        case BlendMode::Additive:
            return "additive";
    }
    return "opaque";
}

// The queue is derived from the blend mode only here; assigning blendMode later leaves renderQueue
// as it was.
Material::Material(std::string shaderName, BlendMode blend)
    : shader(std::move(shaderName)),
      blendMode(blend),
      renderQueue(blend == BlendMode::Opaque ? kRenderQueueOpaque : kRenderQueueTransparent) {
    SetMainColor(Color::White());
}

void Material::Dump(nlohmann::json& out) const {
    out["shader"] = shader;
    out["blend"] = ToString(blendMode);
    out["renderQueue"] = renderQueue;
    // Written only when true, so a missing key means false.
    if (cullBackFaces) out["cullBackFaces"] = true;
    MaterialProperties::Dump(out);
}

}  // namespace engine
