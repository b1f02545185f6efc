#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/PanelVisibility.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

void MainController::UpdateUIZoomValue() {}

void MainController::ToggleUI(bool pShow, bool pUserInput) {
    // The full-screen hint messages and the rating prompt come with the shell's texts; user
    // toggles during the intro are ignored once the intro exists.
    (void)pUserInput;
    if (_Visualizer) _Visualizer->ToggleCustomizationCanvas(pShow);
    if (pShow) {
        panels::SetActive(_Panel_UI, true);
        panels::SetActive(_Panel_GiveRating, false);
        panels::SetActive(_ColorPicker, false);
        if (_Panel_UI)
            StartSequence(
                AnimateCanvasGroup(_Panel_UI, engine::Vec3(0.8f), engine::Vec3(1.0f), 1.0f));
        StartSequence("FadeSampleSongDisplay", FadeSampleSongDisplay(false));
        return;
    }
    panels::SetActive(_MP3LoadingText, false);
    for (engine::GameObject* panel : {_Panel_UI, _MP3List, _Panel_MP3List_Settings, _Panel_Color,
                                      _Panel_GiveRating, _Panel_Info, _Panel_Configuration})
        panels::SetActive(panel, false);
    panels::SetActive(_ColorPicker, false);
    for (engine::ui::Button* b : _ColorPickerColorButtons) panels::SetActive(b, false);
    panels::SetActive(_ScrollView_Themes, false);
    panels::SetActive(_ScrollView_Presets, false);
    UpdateGradientEditColorButtons(0);
    // In full screen the caption names the sample song that is playing.
    const bool sampleSongPlaying =
        _AudioSource && _AudioSource->isPlaying() &&
        std::any_of(_SampleSongs.begin(), _SampleSongs.end(), [&](const SampleSongEntry& e) {
            return e.Clip && e.Clip == _AudioSource->clip;
        });
    if (sampleSongPlaying) StartSequence("FadeSampleSongDisplay", FadeSampleSongDisplay(true));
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
