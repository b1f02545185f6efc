#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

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

    const char* TypeName() const override { return "Renderer"; }
    void Dump(nlohmann::json& out) const override;

  private:
    std::optional<MaterialPropertyBlock> propertyBlock_;
};

}  // namespace engine
