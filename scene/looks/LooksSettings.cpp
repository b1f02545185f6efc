#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/looks/LooksParts.h"
#include "src/localization/Localization.h"

namespace auralume {

namespace {

engine::ui::Slider& SettingsSlider(engine::Scene& scene, engine::GameObject& parent,
                                   const char* name, float y) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().localPosition = {0.0f, y, 0.0f};
    return o.AddComponent<engine::ui::Slider>();
}

}  // namespace

void BuildLooksSettings(SceneContext& context) {
    engine::Scene& scene = context.engine.scene();
    MainController& c = context.controller;

    engine::ui::Button& themes = BarButton(context, "_Btn_Settings_Visualizer");
    themes.AddListener([&c] { c.BtnClicked_Settings_Visualizer(); });
    c._Btn_Settings_Visualizer = &themes;
    BarButton(context, "_Btn_Settings_Preset").AddListener([&c] {
        c.BtnClicked_Settings_Preset();
    });
    engine::ui::Button& colors = BarButton(context, "_Btn_Settings_Color");
    colors.AddListener([&c] { c.BtnClicked_Settings_Color(); });
    if (!colors.gameObject().Find("Image"))
        scene.CreateObject("Image", &colors.gameObject()).AddComponent<engine::ui::Image>();
    c._Btn_Settings_Color = &colors;

    // The colour-override indicator some visualizers show; it carries gradient 1's picture.
    engine::GameObject& retro = scene.CreateObject("_ColorOverride_Retro", &context.canvas);
    c._ColorOverride_Retro = &retro;
    c._ColorOverride_Retro_GradientImage =
        &scene.CreateObject("Image", &retro).AddComponent<engine::ui::Image>();
    retro.SetActive(false);

    BarButton(context, "_Btn_Settings_Configuration").AddListener([&c] {
        c.BtnClicked_Settings_Configuration();
    });
    if (!c._Panel_Configuration)
        c._Panel_Configuration = &HiddenPanel(scene, context.canvas, "_Panel_Configuration");
    engine::GameObject& settings = *c._Panel_Configuration;
    c._Slider_ColorProgress = &SettingsSlider(scene, settings, "_Slider_ColorProgress", -120.0f);
    c._Slider_ColorProgress->AddListener([&c](float v) { c.SetColorProgress(v); });
    c._Slider_ColorSpeed = &SettingsSlider(scene, settings, "_Slider_ColorSpeed", -160.0f);
    c._Slider_ColorSpeed->AddListener([&c](float v) { c.SetColorSpeed(v); });

    engine::GameObject& toggle = scene.CreateObject("_Btn_Toggle3D", &settings);
    toggle.transform().localPosition = {0.0f, -200.0f, 0.0f};
    c._VR_Image = &toggle.AddComponent<engine::ui::Image>();
    toggle.AddComponent<engine::ui::Button>().AddListener([&c] { c.BtnClicked_Toggle3D(); });
    auto& label = scene.CreateObject("Text", &toggle).AddComponent<engine::ui::Text>();
    label.text = "3D";
    c._VR_Button_Text = &label;
    engine::GameObject& note = scene.CreateObject("_VR_ExtraInfo_Text", &settings);
    note.transform().localPosition = {120.0f, -200.0f, 0.0f};
    c._VR_ExtraInfo_Text = &note.AddComponent<engine::ui::Text>();
}

}  // namespace auralume
