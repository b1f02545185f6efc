#pragma once

#include <memory>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// Glow from the bright parts of the picture: a thresholded half-size copy, a chain of halvings
// down to a few pixels, then tent upsampling back up, each level added onto the next larger.
// The result (at half size) is added to the picture, tinted, by the composite pass.
class BloomEffect {
  public:
    BloomEffect(GlApi api, TargetFormat format);

    // Returns the glow texture for the source picture; the caller binds a VAO for the
    // full-screen triangle.
    GLuint Apply(GLuint sourceTexture, int width, int height, const Bloom& settings);
    int levelCount() const { return static_cast<int>(levels_.size()); }

  private:
    void Resize(int width, int height);

    TargetFormat format_;
    ShaderProgram prefilter_, downsample_, upsample_;
    std::vector<std::unique_ptr<RenderTarget>> levels_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
