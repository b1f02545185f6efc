#pragma once

#include <string>

#include "engine/core/Color.h"
#include "src/visualizers/Visualizer.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace auralume {

// A visualizer with the four customization sliders (scale, zoom, glow, magic), whose values are
// stored per visualizer and per preset.
class SliderSetVisualizer : public Visualizer {
  public:
    engine::ui::Slider* _C_Slider_Scale = nullptr;
    engine::ui::Text* _C_Slider_Scale_Text = nullptr;
    std::string _C_Slider_Scale_Suffix = "_c_scale";
    engine::ui::Slider* _C_Slider_Zoom = nullptr;
    engine::ui::Text* _C_Slider_Zoom_Text = nullptr;
    std::string _C_Slider_Zoom_Suffix = "_c_zoom";
    engine::ui::Slider* _C_Slider_Glow = nullptr;
    engine::ui::Text* _C_Slider_Glow_Text = nullptr;
    std::string _C_Slider_Glow_Suffix = "_c_glow";
    engine::ui::Slider* _C_Slider_Magic = nullptr;
    std::string _C_Slider_Magic_Suffix = "_c_magic";

    // The base pick, then the sliders as stored for the new preset.
    void SetPresetID(int pId) override;
    void InitializeCustomizationCanvas();
    // Routes the sliders' user changes to the handlers; called once the template is wired.
    void BindSliders();

    virtual void OnSliderScaleChanged(float v) = 0;
    virtual void OnSliderMagicChanged(float v) = 0;
    void OnSliderZoomChanged(float v);
    void OnSliderGlowChanged(float v);

  protected:
    virtual float GlowDefault() const { return 0.0f; }
    virtual float MagicDefault() const { return 0.5f; }
    virtual engine::Color BloomTint() const { return engine::Color::White(); }
    virtual float BloomThreshold() const { return 0.8f; }

    float StoredSlider(const std::string& suffix, float defaultValue) const;
    void StoreSlider(const std::string& suffix, float v);
};

}  // namespace auralume
