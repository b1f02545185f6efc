#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PulseMonitorCapture.h"
#include "scene/MainScene.h"
#include "tests/playback/PlaybackTestSupport.h"
#include "tests/support/PrivateSink.h"

namespace auralume {
namespace {

using testing::MakeTempDir;

// The app with real devices on a sound server (scripts/test-sound-server.sh), listening to a
// null sink of the test's own through its monitor and through a virtual microphone made from
// that monitor. A tone played into the sink must reach the native listener and, through the
// microphone, the audio source.
class SoundServerApp : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("PULSE_SERVER")) GTEST_SKIP() << "no sound server (PULSE_SERVER unset)";
        if (testing::RunProgram(
                {"sh", "-c", "command -v sox && command -v paplay && command -v pactl"}) != 0)
            GTEST_SKIP() << "sox, paplay and pactl are needed";
        sink_ = std::make_unique<testing::PrivateSink>();
        if (!sink_->ok()) GTEST_SKIP() << "cannot make a sink of the test's own";
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        setenv("PULSE_SOURCE", sink_->microphone().c_str(), 1);
        capture_ = std::make_unique<engine::PulseMonitorCapture>(sink_->monitor());
        engine_ = std::make_unique<engine::Engine>(
            engine::Engine::Options{MakeTempDir("sound-server"), 1, true});
        audio_ = engine::AudioSystem::Install(*engine_, false);
        controller_ = &BuildMainScene(*engine_, *capture_);
        engine_->RunFrame(1.0f / 60.0f);
        if (!capture_ready()) GTEST_SKIP() << "the monitor capture did not set up";
        // The app stays silent: only the test's tone is heard.
        controller_->BtnClicked_Stop();
    }
    void TearDown() override {
        controller_ = nullptr;
        audio_.reset();
        engine_.reset();
        capture_.reset();
        sink_.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("PULSE_SOURCE");
    }
    bool capture_ready() const { return controller_->IsSequenceRunning("NativeAudioListener"); }

    // Real-time frames until `done` holds, for at most `seconds`.
    template <typename Predicate>
    bool FramesUntil(Predicate done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine_->RunFrame(1.0f / 60.0f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return false;
    }

    static long Peak(const std::vector<float>& v) {
        return std::max_element(v.begin(), v.end()) - v.begin();
    }

    std::unique_ptr<testing::PrivateSink> sink_;
    std::unique_ptr<engine::PulseMonitorCapture> capture_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::AudioSystem> audio_;
    MainController* controller_ = nullptr;
};

TEST_F(SoundServerApp, TheNativeListenerHearsTheToneInItsBin) {
    sink_->PlayTone(440, 6.0);
    // 1024 magnitudes over 0 to 24 kHz: 440 Hz falls between bins 18 and 19.
    long peak = -1;
    const bool heard = FramesUntil(
        [&] {
            if (!controller_->_NativeAudioData) return false;
            const std::vector<float>& data = *controller_->_NativeAudioData;
            peak = Peak(data);
            return data.size() == 1024 && data[static_cast<size_t>(peak)] > 0.1f;
        },
        8.0);
    ASSERT_TRUE(heard) << "peak " << peak;
    EXPECT_TRUE(peak == 18 || peak == 19) << peak;
}

TEST_F(SoundServerApp, TheMicrophonePlaysThroughTheSourceWithoutReachingTheSpeakers) {
    controller_->BtnClicked_Microphone();
    ASSERT_TRUE(controller_->_IsMicrophoneActive);
    // Played once the capture is opening: a slow start (a sanitizer build) still hears it.
    sink_->PlayTone(440, 6.0);
    engine::AudioSource& source = *controller_->_AudioSource;
    long peak = -1;
    std::vector<float> bins(1024);
    const bool heard = FramesUntil(
        [&] {
            if (!source.isPlaying()) return false;
            source.GetSpectrumData(bins, 1, engine::FFTWindow::BlackmanHarris);
            peak = Peak(bins);
            return bins[static_cast<size_t>(peak)] > 0.05f;
        },
        8.0);
    ASSERT_TRUE(heard) << "peak " << peak;
    EXPECT_EQ(controller_->_AudioSourceState, AUDIOSOURCE_STATE::PLAYING);
    EXPECT_TRUE(peak == 18 || peak == 19) << peak;
    EXPECT_TRUE(engine_->platform().toasts.shown().empty());
}

}  // namespace
}  // namespace auralume
