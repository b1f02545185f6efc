/*
 * Checks a visualizer whose mushrooms glow with the music, following the values from the bands to
 * the material. SetData smooths 32 band values, averages them down to the number of reactors and
 * has each reactor write a Fresnel power under its own property name into the one field mesh they
 * share. Values are fed by hand, while the camera tests run whole app frames because the orbit
 * advances with those. Each fixture test must call Build or Pick first: Build only creates the
 * visualizer, and Pick also applies preset 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Renderer.h"
#include "src/analysis/AudioReactor.h"
#include "src/core/MainController.h"
#include "src/visualizers/CameraOrbit.h"
#include "src/visualizers/Visualizer_Mushroom.h"
#include "tests/support/AppFixture.h"
#include "tests/support/CatalogueLookup.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

constexpr float kFrame = 1.0f / 60.0f;

// Holds a fresh app per test and leaves v null until the test chooses between Build and Pick.
class MushroomTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("mushroom")};
    MainController* c = nullptr;
    Visualizer_Mushroom* v = nullptr;
    // Looked up when the fixture is constructed. The id is checked at the top of SetUp, so a kind
    // that is not in the catalogue stops the test before the app runs a frame.
    testing::KindPlace kind = testing::FindKind("Mushroom");

    void SetUp() override {
        ASSERT_GE(kind.visualizerId, 0);
        app.Frames(1);
        c = app.controller;
    }
    // Goes through the theme button without a preset, which leaves the sample count at the number
    // of reactors.
    void Build() {
        c->BtnClicked_Theme(kind.visualizerId);
        v = dynamic_cast<Visualizer_Mushroom*>(c->_Visualizer);
        ASSERT_NE(v, nullptr);
    }
    void Pick() {
        c->BtnClicked_ThemeCombined(kind.visualizerId, 0, kind.firstTheme, true);
        // The pointer is fetched again after every pick, because the controller's live visualizer
        // is what counts. The cast gives null if another type is live.
        v = dynamic_cast<Visualizer_Mushroom*>(c->_Visualizer);
        ASSERT_NE(v, nullptr);
    }
    // Reads back what a reactor last wrote: the float stored under its own property name in the
    // material of its first renderer.
    float Fresnel(size_t reactor) const {
        const AudioReactor& r = *v->_Reactors[reactor];
        return r._Renderers.front()->material.GetFloat(r._Property);
    }
};

TEST_F(MushroomTest, ABuildShowsTheColourIndicatorAndSmoothsOneValuePerReactor) {
    Build();
    ASSERT_NE(c->_ColorOverride_Retro, nullptr);
    EXPECT_TRUE(c->_ColorOverride_Retro->activeSelf());
    ASSERT_FALSE(v->_Reactors.empty());
    EXPECT_LE(v->_Reactors.size(), 32u);
    // Before a preset is applied there is one smoothed value per reactor, although the controller
    // already delivers 32 bands.
    EXPECT_EQ(v->_NumSamples, static_cast<int>(v->_Reactors.size()));
    EXPECT_EQ(c->_Sums.size(), 32u);
    EXPECT_EQ(c->_Spectrum.size(), 32u);
    // A pick applies the preset: all 32 values are smoothed from then on.
    Pick();
    EXPECT_EQ(v->_NumSamples, 32);
    EXPECT_EQ(v->_Data.size(), 32u);

    // Switching to another kind hides the indicator again.
    c->BtnClicked_Theme(0);
    EXPECT_FALSE(c->_ColorOverride_Retro->activeSelf());
}

TEST_F(MushroomTest, ValuesRiseAtTheFallRateAndSinkAtTheRiseRate) {
    Pick();
    // History rule: "smoothingDown" (4) while the band value is above the smoothed value.
    std::vector<float> data(32, 0.0f);
    // Only band 3 sounds. It rises by 4/60 of the distance, 0.6 × 4 / 60 = 0.04, and the silent
    // frame takes off 2/60 of that, leaving about 0.0387. No gain is applied on the way.
    data[3] = 0.6f;
    v->SetData(data);
    EXPECT_NEAR(v->_Data[3], 0.6f * 4.0f / 60.0f, 1e-6f);
    const float risen = v->_Data[3];
    data[3] = 0.0f;
    v->SetData(data);
    EXPECT_NEAR(v->_Data[3], risen - risen * 2.0f / 60.0f, 1e-6f);
}

TEST_F(MushroomTest, ReactorsGetTheResampledValuesAsFresnelPower) {
    // This takes smoothing out of the picture, so each expected power depends on the resampling
    // and the mapping alone.
    Pick();
    // Full-length values: with a rate of a frame or more the smoothed value is the band value.
    v->_SmoothingUp = v->_SmoothingDown = 60.0f;
    struct Case {
        size_t reactors;
        std::vector<std::pair<size_t, float>> expected;  // reactor, fresnel
    };
    std::vector<float> data(32);
    for (size_t i = 0; i < 32; ++i) data[i] = 0.05f * static_cast<float>(i);  // 0 … 1.55
    // Louder means a lower power: level 0 gives 2, 0.5 gives 1.05, and 1 or more gives 0.1. The
    // level is clamped, so 1.55 ends at 0.1 as well.
    auto fresnel = [](float level) { return 2.0f - 1.9f * std::min(std::max(level, 0.0f), 1.0f); };
    // A copy of the pointer list, since the loop shortens the live list to try other reactor
    // counts. The reactors themselves stay where they are.
    const std::vector<AudioReactor*> all = v->_Reactors;
    ASSERT_EQ(all.size(), 32u);
    const Case cases[] = {
        // One reactor per value.
        {32, {{0, fresnel(0.0f)}, {10, fresnel(0.5f)}, {20, fresnel(1.0f)}, {31, fresnel(1.55f)}}},
        // Eight: reactor k takes the mean of values 4k … 4k + 3.
        {8, {{0, fresnel(0.075f)}, {2, fresnel(0.475f)}, {7, fresnel(1.475f)}}},
    };
    for (const Case& k : cases) {
        // Only the list is cut to its first entries. SetData must take the count from the list on
        // each call for the second case to pass.
        v->_Reactors.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(k.reactors));
        v->SetData(data);
        for (auto [reactor, want] : k.expected)
            EXPECT_NEAR(Fresnel(reactor), want, 1e-5f) << k.reactors << " reactors, " << reactor;
    }
    // Puts the full list back, so the visualizer is left with every reactor it had.
    v->_Reactors = all;
}

// The field is drawn at once, each reactor writing its own element of the field's powers: the
// parts of the mesh that element lights must be that reactor's mushroom, standing where it stands.
TEST_F(MushroomTest, EachReactorLightsItsOwnMushroomOfTheOneFieldMesh) {
    Pick();
    ASSERT_EQ(v->_Reactors.size(), 32u);
    const auto* field = dynamic_cast<const engine::MeshRenderer*>(v->_Reactors[0]->_Renderers[0]);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->mesh && field->mesh->IsValid());
    const engine::Mesh& mesh = *field->mesh;
    std::vector<engine::Vec3> sum(v->_Reactors.size(), engine::Vec3(0.0f));
    std::vector<int> count(v->_Reactors.size(), 0);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // The second component of uv2 holds the reactor number as a float. Adding 0.5 before the
        // cast rounds it, so 4.9999 still counts as 5.
        const auto k = static_cast<size_t>(mesh.uv2[i].y + 0.5f);
        ASSERT_LT(k, sum.size());
        sum[k] += mesh.vertices[i];
        ++count[k];
    }
    std::vector<std::string> properties;
    for (size_t k = 0; k < v->_Reactors.size(); ++k) {
        const AudioReactor& reactor = *v->_Reactors[k];
        // Every reactor points at the same renderer, so the property name is all that separates
        // one reactor's output from another's.
        ASSERT_EQ(reactor._Renderers, std::vector<engine::Renderer*>{v->_Reactors[0]->_Renderers});
        properties.push_back(reactor._Property);
        // Also guards the division below, as a reactor without vertices would have no centre.
        ASSERT_GT(count[k], 0) << k;
        // The middle of its vertices is nearer its own mushroom than any other.
        const engine::Vec3 centre = sum[k] / static_cast<float>(count[k]);
        // Height is dropped, because only the place on the ground tells the mushrooms apart.
        // Vertices are compared with the reactors' positions as they stand, with no transform of
        // the field applied.
        auto ground = [](engine::Vec3 p) { return engine::Vec2(p.x, p.z); };
        size_t nearest = 0;
        for (size_t j = 1; j < v->_Reactors.size(); ++j)
            if (glm::length(ground(v->_Reactors[j]->transform().position()) - ground(centre)) <
                glm::length(ground(v->_Reactors[nearest]->transform().position()) - ground(centre)))
                nearest = j;
        EXPECT_EQ(nearest, k);
    }
    std::sort(properties.begin(), properties.end());
    // unique only drops neighbouring duplicates, hence the sort before it. If nothing is dropped,
    // no two reactors share a property.
    EXPECT_EQ(std::unique(properties.begin(), properties.end()), properties.end());

    // A loud band lights its reactor's element only.
    v->_SmoothingUp = v->_SmoothingDown = 60.0f;
    std::vector<float> data(32, 0.0f);
    // With 32 reactors for 32 values each band maps to one reactor: band 5 at full level gives
    // 0.1, while its silent neighbour stays at 2.
    data[5] = 1.0f;
    v->SetData(data);
    EXPECT_NEAR(field->material.GetFloat("_Fresnel[5]"), 0.1f, 1e-5f);
    EXPECT_NEAR(field->material.GetFloat("_Fresnel[6]"), 2.0f, 1e-5f);
}

TEST_F(MushroomTest, SlidersSetGlowWidthOrbitSpeedAndThePurpleBloom) {
    Pick();
    // Defaults after a pick: glow 0.5 (bloom 20, purple, threshold 0.5), magic 0.6.
    ASSERT_NE(c->_PP_Volume, nullptr);
    const engine::Bloom& bloom = c->_PP_Volume->bloom;
    EXPECT_TRUE(bloom.active);
    EXPECT_FLOAT_EQ(bloom.intensity, 20.0f);
    EXPECT_FLOAT_EQ(bloom.threshold, 0.5f);
    EXPECT_NEAR(bloom.tint.r, 175.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(bloom.tint.g, 35.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(bloom.tint.b, 1.0f);
    // The speed is 0.04 × (magic − 0.5), so 0.6 gives 0.004 orbits per second.
    EXPECT_NEAR(v->_CamOrbitSpeed, 0.004f, 1e-7f);

    struct Case {
        float v, orbitSpeed, slider;
    };
    // The middle position stops the orbit and the two halves turn it in opposite directions. The
    // width falls as 1.7 − 1.4 × v, so 0.5 gives 1.0. The inputs −1 and 4 give the same results as
    // 0 and 1, which shows both limits.
    for (const Case& k :
         {Case{-1.0f, -0.02f, 1.7f}, Case{0.0f, -0.02f, 1.7f}, Case{0.5f, 0.0f, 1.0f},
          Case{1.0f, 0.02f, 0.3f}, Case{4.0f, 0.02f, 0.3f}}) {
        v->OnSliderMagicChangedWTAF(k.v);
        v->OnSliderScaleChanged(k.v);
        EXPECT_NEAR(v->_CamOrbitSpeed, k.orbitSpeed, 1e-6f) << k.v;
        for (AudioReactor* reactor : v->_Reactors)
            for (engine::Renderer* r : reactor->_Renderers)
                ASSERT_NEAR(r->material.GetFloat("_Slider"), k.slider, 1e-6f) << k.v;
    }
}

TEST_F(MushroomTest, TheCameraFollowsTheLissajousOrbitAndLooksAtTheRaisedCentre) {
    Pick();
    // Set after the pick, which would otherwise leave its own slower speed in place.
    v->_CamOrbitSpeed = 0.25f;  // a quarter orbit per second
    const engine::Vec3 centre = v->_CamCenter->position();
    struct Case {
        int frames;    // after the previous case
        float cycles;  // orbit progress then
    };
    // The frame counts add up to 1, 60, 120 and 240, and 240 / 60 × 0.25 makes one full orbit.
    // There the timer reads 1 and not 0.
    const Case cases[] = {{1, 0.25f / 60.0f}, {59, 0.25f}, {60, 0.5f}, {120, 1.0f}};
    for (const Case& k : cases) {
        app.Frames(k.frames);
        EXPECT_NEAR(v->_CameraTimer, k.cycles, 1e-4f);
        // One cycle is a full turn. Each axis multiplies the angle by its own factor, with a
        // cosine for x and sines for y and z, so the path need not be a circle.
        const float a = 2.0f * 3.14159265f * k.cycles;
        const engine::Vec3 want =
            centre + engine::Vec3(v->_CamOrbitDim.x * std::cos(a * v->_CamOrbitCos.x),
                                  v->_CamOrbitDim.y * std::sin(a * v->_CamOrbitCos.y),
                                  v->_CamOrbitDim.z * std::sin(a * v->_CamOrbitCos.z));
        const engine::Transform& camera = v->_Camera->transform();
        EXPECT_NEAR(camera.position().x, want.x, 2e-3f) << k.cycles;
        EXPECT_NEAR(camera.position().y, want.y, 2e-3f) << k.cycles;
        EXPECT_NEAR(camera.position().z, want.z, 2e-3f) << k.cycles;
        // The view aims at a point _CamYLook above the orbit centre, from the expected position. A
        // dot product above 0.99999 allows about a quarter of a degree.
        const engine::Vec3 look = glm::normalize(centre + engine::Vec3(0, v->_CamYLook, 0) - want);
        EXPECT_GT(glm::dot(camera.forward(), look), 0.99999f) << k.cycles;
        EXPECT_NEAR(camera.right().y, 0.0f, 1e-4f) << "no roll, world up";
    }
    // A negative speed runs the orbit backwards.
    v->_CamOrbitSpeed = -0.25f;
    app.Frames(60);
    // Sixty frames at −0.25 take a quarter orbit off the full one reached above, so this relies on
    // the loop having ended at 1.
    EXPECT_NEAR(v->_CameraTimer, 0.75f, 1e-4f);
}

// Needs no app, because the offset depends on its three arguments alone.
TEST(CameraOrbitTest, OffsetsPerAxis) {
    const engine::Vec3 dim{10.0f, 2.0f, 5.0f};
    const engine::Vec3 cos{1.0f, 2.0f, 0.5f};
    struct Case {
        float cycles;
        engine::Vec3 offset;
    };
    // At 0.25 cycles the base angle is 90°: x is 10 cos 90° = 0, y is 2 sin 180° = 0 and z, at
    // half the rate, is 5 sin 45° = 3.54. At 0.125 the y axis, at double rate, reaches its peak of
    // 2.
    for (const Case& k :
         {Case{0.0f, {10, 0, 0}}, Case{0.25f, {0, 0, 5 * 0.70710678f}},
          Case{0.125f, {10 * 0.70710678f, 2, 5 * 0.38268343f}}, Case{0.5f, {-10, 0, 5}}}) {
        const engine::Vec3 got = OrbitOffset(dim, cos, k.cycles);
        EXPECT_NEAR(got.x, k.offset.x, 1e-4f) << k.cycles;
        EXPECT_NEAR(got.y, k.offset.y, 1e-4f) << k.cycles;
        EXPECT_NEAR(got.z, k.offset.z, 1e-4f) << k.cycles;
    }
}

}  // namespace
}  // namespace auralume
