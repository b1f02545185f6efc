/*
 * Opens and closes the song list panel and its settings, and switches between the panel's two
 * tabs. Opening the list closes the other panels, empties the ignore stack and starts a pop-in, a
 * sequence that raises opacity and scale a step each frame. The tab methods restyle both buttons,
 * show one scroll view and hide the other.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/PanelVisibility.h"
#include "src/toolkit/EaseType.h"

namespace auralume {
namespace {

constexpr engine::Color kTabCaptionNormal = engine::Color::FromBytes(0, 198, 255, 255);

// The panel pop-in: opacity and scale over a third of a second at time scale 1, the back curve's
// overshoot cut off by the clamp.
engine::Sequence PopIn(engine::GameObject* object, engine::Vec3 startScale, engine::Vec3 endScale,
                       float timeScale) {
    auto* group = object->GetComponent<engine::ui::CanvasGroup>();
    float p = 0.0f;
    while (true) {
        // At 60 frames a second p grows by about 0.05 a frame and is full after some 20 frames.
        // The cap keeps a long frame from carrying it past 1.
        p = std::min(p + 3.0f * timeScale * object->scene().time().deltaTime, 1.0f);
        if (group) group->alpha = std::clamp(p, 0.0f, 1.0f);
        const float t = std::clamp(EaseType::easeOutBack(p), 0.0f, 1.0f);
        object->transform().localScale = startScale + (endScale - startScale) * t;
        // Tested after the values are applied, so the end state is set before the sequence
        // finishes.
        if (p >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

void StyleTab(engine::ui::Button* tab, const std::string& sprite, engine::Color caption) {
    // The button, its image and its caption may each be absent; whatever is there gets styled.
    if (!tab) return;
    engine::GameObject& o = tab->gameObject();
    if (auto* image = o.GetComponent<engine::ui::Image>()) image->sprite = sprite;
    if (auto* text = o.GetComponentInChildren<engine::ui::Text>()) text->color = caption;
}

using panels::SetActive;

}  // namespace

void MainController::BtnClicked_List() {
    // Stopped first, so that a highlight still running cannot change the button's scale after it
    // is set below.
    StopSequence("HighlightListButton");
    if (_Btn_List) _Btn_List->transform().localScale = {2.5f, 2.5f, 1.0f};
    if (!_MP3List) return;
    // The button is a toggle: an open list closes together with its settings, and the panels
    // closed when it opened do not come back.
    if (_MP3List->activeSelf()) {
        _MP3List->SetActive(false);
        SetActive(_Panel_MP3List_Settings, false);
        return;
    }
    SetActive(_Panel_GiveRating, false);
    SetActive(_Panel_Info, false);
    SetActive(_ColorPicker, false);
    for (engine::ui::Button* b : _ColorPickerColorButtons) SetActive(b, false);
    SetActive(_ScrollView_Themes, false);
    SetActive(_ScrollView_Presets, false);
    SetActive(_Panel_Color, false);
    SetActive(_Panel_Configuration, false);
    for (engine::GameObject* panel : _PanelsClosedBySongList) SetActive(panel, false);
    _MP3List->SetActive(true);
    // Each opening starts with nothing to undo; the stack is emptied before the undo button is
    // updated.
    _IgnoreStack.clear();
    UpdateIgnoreUndoButton();
    StartSequence("AnimateCanvasGroup_MP3List",
                  PopIn(_MP3List, engine::Vec3(0.8f), engine::Vec3(1.0f), 1.0f));
}

void MainController::BtnClicked_MP3List_Settings() {
    if (!_Panel_MP3List_Settings) return;
    // Read before SetActive, since activeSelf reports the new state afterwards. Only showing is
    // animated; hiding takes effect at once.
    const bool show = !_Panel_MP3List_Settings->activeSelf();
    _Panel_MP3List_Settings->SetActive(show);
    if (show)
        StartSequence("AnimateCanvasGroup_MP3ListSettings",
                      PopIn(_Panel_MP3List_Settings, engine::Vec3(0.5f), engine::Vec3(1.1f), 1.0f));
}

void MainController::BtnClicked_MP3List_MP3FromSD() {
    // Both tabs are set on every click, whatever was open before, so pressing the open tab again
    // is harmless.
    StyleTab(_MP3ListMP3FromSDButton, _Sprite_Button_Highlight, engine::Color::Black());
    StyleTab(_MP3ListSampleSongButton, _Sprite_Button_Normal, kTabCaptionNormal);
    SetActive(_MP3ListMP3FromSDScrollView, true);
    SetActive(_MP3ListSampleSongScrollView, false);
}

void MainController::BtnClicked_MP3List_SampleSongs() {
    StyleTab(_MP3ListSampleSongButton, _Sprite_Button_Highlight, engine::Color::Black());
    StyleTab(_MP3ListMP3FromSDButton, _Sprite_Button_Normal, kTabCaptionNormal);
    SetActive(_MP3ListSampleSongScrollView, true);
    SetActive(_MP3ListMP3FromSDScrollView, false);
}

}  // namespace auralume
