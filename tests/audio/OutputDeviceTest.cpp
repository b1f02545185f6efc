#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

using namespace audiotest;
using engine::AudioSystem;

namespace {

// Picks the SDL audio driver for one test and restores the environment afterwards.
class DriverScope {
  public:
    // The old value is copied into a string first, since setenv may invalidate the pointer that
    // getenv returned.
    explicit DriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // An empty old_ means there was nothing to restore, so a variable that was set but empty ends
    // up unset too.
    ~DriverScope() {
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }
    // A copy would restore the environment a second time, possibly in the middle of another scope.
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;

  private:
    std::string old_;
};

TEST(OutputDevice, NoDeviceFallsBackToPullingWithTheFrames) {
    DriverScope driver("no-such-driver");
    std::string logged;
    // The listener is added before Create to catch the message logged there, and removed before
    // logged, which it holds by reference, goes out of scope.
    const int id = engine::Log::AddListener(
        [&](engine::LogLevel, std::string_view m) { logged += std::string(m) + "\n"; });
    engine::Scene scene;
    auto audio = AudioSystem::Create(scene, false);
    engine::Log::RemoveListener(id);
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_NE(logged.find("audio runs silent"), std::string::npos) << logged;

    auto& source = scene.CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = ToneClip(2, 48000, 48000);
    source.Play();
    // Without a device the frame itself drives the mix, so a frame of 0.5 s moves the source by
    // exactly that much.
    audio->BeginFrame(0.5);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

// The device thread mixes while this thread steers the sources as an app frame loop would;
// run under ThreadSanitizer this is the check that the handoff is race free.
TEST(OutputDevice, DeviceThreadPlaysWhileTheMainThreadSteers) {
    DriverScope driver("dummy");
    engine::Scene scene;
    auto audio = AudioSystem::Create(scene, false);
    if (!audio->hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver";

    auto& source = scene.CreateObject("speaker").AddComponent<engine::AudioSource>();
    auto& other = scene.CreateObject("other").AddComponent<engine::AudioSource>();
    // Both clips last 10 s, far longer than the 600 ms loop, so a source that stops by itself
    // points to an error.
    auto stereo = ToneClip(2, 48000, 48000 * 10);
    auto mono = ToneClip(1, 44100, 44100 * 10);
    source.clip = stereo;
    source.Play();

    const auto start = std::chrono::steady_clock::now();
    float lastTime = 0.0f;
    bool advanced = false;
    std::vector<float> samples(1024);
    std::vector<float> bins(512);
    for (int frame = 0; std::chrono::steady_clock::now() - start < std::chrono::milliseconds(600);
         ++frame) {
        audio->BeginFrame(1.0 / 60);
        source.GetOutputData(samples, 1);
        source.GetSpectrumData(bins, 0, engine::FFTWindow::BlackmanHarris);
        for (float v : samples) ASSERT_TRUE(std::isfinite(v));
        const float t = source.time();
        // One step forward is enough: the seek to 1 s in every seventh frame may also move the
        // time back.
        if (t > lastTime) advanced = true;
        lastTime = t;
        source.volume = (frame % 2) ? 0.5f : 1.0f;
        // One round sets the clip, plays, pauses and stops the other source. Seven is odd, so
        // frame % 2 differs from round to round: frame 1 sets mono, frame 8 stereo.
        switch (frame % 7) {
            case 1:
                other.clip = (frame % 2) ? mono : stereo;
                break;
            case 2:
                other.Play();
                break;
            case 3:
                source.SetTime(1.0f);
                break;
            case 4:
                other.Pause();
                break;
            case 5:
                other.Stop();
                break;
            default:
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(advanced);
    EXPECT_TRUE(source.isPlaying());
    // The system is destroyed while a source is still playing and the scene still exists, so
    // shutting down in mid-sound is tested too.
    audio.reset();
}

// Frames until the device opened in the background is taken (or given up on), at most a few
// seconds.
void FramesUntilOpened(AudioSystem& audio, const bool& logged) {
    const auto start = std::chrono::steady_clock::now();
    while (!logged && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        audio.BeginFrame(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A device opened in the background: until it is taken nothing is pulled on the frames' thread
// (its callback may already be mixing), whether the open then succeeds or fails; a failed open
// goes on in pull mode, and a system never asked to open one closes cleanly.
TEST(OutputDevice, ADeviceOpenedInTheBackgroundIsTakenByALaterFrame) {
    struct Case {
        const char* driver;
        bool open;         // OpenDeviceInBackground is called
        bool device;       // a device is taken in the end (when the driver exists)
        const char* line;  // logged once the open is over
    };
    const Case cases[] = {
        {"dummy", true, true, "audio output: 48000 Hz"},
        {"no-such-driver", true, false, "audio runs silent"},
        {"dummy", false, false, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.driver) + (k.open ? " opened" : " never opened"));
        DriverScope driver(k.driver);
        bool logged = false;
        const int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view m) {
            if (k.line && m.find(k.line) != std::string_view::npos) logged = true;
        });
        engine::Scene scene;
        auto audio = AudioSystem::Create(scene, false, AudioSystem::DeviceOpening::Later);
        auto& source = scene.CreateObject("speaker").AddComponent<engine::AudioSource>();
        source.clip = ToneClip(2, 48000, 48000 * 4);
        source.Play();
        // Waiting for the device: a frame's time is not pulled.
        audio->BeginFrame(0.5);
        EXPECT_FALSE(audio->hasDevice());
        EXPECT_FLOAT_EQ(source.time(), 0.0f);
        if (k.open) {
            audio->OpenDeviceInBackground();
            audio->OpenDeviceInBackground();  // a second call starts nothing more
            FramesUntilOpened(*audio, logged);
            EXPECT_TRUE(logged) << "the open never ended";
            if (k.device && !audio->hasDevice()) {
                engine::Log::RemoveListener(id);
                GTEST_SKIP() << "SDL has no dummy audio driver";
            }
            EXPECT_EQ(audio->hasDevice(), k.device);
            if (!k.device) {
                // Pull mode from here on: the frame's time plays.
                const float before = source.time();
                audio->BeginFrame(0.5);
                EXPECT_NEAR(source.time() - before, 0.5f, 1e-4f);
            }
        }
        engine::Log::RemoveListener(id);
        audio.reset();
    }
}

}  // namespace
