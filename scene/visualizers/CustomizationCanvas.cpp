/*
 * Builds a visualizer's slider panels in code and hands the visualizer pointers to the parts it
 * drives. PanelSlider makes one line and Panel makes the backdrop with its group;
 * BuildCustomizationCanvas combines them into two panels. The ranges come from the caller, and
 * starting values are set without notifying, so building the canvas triggers no slider handler.
 */
#include "scene/visualizers/CustomizationCanvas.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/ui/UiKit.h"
#include "src/localization/Localization.h"
#include "src/visualizers/SliderSetVisualizer.h"

namespace auralume {

namespace ui = engine::ui;
using engine::GameObject;

namespace {

// A labelled slider line of the panel, from the top.
ui::Slider& PanelSlider(GameObject& panel, const char* name, ui::Text** label, float top, float min,
                        float max) {
    // The line stretches across the panel and hangs `top` units below its upper edge. The negative
    // width delta leaves 14 units free at each side: a 300-wide panel gives a 272-wide line.
    GameObject& line = uikit::Node(panel, std::string(name) + "Row");
    auto& r = uikit::Rect(line);
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, -top};
    r.sizeDelta = {-28.0f, 30.0f};
    auto& row = line.AddComponent<ui::LayoutGroup>();
    row.spacing = 10.0f;
    row.stretchAcross = true;
    // A null label means a line without a caption, which leaves the whole width to the slider.
    if (label) {
        *label = &uikit::Label(line, std::string(name) + "_Text", "", 15.0f, uikit::kText,
                               ui::TextAlignment::Left);
        uikit::Preferred((*label)->gameObject(), 96.0f, 30.0f);
    }
    ui::Slider& slider = uikit::MakeSlider(line, name);
    // The flexible width lets the slider take what the caption leaves: 272 less 96 and the spacing
    // of 10 is 166.
    uikit::Preferred(slider.gameObject(), 80.0f, 26.0f, 1.0f);
    slider.minValue = min;
    slider.maxValue = max;
    return slider;
}

// The margin points inwards from the chosen side: anchor x 0 moves the panel 16 right, anchor x 1
// moves it 16 left. The vertical margin is always downwards, so the anchor has to be at the top.
GameObject& Panel(GameObject& canvas, const char* name, engine::Vec2 anchor, engine::Vec2 size) {
    GameObject& panel = uikit::Node(canvas, name);
    uikit::Place(panel, anchor, {anchor.x < 0.5f ? 16.0f : -16.0f, -16.0f}, size);
    uikit::Background(panel, uikit::kPanel).raycastTarget = true;
    panel.AddComponent<ui::CanvasGroup>();
    return panel;
}

}  // namespace

void BuildCustomizationCanvas(engine::Scene&, GameObject& root, SliderSetVisualizer& v,
                              const SliderRanges& r) {
    GameObject& canvas = root.scene().CreateObject("Canvas", &root);
    canvas.AddComponent<ui::Canvas>().sortingOrder = -1;
    auto& scaler = canvas.AddComponent<ui::CanvasScaler>();
    scaler.referenceHeight = 500.0f;
    v._C_CanvasScaler = &scaler;

    // Width, zoom and glow at the top left; the magic value on its own at the top right.
    GameObject& panel = Panel(canvas, "_C_CanvasPanel", {0.0f, 1.0f}, {300.0f, 128.0f});
    v._C_CanvasPanel = panel.GetComponent<ui::CanvasGroup>();
    // Lines are 30 high and start 36 apart, which leaves gaps of 6; the last ends at 114 of the
    // panel's 128.
    v._C_Slider_Scale = &PanelSlider(panel, "_C_Slider_Scale", &v._C_Slider_Scale_Text, 12.0f,
                                     r.scaleMin, r.scaleMax);
    v._C_Slider_Zoom =
        &PanelSlider(panel, "_C_Slider_Zoom", &v._C_Slider_Zoom_Text, 48.0f, r.zoomMin, r.zoomMax);
    v._C_Slider_Glow =
        &PanelSlider(panel, "_C_Slider_Glow", &v._C_Slider_Glow_Text, 84.0f, r.glowMin, r.glowMax);

    // What the panel shows before a preset pick sets the stored values.
    v._C_Slider_Scale->SetValueWithoutNotify(1.0f);
    v._C_Slider_Zoom->SetValueWithoutNotify(1.0f);
    // The call returns the text to show now and also receives the label, so the labels must
    // already have been created by the lines above.
    for (auto [text, tag] : {std::pair{v._C_Slider_Scale_Text, L_TAG::L_TAG_WIDTH},
                             std::pair{v._C_Slider_Zoom_Text, L_TAG::L_TAG_ZOOM},
                             std::pair{v._C_Slider_Glow_Text, L_TAG::L_TAG_GLOW}})
        text->text = Localization::GetStringSubscribed(tag, text, "", "");

    GameObject& magic = Panel(canvas, "_C_MagicPanel", {1.0f, 1.0f}, {220.0f, 56.0f});
    v._C_MagicPanel = magic.GetComponent<ui::CanvasGroup>();
    GameObject& star = uikit::Node(magic, "Icon");
    uikit::Place(star, {0.0f, 0.5f}, {12.0f, 0.0f}, {24.0f, 24.0f});
    auto& icon = star.AddComponent<ui::Image>();
    icon.sprite = "icon_star";
    icon.color = uikit::kAccent;
    // An offset of 13 centres the 30-high line in the 56-high panel.
    v._C_Slider_Magic =
        &PanelSlider(magic, "_C_Slider_Magic", nullptr, 13.0f, r.magicMin, r.magicMax);
    // The magic line starts right of the icon.
    auto& line = uikit::Rect(*v._C_Slider_Magic->gameObject().parent());
    // The slider's parent is the line that PanelSlider made. Only its left edge moves, from 14 to
    // 44, clear of the icon that ends at 36; the right margin stays 14.
    line.SetOffsetMin({44.0f, line.offsetMin().y});
    v._C_Slider_Magic->SetValueWithoutNotify(0.5f);
}

}  // namespace auralume
