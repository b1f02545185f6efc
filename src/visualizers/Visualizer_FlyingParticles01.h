#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "src/analysis/AudioBand.h"
#include "src/visualizers/SliderSetVisualizer.h"

namespace auralume {

class FlyingParticle01;

// A handful of glowing particles, one per frequency band, fly looping curves with trails while
// a camera circles the scene: a louder band widens its particle's trail and speeds it up.
class Visualizer_FlyingParticles01 : public SliderSetVisualizer {
  public:
    // A particle: an object with a FlyingParticle01, a particle system and both trails.
    engine::Template _ParticleTemplate;
    std::vector<FlyingParticle01*> _Renderers;
    float _LineWidth = 1.0f;
    float _SmoothingUp = 15.0f;
    float _SmoothingDown = 15.0f;
    std::unique_ptr<AudioBand> _AudioBand;
    int _NumParticles = 8;
    int _NumObjects = 8;
    float _MagicMultiplier = 1.0f;
    float _CosTimer = 0.0f;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    void UpdatePresetFromData() override;
    void Update() override;

    void LoadPresets();
    void InitializeLineRenderers();
    void OnSliderScaleChanged(float v) override;
    void OnSliderMagicChanged(float v) override;

    // Where the orbiting camera stands at orbit time t; it looks at the origin.
    static engine::Vec3 OrbitPosition(float t);

    const char* TypeName() const override { return "Visualizer_FlyingParticles01"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace auralume
