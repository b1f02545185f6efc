#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/analysis/AudioPeer.h"
#include "src/analysis/CameraShakeOnBand0.h"
#include "src/visualizers/Visualizer_ShockWave.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AppFixture.h"
#include "tests/support/CatalogueLookup.h"
#include "tests/support/SynthSong.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

class ShockWaveTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("shockwave")};
    MainController* c = nullptr;
    Visualizer_ShockWave* v = nullptr;
    testing::KindPlace kind = testing::FindKind("ShockWave");

    void SetUp() override {
        ASSERT_GE(kind.visualizerId, 0);
        app.Frames(1);
        c = app.controller;
        Pick(0);
    }
    void Pick(int preset) {
        c->BtnClicked_ThemeCombined(kind.visualizerId, preset, kind.firstTheme + preset, true);
        v = dynamic_cast<Visualizer_ShockWave*>(c->_Visualizer);
        ASSERT_NE(v, nullptr);
    }
    float Fill(int i) const {
        return v->_Renderers[static_cast<size_t>(i)]->material.GetFloat("_Slider");
    }
    engine::Transform& ActiveCamera() const { return *v->_CurrentCameraTransform; }
};

void ExpectNear(const engine::Vec3& got, const engine::Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

TEST_F(ShockWaveTest, PresetsStandSixtyFourBarsInARowOrOnARingAtFloorHeight) {
    struct Case {
        int preset;
        int bar;
        engine::Vec3 position;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0}},  {0, 1, {5, 0, 0}},   {0, 63, {315, 0, 0}},
        {1, 0, {40, 0, 0}}, {1, 16, {0, 0, 40}}, {1, 32, {-40, 0, 0}},
    };
    for (const Case& k : cases) {
        Pick(k.preset);
        ASSERT_EQ(v->_Renderers.size(), 64u);
        ASSERT_NE(v->_AudioBand, nullptr);
        EXPECT_EQ(v->_AudioBand->BAND_COUNT, 64);
        EXPECT_EQ(c->_NumSamples, 512);
        EXPECT_EQ(v->_CameraId, k.preset);
        ExpectNear(v->_Renderers[static_cast<size_t>(k.bar)]->transform().position(), k.position,
                   "bar position");
    }
}

// 512 band values that give analyser band b (of 64) the raw level raws[b], through the input
// scale: one value at the band's first index.
std::vector<float> BandInput(const std::vector<float>& raws, float inputScale) {
    std::vector<float> in(512, 0.0f);
    int first = 0;
    for (size_t b = 0; b < raws.size(); ++b) {
        const int run = AudioBand::RunLength(BandCount::SixtyFour, static_cast<int>(b));
        const float consumed = static_cast<float>(first + run);
        in[static_cast<size_t>(first)] =
            raws[b] * consumed / (static_cast<float>(first + 1) * 80.0f * inputScale);
        first += run;
    }
    return in;
}

TEST_F(ShockWaveTest, BarsFollowTheNormalizedBandsWithTheFillRule) {
    // Preset 1 rises at 15 and falls at 2 per second; a frame is 1/60 s.
    Pick(1);
    std::vector<float> raws(64, 0.0f);
    raws[3] = 10.0f;  // first loud frame of band 3: normalized 1
    raws[5] = 0.5f;   // quieter than the starting highest value 1: normalized 0.5
    v->SetData(BandInput(raws, v->_AnalyserInputScale));
    EXPECT_NEAR(Fill(3), 1.0f * 15.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(Fill(5), 0.5f * 15.0f / 60.0f, 1e-5f);
    EXPECT_EQ(Fill(4), 0.0f);

    // Band 3 at half its highest: the fill (0.25) is below the target 0.5 and rises again.
    raws[3] = 5.0f;
    raws[5] = 0.0f;
    v->SetData(BandInput(raws, v->_AnalyserInputScale));
    EXPECT_NEAR(Fill(3), 0.25f + (0.5f - 0.25f) * 15.0f / 60.0f, 1e-5f);
    // Band 5 silent: above the target, it falls at the slow rate.
    const float band5 = 0.5f * 15.0f / 60.0f;
    EXPECT_NEAR(Fill(5), band5 - band5 * 2.0f / 60.0f, 1e-5f);
}

TEST_F(ShockWaveTest, TheRestRotationComesFromThePresetsCameraAndQuietBassKeepsItThere) {
    Pick(1);
    const engine::Vec3 rest = v->Cameras[1]->transform().eulerAngles();
    ExpectNear(v->startRotation, rest, "rest rotation");
    EXPECT_EQ(v->_CurrentCameraTransform, &v->Cameras[1]->transform());

    // Something else turns the camera; bass at the threshold feeds nothing and it is set back.
    ActiveCamera().SetEulerAngles(rest + engine::Vec3(7.0f, -3.0f, 0.0f));
    std::vector<float> raws(64, 1.0f);
    raws[0] = 0.0f;
    v->SetData(BandInput(raws, v->_AnalyserInputScale));
    raws[0] = 0.84f;  // normalized by the starting highest value 1
    v->SetData(BandInput(raws, v->_AnalyserInputScale));
    EXPECT_FLOAT_EQ(v->smoothAmount, 0.0f);
    EXPECT_FALSE(v->isRunning);
    ExpectNear(ActiveCamera().eulerAngles(), rest, "back at rest");
}

TEST_F(ShockWaveTest, StrongBassShakesWithinTheBoundsAndDiesAway) {
    v->smooth = false;
    const engine::Vec3 rest = v->startRotation;
    std::vector<float> raws(64, 0.0f);
    raws[0] = 10.0f;
    v->SetData(BandInput(raws, v->_AnalyserInputScale));
    // Band 0 normalized 1: amount 5 × 1 (capped at 5), duration 0.15 capped at 0.03 s.
    EXPECT_FLOAT_EQ(v->smoothAmount, 25.0f);
    EXPECT_FLOAT_EQ(v->startDuration, 0.03f);
    EXPECT_TRUE(v->isRunning);
    const engine::Vec3 turned = ActiveCamera().eulerAngles();
    auto wrapped = [](float degrees) { return std::remainder(degrees, 360.0f); };
    EXPECT_LE(std::abs(wrapped(turned.x - rest.x)), 5.0f + 1e-3f);
    EXPECT_LE(std::abs(wrapped(turned.y - rest.y)), 5.0f + 1e-3f);
    EXPECT_NEAR(wrapped(turned.z - rest.z), 0.0f, 1e-3f);

    // With the music gone the held bass falls below the threshold; the shake then ends at rest.
    for (int i = 0; i < 60 && v->isRunning; ++i) {
        v->SetData(std::vector<float>(512, 0.0f));
        app.Frames(1);
    }
    EXPECT_FALSE(v->isRunning);
    ExpectNear(ActiveCamera().eulerAngles(), rest, "back at rest");
}

// Feeds both shakes a kick from within the frame, as the controller's frame step does, on the
// frames the test asks for.
class Kicker : public engine::Component {
  public:
    std::function<void()> kick;
    bool now = false;
    void Update() override {
        if (now) kick();
    }
};

// Kick after kick, each shake dying away before the next, on both shakes: only the first kick
// may allocate (it starts what steps the shakes); every later one shakes without allocating,
// steps once in its own frame, as the first did, and leaves the camera at rest.
TEST_F(ShockWaveTest, KicksAfterTheFirstShakeWithoutAllocating) {
    engine::GameObject& extra = app.engine.scene().CreateObject("ShakenCamera");
    auto& shared = extra.AddComponent<CameraShakeOnBand0>();
    auto& kicker = app.engine.scene().CreateObject("Kicker").AddComponent<Kicker>();
    std::vector<float> raws(64, 0.0f);
    raws[0] = 10.0f;
    const std::vector<float> kick = BandInput(raws, v->_AnalyserInputScale);
    kicker.kick = [&] {
        v->SetData(kick);
        shared.ShakeCamera(5.0f, 0.03f);
    };
    struct Shaken {
        const char* name;
        CameraShake* shake;
        engine::Transform* camera;
        int starts = 0;
    };
    Shaken shakes[] = {{"shock wave", v, v->_CurrentCameraTransform},
                       {"shared analyser", &shared, &extra.transform()}};
    // A kick and the quiet that follows, long enough for the held bass to fall back below the
    // threshold.
    auto kickAndRest = [&] {
        for (int f = 0; f < 30; ++f) {
            bool was[2];
            for (int i = 0; i < 2; ++i) was[i] = shakes[i].shake->isRunning;
            kicker.now = f == 0;
            app.Frames(1);
            for (int i = 0; i < 2; ++i) {
                const CameraShake& s = *shakes[i].shake;
                if (s.isRunning && !was[i]) ++shakes[i].starts;
                // One step in the kick's frame: a second would have used two frames' time.
                if (f == 0) {
                    EXPECT_NEAR(s.shakeDuration, s.startDuration - 1.0f / 60.0f, 1e-6f)
                        << shakes[i].name;
                }
            }
        }
    };
    // Past the start-up's one-off work (the hints that come after two seconds).
    app.Frames(150);
    kickAndRest();
    for (Shaken& s : shakes) {
        EXPECT_EQ(s.starts, 1) << s.name;
        s.starts = 0;
    }
    constexpr int kKicks = 5;
    testing::AllocationScope counted;
    for (int k = 0; k < kKicks; ++k) kickAndRest();
    const size_t allocations = counted.count();
    EXPECT_EQ(allocations, 0u);
    for (const Shaken& s : shakes) {
        EXPECT_EQ(s.starts, kKicks) << s.name;
        EXPECT_FALSE(s.shake->isRunning) << s.name;
        ExpectNear(s.camera->eulerAngles(), s.shake->startRotation, s.name);
    }
}

TEST_F(ShockWaveTest, ABarCountWithoutABandLayoutLogsAndKeepsTheAnalyser) {
    testing::LogCapture log;
    const AudioBand* before = v->_AudioBand.get();
    v->Presets[0].Set("numObjects", 16);
    v->SetPresetID(0);
    EXPECT_TRUE(log.Has("invalid num objects according to bands"));
    EXPECT_EQ(v->_AudioBand.get(), before);
    EXPECT_EQ(v->_Renderers.size(), 16u);
    v->SetData(std::vector<float>(512, 1.0f));  // still fed, still safe
}

// The synthesized song: kick on every beat at 128 BPM, hats on the off-beats. Both shakes (the
// shock wave's own analyser and the shared one behind CameraShakeOnBand0) must start on kicks:
// soon after a beat, never around the hat half a beat later.
TEST_F(ShockWaveTest, BothShakesStartOnTheKickDrumAndNotOnTheHats) {
    engine::GameObject& extra = app.engine.scene().CreateObject("ShakenCamera");
    auto& shared = extra.AddComponent<CameraShakeOnBand0>();
    ASSERT_FALSE(c->_SampleSongs.empty());
    c->_SampleSongs[0].Clip = testing::MakeSynthSong(12.0f);
    c->SampleSongButtonClicked(0, false);
    app.Frames(120);  // both analysers hear the loudest moments once

    const double beat = 60.0 / 128.0;
    struct Track {
        const char* name;
        std::function<bool()> fed;
        bool was;
        std::vector<double> onsets;  // phase within the beat: kick at 0, hat at 0.5
        int lateFrames = 0;          // frames in the second half of a beat
        int lateFed = 0;             // … on which the shake was still fed
    };
    Track tracks[] = {
        {"shock wave", [&] { return v->smoothAmount > 0.0f; }, false, {}, 0, 0},
        {"shared analyser", [&] { return shared.smoothAmount > 0.0f; }, false, {}, 0, 0}};
    for (Track& t : tracks) t.was = t.fed();
    for (int f = 0; f < 480; ++f) {
        app.Frames(1);
        const double phase = std::fmod(c->_AudioSource->time(), beat) / beat;
        for (Track& t : tracks) {
            const bool fed = t.fed();
            if (fed && !t.was) t.onsets.push_back(phase);
            t.was = fed;
            if (phase >= 0.5) {
                ++t.lateFrames;
                if (fed) ++t.lateFed;
            }
        }
    }
    for (const Track& t : tracks) {
        // Eight seconds hold 17 kicks; the loud ones (above 0.85 of the loudest) shake.
        EXPECT_GE(t.onsets.size(), 4u) << t.name;
        for (double phase : t.onsets) {
            // Up to a few frames and the output buffer behind the clock; the hat is at 0.5.
            EXPECT_LT(phase, 0.4) << t.name << " shake started at beat phase " << phase;
        }
        // The held bass lets go before the next kick: a hold that bridged the beats would still
        // feed the shake through the hats.
        EXPECT_LT(t.lateFed * 5, t.lateFrames) << t.name;
    }
}

// The sample songs as a user plays them: a section of kicks on every beat and off-beat hats, and
// one with an off-beat bass line too. The shake starts on kicks; the hats never reach band 0,
// and the bass line may shake the camera only now and then.
TEST_F(ShockWaveTest, TheShakeStartsOnTheKicksOfTheSampleSongs) {
    struct Case {
        const char* title;
        double bpm;
        float from;    // seconds: inside the section
        int offBeats;  // shakes allowed to start in the second half of a beat
    };
    const Case cases[] = {
        {"Circuit Garden", 124.0, 1.0f, 0},  // kick and hats only
        {"Neon Skyline", 110.0, 9.0f, 1},    // kick, hats and off-beat bass
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.title) + " from " + std::to_string(k.from) + " s");
        int song = -1;
        for (size_t i = 0; i < c->_SampleSongs.size(); ++i)
            if (c->_SampleSongs[i].Text.find(k.title) != std::string::npos &&
                c->_SampleSongs[i].Clip)
                song = static_cast<int>(i);
        if (song < 0) GTEST_SKIP() << "the app ships no sample song " << k.title;
        // A fresh analyser per song: its highest values only grow.
        v->InitializeLineRenderers();
        c->SampleSongButtonClicked(song, false);
        c->_AudioSource->SetTime(k.from);
        app.Frames(60);  // the analyser hears the section's loudest kicks once

        const double beat = 60.0 / k.bpm;
        int onKick = 0, offBeat = 0;
        bool was = v->smoothAmount > 0.0f;
        for (int f = 0; f < 360; ++f) {
            app.Frames(1);
            const bool fed = v->smoothAmount > 0.0f;
            if (fed && !was) {
                const double phase = std::fmod(c->_AudioSource->time(), beat) / beat;
                ++(phase < 0.4 ? onKick : offBeat);
            }
            was = fed;
        }
        EXPECT_GE(onKick, 2);
        EXPECT_LE(offBeat, k.offBeats);
    }
}

}  // namespace
}  // namespace auralume
