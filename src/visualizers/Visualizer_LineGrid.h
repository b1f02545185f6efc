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

// One line per band drawn through time: the newest smoothed value at the line's front, older
// ones further back, so the lines side by side make a moving waterfall.
class Visualizer_LineGrid : public HistoryLineVisualizer {
  public:
    // Line j shows band j through the history; x of the line scale spaces the lines.
    std::vector<engine::LineRenderer*> _LineRenderers;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    void UpdatePresetFromData() override;

    virtual void InitializeLineRenderers();
    virtual void LoadPresets();
    void OnSliderMagicChanged(float v) override;
    void OnSliderScaleChanged(float v) override;

    const char* TypeName() const override { return "Visualizer_LineGrid"; }
    void Dump(nlohmann::json& out) const override;

  protected:
    // The preset steps both grids share; the ring's own keys are read before they run.
    void ApplyPreset(const Preset& preset, bool keepCameraId);
    // Puts line j in its place in the world and gives it its width.
    virtual void PlaceLine(int j);
    // Row k's points are origin + value × up, in the line's own space: the same for every line,
    // so they are worked out once per row and frame.
    virtual void UpdateRowFrames();
    float LineWidthMultiplier() const;

    std::vector<engine::Vec3> rowOrigins_;
    std::vector<engine::Vec3> rowUps_;

  private:
    std::vector<engine::Vec3> points_;
    std::vector<const float*> rowValues_;
};

}  // namespace auralume
