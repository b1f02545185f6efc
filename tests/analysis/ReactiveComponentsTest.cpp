/*
 * Checks the components that turn audio levels into fresnel, scale, light intensity and camera
 * rotation. Some tests hand a level straight to a component method. The others run on the
 * SharedAnalyser fixture: they load band 0 of AudioPeer with FeedBand0, step the scene by one
 * frame so the components read the level, and then look at the result. AudioPeer is reached
 * through static calls, so its levels and peaks carry over from frame to frame within a test, and
 * the order of the fed values decides the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "src/analysis/AudioPeer.h"
#include "src/analysis/AudioReactor.h"
#include "src/analysis/CameraShakeOnBand0.h"
#include "src/analysis/LightOnAudioBand.h"
#include "src/analysis/ScaleOnAudio.h"

namespace auralume {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Feeds the shared analyser a frame whose only sound is in band 0 (values 0 and 1 of 512).
void FeedBand0(float raw) {
    std::vector<float> magnitudes(512, 0.0f);
    // Inverts the band formula so a test can name the level it wants. With m1 at 0 the band is m0
    // / 2 × 10, or m0 × 5. For raw 4 the scaled magnitude is 0.8, and 0.8 × 5 gives back 4.
    magnitudes[0] = raw / 5.0f / AudioPeer::kMagnitudeScale;  // (m0 × 1 + m1 × 2) / 2 × 10
    AudioPeer::Feed(nullptr, &magnitudes);
}

// Restarts the analyser on both sides of each test. Without the first restart a peak left by an
// earlier test would change the normalized values, and without the second this fixture would leave
// its own levels behind.
class SharedAnalyser : public ::testing::Test {
  protected:
    void SetUp() override { AudioPeer::Restart(); }
    void TearDown() override { AudioPeer::Restart(); }
    engine::Scene scene;
};

TEST(AudioReactorTest, FresnelFallsFromTwoToATenthWithTheClampedLevel) {
    struct Case {
        float level;
        float fresnel;
    };
    // Between 0 and 1 the value falls in a straight line, 2 − 1.9 × level, so 0.5 gives 1.05.
    // Levels of −3 and 7 give the same results as 0 and 1.
    const Case cases[] = {{-3.0f, 2.0f}, {0.0f, 2.0f}, {0.5f, 1.05f}, {1.0f, 0.1f}, {7.0f, 0.1f}};
    engine::Scene scene;
    engine::GameObject& o = scene.CreateObject("reactor");
    auto& reactor = o.AddComponent<AudioReactor>();
    auto& a = scene.CreateObject("a", &o).AddComponent<engine::MeshRenderer>();
    auto& b = scene.CreateObject("b", &o).AddComponent<engine::MeshRenderer>();
    reactor._Renderers = {&a, &b};
    for (const Case& c : cases) {
        reactor.SetData(c.level);
        EXPECT_NEAR(a.material.GetFloat("_Fresnel"), c.fresnel, 1e-6f) << "level " << c.level;
        EXPECT_NEAR(b.material.GetFloat("_Fresnel"), c.fresnel, 1e-6f) << "level " << c.level;
    }
}

TEST(ScaleOnBaseTest, SetsOnlyTheFlaggedAxesAndNeverGoesBelowTheMinimum) {
    struct Case {
        std::string name;
        bool x, y, z;
        float minScale, multiplier, input;
        engine::Vec3 expected;  // the object starts at (3, 3, 3)
    };
    // A flagged axis becomes minScale + multiplier × input, held at minScale or above. In the
    // second case 1 + 2 × −0.5 would be 0, so 1 is expected; in the third, 0.5 + 1 × 4 is 4.5.
    const Case cases[] = {
        {"x and z, 1 + 2 × 0.5", true, false, true, 1.0f, 2.0f, 0.5f, {2.0f, 3.0f, 2.0f}},
        {"negative input stays at the minimum", true, true, true, 1.0f, 2.0f, -0.5f, {1, 1, 1}},
        {"y only, large value", false, true, false, 0.5f, 1.0f, 4.0f, {3.0f, 4.5f, 3.0f}},
        {"no axis flagged", false, false, false, 1.0f, 1.0f, 9.0f, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        engine::Scene scene;
        auto& scaler = scene.CreateObject("s").AddComponent<ScaleOnBase>();
        // No case computes a scale of 3, so an axis still at 3 was left alone.
        scaler.transform().localScale = {3.0f, 3.0f, 3.0f};
        scaler.X = c.x;
        scaler.Y = c.y;
        scaler.Z = c.z;
        scaler.MinScale = c.minScale;
        scaler.Multiplier = c.multiplier;
        scaler.UpdateScale(c.input);
        const engine::Vec3 s = scaler.transform().localScale;
        EXPECT_NEAR(s.x, c.expected.x, 1e-6f) << c.name;
        EXPECT_NEAR(s.y, c.expected.y, 1e-6f) << c.name;
        EXPECT_NEAR(s.z, c.expected.z, 1e-6f) << c.name;
    }
}

TEST_F(SharedAnalyser, ScaleDriversReadRawOrHeldBandAndAmplitude) {
    // Keeps the default UseBuffer, and the second frame shows that this reads the held level.
    // MinScale is also left at its default, which supplies the 1 in the expected scales.
    auto& band = scene.CreateObject("band").AddComponent<ScaleOnBandFrequency>();
    band.Band = 0;
    band.Y = true;
    band.Multiplier = 0.5f;
    auto& raw = scene.CreateObject("raw").AddComponent<ScaleOnBandFrequency>();
    raw.Band = 0;
    raw.Y = true;
    raw.UseBuffer = false;
    auto& amplitude = scene.CreateObject("amp").AddComponent<ScaleOnAmplitude>();
    amplitude.X = true;

    FeedBand0(4.0f);
    scene.Step(kFrame);
    EXPECT_NEAR(band.transform().localScale.y, 1.0f + 0.5f * 4.0f, 1e-5f);
    EXPECT_NEAR(raw.transform().localScale.y, 1.0f + 4.0f, 1e-5f);
    // Band 0 normalized reads 1 and the other seven 0: a sum of 1 over the starting 5.
    EXPECT_NEAR(amplitude.transform().localScale.x, 1.0f + 0.2f, 1e-5f);

    // Silence separates the two kinds of level. The raw band drops to 0 at once, while the held
    // one loses only 0.005 and stands at 3.995. The amplitude follows the held level too: 3.995
    // over the band's peak of 4, then over 5, is 0.19975.
    FeedBand0(0.0f);
    scene.Step(kFrame);
    EXPECT_NEAR(band.transform().localScale.y, 1.0f + 0.5f * 3.995f, 1e-5f);  // held
    EXPECT_NEAR(raw.transform().localScale.y, 1.0f, 1e-6f);
    EXPECT_NEAR(amplitude.transform().localScale.x, 1.0f + 3.995f / 4.0f / 5.0f, 1e-5f);
}

TEST_F(SharedAnalyser, LightIntensityFollowsTheNormalizedBandBetweenItsBounds) {
    engine::GameObject& o = scene.CreateObject("light");
    auto& light = o.AddComponent<engine::Light>();
    auto& driver = o.AddComponent<LightOnAudioBand>();
    driver.Band = 0;
    driver.minIntenisty = 0.5f;
    driver.maxIntensity = 2.5f;
    // The order of the frames matters because a band is normalized by its highest value so far.
    // The 4 sets that peak, so the later 2 and 1 read as 0.5 and 0.25, giving 0.5 + 2 × 0.5 = 1.5
    // and 0.5 + 2 × 0.25 = 1. A held level would still be close to 4 on the third frame, so the
    // driver must be reading the raw one.
    const struct {
        float raw;
        float intensity;
    } frames[] = {{0.0f, 0.5f}, {4.0f, 2.5f}, {2.0f, 1.5f}, {1.0f, 1.0f}};
    for (const auto& f : frames) {
        FeedBand0(f.raw);
        scene.Step(kFrame);
        EXPECT_NEAR(light.intensity, f.intensity, 1e-5f) << "raw " << f.raw;
    }
}

TEST(CameraShakeTest, FeedIsBoundedAndTakesTheSquareAsEaseRate) {
    struct Case {
        float bass;
        float amount;
        float duration;
    };
    // Threshold 0.85, current amount 5.
    const Case cases[] = {{0.85f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.95f, 4.75f, 0.1f}};
    // A bass level equal to the threshold gives nothing. For 0.95 the amount is 5 × 0.95 = 4.75
    // and the duration is the excess, 0.95 − 0.85 = 0.1.
    for (const Case& c : cases) {
        CameraShake shake;
        EXPECT_NEAR(shake.BassAmount(c.bass), c.amount, 1e-5f) << "bass " << c.bass;
        EXPECT_NEAR(shake.BassDuration(c.bass), c.duration, 1e-5f) << "bass " << c.bass;
    }
    CameraShake shake;
    // The amount ends at its bound of 5 and the duration is cut from 0.1 to 0.03, with the start
    // values matching both. Only smoothAmount goes beyond them, at 4.75 squared, about 22.56.
    shake.Feed(4.75f, 0.1f);
    EXPECT_FLOAT_EQ(shake.smoothAmount, 4.75f * 4.75f);
    EXPECT_FLOAT_EQ(shake.shakeAmount, 5.0f);
    EXPECT_FLOAT_EQ(shake.shakeDuration, 0.03f);
    EXPECT_FLOAT_EQ(shake.startAmount, 5.0f);
    EXPECT_FLOAT_EQ(shake.startDuration, 0.03f);
}

// Takes the rotation that leads from rest to the current pose and returns its size in degrees. The
// w of a unit quaternion is the cosine of half the angle. The absolute value is needed because q
// and −q are the same rotation, and the cap at 1 keeps rounding from making acos return NaN.
float AngleFromRest(const engine::Transform& t, const engine::Vec3& rest) {
    const engine::Quat d = glm::inverse(engine::QuatFromEuler(rest)) * t.rotation();
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(d.w))));
}

TEST_F(SharedAnalyser, CameraShakesOnStrongBand0AndReturnsToRestWhenTheTimeIsUsed) {
    engine::GameObject& camera = scene.CreateObject("camera");
    camera.transform().SetEulerAngles({10.0f, 20.0f, 0.0f});
    auto& shake = camera.AddComponent<CameraShakeOnBand0>();
    shake.smooth = false;
    // The silent first frame lets the component record the camera's pose as its rest rotation
    // without starting a shake.
    FeedBand0(0.0f);
    scene.Step(kFrame);
    EXPECT_NEAR(shake.startRotation.x, 10.0f, 1e-3f);
    EXPECT_NEAR(shake.startRotation.y, 20.0f, 1e-3f);
    EXPECT_FALSE(shake.isRunning);

    // Someone else turns the camera; without bass it is set back on the next frame.
    camera.transform().SetEulerAngles({30.0f, 0.0f, 0.0f});
    scene.Step(kFrame);
    EXPECT_LT(AngleFromRest(camera.transform(), shake.startRotation), 1e-2f);

    // A loud band 0 (normalized held value 1) feeds 5° for the longest time, 0.03 s.
    FeedBand0(8.0f);
    scene.Step(kFrame);
    EXPECT_TRUE(shake.isRunning);
    EXPECT_GT(AngleFromRest(camera.transform(), shake.startRotation), 0.0f);
    // Two axes that are each off by up to 5° combine to about 5 × √2, or 7.07°.
    EXPECT_LE(AngleFromRest(camera.transform(), shake.startRotation), 5.0f * std::sqrt(2.0f));

    // Silence: the held level keeps feeding the shake while it stays above the threshold (it
    // falls from 8 below 6.8 after about 21 frames), then the last 0.03 s run out.
    int shaken = 0;
    // The limit of 60 frames ends the loop even if the shake does not stop; the checks below then
    // fail instead of the test hanging.
    for (int i = 0; i < 60 && shake.isRunning; ++i, ++shaken) {
        FeedBand0(0.0f);
        scene.Step(kFrame);
    }
    // About 21 frames above the threshold plus 0.03 s, which is 1.8 frames at 60 per second, gives
    // roughly 23. The range leaves room for rounding on both sides.
    EXPECT_GE(shaken, 18);
    EXPECT_LE(shaken, 25);
    EXPECT_FALSE(shake.isRunning);
    EXPECT_LT(AngleFromRest(camera.transform(), shake.startRotation), 1e-2f);
}

}  // namespace
}  // namespace auralume
