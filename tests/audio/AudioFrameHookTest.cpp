/*
 * Runs the audio system inside whole engine frames instead of pulling samples by hand. After
 * AudioSystem::Install, each RunFrame mixes as many samples as its time step is worth and then
 * updates the components, where Probe reads the source. The tests check that order, the carrying
 * of fractional samples, and destroying the system ahead of the engine.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Engine.h"
#include "tests/audio/AudioTestSupport.h"

using namespace audiotest;
using engine::AudioSystem;

namespace {

// Records, during its own update, what the source has produced so far.
class Probe : public engine::Component {
  public:
    engine::AudioSource* source = nullptr;
    float newest = 0.0f;
    float time = 0.0f;
    void Update() override {
        std::vector<float> one(1);
        source->GetOutputData(one, 1);
        newest = one[0];
        time = source->time();
    }
};

std::filesystem::path DataDir(const char* name) {
    // The process id keeps test processes that run side by side out of each other's directories.
    auto dir = std::filesystem::path(::testing::TempDir()) /
               ("audio_hook-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(AudioFrameHook, EachFrameMixesItsShareBeforeTheUpdates) {
    engine::Engine engine({DataDir("order"), 1, true});
    auto audio = AudioSystem::Install(engine, true);
    auto& object = engine.scene().CreateObject("speaker");
    auto& source = object.AddComponent<engine::AudioSource>();
    auto& probe = object.AddComponent<Probe>();
    probe.source = &source;
    source.clip = ToneClip(2, 48000, 48000 * 4);
    source.Play();

    // A 60th of a second is 800 samples at 48000, so after frame 2 the time is 1600 / 48000 and
    // the newest sample is number 1599. If the mix came after the updates, the probe would lag by
    // 800 samples.
    for (int frame = 1; frame <= 30; ++frame) {
        engine.RunFrame(1.0f / 60);
        ASSERT_FLOAT_EQ(probe.time, frame * 800.0f / 48000) << frame;
        ASSERT_FLOAT_EQ(probe.newest, Tone(frame * 800 - 1, 1, 48000)) << frame;
    }
}

TEST(AudioFrameHook, FractionalFramesCarrySoTimeNeverDrifts) {
    engine::Engine engine({DataDir("carry"), 1, true});
    auto audio = AudioSystem::Install(engine, true);
    auto& source = engine.scene().CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = ToneClip(1, 48000, 48000 * 4);
    source.Play();
    // Each step is worth 333.33 samples. Dropping the third would lose 96 samples over 288 frames,
    // or 2 ms, far beyond the tolerance of one sample.
    for (int i = 0; i < 144 * 2; ++i) engine.RunFrame(1.0f / 144);
    EXPECT_NEAR(source.time(), 2.0, 1.0 / 48000);
}

TEST(AudioFrameHook, SystemDestroyedBeforeTheEngineIsSafe) {
    engine::Engine engine({DataDir("lifetime"), 1, true});
    auto audio = AudioSystem::Install(engine, true);
    auto& source = engine.scene().CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = ToneClip(1, 48000, 48000);
    source.Play();
    engine.RunFrame(1.0f / 60);
    audio.reset();
    // There is no expectation to check here; the frame and the shutdown just have to run without
    // the system.
    engine.RunFrame(1.0f / 60);
    engine.Shutdown();
}

}  // namespace
