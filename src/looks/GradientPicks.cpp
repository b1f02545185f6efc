/*
 * Handles the choice of a gradient, the choice of which of its colours to edit, and the opening
 * and closing of the colour panel. Picking a gradient stores its id, hands the preset to the live
 * visualizer, refreshes the buttons and scrolls the list, then shows or hides the colour editor
 * according to how many editable colours the gradient has. Opening the panel runs the same pick
 * again for the current gradient, so the editor is filled by one path.
 */
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/PanelVisibility.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

using panels::IsShown;
using panels::SetActive;

namespace {
constexpr engine::Color kAccent{0.0f, 198.0f / 255.0f, 1.0f, 1.0f};
}  // namespace

void MainController::BtnClicked_Gradient(int pId) {
    // The check comes before any state changes, so a bad id leaves the current gradient, the
    // settings and the visualizer untouched.
    if (pId < 0 || pId >= static_cast<int>(_GradientPresets.size())) {
        engine::Log::Error("no gradient " + std::to_string(pId));
        return;
    }
    const int n = pId < static_cast<int>(_GradientCustomizationButtons.size())
                      ? _GradientCustomizationButtons[static_cast<size_t>(pId)]
                      : 0;
    _CurrentGradientId = pId;
    settings().SetGradientId(pId);
    // The visualizer receives the address of the preset itself, so the presets must stay where
    // they are in memory while it holds that pointer.
    if (_Visualizer)
        _Visualizer->_LineRendererGradient = &_GradientPresets[static_cast<size_t>(pId)];
    ShowGradientOnColorButton(pId);
    UpdateGradientButtonsSelectedState();
    StartSequence("AnimateScrollRectPosition_Gradients",
                  AnimateScrollRectPosition(
                      _ScrollView_Gradients,
                      ListPosition(_CurrentGradientId, static_cast<int>(_GradientPresets.size()))));
    if (n < 1) {
        SetActive(_ColorPicker, false);
        for (engine::ui::Button* b : _ColorPickerColorButtons) SetActive(b, false);
    } else {
        // Editing restarts at the first colour with each pick, so an index left from a gradient
        // with more colours cannot carry over to one with fewer.
        SetGradientEditColorSelection(0);
        if (_ColorPicker)
            _ColorPicker->SetGradientColors(_CurrentGradientId,
                                            GetCustomGradient(_CurrentGradientId, n));
        SetActive(_ColorPicker, true);
    }
    UpdateGradientEditColorButtons(n);
}

// Marks one colour button as selected and passes the same index on to the picker, so highlight and
// edited colour change together. Null buttons are skipped but still take up an index.
void MainController::SetGradientEditColorSelection(int pId) {
    for (size_t i = 0; i < _ColorPickerColorButtons.size(); ++i) {
        engine::ui::Button* button = _ColorPickerColorButtons[i];
        if (!button) continue;
        const bool selected = static_cast<int>(i) == pId;
        if (auto* background = button->gameObject().GetComponent<engine::ui::Image>())
            background->sprite = selected ? _Sprite_Button_Highlight : _Sprite_Button_Normal;
        engine::GameObject* label = button->gameObject().Find("Text");
        if (auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr)
            text->color = selected ? engine::Color::Black() : kAccent;
    }
    if (_ColorPicker) _ColorPicker->SetGradientEditId(pId);
}

void MainController::UpdateGradientEditColorButtons(int pNumButtons) {
    // Positions exist for two, three or four colours, in rows 0 to 2: three colours use row 3 - 2
    // = 1. With another count, 0 and 1 included, every button is hidden and the table is not read.
    const bool laidOut = pNumButtons >= 2 && pNumButtons <= 4;
    for (size_t i = 0; i < _ColorPickerColorButtons.size(); ++i) {
        engine::ui::Button* button = _ColorPickerColorButtons[i];
        if (!button) continue;
        const bool shown = laidOut && static_cast<int>(i) < pNumButtons;
        if (shown) {
            const auto& xs = _ColorPickerXPositions[static_cast<size_t>(pNumButtons - 2)];
            // If the row is too short for this button, it is still shown, at the place it already
            // had.
            if (i < xs.size()) {
                // A laid-out button keeps its place in its rectangle's position.
                const auto x = static_cast<float>(xs[i]);
                if (auto* rect = button->gameObject().GetComponent<engine::ui::RectTransform>())
                    rect->anchoredPosition.x = x;
                else
                    button->transform().localPosition.x = x;
            }
        }
        button->gameObject().SetActive(shown);
    }
}

void MainController::BtnClicked_Settings_Color() {
    if (IsShown(_Panel_Color)) {
        SetActive(_Panel_Color, false);
        SetActive(_ColorPicker, false);
        for (engine::ui::Button* b : _ColorPickerColorButtons) SetActive(b, false);
    } else if (_Panel_Color) {
        SetActive(_Panel_Color, true);
        // Puts the list at the selected gradient straight away; BtnClicked_Gradient below passes
        // the same position to its scroll animation.
        if (_ScrollView_Gradients)
            _ScrollView_Gradients->SetNormalizedPosition(
                {ListPosition(_CurrentGradientId, static_cast<int>(_GradientPresets.size())),
                 0.0f});
        StartSequence(
            AnimateCanvasGroup(_Panel_Color, engine::Vec3(0.8f), engine::Vec3(1.0f), 1.0f));
        BtnClicked_Gradient(_CurrentGradientId);
    }
    SetActive(_ScrollView_Presets, false);
    SetActive(_ScrollView_Themes, false);
    SetActive(_Panel_Configuration, false);
    // An id outside the table counts as not editable; testing the range first keeps the lookup in
    // the last condition within bounds.
    const bool fixed =
        _CurrentGradientId < 0 ||
        _CurrentGradientId >= static_cast<int>(_GradientCustomizationButtons.size()) ||
        _GradientCustomizationButtons[static_cast<size_t>(_CurrentGradientId)] < 1;
    // Decided last, from the panel's state after the branches above: a closed or absent panel
    // hides the editor, and so does a gradient without editable colours.
    const bool editorShown = IsShown(_Panel_Color) && !fixed;
    SetActive(_ColorPicker, editorShown);
    if (!editorShown)
        for (engine::ui::Button* b : _ColorPickerColorButtons) SetActive(b, false);
    SetActive(_Panel_GiveRating, false);
    SetActive(_Panel_Info, false);
    SetActive(_MP3List, false);
    SetActive(_Panel_MP3List_Settings, false);
}

}  // namespace auralume
