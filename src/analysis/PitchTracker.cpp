#include "src/analysis/PitchTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace auralume {

namespace {
constexpr float kFloorDb = -160.0f;
// With more peaks than this the list is sorted loudest first.
constexpr size_t kSortedPeaks = 5;
}  // namespace

void PitchTracker::Start() {
    samples.assign(static_cast<size_t>(std::max(qSamples, 0)), 0.0f);
    spectrum.assign(static_cast<size_t>(std::max(binSize, 0)), 0.0f);
    // Enough room that the per-frame list never grows.
    peaks.reserve(spectrum.size());
    if (const auto* audio = scene().GetService<engine::AudioSystem>())
        samplerate = audio->outputSampleRate();
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (source_) source_->Play();
}

void PitchTracker::Update() {
    if (source_) {
        source_->GetOutputData(samples, 0);
        source_->GetSpectrumData(spectrum, 0, engine::FFTWindow::BlackmanHarris);
    }
    AnalyzeSound();
    Show();
}

void PitchTracker::AnalyzeSound() {
    float sum = 0.0f;
    for (float s : samples) sum += s * s;
    rmsValue = samples.empty() ? 0.0f : std::sqrt(sum / static_cast<float>(samples.size()));
    dbValue = std::max(20.0f * std::log10(rmsValue / refValue), kFloorDb);

    // Past five peaks the list is kept sorted, so its head is the loudest; up to five it is the
    // lowest bin above the threshold.
    const int bins = static_cast<int>(spectrum.size());
    for (int i = 0; i < bins; ++i) {
        const float m = spectrum[static_cast<size_t>(i)];
        if (m <= 0.0f || m <= threshold) continue;
        peaks.push_back(Peak{m, i});
        if (peaks.size() > kSortedPeaks) std::sort(peaks.begin(), peaks.end(), AmpComparer{});
    }
    float n = 0.0f;
    if (!peaks.empty()) {
        const int i = peaks.front().index;
        n = static_cast<float>(i);
        if (i > 0 && i < bins - 1) {
            const float centre = spectrum[static_cast<size_t>(i)];
            const float l = spectrum[static_cast<size_t>(i - 1)] / centre;
            const float r = spectrum[static_cast<size_t>(i + 1)] / centre;
            n += 0.5f * (r * r - l * l);
        }
    }
    pitchValue =
        bins > 0 ? n * (static_cast<float>(samplerate) / 2.0f) / static_cast<float>(bins) : 0.0f;
    peaks.clear();
}

void PitchTracker::Show() {
    if (!display) return;
    // Written into a fixed buffer and assigned, so the text keeps its storage from frame to frame.
    char line[96];
    std::snprintf(line, sizeof line, "RMS: %.2f (%.1f dB)\nPitch: %.0f Hz", rmsValue, dbValue,
                  pitchValue);
    display->text.assign(line);
}

}  // namespace auralume
