#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "src/core/MainController.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/PanelVisibility.h"

namespace auralume {

void MainController::UpdateUIZoomValue() {}

void MainController::ToggleUI(bool pShow, bool pUserInput) {
    (void)pUserInput;
    if (_Panel_UI) _Panel_UI->SetActive(pShow);
}

void MainController::StartHoldCheck() {}

void MainController::BtnClicked_Settings_Configuration() {
    StopSequence("UpdateColorProgress");
    if (panels::IsShown(_Panel_Configuration)) {
        panels::SetActive(_Panel_Configuration, false);
    } else if (_Panel_Configuration) {
        panels::SetActive(_Panel_Configuration, true);
        StartSequence(
            AnimateCanvasGroup(_Panel_Configuration, engine::Vec3(0.8f), engine::Vec3(1.0f), 1.0f));
        StartSequence("UpdateColorProgress", UpdateColorProgress());
    }
    panels::SetActive(_ScrollView_Presets, false);
    panels::SetActive(_ScrollView_Themes, false);
    panels::SetActive(_Panel_Color, false);
    panels::SetActive(_ColorPicker, false);
    for (engine::ui::Button* b : _ColorPickerColorButtons) panels::SetActive(b, false);
    panels::SetActive(_MP3List, false);
    panels::SetActive(_Panel_GiveRating, false);
    panels::SetActive(_Panel_Info, false);
    panels::SetActive(_Panel_MP3List_Settings, false);
}

void MainController::StartIntroSequence(bool pFirstStart) {
    engine::Log::Info(pFirstStart ? "intro: first start" : "intro: returning user");
    // The intro clip's end is no song's end: nothing may follow it.
    _AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
    // Until the intro plays anything it ends at once; its end step makes the command-line picks.
    ApplyStartPicks();
}

}  // namespace auralume
