/*
 * Carries out the choice of a theme, a visualizer together with one of its presets, and the
 * separate choice of either. The combined path closes the panels in the way, builds the
 * visualizer, applies the preset and then updates the list's selection and scroll position.
 */
#include "engine/ui/Button.h"
#include "src/core/MainController.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/PanelVisibility.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

using panels::SetActive;

void MainController::BtnClicked_ThemeCombined(int pThemeId, int pPresetId, int pCombinedId,
                                              bool pUserInput) {
    // Callers that pass false change the theme without touching the transition state or the count
    // of theme changes.
    if (pUserInput) {
        SetOffTransitionState();
        settings().IncrementThemeChangeCount();
    }
    _CombinedButtonClickedId = pCombinedId;

    SetActive(_Panel_GiveRating, false);
    SetActive(_Panel_Info, false);
    SetActive(_ColorPicker, false);
    for (engine::ui::Button* b : _ColorPickerColorButtons) SetActive(b, false);

    _CurrentVisualizerId = pThemeId;
    BuildVisualizer(pThemeId);
    // This has to follow the build, or the preset would go to the visualizer that was there
    // before.
    if (_Visualizer) _Visualizer->SetPresetID(pPresetId);

    // Set before the two calls below, which both work from this id.
    _CombinedThemeId = pCombinedId;
    UpdateThemButtonsSelectedState();
    StartSequence("AnimateScrollRectPosition_Themes",
                  AnimateScrollRectPosition(_ScrollView_Themes,
                                            ListPosition(_CombinedThemeId, _NumThemeButtons)));
}

void MainController::BtnClicked_Theme(int pId) {
    _CurrentVisualizerId = pId;
    BuildVisualizer(pId);
}

void MainController::BtnClicked_Preset(int pId) {
    if (_Visualizer) _Visualizer->SetPresetID(pId);
}

}  // namespace auralume
