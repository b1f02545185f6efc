#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "scene/SceneParts.h"
#include "scene/ui/UiKit.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

using engine::GameObject;
using engine::Vec2;
using uikit::ButtonLook;
namespace ui = engine::ui;

constexpr float kButton = 50.0f;
constexpr float kPlayButton = 58.0f;
constexpr float kBarHeight = 112.0f;

ui::LayoutGroup& Row(GameObject& object, float spacing) {
    auto& group = object.AddComponent<ui::LayoutGroup>();
    group.axis = ui::LayoutAxis::Horizontal;
    group.spacing = spacing;
    group.align = ui::LayoutAlign::Start;
    return group;
}

// A cluster of buttons that sizes itself to them, pinned to one side of the button row.
GameObject& Cluster(GameObject& parent, const char* name, float side) {
    GameObject& o = uikit::Node(parent, name);
    uikit::Place(o, {side, 0.5f}, Vec2(0.0f), {10.0f, kPlayButton});
    Row(o, 6.0f).fitContent = true;
    return o;
}

// The song-list button keeps a base scale of 2.5 (its pulse grows it from there), so it sits
// scaled down in a slot of the row's button size.
ui::Button& ListButton(GameObject& cluster) {
    GameObject& slot = uikit::Node(cluster, "ListSlot");
    uikit::Place(slot, Vec2(0.5f), Vec2(0.0f), Vec2(kButton));
    uikit::Preferred(slot, kButton, kButton);
    ui::Button& button = uikit::IconButton(slot, "_Btn_List", "icon_list", kButton / 2.5f);
    button.transform().localScale = {2.5f, 2.5f, 1.0f};
    return button;
}

void BuildProgressRow(GameObject& bar, MainController& c) {
    GameObject& row = uikit::Node(bar, "ProgressRow");
    auto& r = uikit::Rect(row);
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, -8.0f};
    r.sizeDelta = {-40.0f, 30.0f};
    Row(row, 14.0f).stretchAcross = true;

    ui::Slider& progress = uikit::MakeSlider(row, "_Slider_MP3Progress");
    uikit::Preferred(progress.gameObject(), 100.0f, 28.0f, 1.0f);
    (void)c;
    progress.AddListener([](float) {});

    GameObject& timeObject = uikit::Node(row, "_Text_MP3Progress");
    uikit::Preferred(timeObject, 104.0f, 28.0f);
    auto& time = timeObject.AddComponent<ui::Text>();
    time.text = "0:00 / 0:00";
    time.fontSize = 15.0f;
    time.color = uikit::kTextDim;
    time.alignment = ui::TextAlignment::Right;
    time.wrap = false;
}

void BuildButtonRow(GameObject& bar, MainController& c) {
    using uikit::NotBuiltYet;
    using uikit::OnClick;
    GameObject& row = uikit::Node(bar, "Buttons");
    auto& r = uikit::Rect(row);
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 0.0f};
    r.pivot = {0.5f, 0.0f};
    r.anchoredPosition = {0.0f, 10.0f};
    r.sizeDelta = {-28.0f, kPlayButton};

    GameObject& transport = Cluster(row, "Transport", 0.0f);
    ui::Button& list = ListButton(transport);
    c._Btn_List = &list.gameObject();
    OnClick(list, c, &MainController::BtnClicked_List);
    OnClick(uikit::IconButton(transport, "_Btn_Previous", "icon_previous", kButton),
            NotBuiltYet("BtnClicked_Previous"));

    GameObject& playSlot = uikit::Node(transport, "PlayPause");
    uikit::Place(playSlot, Vec2(0.5f), Vec2(0.0f), Vec2(kPlayButton));
    uikit::Preferred(playSlot, kPlayButton, kPlayButton);
    ui::Button& play =
        uikit::IconButton(playSlot, "_Btn_Play", "icon_play", kPlayButton, ButtonLook::Primary);
    OnClick(play, c, &MainController::BtnClicked_Play);
    ui::Button& pause =
        uikit::IconButton(playSlot, "_Btn_Pause", "icon_pause", kPlayButton, ButtonLook::Primary);
    OnClick(pause, NotBuiltYet("BtnClicked_Pause"));
    pause.gameObject().SetActive(false);

    OnClick(uikit::IconButton(transport, "_Btn_Stop", "icon_stop", kButton),
            NotBuiltYet("BtnClicked_Stop"));
    OnClick(uikit::IconButton(transport, "_Btn_Next", "icon_next", kButton),
            NotBuiltYet("BtnClicked_Next"));
    OnClick(uikit::IconButton(transport, "_Btn_Repeat", "icon_repeat", kButton),
            NotBuiltYet("BtnClicked_Repeat"));
    OnClick(uikit::IconButton(transport, "_Btn_Microphone_Image", "icon_mic", kButton),
            NotBuiltYet("BtnClicked_Microphone"));

    GameObject& panels = Cluster(row, "Panels", 1.0f);
    OnClick(uikit::IconButton(panels, "_Btn_Settings_Visualizer", "icon_themes", kButton),
            NotBuiltYet("BtnClicked_Settings_Visualizer"));
    OnClick(uikit::IconButton(panels, "_Btn_Settings_Preset", "icon_presets", kButton),
            NotBuiltYet("BtnClicked_Settings_Preset"));
    OnClick(uikit::IconButton(panels, "_Btn_Settings_Color", "icon_colors", kButton),
            NotBuiltYet("BtnClicked_Settings_Color"));
    OnClick(uikit::IconButton(panels, "_Btn_Settings_Configuration", "icon_settings", kButton),
            NotBuiltYet("BtnClicked_Settings_Configuration"));
    OnClick(uikit::IconButton(panels, "_Btn_Info", "icon_info", kButton),
            NotBuiltYet("BtnClicked_Info"));
    OnClick(uikit::IconButton(panels, "_Btn_FullScreen", "icon_fullscreen", kButton),
            NotBuiltYet("BtnClicked_FullScreen"));
}

GameObject& BuildBar(GameObject& panel, MainController& c) {
    GameObject& bar = uikit::Node(panel, "Bar");
    auto& r = uikit::Rect(bar);
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 0.0f};
    r.pivot = {0.5f, 0.0f};
    r.anchoredPosition = {0.0f, 10.0f};
    r.sizeDelta = {-24.0f, kBarHeight};

    GameObject& shadow = uikit::Node(bar, "Shadow");
    uikit::Fill(shadow, -18, -20, -18, -12);
    uikit::Background(shadow, {0.0f, 0.0f, 0.0f, 0.55f}, "ui_shadow");
    uikit::Background(bar, uikit::kPanel).raycastTarget = true;

    BuildProgressRow(bar, c);
    BuildButtonRow(bar, c);
    return bar;
}

ui::Slider& LabelledSlider(GameObject& parent, const char* name, L_TAG label, float y) {
    GameObject& line = uikit::Node(parent, std::string(name) + "Row");
    auto& r = uikit::Rect(line);
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, y};
    r.sizeDelta = {-48.0f, 36.0f};
    Row(line, 16.0f).stretchAcross = true;
    ui::Text& text = uikit::Label(line, "Label", "", 17.0f, uikit::kText, ui::TextAlignment::Left);
    text.text = Localization::GetStringSubscribed(label, &text, "", "");
    uikit::Preferred(text.gameObject(), 230.0f, 36.0f);
    ui::Slider& slider = uikit::MakeSlider(line, name);
    uikit::Preferred(slider.gameObject(), 100.0f, 30.0f, 1.0f);
    return slider;
}

void BuildSubPanels(GameObject& canvas, MainController& c) {
    for (const char* name : {"_ScrollView_Themes", "_ScrollView_Presets"}) {
        GameObject& panel = uikit::SubPanel(canvas, name, "");
        uikit::Rect(panel).sizeDelta = {900.0f, 150.0f};
        panel.Find("Title")->SetActive(false);
        GameObject& viewport = uikit::Node(panel, "Viewport");
        uikit::Fill(viewport, 12, 10, 12, 10);
        auto& scroll = panel.AddComponent<ui::ScrollView>();
        scroll.horizontal = true;
        scroll.vertical = false;
        scroll.viewport = &uikit::Rect(viewport);
        GameObject& content = uikit::Node(viewport, "Content");
        auto& cr = uikit::Rect(content);
        cr.anchorMin = {0.0f, 0.0f};
        cr.anchorMax = {0.0f, 1.0f};
        cr.pivot = {0.0f, 0.5f};
        cr.sizeDelta = {0.0f, 0.0f};
        auto& group = Row(content, 10.0f);
        group.fitContent = true;
        group.stretchAcross = true;
        scroll.content = &cr;
    }
    uikit::SubPanel(canvas, "_Panel_Color", Localization::GetString(L_TAG::L_TAG_COLOR));

    GameObject& config = uikit::SubPanel(canvas, "_Panel_Configuration",
                                         Localization::GetString(L_TAG::L_TAG_VARIOUS_SETTINGS));
    uikit::Rect(config).sizeDelta = {620.0f, 170.0f};
    c._Slider_Sensitivity =
        &LabelledSlider(config, "_Slider_Sensitivity", L_TAG::L_TAG_SENSITIVITY, -52.0f);
    c._Slider_MicSensitivity =
        &LabelledSlider(config, "_Slider_MicSensitivity", L_TAG::L_TAG_MIC_SENSITIVITY, -100.0f);

    GameObject& info = uikit::SubPanel(canvas, "_Panel_Info", "Auralume");
    uikit::Rect(info).sizeDelta = {620.0f, 300.0f};
    ui::Text& version = uikit::Label(info, "_Text_InfoVersion", "", 15.0f, uikit::kTextDim,
                                     ui::TextAlignment::Right);
    auto& vr = uikit::Rect(version.gameObject());
    vr.anchorMin = {0.0f, 1.0f};
    vr.anchorMax = {1.0f, 1.0f};
    vr.pivot = {0.5f, 1.0f};
    vr.anchoredPosition = {0.0f, -12.0f};
    vr.sizeDelta = {-40.0f, 28.0f};
    c._Text_InfoVersion = &version;

    GameObject& rating = uikit::SubPanel(canvas, "_Panel_GiveRating",
                                         Localization::GetString(L_TAG::L_TAG_ARE_YOU_ENJOYING));
    uikit::Rect(rating).sizeDelta = {520.0f, 220.0f};
}

// Shown at the top while the recording permission is refused.
void BuildPermissionWarning(GameObject& canvas, MainController& c) {
    GameObject& warning = uikit::Node(canvas, "_AcceptPermissionWarning");
    uikit::Place(warning, {0.5f, 1.0f}, {0.0f, -14.0f}, {560.0f, 44.0f});
    uikit::Background(warning, {0.45f, 0.12f, 0.1f, 0.9f});
    ui::Text& t = uikit::Label(warning, "Text", "", 16.0f);
    t.text = "Microphone access is off: allow it to visualize live sound.";
    t.bestFit = true;
    uikit::Fill(t.gameObject(), 16, 4, 16, 4);
    c._AcceptPermissionWarning = &warning;
}

}  // namespace

void BuildInterfacePanel(SceneContext& context) {
    MainController& controller = context.controller;
    GameObject& panel = uikit::Node(context.canvas, "_Panel_UI");
    uikit::Fill(panel);
    // Pop-ins scale the panel towards the bar at the bottom.
    uikit::Rect(panel).pivot = {0.5f, 0.0f};
    panel.AddComponent<ui::CanvasGroup>();
    controller._Panel_UI = &panel;
    BuildBar(panel, controller);
    BuildSubPanels(context.canvas, controller);
    BuildPermissionWarning(context.canvas, controller);
}

}  // namespace auralume
