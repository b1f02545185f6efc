#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/audio/InputHealth.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

// A looping stand-in for the microphone's clip: a 220 Hz tone of this amplitude (a square wave
// when it clips).
std::shared_ptr<engine::AudioClip> MicrophoneClip(float amplitude, bool square) {
    const int rate = 22050;
    std::vector<float> samples(rate);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = std::sin(2.0f * 3.14159265f * 220.0f * static_cast<float>(i) / rate);
        samples[i] = amplitude * (square ? (s >= 0.0f ? 1.0f : -1.0f) : s);
    }
    return engine::AudioClip::FromPCM("microphone", 1, rate, std::move(samples));
}

struct HintCase {
    const char* name;
    bool captureFails;
    std::string captureError;
    std::vector<float> captured;      // what the device plays, as magnitudes
    std::optional<float> microphone;  // amplitude of the microphone's input
    bool microphoneClips;
    bool songPlays;
    std::string hint;  // empty: none
};

// Each case fakes the input's backend and runs the headless app for a few seconds.
TEST(InputHint, SaysWhyTheVisualsHaveNothingToShow) {
    const std::vector<float> loud(512, 0.3f);
    const std::vector<float> silent(512, 0.0f);
    const std::vector<HintCase> cases = {
        {"no sound server",
         true,
         "Connection refused",
         {},
         {},
         false,
         false,
         "Can't hear this device's sound: no sound server"},
        {"capture refused",
         true,
         "Access denied",
         {},
         {},
         false,
         false,
         "Can't hear this device's sound: permission denied"},
        {"silence everywhere",
         false,
         "",
         silent,
         {},
         false,
         false,
         "Nothing is playing, here or on this device"},
        {"the device plays", false, "", loud, {}, false, false, ""},
        {"a silent microphone", false, "", loud, 0.0f, false, false,
         "The microphone is on but hears nothing"},
        {"a clipping microphone", false, "", loud, 1.0f, true, false,
         "The microphone is too loud: the sound is clipping"},
        {"a speaking microphone", false, "", silent, 0.3f, false, false, ""},
        {"a song plays", true, "Connection refused", silent, {}, false, true, ""},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp app(MakeTempDir("input-hint"));
        app.capture.failSetUp = c.captureFails;
        app.capture.setUpError = c.captureError;
        app.capture.magnitudes = c.captured;
        app.Frames(2);
        MainController& m = *app.controller;
        engine::AudioSource& source = *m._AudioSource;
        source.Stop();
        m._AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
        if (c.microphone) {
            m._IsMicrophoneActive = true;
            source.clip = MicrophoneClip(*c.microphone, c.microphoneClips);
            source.loop = true;
            source.Play();
        } else if (c.songPlays) {
            m.BtnClicked_Play();
        }
        testing::LogCapture log;
        app.Frames(60 * 3);
        const bool shown = m._InputHintGroup->gameObject().activeSelf();
        EXPECT_EQ(shown, !c.hint.empty());
        if (!c.hint.empty()) {
            EXPECT_EQ(m._Text_InputHint->text, c.hint);
            EXPECT_TRUE(log.Has("input hint: " + c.hint));
            EXPECT_GT(m._InputHintGroup->alpha, 0.9f);
        }
        // One short message: it fades, and a problem that stays is not said again.
        app.Frames(60 * 8);
        EXPECT_FALSE(m._InputHintGroup->gameObject().activeSelf());
        int said = 0;
        for (const std::string& line : log.lines) said += line.rfind("input hint: ", 0) == 0;
        EXPECT_EQ(said, c.hint.empty() ? 0 : 1);
    }
}

TEST(InputHint, ASongStartingEndsTheHintAtOnce) {
    HeadlessApp app(MakeTempDir("input-hint-song"));
    app.capture.failSetUp = true;
    app.Frames(2);
    MainController& m = *app.controller;
    m._AudioSource->Stop();
    m._AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
    app.Frames(60 * 3);
    ASSERT_TRUE(m._InputHintGroup->gameObject().activeSelf());
    m.BtnClicked_Play();
    app.Frames(30);
    EXPECT_FALSE(m._InputHintGroup->gameObject().activeSelf());
}

// A fault that comes and goes gathers time and loses it half as fast: a steady one is named
// once per spell, a passing one never.
TEST(InputHealthWatch, NamesASteadyProblemOncePerSpell) {
    InputHealthWatch watch;
    InputReading clipping{.microphoneOn = true, .microphonePeak = 1.0f, .microphoneRms = 0.7f};
    InputReading clean{.microphoneOn = true, .microphonePeak = 0.5f, .microphoneRms = 0.2f};
    const float dt = 0.1f;
    auto run = [&](const InputReading& r, float seconds) {
        int named = 0;
        for (float t = 0; t < seconds - 1e-4f; t += dt) named += watch.Step(r, dt).has_value();
        return named;
    };
    EXPECT_EQ(run(clipping, 1.5f), 0);
    EXPECT_EQ(run(clean, 0.5f), 0);  // 1.25 s held
    // Clipping every other step still adds up to the hold time.
    int named = 0;
    for (int i = 0; i < 40; ++i) named += watch.Step(i % 2 ? clipping : clean, dt).has_value();
    EXPECT_EQ(named, 1);
    EXPECT_EQ(run(clipping, 5.0f), 0);
    // Cleared for long enough, the next spell is named again.
    EXPECT_EQ(run(clean, 5.0f), 0);
    EXPECT_EQ(run(clipping, 2.5f), 1);
    // A song driving the visuals clears everything at once.
    watch.Step({.songPlaying = true}, dt);
    EXPECT_EQ(run(clipping, 2.5f), 1);
}

}  // namespace
}  // namespace auralume
