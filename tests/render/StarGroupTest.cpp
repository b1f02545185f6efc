/*
 * Draws five overlapping-in-depth stars twice, once through their own renderers and once through a
 * group built from them, and compares the two pictures pixel by pixel. The fixture builds the
 * scene and keeps a pointer to each star's renderer, which the fill step and the test then share.
 * The first picture has to be taken before the group's first sync, and each later change to the
 * stars is followed by another sync before the group is drawn.
 */
#include <cstdlib>
#include <vector>

#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "src/visualizers/StarGroup.h"
#include "src/visualizers/StarShader.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

class StarGroupPixels : public RenderFixture {
  protected:
    std::vector<MeshRenderer*> stars_;

    // Stars under a turned and scaled parent, each turned, sized, filled and coloured its own
    // way, with its centre off its middle and some cut where faint.
    void AddStars() {
        auralume::RegisterStarShader();
        AddCamera("Camera", {0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
        GameObject& parent = scene().CreateObject("Stars");
        parent.transform().SetEulerAngles({0.0f, 0.0f, 20.0f});
        parent.transform().localScale = Vec3(1.3f);
        const auto mesh = MakeSphereMesh();
        // Star 0 sits at (-4, -1.2, 0) with scale 1.2 and star 4 at (4, 1.2, 4) with scale 2.4,
        // before the parent's turn and its 1.3 scale.
        for (int i = 0; i < 5; ++i) {
            const float f = static_cast<float>(i);
            GameObject& o = scene().CreateObject("Star", &parent);
            o.transform().localPosition = {-4.0f + 2.0f * f, 0.6f * f - 1.2f, 1.0f * f};
            o.transform().localScale = Vec3(1.2f + 0.3f * f);
            o.transform().SetLocalEulerAngles({30.0f * f, 50.0f * f, 0.0f});
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = mesh;
            r.material = Material(auralume::kStarShader, BlendMode::Additive);
            r.material.renderQueue = kRenderQueueTransparent;
            stars_.push_back(&r);
        }
        Fill(0.0f);
    }

    // The shift moves each star along the same ramps: star 4 has a slider of 0.8 at shift 0 and
    // 1.1 at 1.5.
    void Fill(float shift) {
        for (size_t i = 0; i < stars_.size(); ++i) {
            const float f = static_cast<float>(i) + shift;
            Material& m = stars_[i]->material;
            m.SetFloat("_Slider", 0.2f * f);
            m.SetColor("_Color", Color(0.3f, 0.1f * f, 0.5f) * 0.2f);
            m.SetColor("_RimColor", Color(0.1f * f, 0.4f, 0.2f) * 0.15f);
            // The last component is picked by index, not by the shifted value, so star 2 keeps 0.3
            // after a refill.
            m.SetVector("_Center", Vec4(0.1f * f, -0.2f, 0.3f, i == 2 ? 0.3f : 0.01f));
        }
    }

    static void ExpectSamePicture(const Image& a, const Image& b) {
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        const PictureComparison c = ComparePictures(a, b, 4, 30);
        // Two black pictures would match, so over a twentieth of the window must be lit.
        EXPECT_GT(c.lit, kWidth * kHeight / 20);
        EXPECT_LT(c.differing, 20) << c.differing << " of " << c.lit << " lit pixels differ";
    }
};

// The stars drawn together must draw what each star draws by itself, and follow their later
// turns, fills and colours.
TEST_P(StarGroupPixels, AGroupOfStarsDrawsWhatTheStarsDrawOneByOne) {
    AddStars();
    const Image single = RenderFrames();
    auralume::StarGroup group;
    group.Sync(scene(), stars_);
    ASSERT_EQ(group.renderers().size(), 1u);
    ExpectSamePicture(single, RenderFrames());

    Fill(1.5f);
    for (MeshRenderer* r : stars_) r->transform().Rotate({0.0f, 35.0f, 10.0f});
    group.Sync(scene(), stars_);
    const Image groupAfter = RenderFrames();
    // With both sets enabled the additive stars would add up twice, so the group's renderers go
    // off as the stars' own come on.
    for (MeshRenderer* r : stars_) r->SetEnabled(true);
    for (MeshRenderer* r : group.renderers()) r->SetEnabled(false);
    ExpectSamePicture(RenderFrames(), groupAfter);
}

INSTANTIATE_TEST_SUITE_P(BothApis, StarGroupPixels, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
