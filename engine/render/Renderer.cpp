/*
 * Builds facing geometry eye by eye for renderers that do not share work between eyes, and dumps
 * the common renderer state.
 */
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

namespace engine {

Renderer::Topology Renderer::BuildFacingGeometryForEyes(std::span<const Vec3> eyes,
                                                        std::vector<RenderVertex>& out,
                                                        std::span<size_t> starts) const {
    Topology topology = Topology::Triangles;
    for (size_t e = 0; e < eyes.size(); ++e) {
        // Taken before the build appends: from an empty buffer, 6 vertices per eye give starts 0
        // and 6.
        starts[e] = out.size();
        topology = BuildFacingGeometry(eyes[e], out);
    }
    return topology;
}

void Renderer::Dump(nlohmann::json& out) const {
    out["enabled"] = enabled();
    material.Dump(out["material"]);
    if (propertyBlock_) propertyBlock_->Dump(out["propertyBlock"]);
}

}  // namespace engine
