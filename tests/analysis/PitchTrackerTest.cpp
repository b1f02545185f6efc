/*
 * Checks the pitch tracker both through the whole audio path and on arrays filled by hand. The rig
 * plays a generated clip through a headless audio system and alternates pulling sound with scene
 * steps, so the tracker measures real playback. The other tests use no source and write the
 * spectrum or samples directly, which isolates the peak rules and the display text. In both, a
 * first scene step must come before the tracker's results or buffers are used.
 */
#include "src/analysis/PitchTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace auralume {
namespace {

// 48000 Hz over 1024 bins: each bin is 23.4375 Hz.
constexpr float kBinHz = 48000.0f / 2.0f / 1024.0f;

// A tracker on a headless audio system, its sound pulled by hand like the output device would.
struct Rig {
    // Members are initialised in this order and destroyed in reverse, so the scene exists before
    // the audio system and outlives it. The references point to objects the scene owns.
    engine::Scene scene;
    std::unique_ptr<engine::AudioSystem> audio = engine::AudioSystem::Create(scene, true);
    engine::GameObject& object = scene.CreateObject("tracker");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    PitchTracker& tracker = object.AddComponent<PitchTracker>();
    engine::ui::Text& text = scene.CreateObject("display").AddComponent<engine::ui::Text>();

    explicit Rig(std::vector<float> mono) {
        source.clip = engine::AudioClip::FromPCM("probe", 1, 48000, std::move(mono));
        source.loop = true;
        tracker.display = &text;
        scene.Step(1.0f / 60.0f);  // Start plays the source
        // Each pull comes before a step, so the tracker's next update has new sound to analyse.
        // Three pulls take 6144 frames, well within the one-second clip.
        for (int i = 0; i < 3; ++i) {
            audio->Pull(2048);
            scene.Step(1.0f / 60.0f);
        }
    }
};

std::vector<float> Sine(double hz, double amplitude) {
    // One second of samples holds a whole number of cycles for any whole frequency, so the looping
    // clip joins without a click.
    std::vector<float> s(48000);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / 48000.0));
    return s;
}

TEST(PitchTrackerTest, AToneOf440HertzReadsAsA4WithinABin) {
    Rig rig(Sine(440.0, 0.5));
    EXPECT_TRUE(rig.source.isPlaying()) << "the tracker plays its source";
    // 440 Hz lies at bin 18.77, between two bins, so the reading may be off by up to one bin
    // width.
    EXPECT_NEAR(rig.tracker.pitchValue, 440.0f, kBinHz);
    EXPECT_NEAR(rig.tracker.rmsValue, 0.5f / std::numbers::sqrt2_v<float>, 0.01f);
    // An amplitude of 0.5 has an RMS of 0.35355. Over the reference level of 0.1 that is 3.5355,
    // or about 11 dB.
    EXPECT_NEAR(rig.tracker.dbValue, 20.0f * std::log10(3.5355f), 0.2f);
    EXPECT_NE(rig.text.text.find("Pitch: 44"), std::string::npos) << rig.text.text;
}

TEST(PitchTrackerTest, SilenceHasNoPitchAndTheLowestLevel) {
    Rig rig(std::vector<float>(48000, 0.0f));
    EXPECT_EQ(rig.tracker.rmsValue, 0.0f);
    // The logarithm of a zero RMS is minus infinity, so the level has to stop at a floor.
    EXPECT_EQ(rig.tracker.dbValue, -160.0f);
    EXPECT_EQ(rig.tracker.pitchValue, 0.0f);
    EXPECT_EQ(rig.text.text, "RMS: 0.00 (-160.0 dB)\nPitch: 0 Hz");
}

// The peak rules on spectra made by hand (bins of 23.4375 Hz).
TEST(PitchTrackerTest, ThePitchFollowsTheFirstPeakRefinedByItsNeighbours) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> bins;  // the rest stay 0
        float pitch;
    };
    // In the second case the right neighbour is half the peak and the left is 0, so the shift is
    // 0.5 × (0.5² − 0²) = 0.125 bins, giving 10.125 bins or about 237.3 Hz. The first and last
    // bins lack a neighbour on one side and keep their whole index.
    const Case cases[] = {
        {"one peak, equal neighbours below the threshold",
         {{9, 0.005f}, {10, 0.5f}, {11, 0.005f}},
         10.0f * kBinHz},
        {"one peak, a louder right neighbour",
         {{10, 0.5f}, {11, 0.25f}},
         (10.0f + 0.5f * 0.25f) * kBinHz},
        {"three peaks: the lowest bin", {{20, 0.1f}, {40, 0.9f}, {60, 0.5f}}, 20.0f * kBinHz},
        {"six peaks: the loudest",
         {{20, 0.1f}, {40, 0.2f}, {60, 0.3f}, {80, 0.9f}, {100, 0.4f}, {120, 0.5f}},
         80.0f * kBinHz},
        {"a peak in the first bin is not refined", {{0, 0.5f}, {1, 0.4f}}, 0.0f},
        {"nor in the last", {{1022, 0.005f}, {1023, 0.5f}}, 1023.0f * kBinHz},
        {"at the threshold is no peak", {{10, 0.01f}}, 0.0f},
    };
    for (const Case& c : cases) {
        engine::Scene scene;
        PitchTracker& t = scene.CreateObject("t").AddComponent<PitchTracker>();
        // The step lets the tracker set up its spectrum before the test writes to it.
        scene.Step(0.01f);
        std::fill(t.spectrum.begin(), t.spectrum.end(), 0.0f);
        for (auto [bin, m] : c.bins) t.spectrum[static_cast<size_t>(bin)] = m;
        // Calling the analysis directly works on the spectrum just written, with no scene step in
        // between.
        t.AnalyzeSound();
        EXPECT_NEAR(t.pitchValue, c.pitch, 1e-3f) << c.name;
        // Peaks left over from one frame would be candidates for the pitch of the next.
        EXPECT_TRUE(t.peaks.empty()) << "emptied every frame";
    }
}

TEST(PitchTrackerTest, TheDisplayShowsTwoDecimalsOfRmsAndTheLevel) {
    engine::Scene scene;
    PitchTracker& t = scene.CreateObject("t").AddComponent<PitchTracker>();
    engine::ui::Text& text = scene.CreateObject("display").AddComponent<engine::ui::Text>();
    t.display = &text;
    scene.Step(0.01f);
    std::fill(t.samples.begin(), t.samples.end(), 0.25f);  // no source: Update keeps them
    scene.Step(0.01f);
    // A constant 0.25 has an RMS of 0.25, and 20 × log10(0.25 / 0.1) = 7.96 is shown as 8.0.
    EXPECT_EQ(text.text, "RMS: 0.25 (8.0 dB)\nPitch: 0 Hz");
}

}  // namespace
}  // namespace auralume
