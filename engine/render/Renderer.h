#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LineVertex.h"
#include "engine/render/Material.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/SpriteVertex.h"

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
    // The same for every eye of the frame (the split screen has two), so work that does not
    // depend on the eye is done once. Eye e's vertices start at starts[e] and run to the next
    // eye's start, the last to the end of out.
    virtual Topology BuildFacingGeometryForEyes(std::span<const Vec3> eyes,
                                                std::vector<RenderVertex>& out,
                                                std::span<size_t> starts) const;

    // A line may hand its points to the vertex stage instead, which widens them for each camera:
    // one build and one upload serve every eye. The frame then builds no facing geometry of it.
    virtual bool widensOnGpu() const { return false; }
    virtual void BuildLineCentres(std::span<const Vec3> /*eyes*/,
                                  std::vector<LineVertex>& /*out*/) const {}

    // Camera-facing squares may likewise be handed over once, four equal corners each, for the
    // vertex stage to turn towards each camera; the frame then builds no facing geometry of them.
    virtual bool facesOnGpu() const { return false; }
    virtual void BuildSprites(std::vector<SpriteVertex>& /*out*/) const {}
    // The most squares BuildSprites may ever give, so the frame's buffers are sized once for a
    // filling system instead of growing in the middle of a song.
    virtual size_t spriteCapacity() const { return 0; }

    const char* TypeName() const override { return "Renderer"; }
    void Dump(nlohmann::json& out) const override;

  private:
    std::optional<MaterialPropertyBlock> propertyBlock_;
};

}  // namespace engine
