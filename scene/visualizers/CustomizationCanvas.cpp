#include "scene/visualizers/CustomizationCanvas.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/visualizers/SliderSetVisualizer.h"

namespace auralume {

namespace {

engine::ui::Slider& AddSlider(engine::Scene& scene, engine::GameObject& parent, const char* name,
                              float min, float max, float y) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().localPosition = {0.0f, y, 0.0f};
    auto& slider = o.AddComponent<engine::ui::Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    return slider;
}

engine::ui::Text& AddLabel(engine::Scene& scene, engine::GameObject& parent, const char* name,
                           float y) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().localPosition = {-150.0f, y, 0.0f};
    auto& text = o.AddComponent<engine::ui::Text>();
    text.fontSize = 18.0f;
    text.alignment = engine::ui::TextAlignment::Left;
    return text;
}

}  // namespace

void BuildCustomizationCanvas(engine::Scene& scene, engine::GameObject& root,
                              SliderSetVisualizer& v, const SliderRanges& r) {
    engine::GameObject& canvas = scene.CreateObject("Canvas", &root);
    auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
    scaler.referenceHeight = 500.0f;
    v._C_CanvasScaler = &scaler;

    engine::GameObject& panel = scene.CreateObject("_C_CanvasPanel", &canvas);
    panel.transform().localPosition = {-400.0f, 160.0f, 0.0f};
    v._C_CanvasPanel = &panel.AddComponent<engine::ui::CanvasGroup>();
    v._C_Slider_Scale = &AddSlider(scene, panel, "_C_Slider_Scale", r.scaleMin, r.scaleMax, 0.0f);
    v._C_Slider_Scale_Text = &AddLabel(scene, panel, "_C_Slider_Scale_Text", 0.0f);
    v._C_Slider_Zoom = &AddSlider(scene, panel, "_C_Slider_Zoom", r.zoomMin, r.zoomMax, -40.0f);
    v._C_Slider_Zoom_Text = &AddLabel(scene, panel, "_C_Slider_Zoom_Text", -40.0f);
    v._C_Slider_Glow = &AddSlider(scene, panel, "_C_Slider_Glow", r.glowMin, r.glowMax, -80.0f);
    v._C_Slider_Glow_Text = &AddLabel(scene, panel, "_C_Slider_Glow_Text", -80.0f);

    engine::GameObject& magic = scene.CreateObject("_C_MagicPanel", &canvas);
    magic.transform().localPosition = {400.0f, 160.0f, 0.0f};
    v._C_MagicPanel = &magic.AddComponent<engine::ui::CanvasGroup>();
    v._C_Slider_Magic = &AddSlider(scene, magic, "_C_Slider_Magic", r.magicMin, r.magicMax, 0.0f);
}

}  // namespace auralume
