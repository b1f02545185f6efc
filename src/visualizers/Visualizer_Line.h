#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "src/visualizers/Visualizer.h"

namespace engine {
class LineRenderer;
}

namespace auralume {

// The band values as one line: point i at a fixed spacing along x, its height following band
// value i. The line keeps its template's colours; it also follows detected peaks.
class Visualizer_Line : public Visualizer {
  public:
    engine::LineRenderer* _LineRenderer = nullptr;
    std::vector<engine::Vec3> _Data;
    // x: spacing between points; y: height per unit of band value.
    engine::Vec2 _LineScale{1.0f, 1.0f};
    float _Smoothing = 15.0f;
    float _LineWidth = 1.0f;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    // Points past the end of a shorter list of peaks fall back towards 0.
    void SetPeaks(const std::vector<Peak>& pPeaks) override;
    void UpdatePresetFromData() override;

    void LoadPresets();

    const char* TypeName() const override { return "Visualizer_Line"; }
    void Dump(nlohmann::json& out) const override;

  private:
    void ResetPoints();
    template <typename HeightOf>
    void Follow(size_t available, HeightOf height);
};

}  // namespace auralume
