#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/looks/LooksParts.h"
#include "src/localization/Localization.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/GradientEntryButtonNew.h"

namespace auralume {

namespace {

engine::GameObject& BuildGradientButton(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject& root = scene.CreateObject("GradientButton", parent);
    auto& widget = root.AddComponent<GradientEntryButtonNew>();
    engine::GameObject& main = scene.CreateObject("Main", &root);
    widget._GradientImage = &main.AddComponent<engine::ui::Image>();
    widget._MainButton = &main.AddComponent<engine::ui::Button>();
    engine::GameObject& border = scene.CreateObject("Border", &root);
    widget._BorderImage = &border.AddComponent<engine::ui::Image>();
    widget._BorderImage->sprite = "frame";
    engine::GameObject& slide = scene.CreateObject("Slide", &root);
    slide.transform().localPosition = {60.0f, 20.0f, 0.0f};
    widget._ToggleSlideSprite = &slide.AddComponent<engine::ui::Image>();
    widget._ToggleSlideButton = &slide.AddComponent<engine::ui::Button>();
    widget._ToggleSlideButton_Active = "slide_on";
    widget._ToggleSlideButton_Inactive = "slide_off";
    return root;
}

engine::GameObject& BuildWrenchIcon(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject& o = scene.CreateObject("Wrench", parent);
    o.AddComponent<engine::ui::Image>().sprite = "icon_wrench";
    return o;
}

engine::ui::Slider& ChannelSlider(engine::Scene& scene, engine::GameObject& parent,
                                  const char* name, float y) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().localPosition = {0.0f, y, 0.0f};
    return o.AddComponent<engine::ui::Slider>();
}

}  // namespace

void BuildColorPanel(SceneContext& context) {
    engine::Scene& scene = context.engine.scene();
    MainController& c = context.controller;
    engine::GameObject& panel = HiddenPanel(scene, context.canvas, "_Panel_Color");
    c._Panel_Color = &panel;

    engine::GameObject& list = scene.CreateObject("_ScrollView_Gradients", &panel);
    c._ScrollView_Gradients = &list.AddComponent<engine::ui::ScrollView>();
    engine::GameObject& viewport = scene.CreateObject("Viewport", &list);
    c._GradientListContent = &scene.CreateObject("Content", &viewport);
    c._GradientButtonTemplate = BuildGradientButton;
    c._WrenchIconTemplate = BuildWrenchIcon;

    engine::GameObject& editor = scene.CreateObject("_ColorPicker", &panel);
    editor.transform().localPosition = {0.0f, -120.0f, 0.0f};
    auto& picker = editor.AddComponent<ColorPickerTriangleNew>();
    picker._Slider_R = &ChannelSlider(scene, editor, "_Slider_R", 0.0f);
    picker._Slider_G = &ChannelSlider(scene, editor, "_Slider_G", -30.0f);
    picker._Slider_B = &ChannelSlider(scene, editor, "_Slider_B", -60.0f);
    picker._GradientPreviewImage =
        &scene.CreateObject("_GradientPreviewImage", &editor).AddComponent<engine::ui::Image>();
    picker._ColorPreviewImage =
        &scene.CreateObject("_ColorPreviewImage", &editor).AddComponent<engine::ui::Image>();
    picker.BindSliders();
    editor.SetActive(false);
    c._ColorPicker = &picker;

    const L_TAG labels[4] = {L_TAG::L_TAG_COLOR_1, L_TAG::L_TAG_COLOR_2, L_TAG::L_TAG_COLOR_3,
                             L_TAG::L_TAG_COLOR_4};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& o = scene.CreateObject("Color " + std::to_string(i + 1), &panel);
        o.transform().localPosition = {0.0f, -60.0f, 0.0f};
        o.AddComponent<engine::ui::Image>().sprite = c._Sprite_Button_Normal;
        auto& button = o.AddComponent<engine::ui::Button>();
        button.AddListener([&c, i] { c.SetGradientEditColorSelection(i); });
        auto& text = scene.CreateObject("Text", &o).AddComponent<engine::ui::Text>();
        text.text = Localization::GetStringSubscribed(labels[i], &text, "", "");
        o.SetActive(false);
        c._ColorPickerColorButtons.push_back(&button);
    }
}

}  // namespace auralume
