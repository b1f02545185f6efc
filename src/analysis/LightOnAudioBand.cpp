/*
 * Finds the light once at start and sets its intensity every frame; on an object without a light,
 * Update does nothing.
 */
#include "src/analysis/LightOnAudioBand.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "src/analysis/AudioPeer.h"

namespace auralume {

void LightOnAudioBand::Start() {
    light_ = gameObject().GetComponent<engine::Light>();
}

void LightOnAudioBand::Update() {
    if (!light_) return;
    const float level = AudioPeer::AudioFrequencyBand8().GetAudioBand(Band, false);
    // Linear between the bounds: 1 and 3 with level 0.5 give 2.
    light_->intensity = minIntenisty + level * (maxIntensity - minIntenisty);
}

}  // namespace auralume
