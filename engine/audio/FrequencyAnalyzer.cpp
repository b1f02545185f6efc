/*
 * Turns a block of samples into one magnitude per frequency bin: the samples are weighted by a
 * window, put through kissfft's real transform, and the length of each complex bin is scaled. The
 * plan is rebuilt when the size changes, the weights when the size or the window does. Calls share
 * these buffers, so one analyzer serves one thread at a time.
 */
#include "engine/audio/FrequencyAnalyzer.h"

#include <kissfft/kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

float Weight(FFTWindow window, size_t n, size_t size) {
    // Dividing by size - 1 gives the first and last sample equal weight. Analyze passes at least
    // 2, so the divisor is never zero.
    const double x =
        2.0 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(size - 1);
    switch (window) {
        case FFTWindow::Rectangular:
            return 1.0f;
        case FFTWindow::Hamming:
            return static_cast<float>(0.54 - 0.46 * std::cos(x));
        case FFTWindow::Hann:
            return static_cast<float>(0.5 - 0.5 * std::cos(x));
        case FFTWindow::Blackman:
            return static_cast<float>(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x));
        case FFTWindow::BlackmanHarris:
            return static_cast<float>(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                                      0.01168 * std::cos(3 * x));
    }
    return 1.0f;
}

}  // namespace

struct SpectrumAnalyzer::Plan {
    explicit Plan(size_t size)
        : cfg(kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr)), bins(size / 2 + 1) {}
    ~Plan() { kiss_fftr_free(cfg); }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    kiss_fftr_cfg cfg;
    std::vector<kiss_fft_cpx> bins;
};

SpectrumAnalyzer::SpectrumAnalyzer() = default;
SpectrumAnalyzer::~SpectrumAnalyzer() = default;

void SpectrumAnalyzer::Prepare(size_t size, FFTWindow window) {
    if (size == size_ && window == window_ && plan_) return;
    if (size != size_ || !plan_) {
        plan_ = std::make_unique<Plan>(size);
        input_.assign(size, 0.0f);
    }
    size_ = size;
    window_ = window;
    weights_.resize(size);
    double sum = 0.0;
    for (size_t n = 0; n < size; ++n) {
        weights_[n] = Weight(window, n, size);
        sum += weights_[n];
    }
    // Hann over 4 samples weighs 0, 0.75, 0.75, 0: the sum is 1.5 and the scale 1.333. Over 2
    // samples both weights are 0, and the guard avoids the division.
    scale_ = sum > 0.0 ? static_cast<float>(2.0 / sum) : 0.0f;
}

void SpectrumAnalyzer::Analyze(std::span<const float> samples, std::span<float> out,
                               FFTWindow window) {
    std::fill(out.begin(), out.end(), 0.0f);
    const size_t size = out.size() * 2;
    if (out.empty() || samples.size() < size) return;
    Prepare(size, window);
    if (!plan_->cfg) return;
    for (size_t n = 0; n < size; ++n) {
        const float v = samples[n];
        input_[n] = (std::isfinite(v) ? v : 0.0f) * weights_[n];
    }
    auto& bins = plan_->bins;
    kiss_fftr(plan_->cfg, input_.data(), bins.data());
    // The transform yields one bin more than out holds: 4 outputs take 8 samples, which give 5
    // bins, and the highest is dropped.
    for (size_t k = 0; k < out.size(); ++k) out[k] = std::hypot(bins[k].r, bins[k].i) * scale_;
}

}  // namespace engine
