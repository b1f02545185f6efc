/*
 * Switches the whole interface on and off and sees that panels give way to one another. ToggleUI
 * is the central switch: hiding closes the panels one by one and, when the user asked for it,
 * advances a stored counter that decides whether a hint or the rating panel appears.
 * KeepSlidersClearOfPanels hides the visualizer's customization canvas while a panel is open. Both
 * share _SlidersAsideForPanel, which records whether the canvas is hidden on a panel's account.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/PanelVisibility.h"
#include "src/toolkit/EaseType.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

// A missing panel counts as hidden.
bool MainController::IsInterfaceVisible() const {
    return _Panel_UI && _Panel_UI->activeSelf();
}

void MainController::BtnClicked_FullScreen() {
    ToggleUI(false, true);
}

// pUserInput marks a request made by the user: it is ignored during the intro, and only such
// requests count towards the hints. Calls with false go through even during the intro.
void MainController::ToggleUI(bool pShow, bool pUserInput) {
    if (pUserInput && _IsShowingIntro) return;
    // The next line sets the canvas directly, so the flag must start afresh. A stale true with a
    // panel still open would look like no change to KeepSlidersClearOfPanels and leave the sliders
    // showing over that panel.
    _SlidersAsideForPanel = false;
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

    if (pUserInput) {
        // Read before the increment, so n is the number of earlier user hides: the first two show
        // the swipe hints, the 15th and 40th the rating panel.
        const int n = settings().FullscreenToggled();
        settings().IncrementFullscreenToggled();
        if (n == 0) {
            StartSequence("AnimateFullscreenTextMessage",
                          AnimateFullscreenTextMessage(
                              Localization::GetString(L_TAG::L_TAG_SWIPE_LEFT_RIGHT)));
        } else if (n == 1) {
            StartSequence(
                "AnimateFullscreenTextMessage",
                AnimateFullscreenTextMessage(Localization::GetString(L_TAG::L_TAG_SWIPE_UP_DOWN)));
        } else if (n == 14 || n == 39) {
            services().platform.usage.Send("give rating popup");
            if (_Panel_GiveRating) {
                // Has to come after the loop above, which hides this same panel.
                _Panel_GiveRating->SetActive(true);
                StartSequence(AnimateCanvasGroup(_Panel_GiveRating, engine::Vec3(0.6f),
                                                 engine::Vec3(1.0f), 1.0f));
            }
        }
    }
    // In full screen the caption names the sample song that is playing.
    const bool sampleSongPlaying =
        _AudioSource && _AudioSource->isPlaying() &&
        std::any_of(_SampleSongs.begin(), _SampleSongs.end(), [&](const SampleSongEntry& e) {
            // Entries without a clip are skipped, as a null clip would otherwise match a source
            // that has none.
            return e.Clip && e.Clip == _AudioSource->clip;
        });
    if (sampleSongPlaying) StartSequence("FadeSampleSongDisplay", FadeSampleSongDisplay(true));
}

// The message is taken by value so that the coroutine owns its text and doesn't depend on the
// caller's string across the waits.
engine::Sequence MainController::AnimateFullscreenTextMessage(std::string pMessage) {
    if (!_FullScreenMessageGroup) co_return;
    if (_FullScreenMessageText) _FullScreenMessageText->text = pMessage;
    engine::GameObject& group = _FullScreenMessageGroup->gameObject();
    group.SetActive(true);
    float p = 0.0f;
    while (true) {
        // A gain of 0.1 per second makes the message last ten seconds.
        p = std::min(p + 0.1f * scene().time().deltaTime, 1.0f);
        const float pi = std::numbers::pi_v<float>;
        // Alpha follows one full cosine wave: 0 at the start, 0.5 at p = 0.25, 1 halfway and 0 at
        // the end, so one formula fades both in and out.
        _FullScreenMessageGroup->alpha = (std::cos(2.0f * pi * p - pi) + 1.0f) * 0.5f;
        group.transform().localScale =
            engine::Vec3(0.8f + 0.2f * engine::Clamp01(EaseType::easeOutSine(p)));
        if (p >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    group.SetActive(false);
}

void MainController::KeepSlidersClearOfPanels() {
    // With the interface hidden the canvas must stay hidden too; without this test, closing the
    // rating panel in full screen would bring the sliders back.
    if (!_Visualizer || !IsInterfaceVisible()) return;
    bool open = false;
    for (engine::GameObject* panel : {_MP3List, _Panel_MP3List_Settings, _Panel_Color,
                                      _Panel_GiveRating, _Panel_Info, _Panel_Configuration})
        open = open || panels::IsShown(panel);
    open = open || panels::IsShown(_ScrollView_Themes) || panels::IsShown(_ScrollView_Presets);
    // Acts only when the open state changes, so the canvas isn't toggled again on calls that find
    // nothing new.
    if (open == _SlidersAsideForPanel) return;
    _SlidersAsideForPanel = open;
    _Visualizer->ToggleCustomizationCanvas(!open);
}

// Opens or closes the configuration panel and closes the other panels in both cases, so it never
// shares the screen with them.
void MainController::BtnClicked_Settings_Configuration() {
    // Stopped on every click and restarted only when the panel opens, so closing the panel also
    // ends the progress updates.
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

// The setting and the member that holds the working value are written together so that they stay
// equal; the microphone has its own pair below.
void MainController::Slider_Sensitivity_Changed(float pValue) {
    settings().SetSensitivity(pValue);
    _Sensitivity = pValue;
}

void MainController::Slider_MicSensitivity_Changed(float pValue) {
    settings().SetMicSensitivity(pValue);
    _MicSensitivity = pValue;
}

}  // namespace auralume
