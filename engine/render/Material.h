#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/render/MaterialProperties.h"
#include "engine/ui/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

const char* ToString(BlendMode mode);

// Render queues: lower draws first. Transparent kinds sort after opaque ones by default.
inline constexpr int kRenderQueueOpaque = 2000;
inline constexpr int kRenderQueueTransparent = 3000;

// Shader names the renderer ships; an application adds its own with RegisterSceneShader.
namespace shaders {
inline constexpr const char* kUnlitColor = "Unlit/Color";
inline constexpr const char* kAdditiveGlow = "Glow/Additive";
inline constexpr const char* kParticle = "Particles/Additive";
}  // namespace shaders

// A value type: a renderer holds its own instance, so changing one bar's "_Slider" never
// touches another bar built from the same template.
class Material : public MaterialProperties {
  public:
    Material() : Material(shaders::kUnlitColor) {}
    explicit Material(std::string shaderName, BlendMode blend = BlendMode::Opaque);

    std::string shader;
    BlendMode blendMode = BlendMode::Opaque;
    int renderQueue = kRenderQueueOpaque;
    // Triangles turned away from the camera (clockwise on screen) are not drawn. For closed
    // shapes, whose far sides are hidden anyway: a software renderer then neither sets them up
    // nor fills them. Meshes only.
    bool cullBackFaces = false;
    // Sampled by the shader as "_MainTex" (white when none); may be shared between materials.
    std::shared_ptr<const ui::Texture> mainTexture;

    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }

    void Dump(nlohmann::json& out) const;
};

}  // namespace engine
