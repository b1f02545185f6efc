#pragma once

#include "src/visualizers/Visualizer_LineGrid.h"

namespace auralume {

// The line grid's history on a ring of lines facing outward, each older row turned a little
// further about a pivot, which bends the waterfall into spirals and tunnels.
class Visualizer_LineGridAdvanced1 : public Visualizer_LineGrid {
  public:
    float _Radius = 1.0f;
    // Radians between neighbouring lines on the ring.
    float _DeltaAngle = 0.0f;
    engine::Vec3 _Pivot{0.0f};
    // Rotation per history row, degrees about x, y and z.
    engine::Vec3 _Axis{0.0f};

    // The grid's builder and frame step serve the ring as they are: PlaceLine puts each line on
    // the ring and UpdateRowFrames bends the rows.
    void LoadPresets() override;
    void UpdatePresetFromData() override;
    void OnSliderMagicChanged(float v) override;

    // pivot + R (point − pivot), R being the engine's Euler rotation of `angles` degrees.
    static engine::Vec3 RotatePointAroundPivot(const engine::Vec3& point, const engine::Vec3& pivot,
                                               const engine::Vec3& angles);

    const char* TypeName() const override { return "Visualizer_LineGridAdvanced1"; }
    void Dump(nlohmann::json& out) const override;

  protected:
    void PlaceLine(int j) override;
    void UpdateRowFrames() override;
};

}  // namespace auralume
