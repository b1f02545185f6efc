#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/looks/LooksParts.h"
#include "scene/ui/UiKit.h"
#include "src/localization/Localization.h"

namespace auralume {

namespace ui = engine::ui;
using engine::GameObject;

namespace {

// A line in the right half of the configuration panel (the interface's own lines fill the left
// half): a label on the left, the control filling the rest.
GameObject& SettingsLine(GameObject& panel, const std::string& name, float top) {
    GameObject& line = uikit::Node(panel, name);
    auto& r = uikit::Rect(line);
    r.anchorMin = {0.5f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, -top};
    r.SetOffsetMin({12.0f, r.offsetMin().y});
    r.SetOffsetMax({-24.0f, r.offsetMax().y});
    r.sizeDelta = {r.sizeDelta.x, 36.0f};
    auto& row = line.AddComponent<ui::LayoutGroup>();
    row.spacing = 16.0f;
    row.stretchAcross = true;
    return line;
}

ui::Text& LineLabel(GameObject& line, L_TAG tag) {
    ui::Text& text = uikit::Label(line, "Label", "", 17.0f, uikit::kText, ui::TextAlignment::Left);
    text.text = Localization::GetStringSubscribed(tag, &text, "", "");
    text.bestFit = true;
    text.minFontSize = 11.0f;
    uikit::Preferred(text.gameObject(), 150.0f, 36.0f);
    return text;
}

ui::Slider& SettingsSlider(GameObject& panel, const char* name, L_TAG tag, float top) {
    GameObject& line = SettingsLine(panel, std::string(name) + "Row", top);
    LineLabel(line, tag);
    ui::Slider& slider = uikit::MakeSlider(line, name);
    uikit::Preferred(slider.gameObject(), 100.0f, 30.0f, 1.0f);
    return slider;
}

}  // namespace

void BuildLooksSettings(SceneContext& context) {
    MainController& c = context.controller;

    ui::Button& themes = BarButton(context, "_Btn_Settings_Visualizer");
    themes.AddListener([&c] { c.BtnClicked_Settings_Visualizer(); });
    c._Btn_Settings_Visualizer = &themes;
    // It shows the selected theme's picture once one is made; until then the name is unknown and
    // nothing covers the bar's backdrop.
    if (auto* picture = themes.gameObject().GetComponent<ui::Image>())
        picture->color = engine::Color::White();
    BarButton(context, "_Btn_Settings_Preset").AddListener([&c] {
        c.BtnClicked_Settings_Preset();
    });
    ui::Button& colors = BarButton(context, "_Btn_Settings_Color");
    colors.AddListener([&c] { c.BtnClicked_Settings_Color(); });
    // The colours button shows the current gradient in a strip along its foot.
    if (!colors.gameObject().Find("Image")) {
        GameObject& strip = uikit::Node(colors.gameObject(), "Image");
        auto& r = uikit::Rect(strip);
        r.anchorMin = {0.2f, 0.08f};
        r.anchorMax = {0.8f, 0.08f};
        r.pivot = {0.5f, 0.0f};
        r.sizeDelta = {0.0f, 5.0f};
        strip.AddComponent<ui::Image>();
    }
    c._Btn_Settings_Color = &colors;
    BarButton(context, "_Btn_Settings_Configuration").AddListener([&c] {
        c.BtnClicked_Settings_Configuration();
    });

    // The colour-override indicator some visualizers show; it carries gradient 1's picture.
    GameObject& retro = uikit::Node(context.canvas, "_ColorOverride_Retro");
    uikit::Place(retro, {1.0f, 1.0f}, {-20.0f, -20.0f}, {140.0f, 12.0f});
    c._ColorOverride_Retro = &retro;
    GameObject& retroImage = uikit::Node(retro, "Image");
    uikit::Fill(retroImage);
    c._ColorOverride_Retro_GradientImage = &retroImage.AddComponent<ui::Image>();
    retro.SetActive(false);

    if (!c._Panel_Configuration) {
        c._Panel_Configuration = context.canvas.Find("_Panel_Configuration");
        if (!c._Panel_Configuration)
            c._Panel_Configuration =
                &uikit::SubPanel(context.canvas, "_Panel_Configuration",
                                 Localization::GetString(L_TAG::L_TAG_VARIOUS_SETTINGS));
    }
    GameObject& settings = *c._Panel_Configuration;
    // The first line sits below the panel's title.
    const float top = 52.0f;
    c._Slider_ColorProgress =
        &SettingsSlider(settings, "_Slider_ColorProgress", L_TAG::L_TAG_COLOR, top);
    c._Slider_ColorProgress->AddListener([&c](float v) { c.SetColorProgress(v); });
    c._Slider_ColorSpeed =
        &SettingsSlider(settings, "_Slider_ColorSpeed", L_TAG::L_TAG_COLOR_SPEED, top + 48.0f);
    c._Slider_ColorSpeed->AddListener([&c](float v) { c.SetColorSpeed(v); });

    // The dual-camera toggle with its label, and the note that marks the mode while it is on.
    GameObject& line = SettingsLine(settings, "DualCameraRow", top + 96.0f);
    ui::Button& toggle = uikit::TextButton(line, "_Btn_Toggle3D", "", {150.0f, 36.0f});
    uikit::Preferred(toggle.gameObject(), 150.0f, 36.0f);
    toggle.AddListener([&c] { c.BtnClicked_Toggle3D(); });
    GameObject* caption = toggle.gameObject().Find("Caption");
    if (caption) caption->SetName("Text");
    auto* label = caption ? caption->GetComponent<ui::Text>() : nullptr;
    if (label) label->text = "3D";
    c._VR_Button_Text = label;
    GameObject& icon = uikit::Node(toggle.gameObject(), "Icon");
    uikit::Place(icon, {0.0f, 0.5f}, {14.0f, 0.0f}, {26.0f, 26.0f});
    auto& iconImage = icon.AddComponent<ui::Image>();
    iconImage.sprite = "icon_3d";
    iconImage.preserveAspect = true;
    // The button's own backdrop shows the mode: lit (with a dark label) while it is on.
    c._VR_Image = toggle.gameObject().GetComponent<ui::Image>();
    c._VR_Image->color = engine::Color::White();
    ui::Text& note = uikit::Label(line, "_VR_ExtraInfo_Text", "", 16.0f, uikit::kTextDim,
                                  ui::TextAlignment::Left);
    uikit::Preferred(note.gameObject(), 100.0f, 36.0f, 1.0f);
    c._VR_ExtraInfo_Text = &note;
    c._VR_Disabled = "button_normal";
    c._VR_Enabled = "button_highlight";

    auto& r = uikit::Rect(settings);
    r.sizeDelta = {std::max(r.sizeDelta.x, 620.0f),
                   std::max(r.sizeDelta.y, top + 96.0f + 36.0f + 20.0f)};
}

}  // namespace auralume
