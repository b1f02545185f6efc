#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "src/analysis/AudioBand.h"
#include "src/analysis/CameraShake.h"
#include "src/visualizers/BarRow.h"
#include "src/visualizers/Visualizer.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace auralume {

// Bars like the bar visualizer, each following one band of its own analyser, while strong bass
// shakes the active camera.
class Visualizer_ShockWave : public Visualizer, public CameraShake {
  public:
    engine::Template _BarTemplate;
    std::vector<engine::MeshRenderer*> _Renderers;
    engine::Vec3 _LineScale{1.0f, 1.0f, 1.0f};
    float _SmoothingUp = 15.0f;
    float _SmoothingDown = 15.0f;
    std::unique_ptr<AudioBand> _AudioBand;
    int _NumObjects = 0;
    engine::Transform* _CurrentCameraTransform = nullptr;
    // Brings the band values into the analyser's working range. Its highest values start at 1
    // and only grow, so a kick must rise above 1 to count as loud: at a quarter of this the
    // sample songs' kicks stayed near 0.25 of that and never shook. Its peak hold falls in fixed
    // steps (0.005 growing by 1.2 per frame), so a kick must also stay near 1 to fall back below
    // the shake threshold before the off-beat.
    float _AnalyserInputScale = 0.1f;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    void UpdatePresetFromData() override;

    void LoadPresets();
    void InitializeLineRenderers();
    void ShakeCamera(float amount, float duration);
    // The bars are drawn together (BarRow) once the frame has stepped them.
    void LateUpdate() override;

    // Where bar i of n stands: on the ring when the y layout factor is positive, else in a row.
    static engine::Vec3 BarPosition(const engine::Vec3& lineScale, int i, int n);

    const char* TypeName() const override { return "Visualizer_ShockWave"; }
    void Dump(nlohmann::json& out) const override;

  private:
    void PlaceBars();
    BarRow row_;
    std::vector<float> scaledInput_;
    engine::Random random_;
};

}  // namespace auralume
