#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "src/visualizers/SimpleRotate.h"
#include "src/visualizers/StarRotate.h"
#include "src/visualizers/Visualizer_Stars.h"
#include "tests/support/AppFixture.h"
#include "tests/visualizers/PickKind.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;
using testing::PickKind;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

class StarsTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("stars")};
    MainController* c = nullptr;
    Visualizer_Stars* v = nullptr;

    void SetUp() override {
        app.Frames(1);
        c = app.controller;
        v = dynamic_cast<Visualizer_Stars*>(PickKind(*c, "Stars", 0));
        ASSERT_NE(v, nullptr);
    }
    engine::Material& Star(size_t i) { return v->_Renderers[i]->material; }
};

TEST_F(StarsTest, TheTemplateHoldsOneStarPerRequestedBand) {
    EXPECT_EQ(v->_NumSamples, 16);
    EXPECT_LE(v->_Renderers.size(), 16u) << "star i reads band i of 16";
    EXPECT_EQ(c->_NumSamples, 16);
    EXPECT_EQ(c->_QSampleRate, 32);
}

TEST(StarsDrive, FillDrivesTheSwingUpToOne) {
    struct Case {
        float fill, divider, drive;
    } cases[] = {
        {0.999f, 1.0f, 1.0f}, {7.0f, 1.0f, 1.0f},  {0.5f, 25.0f, 0.021f},
        {0.0f, 1.0f, 0.001f}, {-3.0f, 1.0f, 0.0f},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(Visualizer_Stars::Drive(k.fill, k.divider), k.drive, 1e-6f)
            << k.fill << " / " << k.divider;
}

// Colour phase 0.9 with 16 stars: star 4 takes its rim colour at 0.15 and its colour at 0.35,
// each scaled by its intensity, alpha included.
TEST_F(StarsTest, EachStarTakesTwoNeighbouringGradientColours) {
    engine::Gradient ramp({{engine::Color(0, 0, 0, 1), 0.0f}, {engine::Color(1, 1, 1, 1), 1.0f}},
                          {{1.0f, 0.0f}, {1.0f, 1.0f}});
    v->_LineRendererGradient = &ramp;
    MainController::_ColorProgressTimer = 0.9f;
    v->SetData(std::vector<float>(16, 0.0f));
    MainController::_ColorProgressTimer = 0.0f;
    const engine::Color rim = Star(4).GetColor("_RimColor");
    const engine::Color color = Star(4).GetColor("_Color");
    EXPECT_NEAR(rim.r, 0.15f * v->_COOL2, 1e-5f);
    EXPECT_NEAR(rim.a, v->_COOL2, 1e-5f);
    EXPECT_NEAR(color.r, 0.35f * v->_COOL, 1e-5f);
    EXPECT_NEAR(color.a, v->_COOL, 1e-5f);
}

// The three phases are shared: they advance once per star per frame, by that star's drive, and
// wrap past 2 pi without a jump in the centre.
TEST_F(StarsTest, TheSharedPhasesAdvanceOncePerStarAndWrap) {
    v->_AxialSensitivityDivider = 1.0f;
    v->_AxialAnimation = {1.0f, 2.0f, 3.0f};
    v->_AxialAnimationChange = {1.0f, 2.0f, 0.5f};
    v->_AxialTime = {kTwoPi - 0.01f, 0.0f, 0.0f};
    for (size_t i = 0; i < v->_Renderers.size(); ++i) Star(i).SetFloat("_Slider", 5.0f);
    const float dt = app.engine.scene().time().deltaTime;
    const auto stars = static_cast<float>(v->_Renderers.size());
    v->SetData(std::vector<float>(16, 5.0f));
    EXPECT_NEAR(v->_AxialTime.x, stars * dt * 1.0f - 0.01f, 1e-4f) << "wrapped";
    EXPECT_NEAR(v->_AxialTime.y, stars * dt * 2.0f, 1e-4f);
    EXPECT_NEAR(v->_AxialTime.z, stars * dt * 0.5f, 1e-4f);
    const engine::Vec4 centre = Star(v->_Renderers.size() - 1).GetVector("_Center");
    EXPECT_NEAR(centre.x, std::cos(v->_AxialTime.x), 1e-5f);
    EXPECT_NEAR(centre.y, 2.0f * std::sin(v->_AxialTime.y), 1e-5f);
    EXPECT_NEAR(centre.z, 3.0f * std::cos(v->_AxialTime.z), 1e-5f);
    EXPECT_FLOAT_EQ(centre.w, 0.4f) << "the alpha clip rides along";
    // The first star got the centre after its own single advance.
    EXPECT_NEAR(Star(0).GetVector("_Center").y, 2.0f * std::sin(dt * 2.0f), 1e-5f);
}

TEST_F(StarsTest, FillsFollowTheirBandsAtTheFillRates) {
    const float dt = app.engine.scene().time().deltaTime;
    Star(0).SetFloat("_Slider", 1.0f);
    Star(1).SetFloat("_Slider", 0.0f);
    std::vector<float> bands(16, 0.0f);
    bands[1] = 2.0f;
    v->SetData(bands);
    EXPECT_NEAR(Star(0).GetFloat("_Slider"), 1.0f - 1.0f * dt * 2.0f, 1e-5f) << "falls at 2";
    EXPECT_NEAR(Star(1).GetFloat("_Slider"), 2.0f * dt * 10.0f, 1e-5f) << "rises at 10";
}

// Magic brightens the rim and lets a smaller fill drive the swing; the width slider scales every
// star from its template size, half at 0 and one and a half at 2.
TEST_F(StarsTest, SlidersSetRimDividerAndStarSize) {
    struct MagicCase {
        float magic, cool2, divider;
    } magics[] = {{0.0f, 0.1f, 200.0f}, {1.0f, 0.3f, 25.0f}, {-1.0f, 0.1f, 200.0f}};
    for (const MagicCase& k : magics) {
        v->OnSliderMagicChangedWTAF(k.magic);
        EXPECT_NEAR(v->_COOL2, k.cool2, 1e-6f) << k.magic;
        EXPECT_NEAR(v->_AxialSensitivityDivider, k.divider, 1e-4f) << k.magic;
    }
    const engine::Vec3 base = v->_RendererScales[3];
    for (auto [slider, factor] :
         {std::pair{0.0f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.5f}, {5.0f, 1.5f}}) {
        v->OnSliderScaleChanged(slider);
        EXPECT_NEAR(v->_Renderers[3]->transform().localScale.x, base.x * factor, 1e-4f) << slider;
    }
}

// A star spins at its speed about an axis that wanders but stays a unit vector; the simple
// spinner turns by fixed angles per second.
TEST(SpinComponents, StarsSpinAtTheirSpeedAndSimpleRotateByItsAngles) {
    engine::Scene scene;
    engine::GameObject& o = scene.CreateObject("Star");
    auto& spin = o.AddComponent<StarRotate>();
    spin._Speed = 90.0f;
    spin.SeedRandom(3);
    engine::GameObject& s = scene.CreateObject("Field");
    s.AddComponent<SimpleRotate>()._Speed = {0.0f, 45.0f, 0.0f};
    constexpr float kStep = 1.0f / 60.0f;
    scene.Step(kStep);
    for (int f = 0; f < 30; ++f) {
        const engine::Quat before = o.transform().localRotation;
        scene.Step(kStep);
        EXPECT_NEAR(glm::length(spin._AxisShift), 1.0f, 1e-4f);
        const engine::Quat turn = glm::inverse(before) * o.transform().localRotation;
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.0f * kStep, 1e-2f);
        // The turn is about the current axis, in the object's own axes.
        const engine::Vec3 axis = glm::axis(turn);
        EXPECT_NEAR(std::abs(glm::dot(axis, spin._AxisShift)), 1.0f, 1e-3f);
    }
    for (int f = 0; f < 60 - 31; ++f) scene.Step(kStep);
    EXPECT_NEAR(s.transform().localEulerAngles().y, 45.0f, 0.05f) << "after one second";
}

}  // namespace
}  // namespace auralume
