#pragma once

#include <memory>
#include <span>
#include <vector>

namespace engine {

enum class FFTWindow { Rectangular, Hamming, Hann, Blackman, BlackmanHarris };

// Windowed real FFT magnitudes; keeps its plan and buffers between calls of the same size.
class SpectrumAnalyzer {
  public:
    SpectrumAnalyzer();
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    // `samples` holds 2 × out.size() values. Scaled by 2 / the window's sum, so a sine of
    // amplitude A centred on a bin reads about A there.
    void Analyze(std::span<const float> samples, std::span<float> out, FFTWindow window);

  private:
    void Prepare(size_t size, FFTWindow window);

    struct Plan;

    size_t size_ = 0;
    FFTWindow window_ = FFTWindow::Rectangular;
    std::unique_ptr<Plan> plan_;
    std::vector<float> weights_;
    std::vector<float> input_;
    float scale_ = 1.0f;
};

}  // namespace engine
