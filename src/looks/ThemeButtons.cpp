/*
 * Builds one button for each preset of each visualizer and runs the theme and preset lists:
 * selection tint, slide toggles, opening and closing. The build gives each visualizer and preset
 * pair a running id, and later code uses that id as an index into several lists filled side by
 * side. Click listeners carry the id together with the pair, so a click needs no lookup. The build
 * has to run before the selection and toggle methods have anything to work on.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "src/core/MainController.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/PanelVisibility.h"
#include "src/looks/ThemeEntryButtonNew.h"

namespace auralume {

using panels::IsShown;
using panels::SetActive;

namespace {
constexpr engine::Color kSelectedTint{0.0f, 205.0f / 255.0f, 0.0f, 1.0f};

}  // namespace

// Turns a selected index into a scroll position from 0 to 1. With 10 items the span is 7: index 4
// gives 3 / 7, about 0.43, index 0 clamps up to 0, and indexes 8 and 9 both give 1. Three items or
// fewer return 0, which also avoids dividing by zero.
float MainController::ListPosition(int selectedId, int itemCount) {
    const float span = static_cast<float>(itemCount - 3);
    if (span <= 0.0f) return 0.0f;
    return engine::Clamp01(static_cast<float>(selectedId - 1) / span);
}

void MainController::BuildThemeButtons() {
    if (!_ThemeButtonTemplate) {
        engine::Log::Error("no theme button template in the scene");
        return;
    }
    for (size_t v = 0; v < _AllVisualizers.size(); ++v) {
        const VisualizerTemplate& t = _AllVisualizers[v];
        for (size_t p = 0; p < t.PresetThumbnails.size(); ++p) {
            // The running id equals the index of this theme in the four lists filled below,
            // provided they start out empty. With two presets in the first visualizer, preset 1 of
            // the second gets id 3.
            const int c = _NumThemeButtons;
            const int vid = static_cast<int>(v);
            const int pid = static_cast<int>(p);
            engine::GameObject& o = scene().Instantiate(_ThemeButtonTemplate, _ThemeListContent);
            o.SetName("Theme" + std::to_string(c));
            auto* widget = o.GetComponent<ThemeEntryButtonNew>();
            // Checked before anything is added to the lists, so a failure cannot leave them at
            // different lengths. The main button is required because later code uses it without a
            // null check.
            if (!widget || !widget->_MainButton) {
                engine::Log::Error("the theme button template has no ThemeEntryButtonNew");
                scene().Destroy(o);
                return;
            }
            if (auto* image = widget->_MainButton->gameObject().GetComponent<engine::ui::Image>())
                image->sprite = t.PresetThumbnails[p];
            if (widget->_ToggleSlideButton)
                widget->_ToggleSlideButton->AddListener([this, c] { BtnClicked_Slide_Theme(c); });
            _ThemeButtons.push_back(widget);
            _TransitionVisualizerIds.push_back({vid, pid, c});
            _AllThemeData.emplace_back(vid, pid);
            engine::GameObject* overlay = widget->_MainButton->gameObject().Find("Image");
            // A missing overlay is stored as null instead of being skipped, which keeps the index
            // equal to the theme id.
            _AllThemeButtons.emplace_back(
                widget->_MainButton,
                overlay ? overlay->GetComponent<engine::ui::Image>() : nullptr);
            // The ids are captured by value because these locals are gone by the time a click
            // arrives.
            widget->_MainButton->AddListener(
                [this, vid, pid, c] { BtnClicked_ThemeCombined(vid, pid, c, true); });
            ++_NumThemeButtons;
        }
    }
    UpdateThemeSlideButtons();
    LoadThemeThumbnails();
}

void MainController::BtnClicked_Slide_Theme(int pButtonId) {
    if (pButtonId < 0 || pButtonId >= static_cast<int>(_ThemeButtons.size())) return;
    const bool on = settings().ThemeSlide(pButtonId);
    int flagged = 0;
    for (size_t i = 0; i < _ThemeButtons.size(); ++i)
        if (settings().ThemeSlide(static_cast<int>(i))) ++flagged;
    // The last theme that takes part in automatic transitions stays in.
    if (on && flagged < 2) return;
    ThemeEntryButtonNew* widget = _ThemeButtons[static_cast<size_t>(pButtonId)];
    // The variable still holds the state before the click, so the sprite shown is the opposite
    // one; the setting itself is written last.
    if (widget->_ToggleSlideSprite)
        widget->_ToggleSlideSprite->sprite =
            on ? widget->_ToggleSlideButton_Inactive : widget->_ToggleSlideButton_Active;
    settings().SetThemeSlide(pButtonId, !on);
}

// Sets the toggle sprites from the stored flags, needed once after the build; from then on a click
// updates its own sprite.
void MainController::UpdateThemeSlideButtons() {
    for (size_t i = 0; i < _ThemeButtons.size(); ++i) {
        ThemeEntryButtonNew* widget = _ThemeButtons[i];
        if (!widget->_ToggleSlideSprite) continue;
        widget->_ToggleSlideSprite->sprite = settings().ThemeSlide(static_cast<int>(i))
                                                 ? widget->_ToggleSlideButton_Active
                                                 : widget->_ToggleSlideButton_Inactive;
    }
}

// Tints the chosen theme's overlay and then copies that theme's picture to the settings button.
// The tints are done before the id check, so with no valid theme the overlays all turn white while
// the settings button keeps its picture.
void MainController::UpdateThemButtonsSelectedState() {
    for (size_t i = 0; i < _AllThemeButtons.size(); ++i)
        if (engine::ui::Image* overlay = _AllThemeButtons[i].second)
            overlay->color =
                static_cast<int>(i) == _CombinedThemeId ? kSelectedTint : engine::Color::White();
    if (!_Btn_Settings_Visualizer || _CombinedThemeId < 0 ||
        _CombinedThemeId >= static_cast<int>(_AllThemeButtons.size()))
        return;
    auto* target = _Btn_Settings_Visualizer->gameObject().GetComponent<engine::ui::Image>();
    auto* source = _AllThemeButtons[static_cast<size_t>(_CombinedThemeId)]
                       .first->gameObject()
                       .GetComponent<engine::ui::Image>();
    if (target && source) target->sprite = source->sprite;
}

// Toggles the theme list; the other panels are hidden whether it opens or closes. If the scene has
// no theme list, the hiding is still done.
void MainController::BtnClicked_Settings_Visualizer() {
    if (IsShown(_ScrollView_Themes)) {
        SetActive(_ScrollView_Themes, false);
    } else if (_ScrollView_Themes) {
        SetActive(_ScrollView_Themes, true);
        StartSequence(AnimateCanvasGroup(&_ScrollView_Themes->gameObject(), engine::Vec3(0.8f),
                                         engine::Vec3(1.0f), 1.0f));
        // Brings the current theme into view on opening. An id below zero clamps to the start of
        // the list.
        _ScrollView_Themes->SetNormalizedPosition(
            {ListPosition(_CombinedThemeId, _NumThemeButtons), 0.0f});
    }
    SetActive(_ScrollView_Presets, false);
    SetActive(_Panel_Color, false);
    SetActive(_Panel_Configuration, false);
    SetActive(_Panel_GiveRating, false);
    SetActive(_ColorPicker, false);
    for (engine::ui::Button* b : _ColorPickerColorButtons) SetActive(b, false);
    SetActive(_Panel_Info, false);
    SetActive(_MP3List, false);
    SetActive(_Panel_MP3List_Settings, false);
}

// Toggles the preset list in the same way, but sets no scroll position, since this controller code
// tracks no selected preset here.
void MainController::BtnClicked_Settings_Preset() {
    if (IsShown(_ScrollView_Presets)) {
        SetActive(_ScrollView_Presets, false);
    } else if (_ScrollView_Presets) {
        SetActive(_ScrollView_Presets, true);
        StartSequence(AnimateCanvasGroup(&_ScrollView_Presets->gameObject(), engine::Vec3(0.8f),
                                         engine::Vec3(1.0f), 1.0f));
    }
    SetActive(_ScrollView_Themes, false);
    SetActive(_Panel_Color, false);
    SetActive(_ColorPicker, false);
    SetActive(_Panel_Configuration, false);
    SetActive(_MP3List, false);
    SetActive(_Panel_MP3List_Settings, false);
}

}  // namespace auralume
