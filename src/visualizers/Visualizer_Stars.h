#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "src/visualizers/SliderSetVisualizer.h"
#include "src/visualizers/StarGroup.h"

namespace engine {
class MeshRenderer;
}

namespace auralume {

// The template's stars, star i showing band i: each star's fill follows its band, its colour and
// rim colour come from two neighbouring places of the gradient, and a shared centre swings on
// three slow oscillations that run faster the fuller the stars are. The stars are drawn together
// (StarGroup).
class Visualizer_Stars : public SliderSetVisualizer {
  public:
    std::vector<engine::MeshRenderer*> _Renderers;
    std::vector<engine::Vec3> _RendererScales;
    float _SmoothingUp = 15.0f;
    float _SmoothingDown = 15.0f;
    engine::Vec3 _AxialAnimation{0.0f};
    engine::Vec3 _AxialAnimationChange{0.0f};
    engine::Vec4 _Axial{0.0f};
    engine::Vec3 _AxialTime{0.0f};
    float _AlphaClip = 0.4f;
    float _COOL = 0.05f;
    float _COOL2 = 0.1f;
    float _AxialSensitivityDivider = 1.0f;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    void UpdatePresetFromData() override;

    void LoadPresets();
    void OnSliderScaleChanged(float v) override;
    void OnSliderMagicChanged(float v) override { OnSliderMagicChangedWTAF(v); }
    void OnSliderMagicChangedWTAF(float v);
    void LateUpdate() override;

    // How hard a star's fill drives the swing of the centre, 0 to 1.
    static float Drive(float fill, float divider);

    const char* TypeName() const override { return "Visualizer_Stars"; }
    void Dump(nlohmann::json& out) const override;

  private:
    StarGroup group_;
};

}  // namespace auralume
