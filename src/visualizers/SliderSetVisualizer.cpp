/*
 * Keeps the customization sliders, their stored values and the picture in step. A user's change
 * reaches a handler through the listeners from BindSliders. A preset change reads the stored
 * values, shows them without notifying, and calls the same handlers directly. Reads and writes
 * share one key, made of the preset key, the current preset id and the slider's suffix, so the id
 * must be switched before the sliders load.
 */
#include "src/visualizers/SliderSetVisualizer.h"

#include "engine/core/Log.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/Settings.h"
#include "src/localization/Localization.h"

namespace auralume {

// Needs the host set by Initialize, as does StoreSlider.
float SliderSetVisualizer::StoredSlider(const std::string& suffix, float defaultValue) const {
    return _MainController->settings().PresetSlider(PREFERENCES_PRESET, GetPresetId(), suffix,
                                                    defaultValue);
}

void SliderSetVisualizer::StoreSlider(const std::string& suffix, float v) {
    _MainController->settings().SetPresetSlider(PREFERENCES_PRESET, GetPresetId(), suffix, v);
}

void SliderSetVisualizer::BindSliders() {
    if (_C_Slider_Scale) _C_Slider_Scale->AddListener([this](float v) { OnSliderScaleChanged(v); });
    if (_C_Slider_Zoom) _C_Slider_Zoom->AddListener([this](float v) { OnSliderZoomChanged(v); });
    if (_C_Slider_Glow) _C_Slider_Glow->AddListener([this](float v) { OnSliderGlowChanged(v); });
    if (_C_Slider_Magic) _C_Slider_Magic->AddListener([this](float v) { OnSliderMagicChanged(v); });
}

// The base call stores the new id and applies the preset first. The slider handlers run after it
// and so have the last word: in the bars, the magic slider replaces the preset's smoothingDown.
void SliderSetVisualizer::SetPresetID(int pId) {
    Visualizer::SetPresetID(pId);
    InitializeCustomizationCanvas();
}

void SliderSetVisualizer::InitializeCustomizationCanvas() {
    engine::Log::Info("INIT CANVAS: " + PREFERENCES_PRESET + std::to_string(GetPresetId()) +
                      _C_Slider_Glow_Suffix);
    auto label = [](engine::ui::Text* text, L_TAG tag) {
        if (text) text->text = Localization::GetStringSubscribed(tag, text, "", "");
    };
    // The sliders only show the value; each handler is then called once, by hand.
    auto show = [](engine::ui::Slider* slider, float v) {
        if (slider) slider->SetValueWithoutNotify(v);
    };

    // The zoom and glow handlers store what they are given, so a default loaded here becomes this
    // preset's stored value.
    const float scale = StoredSlider(_C_Slider_Scale_Suffix, 1.0f);
    label(_C_Slider_Scale_Text, L_TAG::L_TAG_WIDTH);
    show(_C_Slider_Scale, scale);
    OnSliderScaleChanged(scale);

    const float zoom = StoredSlider(_C_Slider_Zoom_Suffix, 1.0f);
    label(_C_Slider_Zoom_Text, L_TAG::L_TAG_ZOOM);
    show(_C_Slider_Zoom, zoom);
    OnSliderZoomChanged(zoom);

    const float glow = StoredSlider(_C_Slider_Glow_Suffix, GlowDefault());
    label(_C_Slider_Glow_Text, L_TAG::L_TAG_GLOW);
    show(_C_Slider_Glow, glow);
    OnSliderGlowChanged(glow);

    const float magic = StoredSlider(_C_Slider_Magic_Suffix, MagicDefault());
    show(_C_Slider_Magic, magic);
    OnSliderMagicChanged(magic);
}

void SliderSetVisualizer::OnSliderZoomChanged(float v) {
    StoreSlider(_C_Slider_Zoom_Suffix, v);
    _CameraFOVMultiplier = v;
    UpdateCameraFOV();
}

void SliderSetVisualizer::OnSliderGlowChanged(float v) {
    StoreSlider(_C_Slider_Glow_Suffix, v);
    engine::Bloom* bloom = _MainController->PostProcessBloom();
    // The value is already stored by now, so without a bloom only the visible effect and the
    // label's marker are skipped.
    if (!bloom) return;
    // A slider at 0.5 gives an intensity of 20; at 0 the effect is switched off altogether.
    bloom->intensity = 40.0f * v;
    bloom->active = v > 0.0f;
    bloom->tint = BloomTint();
    bloom->threshold = BloomThreshold();
    if (_C_Slider_Glow_Text)
        _C_Slider_Glow_Text->text =
            Localization::GetStringSubscribed(L_TAG::L_TAG_GLOW, _C_Slider_Glow_Text, "",
                                              v > 0.0f ? " <color=yellow>(!)</color>" : "");
}

}  // namespace auralume
