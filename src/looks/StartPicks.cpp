/*
 * Applies the theme and gradient chosen for the start by running the same click handlers as the
 * buttons. The theme goes first because its handler builds a visualizer, and the gradient handler
 * then hands its preset to the current one.
 */
#include "engine/core/Log.h"
#include "src/core/MainController.h"

namespace auralume {

void MainController::ApplyStartPicks() {
    if (_StartThemePick) {
        const int id = *_StartThemePick;
        if (id >= 0 && id < static_cast<int>(_AllThemeData.size())) {
            const auto [visualizer, preset] = _AllThemeData[static_cast<size_t>(id)];
            BtnClicked_ThemeCombined(visualizer, preset, id, true);
        } else {
            engine::Log::Error("--theme " + std::to_string(id) + ": there are themes 0 to " +
                               std::to_string(static_cast<int>(_AllThemeData.size()) - 1));
        }
    }
    if (_StartGradientPick) {
        const int id = *_StartGradientPick;
        if (id >= 0 && id < static_cast<int>(_GradientPresets.size()))
            BtnClicked_Gradient(id);
        else
            engine::Log::Error("--gradient " + std::to_string(id) + ": there are gradients 0 to " +
                               std::to_string(static_cast<int>(_GradientPresets.size()) - 1));
    }
    // Both picks are cleared even when an id was refused, so a second call neither applies them
    // nor logs the error again.
    _StartThemePick.reset();
    _StartGradientPick.reset();
}

}  // namespace auralume
