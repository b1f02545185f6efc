#pragma once

#include <memory>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// Glow from the bright parts of the picture: a thresholded smaller copy (a 4x4 box, so every
// pixel of a thin line counts), a chain of halvings down to a few pixels, then back up through a
// tent-like blur, each level added onto the next larger. The result is added to the picture,
// tinted, by the composite pass. Window-sized pictures start at quarter size: a half-size first
// level would cost as much as all the others together, and the quarter-size level stands in for it.
// The last step up blurs at the second level's size and brings that up with one bilinear tap, a
// quarter of the lookups at the first level's size for the same look.
class BloomEffect {
  public:
    BloomEffect(GlApi api, TargetFormat format);

    // Returns the glow texture for the source picture; the caller binds a VAO for the
    // full-screen triangle.
    GLuint Apply(GLuint sourceTexture, int width, int height, const Bloom& settings);
    // The weight of the levels summed into the glow; the composite averages over it.
    float levelWeight() const;
    // The size of the glow texture Apply returned.
    int glowWidth() const { return levels_.empty() ? 0 : levels_[0]->width(); }
    int glowHeight() const { return levels_.empty() ? 0 : levels_[0]->height(); }

  private:
    void Resize(int width, int height);

    TargetFormat format_;
    ShaderProgram prefilter_, downsample_, upsample_, upsampleLast_;
    std::vector<std::unique_ptr<RenderTarget>> levels_;
    // The second level blurred at its own size, for the last step up.
    std::unique_ptr<RenderTarget> spread_;
    int width_ = 0, height_ = 0;
    float firstWeight_ = 1.0f;
};

}  // namespace engine
