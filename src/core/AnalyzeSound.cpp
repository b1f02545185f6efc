/*
 * Turns the current sound into the band values the visualizer draws, once per frame.
 * ReadAnalysisInput fills _Spectrum from the audio source or from the native capture,
 * ReduceToBands adds its bins up into _Sums, and the visualizer receives the result.
 * InitializeAudioData must have sized both buffers first; with empty ones no band is written.
 */
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "src/analysis/ResizeArray.h"
#include "src/core/MainController.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

void MainController::InitializeAudioData(int pNumSamples, int pQSampleRate) {
    _NumSamples = pNumSamples;
    _QSampleRate = pQSampleRate;
    // Negative sizes become empty buffers; cast directly to size_t they would ask for an enormous
    // allocation.
    _Spectrum.assign(static_cast<size_t>(std::max(0, pQSampleRate)), 0.0f);
    _Sums.assign(static_cast<size_t>(std::max(0, pNumSamples)), 0.0f);
}

// Runs every frame: no allocation here, the buffers are sized by InitializeAudioData.
void MainController::AnalyzeSound() {
    ReadAnalysisInput();
    ReduceToBands();
    if (_Visualizer) _Visualizer->SetData(_Sums);
}

void MainController::ReadAnalysisInput() {
    const bool playing = _AudioSource && _AudioSource->isPlaying();
    // A playing song takes priority over the native capture, which is used only while the source
    // is silent and some captured data exists.
    if (playing || !_NativeAudioData) {
        if (_AudioSource)
            _AudioSource->GetOutputData(std::span<float>(_Spectrum), 1);
        else
            std::fill(_Spectrum.begin(), _Spectrum.end(), 0.0f);
    } else {
        const std::vector<float>& native = *_NativeAudioData;
        const size_t n = std::min(_Spectrum.size(), native.size());
        double sum = 0.0;
        int count = 0;
        for (size_t j = 0; j < n; ++j) {
            _Spectrum[j] = native[j] * _NativeMultiplier;
            sum += native[j];
            ++count;
        }
        if (count > 0) {
            const float mean = static_cast<float>(sum / count);
            if (mean > 0.0f) {
                // The gain aims at an average level of 0.25: a mean of 0.1 asks for 2.5, a mean of
                // 0.01 asks for 25 and is held at 5. The mean is taken from the raw values, so the
                // gain does not feed back into itself, and silence leaves it unchanged.
                const float target = std::clamp(0.25f / mean, 0.1f, 5.0f);
                // The gain moves by a share of the remaining distance that grows with frame time.
                // Capping the share at 1 keeps a long frame from overshooting the target.
                const float step = std::clamp(scene().time().deltaTime, 0.0f, 1.0f);
                _NativeMultiplier += (target - _NativeMultiplier) * step;
            }
        }
    }
}

void MainController::ReduceToBands() {
    if (_QSampleRate > 0 && _NumSamples > 0) {
        // Sizes that are not whole multiples do not occur in the presets; the bounds below
        // only keep such a size from writing outside the buffers.
        const int group = std::max(1, _QSampleRate / _NumSamples);
        const float s = _IsMicrophoneActive ? _MicSensitivity : _Sensitivity;
        // A sensitivity of 0.5 is neutral: 0 gives a factor of 0, 0.5 gives 1 and 1 gives 2.
        const float factor = (s - 0.5f) * 2.0f + 1.0f;
        const size_t count = std::min(static_cast<size_t>(_QSampleRate), _Spectrum.size());
        float groupSum = 0.0f;
        int inGroup = 0;
        size_t band = 0;
        for (size_t k = 0; k < count; ++k) {
            const float a = std::pow(_Spectrum[k] * _Param3, _Param1) * _Param2 * 0.2f;
            // The weight rises with the bin index, 2 for the first bin, 4 for the second and so
            // on, which lifts the upper bins.
            const float c = a * factor * static_cast<float>(2 * k + 2);
            float v;
            if (c < 0.0f) {
                v = 0.0f;
            } else {
                // std::min keeps a NaN in its first argument, so NaN passes unclamped.
                v = std::min(c, _MaxValue);
                // The microphone boost comes after the limit, so its bins may reach five times
                // _MaxValue.
                if (_IsMicrophoneActive) v *= 5.0f;
            }
            groupSum += v;
            // A band is the sum of its bins, not their average, so larger groups give larger
            // values.
            if (++inGroup == group) {
                if (band < _Sums.size()) _Sums[band++] = groupSum;
                groupSum = 0.0f;
                inGroup = 0;
            }
        }
    }
}

const std::vector<float>& MainController::ResizeArray(const std::vector<float>& source,
                                                      int newLength, std::vector<float>& storage) {
    // The leading :: is needed: inside the class the plain name finds these members and hides the
    // free function.
    return ::auralume::ResizeArray(source, newLength, storage);
}

std::vector<float> MainController::ResizeArray(const std::vector<float>& source, int newLength) {
    return ::auralume::ResizeArray(source, newLength);
}

}  // namespace auralume
