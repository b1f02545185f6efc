/*
 * Writes the state of the theme and gradient lists to JSON, reading the controller without
 * changing it.
 */
#include <nlohmann/json.hpp>

#include "src/core/MainController.h"

namespace auralume {

void MainController::DumpLooks(nlohmann::json& out) const {
    nlohmann::json themes = nlohmann::json::array();
    for (const auto& [v, p] : _AllThemeData) themes.push_back({v, p});
    out["_AllThemeData"] = themes;
    out["_TransitionVisualizerIds"] = _TransitionVisualizerIds;
    out["_NumThemeButtons"] = _NumThemeButtons;
    out["_GradientCustomizationButtons"] = _GradientCustomizationButtons;
    out["_GradientCount"] = _GradientPresets.size();
    out["_VREnabled"] = _VREnabled;
    nlohmann::json current = nlohmann::json::object();
    // With no valid current gradient, the entry is still written, as an empty object. The same
    // happens when the gradient has no colour keys, because the "colorKeys" array comes into being
    // with its first push_back.
    if (_CurrentGradientId >= 0 && _CurrentGradientId < static_cast<int>(_GradientPresets.size())) {
        const engine::Gradient& g = _GradientPresets[static_cast<size_t>(_CurrentGradientId)];
        for (const auto& k : g.colorKeys())
            current["colorKeys"].push_back({k.time, k.color.r, k.color.g, k.color.b});
    }
    out["_CurrentGradient"] = current;
}

}  // namespace auralume
