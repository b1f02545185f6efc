#pragma once

#include <memory>

#include "engine/render/GlApi.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// Puts the glowing picture into its destination: picture plus tinted glow, brought into range.
// Most of a dark frame has no glow worth a colour step, and a full-screen lookup costs as much
// as the picture's own, so the screen is drawn in tiles of five kinds, each drawn kind in one
// draw: tiles with glow get the full sum, tiles without only the picture, tiles with glow but no
// picture only the glow (without the tone map where it stays within range), tiles with neither keep
// the black the destination is cleared to. The kinds come from a tiny picture of each tile's
// largest glow, which the tile quads read themselves, so the CPU never waits for the GPU to decide.
// Equal to the full sum everywhere within a colour step.
class GlowComposite {
  public:
    // Tiles of 64 pixels are the software renderer's own.
    GlowComposite(GlApi api, TargetFormat glowFormat, int tileSide = 64);
    ~GlowComposite();
    GlowComposite(const GlowComposite&) = delete;
    GlowComposite& operator=(const GlowComposite&) = delete;

    // Draws into the bound framebuffer of width x height; `glow` is the glow chain's first level,
    // whose alpha marks where the picture has anything. `tint` is the glow's tint times its
    // strength. `topDown` aligns tile rows to the top edge (a window's rows are stored from the
    // top), otherwise to the bottom. The caller binds a VAO.
    void Draw(GLuint scene, GLuint glow, int glowWidth, int glowHeight, const Vec4& tint,
              GLuint framebuffer, int width, int height, bool topDown);

  private:
    TargetFormat format_;
    int side_;
    ShaderProgram reduce_, plain_, glowing_, glowOnly_, glowInRange_;
    std::unique_ptr<RenderTarget> tiles_;
    // Reads the scene texel for texel without touching its own filtering, which the glow
    // chain needs.
    GLuint nearest_ = 0;
};

}  // namespace engine
