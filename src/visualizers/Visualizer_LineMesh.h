#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "src/visualizers/HistoryLineVisualizer.h"
#include "src/visualizers/HistoryRing.h"

namespace engine {
class LineRenderer;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace auralume {

// A landscape scrolling toward the viewer: the band history as a height field, drawn as a grid of
// lines and as a surface. Bands near the middle are held flat, so a road runs down the centre
// between the hills, and two rows of palm trees glide along it. It colours itself from the
// controller's gradient 1, whatever the user picked, and shows the colour-override indicator.
class Visualizer_LineMesh : public HistoryLineVisualizer {
  public:
    static constexpr int kPalmPairs = 7;
    // Draw order among the landscape's opaque parts: the road, then the palms nearest first
    // (kPalmOrder + rank), then the surface and what lies behind it.
    static constexpr int kRoadOrder = -40;
    static constexpr int kPalmOrder = -20;
    static constexpr int kSurfaceOrder = 0;

    std::vector<engine::LineRenderer*> _LinesH;  // row line r through row r, n points
    std::vector<engine::LineRenderer*> _LinesV;  // band line j through band j of every row
    // Shows _Mesh with the template's material.
    engine::MeshRenderer* _MeshFilter = nullptr;
    std::shared_ptr<engine::Mesh> _Mesh;
    std::vector<engine::Vec3> _Vertices;  // vertex r × n + j for row r, band j
    std::vector<uint32_t> _Triangles;
    engine::Template _PalmTreeTemplate;
    std::array<engine::Transform*, kPalmPairs> _PalmTrees{};
    float _PalmSpeed = 1.0f;  // depth a pair moves per frame
    float _PalmZ = 315.0f;    // depth past which a pair jumps back

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    void UpdatePresetFromData() override;

    virtual void InitializeLineRenderers();
    virtual void LoadPresets();
    void OnSliderMagicChanged(float v) override;
    void OnSliderScaleChanged(float v) override;

    // How much of band j of n shows: 0 within 2 of the middle, rising to 1 over the next n / 10.
    static float RoadMask(int j, int n);

    const char* TypeName() const override { return "Visualizer_LineMesh"; }
    void Dump(nlohmann::json& out) const override;

  private:
    void PlantPalmTrees();
    void BuildSurfaceIndices();
    void ApplyLineWidths();
    engine::LineRenderer& AddLine(int pointCount, float width, const std::string& name);

    void OrderPalmsNearestFirst();

    std::array<engine::MeshRenderer*, 2 * kPalmPairs> palmRenderers_{};  // a pair, then the next
    std::vector<float> mask_;               // RoadMask per band, for the current band count
    std::vector<engine::Vec3> bandPoints_;  // one band line's points, reused each frame
};

}  // namespace auralume
