#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/TimedTrailRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "src/visualizers/FlyingParticle01.h"
#include "src/visualizers/Visualizer_FlyingParticles01.h"
#include "tests/support/AppFixture.h"
#include "tests/visualizers/PickKind.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;
using testing::PickKind;

class FlyingParticlesTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("flying")};
    MainController* c = nullptr;
    Visualizer_FlyingParticles01* v = nullptr;

    void SetUp() override {
        app.Frames(1);
        c = app.controller;
        v = dynamic_cast<Visualizer_FlyingParticles01*>(PickKind(*c, "FlyingParticles01", 0));
        ASSERT_NE(v, nullptr);
    }
    FlyingParticle01& Particle(size_t i) { return *v->_Renderers[i]; }
    static float StartWidth(const engine::TrailRenderer& t) {
        return t.widthCurve.Evaluate(0.0f) * t.widthMultiplier;
    }
};

TEST_F(FlyingParticlesTest, EightParticlesOnEightBandsFromFullSpectrumFrames) {
    EXPECT_EQ(v->_Renderers.size(), 8u);
    ASSERT_NE(v->_AudioBand, nullptr);
    EXPECT_EQ(v->_AudioBand->BAND_COUNT, 8);
    EXPECT_EQ(c->_NumSamples, 512);
    EXPECT_EQ(c->_QSampleRate, 512);
    for (size_t i = 0; i < v->_Renderers.size(); ++i) {
        EXPECT_GE(Particle(i)._Progress, 0.0f);
        EXPECT_LE(Particle(i)._Progress, 1000.0f);
    }
    EXPECT_NE(Particle(0)._Progress, Particle(1)._Progress) << "each starts somewhere else";
}

// Intensity sets both trails' widths (scaled by the width factor) and pulls the speed towards
// 3 x intensity within [0.01, 100]; a loud band of 100/3 or more reaches the limit.
TEST_F(FlyingParticlesTest, IntensityWidensTheTrailsAndSpeedsTheParticle) {
    struct Case {
        float intensity, widthFactor, startWidth, endWidth, speed;
    } cases[] = {
        {0.0f, 1.0f, 0.0f, 0.01f, 0.01f},
        {0.5f, 1.0f, 5.0f, 0.01f, 1.5f},
        {0.5f, 0.6f, 3.0f, 0.006f, 1.5f},
        {40.0f, 1.0f, 400.0f, 0.01f, 100.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.intensity);
        FlyingParticle01& p = Particle(2);
        p._WidthMultiplier = k.widthFactor;
        for (int f = 0; f < 600; ++f) p.SetIntensity(k.intensity);
        EXPECT_NEAR(StartWidth(*p._TrailRenderer), k.startWidth, 1e-4f);
        EXPECT_NEAR(p._TrailRenderer->widthCurve.Evaluate(1.0f), k.endWidth, 1e-6f);
        EXPECT_NEAR(p._TrailRendererNew->sizes[0], k.startWidth, 1e-4f);
        EXPECT_NEAR(p._TrailRendererNew->sizes[1], k.endWidth, 1e-6f);
        EXPECT_NEAR(p._SpeedMultiplier, k.speed, k.speed * 1e-3f);
        EXPECT_FLOAT_EQ(p._StoredIntensityValue, k.intensity);
    }
}

TEST_F(FlyingParticlesTest, TheSpeedSettlesWithinAFractionOfASecond) {
    FlyingParticle01& p = Particle(0);
    p._SpeedMultiplier = 1.0f;
    const float dt = app.engine.scene().time().deltaTime;
    p.SetIntensity(1.0f);
    EXPECT_NEAR(p._SpeedMultiplier, 1.0f + 2.0f * 3.0f * dt, 1e-5f);
}

// The width slider (scale 1 after a pick) sets the width factor to twice the template's line
// width times the slider, and the sparks' start size to 100 times that.
TEST_F(FlyingParticlesTest, TheWidthSliderScalesTrailsAndSparks) {
    v->OnSliderScaleChanged(2.0f);
    for (size_t i = 0; i < v->_Renderers.size(); ++i) {
        EXPECT_NEAR(Particle(i)._WidthMultiplier, 2.0f * v->_LineWidth * 2.0f, 1e-6f);
        EXPECT_NEAR(Particle(i)._ParticleModule->startSize, 100.0f * v->_LineWidth * 2.0f, 1e-4f);
    }
}

// Band intensities come from the analyser's normalized bands through the fill rule; particles
// beyond the driven count keep their speed and width.
TEST_F(FlyingParticlesTest, BandsDriveTheirParticlesAndOnlyThose) {
    v->_NumObjects = 4;
    std::vector<float> spectrum(512, 0.0f);
    for (int k = 0; k < 512; ++k) spectrum[static_cast<size_t>(k)] = 1.0f;
    const float dt = app.engine.scene().time().deltaTime;
    v->SetData(spectrum);
    // A first loud frame normalizes to 1 in every band; the intensity rises at rate 15.
    EXPECT_NEAR(Particle(0)._StoredIntensityValue, 15.0f * dt, 1e-5f);
    EXPECT_NEAR(Particle(3)._StoredIntensityValue, 15.0f * dt, 1e-5f);
    EXPECT_FLOAT_EQ(Particle(4)._StoredIntensityValue, 0.0f);
    EXPECT_FLOAT_EQ(Particle(4)._SpeedMultiplier, 1.0f);

    // Silence afterwards: the intensity falls at rate 5.
    const float before = Particle(0)._StoredIntensityValue;
    v->SetData(std::vector<float>(512, 0.0f));
    EXPECT_NEAR(Particle(0)._StoredIntensityValue, before - before * 5.0f * dt, 1e-6f);

    // A frame too short for the analyser changes nothing.
    const float kept = Particle(0)._StoredIntensityValue;
    v->SetData(std::vector<float>(16, 1.0f));
    EXPECT_FLOAT_EQ(Particle(0)._StoredIntensityValue, kept);
}

TEST_F(FlyingParticlesTest, ParticlesFlyTheirCurve) {
    EXPECT_NEAR(FlyingParticle01::CurvePosition(0.0f).x, 44.0f, 1e-4f);
    EXPECT_NEAR(FlyingParticle01::CurvePosition(0.0f).y, 0.0f, 1e-4f);
    EXPECT_NEAR(FlyingParticle01::CurvePosition(0.0f).z, 0.0f, 1e-4f);
    FlyingParticle01& p = Particle(1);
    p._Progress = 0.0f;
    p._SpeedMultiplier = 2.0f;
    const float dt = 1.0f / 60.0f;
    p.Tick(dt);
    EXPECT_NEAR(p._Progress, 2.0f * dt, 1e-6f);
    const engine::Vec3 at = p.transform().position();
    const engine::Vec3 expected = FlyingParticle01::CurvePosition(2.0f * dt);
    EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-4f);
}

// The camera circles the origin looking at it; the magic slider sets the orbit's speed, which
// stands still at 0.45 and runs backward below it.
TEST_F(FlyingParticlesTest, TheCameraOrbitsAtTheMagicSpeed) {
    struct Case {
        float magic, multiplier;
    } cases[] = {{0.45f, 0.0f}, {1.0f, 11.0f}, {0.0f, -9.0f}, {2.0f, 11.0f}};
    engine::Transform& camera = v->Cameras[1]->transform();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.magic);
        v->OnSliderMagicChanged(k.magic);
        EXPECT_NEAR(v->_MagicMultiplier, k.multiplier, 1e-5f);
        const float t0 = v->_CosTimer;
        app.Frames(30);
        const float dt = app.engine.scene().time().deltaTime;
        EXPECT_NEAR(v->_CosTimer - t0, 30.0f * dt * k.multiplier, 1e-3f);
        const engine::Vec3 p = camera.position();
        EXPECT_NEAR(glm::distance(p, Visualizer_FlyingParticles01::OrbitPosition(v->_CosTimer)),
                    0.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(camera.forward(), -glm::normalize(p)), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(v->Cameras[1]->gameObject().activeSelf());
    EXPECT_FALSE(v->Cameras[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace auralume
