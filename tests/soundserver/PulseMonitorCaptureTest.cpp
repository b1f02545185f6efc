/*
 * Plays a 1000 Hz tone into a private sink and checks that the capture on its monitor finds the
 * peak in the right bin. The tone starts after SetUp, and the capture is then polled until a clear
 * peak or a deadline. Missing tools or a missing sound server skip the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/PulseMonitorCapture.h"
#include "tests/support/PrivateSink.h"

namespace {

TEST(PulseMonitorCapture, HearsATonePlayedOnTheServer) {
    if (std::system("command -v sox >/dev/null && command -v paplay >/dev/null && "
                    "command -v pactl >/dev/null") != 0)
        GTEST_SKIP() << "sox, paplay and pactl are needed";
    // A sink of the test's own: tones of tests running alongside stay out.
    auralume::testing::PrivateSink sink;
    if (!sink.ok()) GTEST_SKIP() << "no sound server to make a sink on";
    engine::PulseMonitorCapture capture(sink.monitor());
    try {
        capture.SetUp();
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << e.what();
    }
    // An idle monitor delivers nothing, so something has to play.
    sink.PlayTone(1000, 2.0);
    std::vector<float> magnitudes;
    long peak = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Early reads may be empty or still quiet, so polling goes on for up to 3 s. The expected
    // place is 1000 / 23.4375 = 42.67, between bins 42 and 43.
    while (std::chrono::steady_clock::now() < deadline) {
        magnitudes = capture.ReadMagnitudes();
        if (!magnitudes.empty()) {
            peak = std::max_element(magnitudes.begin(), magnitudes.end()) - magnitudes.begin();
            if (magnitudes[static_cast<size_t>(peak)] > 0.05f) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(magnitudes.size(), engine::PulseMonitorCapture::kBins);
    // 1000 Hz over bins of 48000 / 2048 Hz.
    EXPECT_TRUE(peak == 42 || peak == 43) << peak;
    capture.Stop();
}

}  // namespace
