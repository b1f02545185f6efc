#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutputGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OutputHistory.h"
#include "engine/audio/SinkLatency.h"
#include "engine/core/Scene.h"
#include "tests/support/PrivateSink.h"

namespace {

constexpr int kRate = engine::AudioSystem::kOutputRate;

class FixedLatency : public engine::SinkLatencyProbe {
  public:
    explicit FixedLatency(std::optional<double> s) : s_(s) {}
    std::optional<double> Seconds() override { return s_; }

  private:
    std::optional<double> s_;
};

// A clip whose every sample names its own frame, so a window read back says which frames it
// holds.
std::shared_ptr<engine::AudioClip> RampClip() {
    std::vector<float> samples(static_cast<size_t>(kRate) * 3);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 1e6f;
    return engine::AudioClip::FromPCM("ramp", 1, kRate, std::move(samples));
}

// Headless, so the mixing clock is exact: after `seconds` of frames, the newest frame that the
// analysis sees.
struct Reading {
    int64_t mixed = 0;
    int64_t newestAnalysed = 0;
    double delaySeconds = 0.0;
};
Reading PlayAndRead(std::unique_ptr<engine::SinkLatencyProbe> probe, double manual,
                    bool waitForAnswer = true, double seconds = 1.5,
                    engine::AudioOutputGroup* group = nullptr) {
    engine::Scene scene;
    auto audio = engine::AudioSystem::Create(scene, true);
    audio->SetSinkLatencyProbe(std::move(probe), std::chrono::milliseconds(20));
    // The watcher answers on its own thread; its first answer comes at once.
    for (int i = 0; i < 500 && waitForAnswer && audio->outputLatencySeconds() == 0.0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    audio->SetManualDelay(manual);
    auto& source = scene.CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = RampClip();
    source.outputGroup = group;
    source.Play();
    const int frames = static_cast<int>(seconds * 60.0);
    for (int f = 0; f < frames; ++f) audio->BeginFrame(1.0 / 60.0);
    std::vector<float> window(1024);
    source.GetOutputData(window, 0);
    Reading r;
    r.mixed = static_cast<int64_t>(std::llround(frames / 60.0 * kRate));
    r.newestAnalysed = std::llround(window.back() * 1e6);
    r.delaySeconds = audio->analysisDelaySeconds();
    return r;
}

// The analysed window is the sound heard now: it trails the mix by the reported latency plus
// the manual offset, kept between no delay and what the history holds.
TEST(OutputLatency, TheAnalysedWindowTrailsTheMixByTheLatency) {
    const double cap = static_cast<double>(engine::OutputHistory::kMaxDelayFrames) / kRate;
    struct Case {
        const char* name;
        std::optional<double> sink;
        double manual;
        double expected;
    };
    const std::vector<Case> cases = {
        {"no probe", std::nullopt, 0.0, 0.0},
        {"a Bluetooth sink", 0.200, 0.0, 0.200},
        {"a manual offset on top", 0.200, 0.150, 0.350},
        {"an offset that would read the future", 0.100, -0.5, 0.0},
        {"an offset beyond its range", 0.0, 3.0, engine::AudioSystem::kMaxManualDelaySeconds},
        {"a latency beyond the history", 0.800, 0.5, cap},
        {"a server that does not answer", std::nullopt, 0.05, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<engine::SinkLatencyProbe> probe;
        if (c.sink || std::string(c.name) == "a server that does not answer")
            probe = std::make_unique<FixedLatency>(c.sink);
        const Reading r = PlayAndRead(std::move(probe), c.manual, c.sink.has_value());
        EXPECT_NEAR(r.delaySeconds, c.expected, 1.0 / kRate);
        const int64_t delayFrames = std::llround(r.delaySeconds * kRate);
        // The voice starts a block late in pull mode; the ramp's own frame count says where.
        const Reading undelayed = PlayAndRead(nullptr, 0.0);
        EXPECT_EQ(undelayed.newestAnalysed - r.newestAnalysed, delayFrames);
    }
}

// The microphone plays into a group that never reaches the speakers: no output latency stands
// between it and the listener, so its window is the newest one whatever the sink reports.
TEST(OutputLatency, AVoiceNotPlayedOutIsNotDelayed) {
    engine::AudioOutputGroup silent{"microphone", 1.0f, true};
    engine::AudioOutputGroup quiet{"muted", 0.0f, false};
    for (engine::AudioOutputGroup* group : {&silent, &quiet}) {
        SCOPED_TRACE(group->name);
        const Reading undelayed = PlayAndRead(nullptr, 0.0);
        const Reading r = PlayAndRead(std::make_unique<FixedLatency>(0.200), 0.1, true, 1.5, group);
        EXPECT_EQ(r.newestAnalysed, undelayed.newestAnalysed);
    }
}

// A stream of its own on a private null sink asks the server for a long buffer: the sink's
// latency grows to it, the probe reads it back, and the analysed window moves by it.
TEST(OutputLatency, APulseSinkOfKnownLatencyMovesTheWindow) {
    if (std::system("command -v pacat >/dev/null && command -v pactl >/dev/null") != 0)
        GTEST_SKIP() << "pacat and pactl are needed";
    auralume::testing::PrivateSink sink;
    if (!sink.ok()) GTEST_SKIP() << "no sound server to make a sink on";
    constexpr int kAddedMs = 300;
    const pid_t player = fork();
    if (player == 0) {
        const std::string device = "--device=" + sink.sink();
        const std::string latency = "--latency-msec=" + std::to_string(kAddedMs);
        freopen("/dev/zero", "r", stdin);
        execlp("pacat", "pacat", "--playback", "--raw", device.c_str(), latency.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    setenv("PULSE_SINK", sink.sink().c_str(), 1);
    auto probe = engine::MakePulseSinkLatencyProbe();
    std::optional<double> heard;
    for (int i = 0; i < 50; ++i) {
        heard = probe->Seconds();
        // Until the stream runs, the idle sink reports its longest latency.
        if (heard && *heard >= kAddedMs / 1000.0 - 0.05 && *heard < kAddedMs / 1000.0 + 0.25) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(player, SIGTERM);
    waitpid(player, nullptr, 0);
    ASSERT_TRUE(heard.has_value());
    // A loaded server raises a stream's latency after an underrun, never lowers it below what
    // the stream asked for.
    EXPECT_GE(*heard, kAddedMs / 1000.0 - 0.05);
    EXPECT_LT(*heard, kAddedMs / 1000.0 + 0.25);

    const Reading r = PlayAndRead(std::make_unique<FixedLatency>(heard), 0.0);
    const Reading undelayed = PlayAndRead(nullptr, 0.0);
    EXPECT_NEAR(r.delaySeconds, *heard, 1.0 / kRate);
    EXPECT_EQ(undelayed.newestAnalysed - r.newestAnalysed, std::llround(r.delaySeconds * kRate));
    unsetenv("PULSE_SINK");
}

TEST(OutputLatency, WithoutASoundServerTheProbeSaysNothing) {
    const char* before = std::getenv("PULSE_SERVER");
    const std::string saved = before ? before : "";
    setenv("PULSE_SERVER", "unix:/nonexistent/auralume/native", 1);
    EXPECT_FALSE(engine::MakePulseSinkLatencyProbe()->Seconds().has_value());
    if (before)
        setenv("PULSE_SERVER", saved.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
}

}  // namespace
