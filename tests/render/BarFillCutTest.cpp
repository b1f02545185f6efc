#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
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

// A black disc on y = 0 covering `cover` in its middle, 1 - d^2 outwards, finely cut so that
// its blend stands for the exact cover.
std::shared_ptr<Mesh> FloorDisc(float radius, float cover) {
    auto m = std::make_shared<Mesh>();
    constexpr int kSegments = 128, kRings = 32;
    m->vertices.push_back({0.0f, 0.0f, 0.0f});
    m->colors.push_back({0.0f, 0.0f, 0.0f, cover});
    for (int r = 1; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / kSegments;
            m->vertices.push_back({radius * t * std::cos(a), 0.0f, radius * t * std::sin(a)});
            m->colors.push_back({0.0f, 0.0f, 0.0f, cover * (1.0f - t * t)});
        }
    }
    auto at = [](int ring, int s) {
        return ring == 0 ? 0u : static_cast<uint32_t>(1 + (ring - 1) * kSegments + s % kSegments);
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            m->triangles.insert(m->triangles.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1)});
            if (r > 0)
                m->triangles.insert(m->triangles.end(), {at(r, s), at(r + 1, s + 1), at(r, s + 1)});
        }
    return m;
}

// The floor laid over the reflections by the bar shader must darken them as a blended dark disc
// over them would, and leave the bars above it as they are.
TEST_P(BarFillCut, TheFloorsCoverInTheShaderIsTheBlendedFloorDisc) {
    AddBars();
    CutAtFill();
    const Vec4 fade{1.5f, 3.0f, 6.0f, 0.9f};  // off the middle, reaching only some bars
    GameObject& floor = scene().CreateObject("Floor");
    floor.transform().SetPosition({fade.x, 0.0f, fade.y});
    auto& disc = floor.AddComponent<MeshRenderer>();
    disc.mesh = FloorDisc(fade.z, fade.w);
    disc.material = Material(shaders::kUnlitColor, BlendMode::Alpha);
    const Image blended = RenderFrames();
    const Image bare = [&] {
        floor.SetActive(false);
        return RenderFrames();
    }();
    for (MeshRenderer* r : bars_) r->material.SetVector("_FloorFade", fade);
    const Image covered = RenderFrames();
    // Within a colour step or two: the cover is steep and the reflections dark.
    const PictureComparison c = ComparePictures(blended, covered, 2, 30);
    EXPECT_LT(c.differing, 40) << c.differing << " of " << c.lit << " lit pixels differ";
    EXPECT_GT(ComparePictures(bare, covered, 8).differing, 500) << "the floor darkens a lot";
}

INSTANTIATE_TEST_SUITE_P(BothApis, BarFillCut, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
