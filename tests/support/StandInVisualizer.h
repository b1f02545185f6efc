#pragma once

#include "engine/core/Template.h"
#include "src/visualizers/Visualizer.h"
#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// A visualizer for tests of the controller's side of the contract: two presets, one camera, and
// the band values kept for inspection.
class Visualizer_StandIn : public Visualizer {
  public:
    std::vector<float> lastData;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override {
        lastData.assign(pData.begin(), pData.end());
    }
    void SetPresetID(int pId) override;
    void UpdatePresetFromData() override;
    const char* TypeName() const override { return "Visualizer_StandIn"; }

  private:
    void LoadPresets();
};

VisualizerTemplate StandInVisualizerTemplate();

}  // namespace auralume
