/*
 * Passes one value of the shared analyser per frame to UpdateScale, which writes one size to the
 * flagged axes.
 */
#include "src/analysis/ScaleOnAudio.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "src/analysis/AudioPeer.h"

namespace auralume {

void ScaleOnBase::UpdateScale(float scale) {
    // MinScale 1 and Multiplier 2 turn 0.5 into 2; a negative product stays at 1.
    const float s = std::max(MinScale, MinScale + Multiplier * scale);
    engine::Vec3& local = transform().localScale;
    if (X) local.x = s;
    if (Y) local.y = s;
    if (Z) local.z = s;
}

void ScaleOnAmplitude::Update() {
    UpdateScale(AudioPeer::AudioFrequencyBand8().GetAmplitude(UseBuffer));
}

void ScaleOnBandFrequency::Update() {
    UpdateScale(AudioPeer::AudioFrequencyBand8().GetFrequencyBand(Band, UseBuffer));
}

}  // namespace auralume
