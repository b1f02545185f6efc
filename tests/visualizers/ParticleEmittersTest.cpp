/*
 * Checks two particle visualizers that place 64 emitters in a row, one for each band. In the
 * first, a band lifts its emitter; in the second, the emitters stay put and a band sets how fast
 * particles are thrown. Tests pick a preset, call SetData until the smoothing has settled, then
 * read the emitter settings. Some also emit particles by hand to see that the settings reach them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "src/visualizers/Visualizer_Particles_New.h"
#include "tests/support/AppFixture.h"
#include "tests/visualizers/PickKind.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;
using testing::PickKind;

// Holds no visualizer pointer, because the tests work with two kinds and cast the pick to the one
// they need.
class ParticleEmittersTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("emitters")};
    MainController* c = nullptr;

    void SetUp() override {
        app.Frames(1);
        c = app.controller;
    }
    // Feeds the same band values until the smoothed values have settled.
    static void Settle(Visualizer_Particles& v, float value) {
        // Sized from the visualizer's own sample count, so the helper doesn't depend on the number
        // of bands in a preset.
        const std::vector<float> bands(static_cast<size_t>(v._NumSamples), value);
        for (int f = 0; f < 600; ++f) v.SetData(bands);
    }
};

// Each preset's row: spacing, drift in depth, particle life and size, and the height a steady
// band settles at (band value x value factor, twice).
TEST_F(ParticleEmittersTest, EachPresetLaysOutItsRowAndRidesTheBands) {
    struct Case {
        int preset;
        float spacing, drift, life, size, heightAt100;
    } cases[] = {
        {0, 1.0f, 50.0f, 4.0f, 1.0f, 9.0f},
        {1, 10.0f, 500.0f, 1.0f, 7.0f, 25.0f},
    };
    // The height shows the value factor applied twice: 100 × 0.3 × 0.3 = 9 for preset 0 and 100 ×
    // 0.5 × 0.5 = 25 for preset 1.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.preset);
        auto* v = dynamic_cast<Visualizer_Particles*>(PickKind(*c, "Particles", k.preset));
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(v->_ParticleSystems.size(), 64u);
        Settle(*v, 100.0f);
        // The second emitter shows the spacing and the last one, at 63 or 630, that it holds along
        // the whole row.
        for (int i : {0, 1, 63}) {
            const engine::ParticleSystem& e = *v->_ParticleSystems[static_cast<size_t>(i)];
            const engine::Vec3 p = e.transform().position();
            EXPECT_NEAR(p.x, k.spacing * static_cast<float>(i), 1e-3f);
            EXPECT_NEAR(p.y, k.heightAt100, 1e-3f);
            EXPECT_FLOAT_EQ(e.velocityOverLifetime.z, k.drift);
            EXPECT_FLOAT_EQ(e.main.startLifetime, k.life);
            EXPECT_FLOAT_EQ(e.main.sizeMultiplier, k.size);
        }
        // Emitted particles keep the height they were born at and drift off in depth.
        engine::ParticleSystem& first = *v->_ParticleSystems[0];
        // Emptied first, so that index 0 is the particle emitted next and not an older one.
        first.Clear();
        first.Emit(1);
        const float z0 = first.particles()[0].position.z;
        first.Simulate(0.1f);
        // In 0.1 seconds the drift covers 5 or 50. The tolerance of 0.2 leaves room for a
        // particle's own speed of up to 2 in depth.
        EXPECT_NEAR(first.particles()[0].position.z - z0, 0.1f * k.drift, 0.1f * 2.0f);
    }
}

TEST_F(ParticleEmittersTest, APresetPickWithTheSameBandCountKeepsTheEmitters) {
    auto* v = dynamic_cast<Visualizer_Particles*>(PickKind(*c, "Particles", 0));
    ASSERT_NE(v, nullptr);
    engine::ParticleSystem* emitter = v->_ParticleSystems[5];
    // These three particles serve as a marker: a rebuilt or cleared emitter would no longer hold
    // them.
    emitter->Emit(3);
    v->SetPresetID(1);
    ASSERT_EQ(v->_ParticleSystems[5], emitter) << "no rebuild for the same 64 bands";
    EXPECT_EQ(emitter->particleCount(), 3);
    // Position and size already follow preset 1 without a SetData call in between: 10 × 5 = 50.
    EXPECT_NEAR(emitter->transform().position().x, 50.0f, 1e-4f);
    EXPECT_FLOAT_EQ(emitter->main.sizeMultiplier, 7.0f);
}

// The throw speed of each emitter follows its own band: silence still throws at up to 10, a
// louder band faster, and the emitters stay where they are.
TEST_F(ParticleEmittersTest, ALouderBandThrowsItsSparksFaster) {
    auto* v = dynamic_cast<Visualizer_Particles_New*>(PickKind(*c, "Particles_New", 0));
    ASSERT_NE(v, nullptr);
    struct Case {
        float band, bound;
    } cases[] = {
        {0.0f, 10.0f},      // s never falls below 0.1
        {50.0f, 13.5f},     // smoothed 15, x 0.3 x 0.03 = 0.135
        {1000.0f, 270.0f},  // smoothed 300 -> 2.7
    };
    // The cases share one visualizer, so each starts from the level the one before settled at, and
    // 600 frames are enough to leave that behind.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.band);
        std::vector<float> bands(64, 0.0f);
        // A single band is raised, so that its neighbour can show the bands don't affect one
        // another.
        bands[7] = k.band;
        for (int f = 0; f < 600; ++f) v->SetData(bands);
        engine::ParticleSystem& e = *v->_ParticleSystems[7];
        // The bound is 100 × s: band 1000 is smoothed to 300, × 0.3 × 0.03 gives s = 2.7, hence
        // 270. The range is symmetric, so a negative speed throws the other way.
        EXPECT_NEAR(e.main.startSpeedMax, k.bound, k.bound * 1e-3f);
        EXPECT_NEAR(e.main.startSpeedMin, -k.bound, k.bound * 1e-3f);
        EXPECT_FLOAT_EQ(v->_ParticleSystems[8]->main.startSpeedMax, 10.0f) << "its neighbour";
        EXPECT_NEAR(e.transform().position().y, 0.0f, 1e-6f);

        e.Clear();
        // 200 particles make it very likely that one comes within a tenth of the bound, given
        // speeds spread evenly over the range. The factor 1.0001 above allows for rounding.
        e.Emit(200);
        float fastest = 0.0f;
        for (const auto& p : e.particles()) fastest = std::max(fastest, glm::length(p.velocity));
        EXPECT_LE(fastest, k.bound * 1.0001f);
        EXPECT_GT(fastest, k.bound * 0.9f);
    }
}

TEST_F(ParticleEmittersTest, SparksLiveBrieflyAndFadeOut) {
    auto* v = dynamic_cast<Visualizer_Particles_New*>(PickKind(*c, "Particles_New", 0));
    ASSERT_NE(v, nullptr);
    // One silent frame is enough here, as the values checked don't depend on smoothing having
    // settled.
    v->SetData(std::vector<float>(64, 0.0f));
    const engine::ParticleSystem& e = *v->_ParticleSystems[0];
    EXPECT_FLOAT_EQ(e.main.startLifetime, 0.03f);
    EXPECT_FLOAT_EQ(e.main.sizeMultiplier, 3.0f);
    // Required before the fade is read, since a gradient that isn't enabled would say nothing
    // about what is drawn.
    ASSERT_TRUE(e.colorOverLifetimeEnabled);
    EXPECT_FLOAT_EQ(e.colorOverLifetime.Evaluate(0.0f).a, 1.0f);
    EXPECT_FLOAT_EQ(e.colorOverLifetime.Evaluate(1.0f).a, 0.0f);
    EXPECT_FLOAT_EQ(e.colorOverLifetime.Evaluate(0.5f).r, 1.0f) << "white: the start colour shows";
    EXPECT_FLOAT_EQ(e.velocityOverLifetime.z, 0.0f) << "no drift";
}

}  // namespace
}  // namespace auralume
