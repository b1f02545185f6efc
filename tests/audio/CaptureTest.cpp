/*
 * Covers the three ways of capturing sound: the buffer that a live clip reads from, the microphone
 * that fills such a clip, and the capture of a sound server's output. The buffer is tested with
 * known samples played back through a source. The device tests use environment variables to choose
 * a driver or server, so they can run on a machine without sound hardware.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

#include "engine/audio/CaptureClip.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/PulseMonitorCapture.h"
#include "tests/audio/AudioTestSupport.h"

using namespace audiotest;

namespace {

// Sets an environment variable for the length of a scope, then puts the old value back or unsets
// it if there was none. The name is kept as a pointer, so it must outlive the object; string
// literals do. Copying is ruled out because two objects would each restore the variable.
class EnvScope {
  public:
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            // Copied into a string because setenv may invalidate the pointer that getenv returned.
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~EnvScope() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

  private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(CaptureBuffer, LoopsItsWritesAndPlaysThemThroughASource) {
    auto buffer = std::make_shared<engine::CaptureBuffer>(1000, true);
    auto clip = engine::AudioClip::FromContent("Microphone", 1, 48000, 1000, buffer);
    std::vector<float> first(600);
    for (size_t i = 0; i < first.size(); ++i) first[i] = static_cast<float>(i) / 1000.0f;
    buffer->Write(first);
    EXPECT_EQ(buffer->position(), 600);
    buffer->Write(first);  // wraps: frames 600..999 then 0..199
    EXPECT_EQ(buffer->position(), 200);
    // Lands at frame 200 and must be stored as silence.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN()};
    buffer->Write(bad);

    HeadlessAudio a;
    a.source.clip = clip;
    a.source.loop = true;
    a.source.Play();
    a.audio->Pull(1000);
    const auto out = a.Output(1000, 1);
    EXPECT_FLOAT_EQ(out[0], first[400]);  // frame 0 got write 400 on the second pass
    EXPECT_FLOAT_EQ(out[199], first[599]);
    EXPECT_EQ(out[200], 0.0f);  // the NaN
    // The second write began at frame 600, so its first sample is here.
    EXPECT_FLOAT_EQ(out[600], first[0]);
}

TEST(CaptureBuffer, WithoutLoopStopsWhenFull) {
    engine::CaptureBuffer buffer(100, false);
    EXPECT_TRUE(buffer.Write(std::vector<float>(60, 0.5f)));
    // Only 40 of the 60 samples fit. The result reports that the buffer is full, and the position
    // stays at 100 instead of wrapping to 0.
    EXPECT_FALSE(buffer.Write(std::vector<float>(60, 0.5f)));
    EXPECT_EQ(buffer.position(), 100);
}

TEST(Microphone, CapturesIntoALoopingClipWithAMovingPosition) {
    // Declared before the microphone, so the variable is set when the microphone is made and still
    // set when it is destroyed.
    EnvScope driver("SDL_AUDIODRIVER", "dummy");
    engine::Microphone mic;
    auto clip = mic.Start("", true, 10, 22050);
    if (!clip) GTEST_SKIP() << "no capture device";
    EXPECT_EQ(clip->samples(), 10 * 22050);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_TRUE(mic.IsRecording(""));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Samples arrive on their own time, so the test polls, for two seconds at most.
    while (mic.GetPosition("") == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(mic.GetPosition(""), 0);
    mic.End("");
    EXPECT_FALSE(mic.IsRecording(""));
    EXPECT_EQ(mic.GetPosition(""), 0);
}

TEST(Microphone, NoAudioMeansNoDevicesAndNoClip) {
    EnvScope driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::Microphone mic;
    EXPECT_TRUE(mic.devices().empty());
    EXPECT_EQ(mic.Start("", true, 10, 22050), nullptr);
    EXPECT_FALSE(mic.IsRecording(""));
}

TEST(PulseMonitorCapture, WithoutASoundServerSetUpThrowsAMessage) {
    EnvScope server("PULSE_SERVER", "unix:/nonexistent/auralume-no-server");
    // Keeps the client library from starting a server of its own when it finds none.
    EnvScope autospawn("PULSE_NO_AUTOSPAWN", "1");
    engine::PulseMonitorCapture capture;
    try {
        capture.SetUp();
        FAIL() << "set-up succeeded without a server";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no sound server"), std::string::npos) << e.what();
    }
    // After a failed set-up, reading throws as well, while Stop can still be called.
    EXPECT_THROW(capture.ReadMagnitudes(), std::runtime_error);
    capture.Stop();
}

}  // namespace
