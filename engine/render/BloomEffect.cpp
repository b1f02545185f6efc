#include "engine/render/BloomEffect.h"

#include <algorithm>

#include "engine/render/PostProcessShaders.h"

namespace engine {

namespace {
constexpr int kMaxLevels = 6;
constexpr int kSmallestSide = 8;
// Large pictures start the chain at quarter size, small ones (theme pictures) at half size, so
// the first level keeps at least this many rows.
constexpr int kQuarterStartMinRows = 180;
// A quarter-size first level counts twice: once for itself and once for the half-size level it
// stands in for, which looks like it near a bright edge. It is stored doubled, and the first
// halving takes the double out again.
constexpr float kStandInWeight = 2.0f;
}  // namespace

BloomEffect::BloomEffect(GlApi api, TargetFormat format)
    : format_(format),
      prefilter_(BloomPrefilterShader(), api),
      downsample_(BloomDownsampleShader(), api),
      upsample_(BloomUpsampleShader(), api),
      upsampleLast_(BloomUpsampleLastShader(), api) {}

void BloomEffect::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    levels_.clear();
    spread_.reset();
    const int divisor = height / 4 >= kQuarterStartMinRows ? 4 : 2;
    firstWeight_ = divisor == 4 ? kStandInWeight : 1.0f;
    int w = std::max(width / divisor, 1), h = std::max(height / divisor, 1);
    while (static_cast<int>(levels_.size()) < kMaxLevels) {
        levels_.push_back(std::make_unique<RenderTarget>(w, h, format_, false));
        if (std::min(w, h) / 2 < kSmallestSide) break;
        w /= 2;
        h /= 2;
    }
    if (levels_.size() > 1)
        spread_ = std::make_unique<RenderTarget>(levels_[1]->width(), levels_[1]->height(), format_,
                                                 false);
}

float BloomEffect::levelWeight() const {
    return levels_.empty() ? 1.0f : static_cast<float>(levels_.size()) - 1.0f + firstWeight_;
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
    auto texel = [](const RenderTarget& t) {
        return Vec2(1.0f / static_cast<float>(t.width()), 1.0f / static_cast<float>(t.height()));
    };

    prefilter_.Use();
    prefilter_.Set("u_Threshold", std::max(settings.threshold, 0.0f));
    prefilter_.Set("u_Gain", firstWeight_);
    // A 4x4 box on the source either way: at quarter size it is each texel's own block.
    pass(prefilter_, sourceTexture,
         {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)}, *levels_[0]);
    for (size_t i = 1; i < levels_.size(); ++i) {
        downsample_.Use();
        downsample_.Set("u_Gain", i == 1 ? 1.0f / firstWeight_ : 1.0f);
        pass(downsample_, levels_[i - 1]->texture(), texel(*levels_[i - 1]), *levels_[i]);
    }
    // Each larger level keeps its own detail and gains the blurred smaller one.
    // The first level's alpha (where the picture has anything) stays as the prefilter left it.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    for (size_t i = levels_.size() - 1; i > 1; --i)
        pass(upsample_, levels_[i]->texture(), texel(*levels_[i]), *levels_[i - 1]);
    if (levels_.size() > 1) {
        glDisable(GL_BLEND);
        pass(upsample_, levels_[1]->texture(), texel(*levels_[1]), *spread_);
        glEnable(GL_BLEND);
        pass(upsampleLast_, spread_->texture(), texel(*spread_), *levels_[0]);
    }
    glDisable(GL_BLEND);
    return levels_[0]->texture();
}

}  // namespace engine
