/*
 * Takes the camera's initial rotation as its rest pose, then feeds and runs the shake from band 0
 * every frame.
 */
#include "src/analysis/CameraShakeOnBand0.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "src/analysis/AudioPeer.h"

namespace auralume {

void CameraShakeOnBand0::Start() {
    startRotation = transform().eulerAngles();
}

void CameraShakeOnBand0::Update() {
    const float bass = AudioPeer::AudioFrequencyBand8().GetAudioBand(0, true);
    // At or below the threshold this still feeds, with zeros, and Run is still called.
    ShakeCamera(BassAmount(bass), BassDuration(bass));
}

void CameraShakeOnBand0::ShakeCamera(float amount, float duration) {
    Feed(amount, duration);
    Run(*this, &transform(), random_);
}

void CameraShakeOnBand0::Dump(nlohmann::json& out) const {
    engine::Component::Dump(out);
    DumpShake(out);
}

}  // namespace auralume
