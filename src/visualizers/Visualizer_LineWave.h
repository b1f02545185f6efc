#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "src/visualizers/HistoryLineVisualizer.h"
#include "src/visualizers/HistoryRing.h"

namespace engine {
class LineRenderer;
}

namespace auralume {

// One line per history row: the row's band values as a wave above the base line, mirrored below
// it; older rows stand further back and are flatter, so the spectrum recedes as a stack of
// symmetric waves. Each line's ends are pulled far out to both sides along the base line.
class Visualizer_LineWave : public HistoryLineVisualizer {
  public:
    // Line r shows history row r; x of the line scale spaces the samples along a line.
    std::vector<engine::LineRenderer*> _LineRenderers;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    void UpdatePresetFromData() override;

    virtual void InitializeLineRenderers();
    virtual void LoadPresets();
    void OnSliderScaleChanged(float v) override;
    void OnSliderMagicChanged(float v) override;

    // The 2n points of one line: `row` scaled by `heightFactor` above the base line from left to
    // right, mirrored below it from right to left, at depth `depth`; the first point is pulled to
    // (−1000, 0, 0) and the last to (1000, 0, 0). `out` must hold 2 × row.size() points.
    static void WavePoints(std::span<const float> row, const engine::Vec3& lineScale,
                           float heightFactor, float depth, std::span<engine::Vec3> out);

    const char* TypeName() const override { return "Visualizer_LineWave"; }
    void Dump(nlohmann::json& out) const override;

  private:
    void PlaceLines();
    std::vector<engine::Vec3> points_;  // one line's points, reused by every line each frame
};

}  // namespace auralume
