#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

namespace engine {

void Renderer::Dump(nlohmann::json& out) const {
    out["enabled"] = enabled();
    material.Dump(out["material"]);
    if (propertyBlock_) propertyBlock_->Dump(out["propertyBlock"]);
}

}  // namespace engine
