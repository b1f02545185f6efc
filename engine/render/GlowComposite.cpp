/*
 * Adds glow to a scene picture tile by tile in two passes. The first reduces the glow to a tiny
 * picture with one pixel per screen tile; the second clears the destination and runs four programs
 * over the same tile quads, with that tiny picture bound for them to read. The tile grid, passed
 * as u_Grid, is shared by both passes and has to agree between them.
 */
#include "engine/render/GlowComposite.h"

#include <cmath>

#include "engine/render/PostProcessShaders.h"

namespace engine {

namespace {
// Corner taps (two texels each) that cover every glow texel a tile's bilinear lookups touch:
// at most (side - 1) * scale + 3 of them.
float TapsFor(int side, int screen, int glow) {
    // With 64-pixel tiles, a 1920-pixel screen and a 960-texel glow, 63 * 960 / 1920 is 31.5,
    // floored to 31; plus 3 gives 34 texels, so 17 taps.
    const float texels = std::floor(static_cast<float>(side - 1) * static_cast<float>(glow) /
                                    static_cast<float>(screen)) +
                         3.0f;
    return std::ceil(texels / 2.0f);
}
}  // namespace

// `tileSide` must be above zero, since Draw divides by it.
GlowComposite::GlowComposite(GlApi api, TargetFormat glowFormat, int tileSide)
    : format_(glowFormat),
      side_(tileSide),
      reduce_(GlowTileReduceShader(), api),
      plain_(CompositeTileShader(TileKind::Plain), api),
      glowing_(CompositeTileShader(TileKind::Glowing), api),
      glowOnly_(CompositeTileShader(TileKind::GlowOnly), api),
      glowInRange_(CompositeTileShader(TileKind::GlowInRange), api) {
    glGenSamplers(1, &nearest_);
    glSamplerParameteri(nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlowComposite::~GlowComposite() {
    glDeleteSamplers(1, &nearest_);
}

void GlowComposite::Draw(GLuint scene, GLuint glow, int glowWidth, int glowHeight, const Vec4& tint,
                         GLuint framebuffer, int width, int height, bool topDown) {
    // Rounded up, so a partial tile covers the remainder: 1920 x 1080 with 64-pixel tiles gives 30
    // x 17.
    const int across = (width + side_ - 1) / side_;
    const int down = (height + side_ - 1) / side_;
    // Only a new tile count rebuilds the target; a resize within the same count keeps it.
    if (!tiles_ || tiles_->width() != across || tiles_->height() != down) {
        tiles_ = std::make_unique<RenderTarget>(across, down, format_, false);
        glBindTexture(GL_TEXTURE_2D, tiles_->texture());
        // Nearest, so a lookup gives one tile's value and not a blend with its neighbours.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    // The third value is the grid's vertical offset. For 1080 rows and 17 tiles it is 1080 - 1088
    // = -8, so the bottom row is the one cut short.
    const Vec3 grid(static_cast<float>(across), static_cast<float>(side_),
                    topDown ? static_cast<float>(height - down * side_) : 0.0f);

    // Depth test, blending and, further down, the scissor test stay off after the call.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    tiles_->Bind();
    reduce_.Use();
    reduce_.SetSampler("u_Glow", 0);
    reduce_.Set("u_Screen", screen);
    reduce_.Set("u_Grid", grid);
    reduce_.Set("u_Taps",
                Vec2(TapsFor(side_, width, glowWidth), TapsFor(side_, height, glowHeight)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glow);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // Black for the tiles without glow or picture: a software renderer clears a whole picture
    // for less than it shades a fraction of it in tile quads, and the other kinds cover the rest.
    glDisable(GL_SCISSOR_TEST);
    // Clears obey the scissor test, so with it still on, old pixels would remain outside its box.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glBindSampler(0, nearest_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glow);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, tiles_->texture());
    glActiveTexture(GL_TEXTURE0);
    const int vertices = across * down * 6;
    // The counter must step through TileKind in the same order as the programs below, or a program
    // would be told the wrong kind.
    int kind = static_cast<int>(TileKind::Plain);
    for (ShaderProgram* program : {&plain_, &glowing_, &glowOnly_, &glowInRange_}) {
        program->Use();
        program->SetSampler("u_Scene", 0);
        program->SetSampler("u_Bloom", 1);
        program->SetSampler("u_TileGlow", 2);
        program->Set("u_Screen", screen);
        program->Set("u_Grid", grid);
        program->Set("u_BloomTint", tint);
        program->Set("u_Kind", static_cast<float>(kind++));
        // Each program is given the whole grid; u_Kind tells the shader which tiles are its own.
        glDrawArrays(GL_TRIANGLES, 0, vertices);
    }
    // A sampler overrides the filtering of any texture on its unit, and the next reduce pass reads
    // the glow from unit 0.
    glBindSampler(0, 0);
}

}  // namespace engine
