/*
 * Adds the mesh's vertex and triangle counts to the dump, both zero without a mesh.
 */
#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

namespace engine {

void MeshRenderer::Dump(nlohmann::json& out) const {
    Renderer::Dump(out);
    out["vertexCount"] = mesh ? mesh->vertices.size() : 0;
    out["triangleCount"] = mesh ? mesh->triangles.size() / 3 : 0;
}

}  // namespace engine
