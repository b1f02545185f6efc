#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "src/visualizers/HistoryRing.h"
#include "src/visualizers/SliderSetVisualizer.h"

namespace auralume {

// What the kinds that draw the band history as lines share (line grids, line wave, line mesh):
// the history ring and the smoothed band values it is fed from, and the line keys of their
// presets.
class HistoryLineVisualizer : public SliderSetVisualizer {
  public:
    // One line; it draws its points in its own object's space.
    engine::Template _LineRendererTemplate;
    // The history rows, newest first; each holds n smoothed values.
    HistoryRing _LineRendererData;
    int _LineRendererDataHistoryLength = 256;
    std::vector<float> _Data;
    // x: spacing along the bands; y: height per unit of value; z: depth step between rows.
    engine::Vec3 _LineScale{1.0f, 1.0f, 1.0f};
    float _LineWidth = 1.0f;
    float _SmoothingUp = 15.0f;
    float _SmoothingDown = 15.0f;
    float _StartAlpha = 1.0f;
    float _EndAlpha = 1.0f;

    void Dump(nlohmann::json& out) const override;

  protected:
    // The keys each kind applies in its own order.
    struct LineKeys {
        int numSamples;
        int qSamples;
        int historyLength;
        engine::Vec3 lineScale;
        float smoothingUp;
        float smoothingDown;
        int cameraId;
    };
    // Reads a preset's line keys; the sensitivity, line width and alpha ends are taken at once.
    LineKeys ReadLineKeys(const Preset& preset);
    // Each smoothed value follows its band value under the history rule, and the values go into
    // the history as its newest row.
    void FollowIntoHistory(const std::vector<float>& pData);
};

}  // namespace auralume
