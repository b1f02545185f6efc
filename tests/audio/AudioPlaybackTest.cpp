/*
 * Covers the playback of a single source: play, pause, stop, seek, loop, clip changes and
 * lifetime. Nothing advances by itself; a test pulls an exact number of output frames and then
 * compares the source's time and latest output with the tone at known clip frames. Clips here run
 * at the output rate of 48000, so one pulled frame is one clip frame. Changes to the clip or loop
 * fields during play are followed by BeginFrame with zero time before the result is checked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/audio/AudioTestSupport.h"

using namespace audiotest;
using engine::AudioSystem;

namespace {

struct ChannelCase {
    const char* name;
    int clipChannels;
    int outputChannel;
    int expectedClipChannel;
};

class OutputDataChannels : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(OutputDataChannels, EqualsTheClipSamplesNewestLast) {
    const ChannelCase& c = GetParam();
    HeadlessAudio a;
    a.source.clip = ToneClip(c.clipChannels, AudioSystem::kOutputRate, 48000);
    a.source.Play();
    // Three pulls of 800 make 2400 frames. The 1024 read below begin at frame 1376 and so cross a
    // pull boundary, which shows that the recorded output joins up between pulls.
    for (int i = 0; i < 3; ++i) a.audio->Pull(800);

    const auto out = a.Output(1024, c.outputChannel);
    for (int k = 0; k < 1024; ++k)
        ASSERT_FLOAT_EQ(out[k], Tone(2400 - 1024 + k, c.expectedClipChannel, 48000)) << k;
}

// For a mono clip both output channels expect clip channel 0.
INSTANTIATE_TEST_SUITE_P(Channels, OutputDataChannels,
                         ::testing::Values(ChannelCase{"StereoRight", 2, 1, 1},
                                           ChannelCase{"StereoLeft", 2, 0, 0},
                                           ChannelCase{"MonoFeedsRight", 1, 1, 0},
                                           ChannelCase{"MonoFeedsLeft", 1, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioSourceOutput, ZerosBeforePlaybackAndForUnknownChannels) {
    HeadlessAudio a;
    a.source.clip = ToneClip(2, 48000, 48000);
    a.source.Play();
    a.audio->Pull(800);
    // More is asked for than was played: 1024 − 800 leaves 224 zeros at the front, and the newest
    // sample, frame 799, comes last.
    const auto out = a.Output(1024, 1);
    for (int k = 0; k < 224; ++k) ASSERT_EQ(out[k], 0.0f) << k;
    EXPECT_FLOAT_EQ(out[1023], Tone(799, 1, 48000));
    // Output fills its buffer with −9 beforehand, so a zero here was really written.
    for (float v : a.Output(16, 2)) EXPECT_EQ(v, 0.0f);
    for (float v : a.Output(16, -1)) EXPECT_EQ(v, 0.0f);
}

TEST(AudioSourceOutput, NothingWithoutASystem) {
    engine::Scene scene;
    auto& source = scene.CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = ToneClip(1, 48000, 4800);
    source.Play();
    // Starts at 1 so that the zeros below prove the buffer is cleared even when there is no
    // system.
    std::vector<float> out(64, 1.0f);
    source.GetOutputData(out, 1);
    for (float v : out) EXPECT_EQ(v, 0.0f);
}

TEST(AudioSourceOutput, SourceMadeBeforeTheSystemPlaysOnceItExists) {
    engine::Scene scene;
    auto& source = scene.CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = ToneClip(1, 48000, 48000);
    // The system is created after the source and must still serve it: 480 frames at 48000 per
    // second is 0.01 s.
    auto audio = AudioSystem::Create(scene, true);
    source.Play();
    audio->Pull(480);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.01f);
}

TEST(AudioSourceTransport, EndOfClipStopsAndRewindsUnlessLooping) {
    HeadlessAudio a;
    a.source.clip = ToneClip(2, 48000, 4800);
    a.source.Play();
    // One frame short of the 4800 in the clip, so the next single frame decides when playback
    // ends.
    a.audio->Pull(4799);
    EXPECT_TRUE(a.source.isPlaying());
    a.audio->Pull(1);
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_EQ(a.source.time(), 0.0f);
    // Pushes 512 frames of silence through, enough to move the clip's tail out of the window read
    // next.
    a.audio->Pull(512);
    for (float v : a.Output(512, 1)) ASSERT_EQ(v, 0.0f);

    // Played again after its end, it starts from the top.
    a.source.Play();
    a.audio->Pull(100);
    EXPECT_TRUE(a.source.isPlaying());
    EXPECT_FLOAT_EQ(a.Output(1, 1)[0], Tone(99, 1, 48000));
}

TEST(AudioSourceTransport, LoopWrapsToTheStart) {
    HeadlessAudio a;
    a.source.clip = ToneClip(2, 48000, 1000);
    a.source.loop = true;
    a.source.Play();
    // One full pass of 1000 frames and half of another, leaving the position at 500.
    a.audio->Pull(1500);
    EXPECT_TRUE(a.source.isPlaying());
    EXPECT_NEAR(a.source.time(), 500.0 / 48000, 1e-7);
    const auto out = a.Output(1500, 0);
    for (int k = 0; k < 1500; ++k) ASSERT_FLOAT_EQ(out[k], Tone(k % 1000, 0, 48000)) << k;

    // Turning looping off mid-play lets it end at the next pass.
    a.source.loop = false;
    // Lets the system take up the changed loop flag without advancing the time. The source stands
    // at frame 500, so the next 500 frames bring it exactly to the end.
    a.audio->BeginFrame(0.0);
    a.audio->Pull(500);
    EXPECT_FALSE(a.source.isPlaying());
}

TEST(AudioSourceTransport, SeekPlaysFromThatTime) {
    HeadlessAudio a;
    a.source.clip = ToneClip(2, 48000, 48000);
    // A seek before Play has to survive it: playback begins at frame 24000, and 480 frames later
    // the time is 24480 / 48000 = 0.51.
    a.source.SetTime(0.5f);
    EXPECT_FLOAT_EQ(a.source.time(), 0.5f);
    a.source.Play();
    a.audio->Pull(480);
    EXPECT_FLOAT_EQ(a.source.time(), 0.51f);
    const auto out = a.Output(480, 1);
    for (int k = 0; k < 480; ++k) ASSERT_FLOAT_EQ(out[k], Tone(24000 + k, 1, 48000)) << k;

    // While playing too; out-of-range times clamp into the clip.
    a.source.SetTime(0.25f);
    a.audio->Pull(10);
    EXPECT_FLOAT_EQ(a.Output(1, 1)[0], Tone(12009, 1, 48000));
    a.source.SetTime(-3.0f);
    EXPECT_EQ(a.source.time(), 0.0f);
    // The clamp stays below the clip's length of 1 s, so there is still something to play and a
    // single frame is enough to finish it.
    a.source.SetTime(99.0f);
    EXPECT_LT(a.source.time(), 1.0f);
    a.audio->Pull(1);
    EXPECT_FALSE(a.source.isPlaying());
}

TEST(AudioSourceTransport, PauseHoldsTheTimeAndUnPauseContinues) {
    HeadlessAudio a;
    a.source.clip = ToneClip(2, 48000, 48000);
    a.source.Play();
    a.audio->Pull(800);
    a.source.Pause();
    EXPECT_FALSE(a.source.isPlaying());
    a.audio->Pull(800);
    EXPECT_FLOAT_EQ(a.source.time(), 800.0f / 48000);
    // A paused source still records silence, so the old tone is pushed out of the window.
    for (float v : a.Output(800, 1)) ASSERT_EQ(v, 0.0f);

    a.source.UnPause();
    EXPECT_TRUE(a.source.isPlaying());
    a.audio->Pull(800);
    const auto out = a.Output(800, 1);
    // Playback goes on at frame 800, the first one not heard before the pause, with none skipped
    // or repeated.
    for (int k = 0; k < 800; ++k) ASSERT_FLOAT_EQ(out[k], Tone(800 + k, 1, 48000)) << k;

    // Play on a paused source resumes too.
    a.source.Pause();
    a.audio->Pull(100);
    a.source.Play();
    a.audio->Pull(100);
    // 800 + 800 + 100 frames were played; the 100 pulled during the second pause do not count.
    EXPECT_FLOAT_EQ(a.source.time(), 1700.0f / 48000);
}

TEST(AudioSourceTransport, StopRewindsAndPlayStartsOver) {
    HeadlessAudio a;
    a.source.clip = ToneClip(2, 48000, 48000);
    a.source.Play();
    a.audio->Pull(1000);
    a.source.Stop();
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_EQ(a.source.time(), 0.0f);
    // A stopped source must not move on when frames are pulled.
    a.audio->Pull(1000);
    EXPECT_EQ(a.source.time(), 0.0f);
    a.source.Play();
    a.audio->Pull(10);
    EXPECT_FLOAT_EQ(a.Output(1, 0)[0], Tone(9, 0, 48000));
}

TEST(AudioSourceTransport, ANewClipStopsAndRewinds) {
    HeadlessAudio a;
    a.source.clip = ToneClip(2, 48000, 48000);
    a.source.Play();
    a.audio->Pull(1000);
    // The new clip is mono, so its right output carries the 440 Hz tone, where the old clip had
    // 1000 Hz. The last check can therefore tell which clip is playing. BeginFrame is what notices
    // the swap here, before any frame is pulled.
    a.source.clip = ToneClip(1, 48000, 48000);
    a.audio->BeginFrame(0.0);
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_EQ(a.source.time(), 0.0f);
    a.source.Play();
    a.audio->Pull(10);
    EXPECT_FLOAT_EQ(a.Output(1, 1)[0], Tone(9, 0, 48000));
}

TEST(AudioSourceTransport, ClipRemovedWhilePlayingFallsSilent) {
    HeadlessAudio a;
    a.source.clip = ToneClip(2, 48000, 48000);
    a.source.Play();
    a.audio->Pull(100);
    // The field held the test's only reference to the clip, so the pull below must not read
    // samples that have been freed.
    a.source.clip.reset();
    a.audio->BeginFrame(0.0);
    a.audio->Pull(100);
    EXPECT_FALSE(a.source.isPlaying());
    for (float v : a.Output(100, 1)) ASSERT_EQ(v, 0.0f);
    a.source.Play();  // no clip: nothing happens
    EXPECT_FALSE(a.source.isPlaying());
}

TEST(AudioSourceTransport, DumpShowsClipTimeAndState) {
    HeadlessAudio a;
    nlohmann::json empty;
    // Without a clip the entry is present but null; with one it holds the clip's name.
    a.source.Dump(empty);
    EXPECT_TRUE(empty["clip"].is_null());
    a.source.clip = ToneClip(2, 48000, 48000);
    a.source.loop = true;
    a.source.Play();
    a.audio->Pull(24000);
    nlohmann::json out;
    a.source.Dump(out);
    EXPECT_EQ(out["clip"], "tone");
    EXPECT_FLOAT_EQ(out["time"].get<float>(), 0.5f);
    EXPECT_EQ(out["isPlaying"], true);
    EXPECT_EQ(out["loop"], true);
    EXPECT_EQ(out["mute"], false);
}

TEST(AudioSourceLifetime, VoicesAreReusedAfterSourcesGo) {
    HeadlessAudio a;
    auto clip = ToneClip(1, 48000, 48000);
    // Each round plays on a fresh source and then destroys it. A time of exactly 64 frames in each
    // round shows that no position is left over from an earlier source.
    for (int i = 0; i < 100; ++i) {
        auto& object = a.scene.CreateObject("temp");
        auto& s = object.AddComponent<engine::AudioSource>();
        s.clip = clip;
        s.Play();
        a.audio->Pull(64);
        ASSERT_TRUE(s.isPlaying()) << i;
        ASSERT_FLOAT_EQ(s.time(), 64.0f / 48000) << i;
        a.scene.Destroy(object);
        a.scene.EndFrame();
    }
}

TEST(AudioSourceLifetime, SystemGoneFirstLeavesSourcesSilentNotDangling) {
    engine::Scene scene;
    auto audio = AudioSystem::Create(scene, true);
    auto& source = scene.CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = ToneClip(1, 48000, 48000);
    source.Play();
    audio->Pull(100);
    // The source outlives the system. From here the scene must no longer offer the service,
    // reading output must give zeros over the preset ones, and Stop must still be callable.
    audio.reset();
    EXPECT_EQ(scene.GetService<AudioSystem>(), nullptr);
    std::vector<float> out(8, 1.0f);
    source.GetOutputData(out, 0);
    for (float v : out) EXPECT_EQ(v, 0.0f);
    source.Stop();
}

}  // namespace
