#pragma once

#include "engine/core/Gradient.h"
#include "src/visualizers/Visualizer_Particles.h"

namespace auralume {

// The emitters stay in place; a louder band throws its particles out faster in all directions,
// each particle fading over its short life.
class Visualizer_Particles_New : public Visualizer_Particles {
  public:
    float _StartAlpha = 1.0f;
    float _EndAlpha = 1.0f;

    void SetData(const std::vector<float>& pData) override;
    void LoadPresets() override;

    // Bound of the random start speed for a smoothed band value: ±100 × s, s never below 0.1.
    static float SpeedBound(float data, float valueFactor, float lifetime);

    const char* TypeName() const override { return "Visualizer_Particles_New"; }
    void Dump(nlohmann::json& out) const override;

  protected:
    void ReadExtraKeys(const Preset& preset) override;
    void ApplyEmitterSettings(engine::ParticleSystem& emitter, int i) override;

  private:
    engine::Gradient fade_;
};

}  // namespace auralume
