#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace auralume {

class AudioReactor;

// The older stand-alone form of the mushroom scene: it only orbits its camera; its reactors
// are not fed.
class MushroomVisualizer : public engine::Component {
  public:
    std::vector<AudioReactor*> _Reactors;
    std::vector<float> _Data;
    engine::Vec3 _CamOrbitDim{0.0f};
    engine::Vec3 _CamOrbitCos{1.0f};
    float _CamOrbitSpeed = 0.0f;
    float _CamYLook = 0.0f;
    engine::Transform* _CamCenter = nullptr;
    engine::Camera* _Camera = nullptr;
    float _CameraTimer = 0.0f;

    void Initialize() {}
    void InitializeMesh() {}
    void SetData(const std::vector<float>& pData) { (void)pData; }
    void Update() override;

    const char* TypeName() const override { return "MushroomVisualizer"; }
};

}  // namespace auralume
