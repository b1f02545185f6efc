#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "src/visualizers/HistoryRing.h"
#include "src/visualizers/SliderSetVisualizer.h"

namespace engine {
class LineRenderer;
}

namespace auralume {

// One line per band drawn through time: the newest smoothed value at the line's front, older
// ones further back, so the lines side by side make a moving waterfall.
class Visualizer_LineGrid : public SliderSetVisualizer {
  public:
    // One line; it draws its points in its own object's space.
    engine::Template _LineRendererTemplate;
    std::vector<engine::LineRenderer*> _LineRenderers;
    // The history rows, newest first; each holds n smoothed values.
    HistoryRing _LineRendererData;
    int _LineRendererDataHistoryLength = 256;
    std::vector<float> _Data;
    // x: spacing between lines; y: height per unit of value; z: depth step between rows.
    engine::Vec3 _LineScale{1.0f, 1.0f, 1.0f};
    float _LineWidth = 1.0f;
    float _SmoothingUp = 15.0f;
    float _SmoothingDown = 15.0f;
    float _StartAlpha = 1.0f;
    float _EndAlpha = 1.0f;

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
};

}  // namespace auralume
