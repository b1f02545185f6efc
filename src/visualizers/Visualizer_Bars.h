#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "src/visualizers/BarRow.h"
#include "src/visualizers/SliderSetVisualizer.h"

namespace engine {
class MeshRenderer;
}

namespace auralume {

// One bar per band value, in a straight row or on a ring; each bar's material holds its fill in
// "_Slider", and the bars take spread colours so the gradient flows along them. The bars are
// drawn together (BarRow).
class Visualizer_Bars : public SliderSetVisualizer {
  public:
    // A bar: a renderer whose material has "_Slider" and a main colour.
    engine::Template _BarTemplate;
    std::vector<engine::MeshRenderer*> _Renderers;
    engine::Vec3 _LineScale{1.0f, 1.0f, 1.0f};
    float _SmoothingUp = 15.0f;
    float _SmoothingDown = 15.0f;
    float _BarBaseScale = 4.0f;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    void UpdatePresetFromData() override;

    void LoadPresets();
    void InitializeLineRenderers();
    void OnSliderScaleChanged(float v) override;
    void OnSliderMagicChanged(float v) override;
    // Keeps the whole row in the row camera's view, whatever the zoom, width and screen.
    void LateUpdate() override;

    // Where bar i of n stands: on the ring when the y layout factor is positive, else in a row.
    static engine::Vec3 BarPosition(const engine::Vec3& lineScale, int i, int n);

    const char* TypeName() const override { return "Visualizer_Bars"; }
    void Dump(nlohmann::json& out) const override;

  private:
    void PlaceBars();
    void FrameRow();
    BarRow row_;
};

}  // namespace auralume
