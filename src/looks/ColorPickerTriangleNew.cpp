/*
 * Edits the colours of one custom gradient through three channel sliders. A slider move changes
 * one channel of the selected colour and goes through SetNewColor, which updates the swatch and
 * calls UpdatePreviewGradient. That step rebuilds the gradient, repaints its picture, passes both
 * to the main controller and saves the colours. Initialize and a gradient index of 0 or more are
 * needed first; until then edits stay in the picker.
 */
#include "src/looks/ColorPickerTriangleNew.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "src/core/MainController.h"
#include "src/looks/GradientPicture.h"

namespace auralume {

void ColorPickerTriangleNew::Initialize(MainController* pMainController) {
    _MainControllerReference = pMainController;
    _GradientPreviewTex.clear();
}

void ColorPickerTriangleNew::BindSliders() {
    // The listeners capture this, so the picker must live as long as the sliders can fire.
    if (_Slider_R) _Slider_R->AddListener([this](float v) { SliderValueChanged_R(v); });
    if (_Slider_G) _Slider_G->AddListener([this](float v) { SliderValueChanged_G(v); });
    if (_Slider_B) _Slider_B->AddListener([this](float v) { SliderValueChanged_B(v); });
}

engine::Color& ColorPickerTriangleNew::EditedColor() {
    const int i = std::clamp(_GradientEditColorIndex, 0, kMaxColors - 1);
    return _GradientColors[static_cast<size_t>(i)];
}

void ColorPickerTriangleNew::SetGradientColors(int pId, const std::vector<engine::Color>& pColors) {
    _GradientIndex = pId;
    // Colours past kMaxColors are ignored; with a shorter list the later slots keep their old
    // values.
    _GradientNumColors = std::min(static_cast<int>(pColors.size()), kMaxColors);
    for (int i = 0; i < _GradientNumColors; ++i)
        _GradientColors[static_cast<size_t>(i)] = pColors[static_cast<size_t>(i)];
    UpdateSliderValues();
    SetNewColor(_GradientColors[0]);
}

void ColorPickerTriangleNew::UpdateSliderValues() {
    const engine::Color& c = EditedColor();
    // Moved silently, since a notification would re-enter SetNewColor and save again for each
    // channel.
    if (_Slider_R) _Slider_R->SetNormalizedValueWithoutNotify(c.r);
    if (_Slider_G) _Slider_G->SetNormalizedValueWithoutNotify(c.g);
    if (_Slider_B) _Slider_B->SetNormalizedValueWithoutNotify(c.b);
}

void ColorPickerTriangleNew::SetGradientEditId(int pId) {
    _GradientEditColorIndex = std::clamp(pId, 0, kMaxColors - 1);
    UpdateSliderValues();
    SetNewColor(EditedColor());
}

void ColorPickerTriangleNew::SliderValueChanged_R(float pValue) {
    // Working on a copy keeps the other channels: (0.2, 0.4, 0.6) with red moved to 0.9 becomes
    // (0.9, 0.4, 0.6).
    engine::Color c = EditedColor();
    c.r = pValue;
    SetNewColor(c);
}

void ColorPickerTriangleNew::SliderValueChanged_G(float pValue) {
    engine::Color c = EditedColor();
    c.g = pValue;
    SetNewColor(c);
}

void ColorPickerTriangleNew::SliderValueChanged_B(float pValue) {
    engine::Color c = EditedColor();
    c.b = pValue;
    SetNewColor(c);
}

void ColorPickerTriangleNew::SetNewColor(engine::Color NewColor) {
    EditedColor() = NewColor;
    if (_ColorPreviewImage) _ColorPreviewImage->color = NewColor;
    UpdatePreviewGradient(_GradientNumColors);
}

void ColorPickerTriangleNew::UpdatePreviewGradient(int pNumColors) {
    if (_GradientIndex < 0 || !_MainControllerReference) return;
    MainController& c = *_MainControllerReference;
    // One picture per gradient index, created on first use and repainted in place afterwards.
    std::shared_ptr<engine::Image>& texture = _GradientPreviewTex[_GradientIndex];
    if (!texture) texture = std::make_shared<engine::Image>();

    const int n = std::clamp(pNumColors, 0, kMaxColors);
    // Only the colours in use count. With three, slots 0 to 2 are copied, and an edit to slot 3
    // shows in the swatch but not in the gradient.
    const std::vector<engine::Color> colors(_GradientColors.begin(), _GradientColors.begin() + n);
    const std::vector<engine::GradientColorKey> keys = CustomGradientKeys(colors);
    engine::Gradient working;
    working.SetColorKeys(keys);
    // Changes the preset in place, because BuildVisualizer gives the visualizer a pointer to it.
    // Presets and images are checked separately, as the two lists may differ in length.
    if (_GradientIndex < static_cast<int>(c._GradientPresets.size()))
        c._GradientPresets[static_cast<size_t>(_GradientIndex)].SetColorKeys(keys);
    PaintGradientPicture(working, *texture, _GradientXResolution);

    if (_GradientIndex < static_cast<int>(c._GradientImages.size())) {
        c.SetGradientPicture(_GradientIndex, texture);
        if (_GradientPreviewImage)
            _GradientPreviewImage->sprite = c.GradientSpriteName(_GradientIndex);
        c.ShowGradientOnColorButton(_GradientIndex);
    }
    c.SaveCustomGradient(colors, _GradientIndex);
}

void ColorPickerTriangleNew::Dump(nlohmann::json& out) const {
    out["_GradientIndex"] = _GradientIndex;
    out["_GradientNumColors"] = _GradientNumColors;
    out["_GradientEditColorIndex"] = _GradientEditColorIndex;
    nlohmann::json colors = nlohmann::json::array();
    // Writes the colours in use as [r, g, b, a]; with none the array is empty.
    for (int i = 0; i < _GradientNumColors; ++i) {
        const engine::Color& k = _GradientColors[static_cast<size_t>(i)];
        colors.push_back({k.r, k.g, k.b, k.a});
    }
    out["_GradientColors"] = colors;
}

}  // namespace auralume
