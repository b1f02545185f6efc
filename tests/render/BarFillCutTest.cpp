#include <cstdlib>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/BarMesh.h"
#include "src/visualizers/BarRow.h"
#include "src/visualizers/BarShader.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Plain and reflected bars at empty, low, high, just-under-full, full and overfull levels, seen
// from above, where the open tops show the inner walls and a full bar's top shows.
class BarFillCut : public RenderFixture {
  protected:
    GameObject* parent_ = nullptr;
    std::vector<MeshRenderer*> bars_;

    void AddBars() {
        auralume::RegisterBarShader();
        AddCamera("Camera", {0.0f, 9.0f, -9.0f}, {35.0f, 0.0f, 0.0f});
        parent_ = &scene().CreateObject("Bars");
        const std::vector<float> levels = {-0.2f, 0.0f, 0.3f, 0.75f, 0.999f, 1.0f, 1.4f};
        const auto plain = auralume::MakeBarMesh(-0.7f, 0.7f);
        const auto reflected = auralume::MakeReflectedBarMesh(0.35f);
        for (size_t i = 0; i < levels.size(); ++i)
            for (int row = 0; row < 2; ++row) {
                GameObject& o = scene().CreateObject("Bar", parent_);
                o.transform().SetPosition({-6.0f + 2.0f * static_cast<float>(i),
                                           row == 0 ? 3.0f : 0.0f, row == 0 ? 6.0f : 2.0f});
                o.transform().localScale = {1.2f, row == 0 ? 3.0f : 2.0f, 1.2f};
                auto& r = o.AddComponent<MeshRenderer>();
                r.mesh = row == 0 ? plain : reflected;
                r.material = Material(auralume::kBarShader);
                r.material.SetFloat("_Slider", levels[i]);
                r.material.SetFloat("_FillKnee", 0.5f);
                r.material.SetMainColor(Color(0.3f + 0.1f * static_cast<float>(i), 0.6f, 0.9f));
                bars_.push_back(&r);
            }
    }

    void CutAtFill() {
        for (MeshRenderer* r : bars_) r->material.SetFloat("_CutAtFill", 1.0f);
    }

    // The bars fill a good part of the picture; only pixels on a fill's edge may round apart.
    static void ExpectSamePicture(const Image& a, const Image& b) {
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        const PictureComparison c = ComparePictures(a, b, 8, 30);
        EXPECT_GT(c.lit, kWidth * kHeight / 10);
        EXPECT_LT(c.differing, 40) << c.differing << " of " << c.lit << " lit pixels differ";
    }
};

// Cutting the walls at the fill in the vertex stage must draw what discarding above the fill
// draws.
TEST_P(BarFillCut, DrawsTheSamePictureAsDiscardingAboveTheFill) {
    AddBars();
    const Image discarded = RenderFrames();
    CutAtFill();
    ExpectSamePicture(discarded, RenderFrames());
}

// The bars drawn together, each placed, filled and coloured from its own renderer, must draw
// what each bar drawn by itself draws, and follow a later fill and colour.
TEST_P(BarFillCut, ARowOfBarsDrawsWhatTheBarsDrawOneByOne) {
    AddBars();
    CutAtFill();
    const Image single = RenderFrames();
    auralume::BarRow row;
    row.Sync(scene(), *parent_, bars_);
    ASSERT_EQ(row.renderers().size(), 1u);
    ExpectSamePicture(single, RenderFrames());

    for (MeshRenderer* r : bars_) {
        r->material.SetFloat("_Slider", 1.0f - r->material.GetFloat("_Slider"));
        r->material.SetMainColor(Color(0.9f, 0.5f, 0.2f) * r->material.color());
    }
    row.Sync(scene(), *parent_, bars_);
    const Image rowAfter = RenderFrames();
    for (MeshRenderer* r : bars_) r->SetEnabled(true);
    for (MeshRenderer* r : row.renderers()) r->SetEnabled(false);
    ExpectSamePicture(RenderFrames(), rowAfter);
}

INSTANTIATE_TEST_SUITE_P(BothApis, BarFillCut, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
