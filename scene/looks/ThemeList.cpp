#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "scene/looks/LooksParts.h"
#include "src/looks/ThemeEntryButtonNew.h"

namespace auralume {

namespace {

// A theme button: the preset picture as the main button with a selection overlay named
// "Image", a frame, and the small slide toggle in the corner.
engine::GameObject& BuildThemeButton(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject& root = scene.CreateObject("ThemeButton", parent);
    auto& widget = root.AddComponent<ThemeEntryButtonNew>();
    engine::GameObject& main = scene.CreateObject("Main", &root);
    main.AddComponent<engine::ui::Image>();
    widget._MainButton = &main.AddComponent<engine::ui::Button>();
    scene.CreateObject("Image", &main).AddComponent<engine::ui::Image>().sprite = "theme_overlay";
    engine::GameObject& border = scene.CreateObject("Border", &root);
    widget._BorderImage = &border.AddComponent<engine::ui::Image>();
    widget._BorderImage->sprite = "frame";
    engine::GameObject& slide = scene.CreateObject("Slide", &root);
    slide.transform().localPosition = {60.0f, 40.0f, 0.0f};
    widget._ToggleSlideSprite = &slide.AddComponent<engine::ui::Image>();
    widget._ToggleSlideButton = &slide.AddComponent<engine::ui::Button>();
    widget._ToggleSlideButton_Active = "slide_on";
    widget._ToggleSlideButton_Inactive = "slide_off";
    return root;
}

// The list's scroll view and content: the interface's own when its panel has them.
engine::GameObject& ListContent(engine::Scene& scene, engine::GameObject& list) {
    if (engine::GameObject* content = list.Find("Viewport/Content")) return *content;
    engine::GameObject* viewport = list.Find("Viewport");
    if (!viewport) viewport = &scene.CreateObject("Viewport", &list);
    return scene.CreateObject("Content", viewport);
}

engine::ui::ScrollView& ListScroll(engine::GameObject& list) {
    if (auto* scroll = list.GetComponent<engine::ui::ScrollView>()) return *scroll;
    return list.AddComponent<engine::ui::ScrollView>();
}

}  // namespace

void BuildThemeLists(SceneContext& context) {
    engine::Scene& scene = context.engine.scene();
    MainController& c = context.controller;
    engine::GameObject& themes = HiddenPanel(scene, context.canvas, "_ScrollView_Themes");
    c._ScrollView_Themes = &ListScroll(themes);
    c._ThemeListContent = &ListContent(scene, themes);
    c._ThemeButtonTemplate = BuildThemeButton;

    // One button per preset of the bars; the preset list applies a preset of the live visualizer.
    engine::GameObject& presets = HiddenPanel(scene, context.canvas, "_ScrollView_Presets");
    c._ScrollView_Presets = &ListScroll(presets);
    engine::GameObject& content = ListContent(scene, presets);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& o = scene.CreateObject("Preset" + std::to_string(i), &content);
        o.transform().localPosition = {static_cast<float>(i) * 140.0f, 0.0f, 0.0f};
        o.AddComponent<engine::ui::Image>().sprite = "theme_bars_" + std::to_string(i);
        o.AddComponent<engine::ui::Button>().AddListener([&c, i] { c.BtnClicked_Preset(i); });
        scene.CreateObject("Text", &o).AddComponent<engine::ui::Text>().text =
            "Preset " + std::to_string(i + 1);
    }
}

}  // namespace auralume
