/*
 * Checks what reaches the speakers and how that differs from what analysis reads. Each test sets
 * up clips on sources, pulls a number of output frames, and compares the interleaved speaker
 * buffer or the source's own recent output with values computed from the tone formula. The later
 * tests cover clips whose rate differs from the output rate, and clips that are malformed or
 * empty.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/audio/AudioTestSupport.h"

using namespace audiotest;
using engine::AudioSystem;

namespace {

struct LevelCase {
    const char* name;
    float sourceVolume;
    bool mute;
    float groupVolume;
    bool groupSilent;
    float expectedAnalysed;  // gain seen by GetOutputData
    float expectedSpeakers;  // gain in the speaker mix
};

class MixLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MixLevels, AnalysisIgnoresMuteAndGroupWhileSpeakersApplyThem) {
    const LevelCase& c = GetParam();
    HeadlessAudio a;
    engine::AudioOutputGroup group{"mic", c.groupVolume, c.groupSilent};
    a.source.clip = ToneClip(2, 48000, 48000);
    a.source.volume = c.sourceVolume;
    a.source.mute = c.mute;
    a.source.outputGroup = &group;
    a.source.Play();
    // Two interleaved channels: left at even indices, right at odd ones.
    std::vector<float> speakers(2 * 256);
    a.audio->PullInto(speakers);

    const auto analysed = a.Output(256, 1);
    for (int k = 0; k < 256; ++k) {
        const float clip = Tone(k, 1, 48000);
        ASSERT_FLOAT_EQ(analysed[k], clip * c.expectedAnalysed) << k;
        ASSERT_FLOAT_EQ(speakers[2 * k + 1], clip * c.expectedSpeakers) << k;
        ASSERT_FLOAT_EQ(speakers[2 * k], Tone(k, 0, 48000) * c.expectedSpeakers) << k;
    }
}

// Source volume counts on both sides, while group volume, mute and a silent group count only on
// the speakers. GroupVolume therefore expects 0.5 for analysis and 0.5 × 0.5 = 0.25 on the
// speakers. A source volume of 3 acts as 1 in both places.
INSTANTIATE_TEST_SUITE_P(
    Levels, MixLevels,
    ::testing::Values(LevelCase{"Plain", 1.0f, false, 1.0f, false, 1.0f, 1.0f},
                      LevelCase{"SourceVolume", 0.5f, false, 1.0f, false, 0.5f, 0.5f},
                      LevelCase{"Muted", 1.0f, true, 1.0f, false, 1.0f, 0.0f},
                      LevelCase{"GroupVolume", 0.5f, false, 0.5f, false, 0.5f, 0.25f},
                      LevelCase{"SilentGroup", 1.0f, false, 1.0f, true, 1.0f, 0.0f},
                      LevelCase{"VolumeAboveOneClamps", 3.0f, false, 1.0f, false, 1.0f, 1.0f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Mixer, SumsSourcesOnTheSpeakers) {
    HeadlessAudio a;
    auto& second = a.scene.CreateObject("second").AddComponent<engine::AudioSource>();
    a.source.clip = ToneClip(2, 48000, 48000);
    // A mono clip feeds both speakers, so its only channel is added to the right one. Around frame
    // 16 the sum is about 0.43 + 0.64 = 1.07, so the mix is also expected not to clip at 1.
    second.clip = ToneClip(1, 48000, 48000);
    a.source.Play();
    second.Play();
    std::vector<float> speakers(2 * 64);
    a.audio->PullInto(speakers);
    for (int k = 0; k < 64; ++k)
        ASSERT_FLOAT_EQ(speakers[2 * k + 1], Tone(k, 1, 48000) + Tone(k, 0, 48000)) << k;
}

TEST(Mixer, BrokenSamplesBecomeSilenceNotNaN) {
    HeadlessAudio a;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // At 44100 Hz the clip has to be resampled, and interpolation would spread a single NaN or
    // infinity into the output samples next to it. Eight output frames cover the whole clip and
    // run past its end.
    a.source.clip = engine::AudioClip::FromPCM("broken", 1, 44100, {0.5f, nan, inf, -inf, 0.25f});
    a.source.Play();
    std::vector<float> speakers(2 * 8);
    a.audio->PullInto(speakers);
    for (float v : speakers) ASSERT_TRUE(std::isfinite(v));
    for (float v : a.Output(8, 1)) ASSERT_TRUE(std::isfinite(v));
}

class Resampling : public ::testing::TestWithParam<int> {};

TEST_P(Resampling, ClipsOfOtherRatesPlayAtTheirOwnSpeed) {
    const int rate = GetParam();
    HeadlessAudio a;
    a.source.clip = ToneClip(2, rate, rate);  // one second
    a.source.Play();
    // Half a second of output, whatever the clip's rate; at 22050 Hz it uses up 11025 clip frames.
    a.audio->Pull(24000);
    EXPECT_NEAR(a.source.time(), 0.5, 1e-4);
    // Linear interpolation of a 1 kHz tone stays close to the tone at the output instants.
    const auto out = a.Output(480, 1);
    // The window holds the last 480 of the 24000 pulled frames, so out[0] belongs to output frame
    // 23520.
    for (int k = 0; k < 480; ++k) {
        const double t = (24000.0 - 480 + k) / 48000;
        const double expected = 0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * t);
        ASSERT_NEAR(out[k], expected, 0.02) << k;
    }
    // This makes 47999 frames, one short of the clip's second. The next pull takes two frames, not
    // one, which leaves room for rounding in the resampled position.
    a.audio->Pull(23999);
    EXPECT_TRUE(a.source.isPlaying());
    a.audio->Pull(2);
    EXPECT_FALSE(a.source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Rates, Resampling, ::testing::Values(22050, 44100, 48000));

TEST(AudioClipShape, ReportsItsLengthAndDropsAPartialFrame) {
    // 88201 values in two channels make 44100 full frames and one value left over.
    auto clip = engine::AudioClip::FromPCM("odd", 2, 44100, std::vector<float>(44100 * 2 + 1));
    EXPECT_EQ(clip->samples(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->name(), "odd");
    // Zero channels and a zero rate still give a clip object, with length 0 instead of a division
    // by zero.
    auto invalid = engine::AudioClip::FromPCM("bad", 0, 0, {1.0f});
    EXPECT_EQ(invalid->samples(), 0);
    EXPECT_EQ(invalid->length(), 0.0f);
}

TEST(AudioClipShape, EmptyClipPlaysNothing) {
    HeadlessAudio a;
    a.source.clip = engine::AudioClip::FromPCM("empty", 2, 48000, {});
    a.source.Play();
    // A clip without frames ends at the first pull, and the time stays at the start.
    a.audio->Pull(100);
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_EQ(a.source.time(), 0.0f);
}

}  // namespace
