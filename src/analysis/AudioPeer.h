#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "src/analysis/AudioBand.h"

namespace engine {
class AudioSource;
}

namespace auralume {

// Holds the one 8-band analyser that the light, scale and camera-shake components read. The
// controller feeds it once per frame; the component's own steps do nothing.
class AudioPeer : public engine::Component {
  public:
    static constexpr int BAND_8 = 8;
    // The peak hold falls in fixed steps (0.005, growing by 1.2 per frame), so the magnitudes are
    // scaled to bring the loud bass of a mastered song to a band-0 level of about 1.5: larger
    // values would hold above the shake threshold past the next beat.
    static constexpr float kMagnitudeScale = 0.125f;
    engine::AudioSource* _audioSource = nullptr;

    // Readable by everyone; fed only through this class.
    static const AudioBand& AudioFrequencyBand8() { return Shared(); }

    // One analysis step from the magnitudes of this frame: the played sound's spectrum while the
    // source plays, else the native capture data, else silence. No allocation after the first.
    static void Feed(const engine::AudioSource* source, const std::vector<float>* native);
    // Starts a fresh analyser, as at a new scene: its highest values begin again from 1.
    static void Restart();

    const char* TypeName() const override { return "AudioPeer"; }

  private:
    static AudioBand& Shared();
    static std::vector<float>& Magnitudes();
};

}  // namespace auralume
