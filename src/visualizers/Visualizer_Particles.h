#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "src/visualizers/Visualizer.h"

namespace engine {
class ParticleSystem;
}

namespace auralume {

// One particle emitter per band in a row. Each emitter rides up and down with its band and its
// particles drift off in depth, leaving a moving curtain of the spectrum behind.
class Visualizer_Particles : public Visualizer {
  public:
    // One emitter: an object carrying a particle system.
    engine::Template _ParticleSystemTemplate;
    std::vector<engine::ParticleSystem*> _ParticleSystems;
    std::vector<float> _Data;
    engine::Vec3 _LineScale{1.0f, 1.0f, 1.0f};
    float _ParticleSize = 1.0f;
    float _ParticleLifeTime = 1.0f;
    float _Smoothing = 15.0f;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    void UpdatePresetFromData() override;

    virtual void LoadPresets();
    void InitializeParticleSystems();

    const char* TypeName() const override { return "Visualizer_Particles"; }
    void Dump(nlohmann::json& out) const override;

  protected:
    // Reads the keys past the shared ones.
    virtual void ReadExtraKeys(const Preset& preset) { (void)preset; }
    // The settings every emitter gets when a preset is applied.
    virtual void ApplyEmitterSettings(engine::ParticleSystem& emitter, int i);
    // Each band's smoothed value follows its band value times the value factor.
    void FollowBands(const std::vector<float>& pData);
    engine::Vec3 RowPosition(int i) const;
};

}  // namespace auralume
