/*
 * Each Feed fills one shared buffer of magnitudes, scales it in place and passes it to the one
 * shared analyser; both are static locals built on first use.
 */
#include "src/analysis/AudioPeer.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/FrequencyAnalyzer.h"

namespace auralume {

namespace {
std::unique_ptr<AudioBand>& SharedSlot() {
    static std::unique_ptr<AudioBand> band = std::make_unique<AudioBand>(BandCount::Eight);
    return band;
}
}  // namespace

AudioBand& AudioPeer::Shared() {
    return *SharedSlot();
}

std::vector<float>& AudioPeer::Magnitudes() {
    // Keep this buffer alive and at full length: the analyser holds a span over it between steps
    // and refuses fewer than 512 values.
    static std::vector<float> magnitudes(static_cast<size_t>(AudioBand::SAMPLES_COUNT), 0.0f);
    return magnitudes;
}

void AudioPeer::Restart() {
    // The old analyser is destroyed here, so a reference taken from Shared() earlier must not be
    // used afterwards.
    SharedSlot() = std::make_unique<AudioBand>(BandCount::Eight);
    std::fill(Magnitudes().begin(), Magnitudes().end(), 0.0f);
}

void AudioPeer::Feed(const engine::AudioSource* source, const std::vector<float>* native) {
    std::vector<float>& m = Magnitudes();
    if (source && source->isPlaying()) {
        source->GetSpectrumData(m, 0, engine::FFTWindow::BlackmanHarris);
    } else if (native && !native->empty()) {
        // A longer capture is cut to 512 values; a shorter one leaves a tail that is zeroed below.
        const size_t n = std::min(m.size(), native->size());
        std::copy_n(native->begin(), n, m.begin());
        std::fill(m.begin() + static_cast<std::ptrdiff_t>(n), m.end(), 0.0f);
    } else {
        std::fill(m.begin(), m.end(), 0.0f);
    }
    for (float& value : m) value *= kMagnitudeScale;
    Shared().Update(m);
}

}  // namespace auralume
