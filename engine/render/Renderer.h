#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderVertex.h"

namespace engine {

// Base of everything the render system draws: the per-renderer material instance and an
// optional property block laid over it.
class Renderer : public Component {
  public:
    Material material;
    int sortingOrder = 0;  // within one render queue

    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    void ClearPropertyBlock() { propertyBlock_.reset(); }
    const MaterialPropertyBlock* propertyBlock() const {
        return propertyBlock_ ? &*propertyBlock_ : nullptr;
    }

    enum class Topology { Triangles, TriangleStrip };
    // Lines, trails and particles face the camera, so their world-space geometry is built per
    // camera into the frame's shared buffer. Mesh renderers build none.
    virtual bool buildsFacingGeometry() const { return false; }
    virtual Topology BuildFacingGeometry(const Vec3& /*eye*/,
                                         std::vector<RenderVertex>& /*out*/) const {
        return Topology::Triangles;
    }

    const char* TypeName() const override { return "Renderer"; }
    void Dump(nlohmann::json& out) const override;

  private:
    std::optional<MaterialPropertyBlock> propertyBlock_;
};

}  // namespace engine
