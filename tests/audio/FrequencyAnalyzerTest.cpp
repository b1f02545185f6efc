/*
 * Checks the spectrum in two ways: through a playing source, and by giving samples straight to
 * SpectrumAnalyzer. Sine waves of known frequency and amplitude must show up at the matching bin,
 * and input without usable sound must give zeros. Since n bins need 2n samples, each bin is 48000
 * / 2n Hz wide.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/audio/AudioTestSupport.h"

using namespace audiotest;
using engine::FFTWindow;

namespace {

std::vector<float> Sine(double frequency, double amplitude, size_t n) {
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<float>(amplitude *
                                  std::sin(2.0 * std::numbers::pi * frequency * i / 48000.0));
    return s;
}

TEST(Spectrum, OneKilohertzPeaksAtItsBinThroughTheSource) {
    HeadlessAudio a;
    a.source.clip = engine::AudioClip::FromPCM("sine", 1, 48000, Sine(1000.0, 0.5, 48000));
    a.source.Play();
    // More than the 2048 samples that 1024 bins need, so the window holds nothing but tone.
    a.audio->Pull(4096);
    std::vector<float> bins(1024);
    a.source.GetSpectrumData(bins, 0, FFTWindow::BlackmanHarris);
    // 1000 Hz over bins of 48000 / 2048 Hz is bin 42.67.
    const auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
    EXPECT_TRUE(peak == 42 || peak == 43) << peak;
    EXPECT_GT(bins[static_cast<size_t>(peak)], 0.3f);
    // The window keeps the far bins quiet.
    for (size_t k = 100; k < bins.size(); ++k) ASSERT_LT(bins[k], 1e-3f) << k;
}

TEST(Spectrum, EachWindowFindsTheBinAndScalesToTheAmplitude) {
    // 48000 / 512 Hz bins: 3000 Hz sits exactly on bin 32.
    const auto samples = Sine(3000.0, 0.8, 512);
    for (FFTWindow w : {FFTWindow::Rectangular, FFTWindow::Hamming, FFTWindow::Hann,
                        FFTWindow::Blackman, FFTWindow::BlackmanHarris}) {
        engine::SpectrumAnalyzer analyzer;
        std::vector<float> bins(256);
        analyzer.Analyze(samples, bins, w);
        const auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
        EXPECT_EQ(peak, 32) << static_cast<int>(w);
        EXPECT_NEAR(bins[32], 0.8f, 0.05f) << static_cast<int>(w);
    }
}

TEST(Spectrum, SilenceAndTooFewSamplesGiveZeros) {
    engine::SpectrumAnalyzer analyzer;
    // Filled with 7 so that untouched bins would show.
    std::vector<float> bins(64, 7.0f);
    analyzer.Analyze(std::vector<float>(128, 0.0f), bins, FFTWindow::BlackmanHarris);
    for (float v : bins) EXPECT_EQ(v, 0.0f);
    std::fill(bins.begin(), bins.end(), 7.0f);
    // 64 bins need 128 samples; ten are too few, and the bins must still be cleared.
    analyzer.Analyze(std::vector<float>(10, 1.0f), bins, FFTWindow::BlackmanHarris);
    for (float v : bins) EXPECT_EQ(v, 0.0f);
}

}  // namespace
