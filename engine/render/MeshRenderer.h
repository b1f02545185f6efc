#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with the object's transform. Meshes may be shared between renderers.
class MeshRenderer : public Renderer {
  public:
    std::shared_ptr<Mesh> mesh;

    const char* TypeName() const override { return "MeshRenderer"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace engine
