#include <cstdlib>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/BarMesh.h"
#include "src/visualizers/BarShader.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

class BarFillCut : public RenderFixture {
  protected:
    std::vector<MeshRenderer*> bars_;
};

// Cutting the walls at the fill in the vertex stage must draw what discarding above the fill
// draws: seen from above, where the open tops show the inner walls and a full bar's top shows,
// for plain and reflected bars at empty, low, high, just-under-full, full and overfull levels.
TEST_P(BarFillCut, DrawsTheSamePictureAsDiscardingAboveTheFill) {
    auralume::RegisterBarShader();
    AddCamera("Camera", {0.0f, 9.0f, -9.0f}, {35.0f, 0.0f, 0.0f});
    const std::vector<float> levels = {-0.2f, 0.0f, 0.3f, 0.75f, 0.999f, 1.0f, 1.4f};
    const auto plain = auralume::MakeBarMesh(-0.7f, 0.7f);
    const auto reflected = auralume::MakeReflectedBarMesh(0.35f);
    for (size_t i = 0; i < levels.size(); ++i)
        for (int row = 0; row < 2; ++row) {
            GameObject& o = scene().CreateObject("Bar");
            o.transform().SetPosition({-6.0f + 2.0f * static_cast<float>(i), row == 0 ? 3.0f : 0.0f,
                                       row == 0 ? 6.0f : 2.0f});
            o.transform().localScale = {1.2f, 3.0f, 1.2f};
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = row == 0 ? plain : reflected;
            r.material = Material(auralume::kBarShader);
            r.material.SetFloat("_Slider", levels[i]);
            r.material.SetFloat("_FillKnee", 0.5f);
            r.material.SetMainColor(Color(0.3f + 0.1f * static_cast<float>(i), 0.6f, 0.9f));
            bars_.push_back(&r);
        }
    const Image discarded = RenderFrames();
    for (MeshRenderer* r : bars_) r->material.SetFloat("_CutAtFill", 1.0f);
    const Image cut = RenderFrames();

    ASSERT_EQ(cut.rgba.size(), discarded.rgba.size());
    int lit = 0, differing = 0;
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x) {
            const uint8_t* a = discarded.At(x, y);
            const uint8_t* b = cut.At(x, y);
            if (a[0] + a[1] + a[2] > 30) ++lit;
            for (int k = 0; k < 3; ++k)
                if (std::abs(a[k] - b[k]) > 8) {
                    ++differing;
                    break;
                }
        }
    // The bars fill a good part of the picture; only pixels on a fill's edge may round apart.
    EXPECT_GT(lit, kWidth * kHeight / 10);
    EXPECT_LT(differing, 40);
}

INSTANTIATE_TEST_SUITE_P(BothApis, BarFillCut, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
