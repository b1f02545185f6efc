#include "engine/render/BloomEffect.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kMaxLevels = 7;
constexpr int kSmallestSide = 8;
}  // namespace

BloomEffect::BloomEffect(GlApi api, TargetFormat format)
    : format_(format),
      prefilter_(BloomPrefilterShader(), api),
      downsample_(BloomDownsampleShader(), api),
      upsample_(BloomUpsampleShader(), api) {}

void BloomEffect::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    levels_.clear();
    int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    while (static_cast<int>(levels_.size()) < kMaxLevels) {
        levels_.push_back(std::make_unique<RenderTarget>(w, h, format_, false));
        if (std::min(w, h) / 2 < kSmallestSide) break;
        w /= 2;
        h /= 2;
    }
}

GLuint BloomEffect::Apply(GLuint sourceTexture, int width, int height, const Bloom& settings) {
    if (width != width_ || height != height_) Resize(width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    auto pass = [](ShaderProgram& program, GLuint source, Vec2 sourceTexel, RenderTarget& dest) {
        dest.Bind();
        program.Use();
        program.SetSampler("u_Source", 0);
        program.Set("u_SourceTexel", sourceTexel);
        glBindTexture(GL_TEXTURE_2D, source);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    };

    prefilter_.Use();
    prefilter_.Set("u_Threshold", std::max(settings.threshold, 0.0f));
    pass(prefilter_, sourceTexture,
         {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)}, *levels_[0]);
    for (size_t i = 1; i < levels_.size(); ++i) {
        const RenderTarget& src = *levels_[i - 1];
        pass(downsample_, src.texture(),
             {1.0f / static_cast<float>(src.width()), 1.0f / static_cast<float>(src.height())},
             *levels_[i]);
    }
    // Each larger level keeps its own detail and gains the blurred smaller one.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    for (size_t i = levels_.size() - 1; i > 0; --i) {
        const RenderTarget& src = *levels_[i];
        pass(upsample_, src.texture(),
             {1.0f / static_cast<float>(src.width()), 1.0f / static_cast<float>(src.height())},
             *levels_[i - 1]);
    }
    glDisable(GL_BLEND);
    return levels_[0]->texture();
}

}  // namespace engine
