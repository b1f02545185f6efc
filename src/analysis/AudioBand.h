#pragma once

#include <span>
#include <vector>

// Folds 512 magnitudes into 8 or 64 logarithmically widening bands and derives peak-holding,
// self-normalizing values and an overall amplitude from them.
namespace auralume {

enum class BandCount : int { Eight = 8, SixtyFour = 64 };

class AudioBand {
  public:
    static constexpr int SAMPLES_COUNT = 512;

    explicit AudioBand(BandCount bandCount);

    // One analysis step: raw bands, peak hold, normalization, amplitude. An input shorter than
    // SAMPLES_COUNT is refused (returns false) and leaves every value as it was.
    bool Update(std::span<const float> pSamples);

    float GetFrequencyBand(int i, bool buffered) const;
    float GetAudioBand(int i, bool buffered) const;
    float GetAmplitude(bool buffered) const { return buffered ? _amplitudeBuffer : _amplitude; }

    const int BAND_COUNT;
    const BandCount BandCountEnum;

    // The caller's array of the last step, not a copy.
    std::span<const float> _originalSamplesLeft;
    std::vector<float> _bandFrequency;
    std::vector<float> _bandFrequencyNormilized;
    std::vector<float> _bandFrequencyHighest;
    std::vector<float> _bandFrequencyBuffer;
    std::vector<float> _bufferDecrease;
    std::vector<float> _bandFrequencyBufferNormilized;
    float _amplitudeHighest = 5.0f;
    float _bufferDecreaseMin = 0.005f;
    float _bufferDecreaseMultiplier = 1.2f;
    float _amplitudeBuffer = 0.0f;
    float _amplitude = 0.0f;
    float _audioProfile = 1.0f;

    // How many consecutive input values band i takes in a layout; the runs add up to 512.
    static int RunLength(BandCount layout, int band);

  private:
    void MakeFrequencyBands(std::span<const float> samples);
    void BandBuffer();
    void Normalize();
    void Amplitude();
};

}  // namespace auralume
