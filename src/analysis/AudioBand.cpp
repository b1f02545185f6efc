/*
 * Turns a block of spectrum samples into 8 or 64 band levels, each in a raw and a slowly falling
 * buffered form, plus an overall amplitude. Update runs the stages in a fixed order: raw bands,
 * buffers, normalized values, then amplitude, each reading what the one before it wrote. Buffers
 * and peaks carry over between calls, so results depend on earlier input.
 */
#include "src/analysis/AudioBand.h"

#include <algorithm>
#include <cstddef>

namespace auralume {

namespace {

// The weighted mean of a band is scaled so both layouts land in a similar range.
constexpr float kScale8 = 10.0f;
constexpr float kScale64 = 80.0f;

}  // namespace

AudioBand::AudioBand(BandCount bandCount)
    : BAND_COUNT(static_cast<int>(bandCount)),
      BandCountEnum(bandCount),
      _bandFrequency(static_cast<std::size_t>(BAND_COUNT), 0.0f),
      _bandFrequencyNormilized(static_cast<std::size_t>(BAND_COUNT), 0.0f),
      _bandFrequencyHighest(static_cast<std::size_t>(BAND_COUNT), 0.0f),
      _bandFrequencyBuffer(static_cast<std::size_t>(BAND_COUNT), 0.0f),
      _bufferDecrease(static_cast<std::size_t>(BAND_COUNT), 0.0f),
      _bandFrequencyBufferNormilized(static_cast<std::size_t>(BAND_COUNT), 0.0f) {
    // _audioProfile is declared after the arrays, so it is only set once the body runs.
    std::fill(_bandFrequencyHighest.begin(), _bandFrequencyHighest.end(), _audioProfile);
}

// The runs of either layout add up to 512 samples: 2 + 4 + ... + 256 + 2 for eight bands, and 16 +
// 32 + 32 + 48 + 128 + 256 for sixty-four. Changing one run shifts every band above it.
int AudioBand::RunLength(BandCount layout, int band) {
    if (layout == BandCount::Eight) {
        if (band < 0 || band >= 8) return 0;
        // 2, 4, … 128, and the last band takes the 2 values the doubling leaves over.
        return (2 << band) + (band == 7 ? 2 : 0);
    }
    if (band < 0 || band >= 64) return 0;
    if (band < 16) return 1;
    if (band < 32) return 2;
    if (band < 40) return 4;
    if (band < 48) return 6;
    if (band < 56) return 16;
    return 32;
}

bool AudioBand::Update(std::span<const float> pSamples) {
    // A short block is refused before anything is touched, so all levels keep their previous
    // values.
    if (pSamples.size() < static_cast<std::size_t>(SAMPLES_COUNT)) return false;
    _originalSamplesLeft = pSamples;
    MakeFrequencyBands(pSamples);
    BandBuffer();
    Normalize();
    Amplitude();
    return true;
}

void AudioBand::MakeFrequencyBands(std::span<const float> samples) {
    float scale = 0.0f;
    if (BandCountEnum == BandCount::Eight) {
        scale = kScale8;
    } else if (BandCountEnum == BandCount::SixtyFour) {
        scale = kScale64;
    } else {
        return;
    }
    int count = 0;
    for (int i = 0; i < BAND_COUNT; ++i) {
        const int run = RunLength(BandCountEnum, i);
        float sum = 0.0f;
        for (int j = 0; j < run; ++j, ++count) {
            sum += samples[static_cast<std::size_t>(count)] * static_cast<float>(count + 1);
        }
        // Count runs on across bands, so the divisor is the number of samples used so far, not the
        // length of this run. With eight bands and all samples 1, band 0 gives (1 + 2) / 2 * 10 =
        // 15 and band 1 gives (3 + 4 + 5 + 6) / 6 * 10 = 30.
        _bandFrequency[static_cast<std::size_t>(i)] = sum / static_cast<float>(count) * scale;
    }
}

void AudioBand::BandBuffer() {
    for (std::size_t i = 0; i < _bandFrequency.size(); ++i) {
        const float raw = _bandFrequency[i];
        // A rise is followed at once and resets the fall speed.
        if (raw > _bandFrequencyBuffer[i]) {
            _bandFrequencyBuffer[i] = raw;
            _bufferDecrease[i] = _bufferDecreaseMin;
        }
        if (_bandFrequencyBuffer[i] > raw) {
            // The step may carry the buffer below the raw level; the next call then lifts it back
            // up to the raw level.
            _bandFrequencyBuffer[i] -= _bufferDecrease[i];
            _bufferDecrease[i] *= _bufferDecreaseMultiplier;
        }
    }
}

void AudioBand::Normalize() {
    for (std::size_t i = 0; i < _bandFrequency.size(); ++i) {
        // The peak never falls, so one loud moment scales down all that follows: at a peak of 5 a
        // level of 2 reads 0.4, at 10 it reads 0.2. The starting peak must be positive, or silence
        // would divide zero by zero.
        if (_bandFrequency[i] > _bandFrequencyHighest[i])
            _bandFrequencyHighest[i] = _bandFrequency[i];
        _bandFrequencyNormilized[i] = _bandFrequency[i] / _bandFrequencyHighest[i];
        _bandFrequencyBufferNormilized[i] = _bandFrequencyBuffer[i] / _bandFrequencyHighest[i];
    }
}

void AudioBand::Amplitude() {
    float sum = 0.0f;
    float bufferSum = 0.0f;
    for (std::size_t i = 0; i < _bandFrequency.size(); ++i) {
        sum += _bandFrequencyNormilized[i];
        bufferSum += _bandFrequencyBufferNormilized[i];
    }
    if (sum > _amplitudeHighest) _amplitudeHighest = sum;
    _amplitude = sum / _amplitudeHighest;
    // Divided by the peak of the raw sum, so it can exceed 1: bands peaking at different times may
    // give a buffered sum of 3 against a raw peak of 2, which reads 1.5.
    _amplitudeBuffer = bufferSum / _amplitudeHighest;
}

// An index outside the layout reads as 0, the same as silence.
float AudioBand::GetFrequencyBand(int i, bool buffered) const {
    if (i < 0 || i >= BAND_COUNT) return 0.0f;
    const auto k = static_cast<std::size_t>(i);
    return buffered ? _bandFrequencyBuffer[k] : _bandFrequency[k];
}

float AudioBand::GetAudioBand(int i, bool buffered) const {
    if (i < 0 || i >= BAND_COUNT) return 0.0f;
    const auto k = static_cast<std::size_t>(i);
    return buffered ? _bandFrequencyBufferNormilized[k] : _bandFrequencyNormilized[k];
}

}  // namespace auralume
