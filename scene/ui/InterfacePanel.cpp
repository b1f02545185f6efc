#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "scene/SceneParts.h"
#include "scene/ui/ShellPanels.h"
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
constexpr float kBarInset = 12.0f;
constexpr float kBarBottom = 10.0f;
constexpr float kRowCentre = kBarBottom + 10.0f + kPlayButton * 0.5f;
constexpr float kProgressCentre = kBarBottom + kBarHeight - 23.0f;
constexpr float kTimeWidth = 104.0f;

ui::LayoutGroup& Row(GameObject& object, float spacing) {
    auto& group = object.AddComponent<ui::LayoutGroup>();
    group.axis = ui::LayoutAxis::Horizontal;
    group.spacing = spacing;
    group.align = ui::LayoutAlign::Start;
    return group;
}

// The bar's controls are direct children of the panel, so each is found at
// "Canvas/_Panel_UI/<name>". A cursor places them left to right from one side of the bar, or
// right to left from the other, at the height of the button row.
class BarCursor {
  public:
    BarCursor(float side, float start) : side_(side), x_(start) {}

    // Reserves a width and places the element's rectangle there.
    ui::RectTransform& Place(GameObject& o, Vec2 size) {
        const float centre = side_ == 0.0f ? x_ + size.x * 0.5f : -(x_ + size.x * 0.5f);
        x_ += size.x + kGap;
        return Put(o, centre, size);
    }
    // Places another element over the last one.
    ui::RectTransform& Again(GameObject& o, Vec2 size) {
        const float lastCentre = last_;
        return Put(o, lastCentre, size);
    }

  private:
    static constexpr float kGap = 6.0f;
    ui::RectTransform& Put(GameObject& o, float centre, Vec2 size) {
        last_ = centre;
        auto& r = uikit::Rect(o);
        r.anchorMin = r.anchorMax = {side_, 0.0f};
        r.pivot = Vec2(0.5f);
        r.anchoredPosition = {centre, kRowCentre};
        r.sizeDelta = size;
        return r;
    }
    float side_, x_, last_ = 0.0f;
};

ui::Button& PlainButton(GameObject& panel, BarCursor& at, const char* name, const char* icon) {
    ui::Button& b = uikit::IconButton(panel, name, icon, kButton);
    at.Place(b.gameObject(), Vec2(kButton));
    return b;
}

// The song-list button keeps a base scale of 2.5 (its pulse grows it from there), so its own
// size is the row's button size divided by that.
ui::Button& ListButton(GameObject& panel, BarCursor& at) {
    ui::Button& button = uikit::IconButton(panel, "_Btn_List", "icon_list", kButton / 2.5f);
    at.Place(button.gameObject(), Vec2(kButton)).sizeDelta = Vec2(kButton / 2.5f);
    button.transform().localScale = {2.5f, 2.5f, 1.0f};
    return button;
}

// A button whose own image is its icon (the repeat button's picture changes with the mode),
// over a backdrop placed just before it that its state tints.
ui::Button& IconOverBackdrop(GameObject& panel, BarCursor& at, const std::string& name,
                             const std::string& icon) {
    GameObject& slot = uikit::Node(panel, name + "Backdrop");
    at.Place(slot, Vec2(kButton));
    ui::Image& backdrop = uikit::Background(slot, {1.0f, 1.0f, 1.0f, 0.07f}, "ui_circle");
    GameObject& o = uikit::Node(panel, name);
    at.Again(o, Vec2(kButton - 10.0f));
    auto& image = o.AddComponent<ui::Image>();
    image.sprite = icon;
    image.preserveAspect = true;
    image.color = uikit::kText;
    image.raycastTarget = true;
    auto& button = o.AddComponent<ui::Button>();
    button.targetGraphic = &backdrop;
    button.colors.highlighted = {1.0f, 1.0f, 1.0f, 2.6f};
    button.colors.pressed = {0.7f, 0.92f, 1.0f, 4.2f};
    button.colors.disabled = {1.0f, 1.0f, 1.0f, 0.5f};
    return button;
}

void BuildProgressRow(GameObject& panel, MainController& c) {
    // Playback binds the slider to seeking and writes the time text.
    ui::Slider& progress = uikit::MakeSlider(panel, "_Slider_MP3Progress");
    auto& sr = uikit::Rect(progress.gameObject());
    sr.anchorMin = {0.0f, 0.0f};
    sr.anchorMax = {1.0f, 0.0f};
    sr.pivot = {0.5f, 0.5f};
    sr.SetOffsetMin({kBarInset + 20.0f, kProgressCentre - 14.0f});
    sr.SetOffsetMax({-(kBarInset + 20.0f + kTimeWidth + 12.0f), kProgressCentre + 14.0f});
    c._Slider_MP3Progress = &progress;

    GameObject& timeObject = uikit::Node(panel, "_Text_MP3Progress");
    auto& tr = uikit::Rect(timeObject);
    tr.anchorMin = tr.anchorMax = {1.0f, 0.0f};
    tr.pivot = {1.0f, 0.5f};
    tr.anchoredPosition = {-(kBarInset + 20.0f), kProgressCentre};
    tr.sizeDelta = {kTimeWidth, 28.0f};
    auto& time = timeObject.AddComponent<ui::Text>();
    time.text = "0:00 / 0:00";
    time.fontSize = 15.0f;
    time.color = uikit::kTextDim;
    time.alignment = ui::TextAlignment::Right;
    time.wrap = false;
    c._Text_MP3Progress = &time;
}

// The theme button shows the chosen theme's picture (set by the theme list); until there is one
// the backdrop and its icon show through.
ui::Button& ThemeButton(GameObject& panel, BarCursor& at) {
    const Vec2 size{82.0f, kButton};
    GameObject& slot = uikit::Node(panel, "_Btn_Settings_VisualizerBackdrop");
    at.Place(slot, size);
    uikit::Background(slot, uikit::kPanelRaised);
    GameObject& hint = uikit::Node(slot, "Icon");
    uikit::Fill(hint, 21, 5, 21, 5);
    auto& hintImage = hint.AddComponent<ui::Image>();
    hintImage.sprite = "icon_themes";
    hintImage.preserveAspect = true;
    hintImage.color = uikit::kTextDim;

    GameObject& o = uikit::Node(panel, "_Btn_Settings_Visualizer");
    at.Again(o, size - Vec2(4.0f));
    auto& picture = o.AddComponent<ui::Image>();
    picture.raycastTarget = true;
    // No picture yet: a name nothing is registered under draws nothing.
    picture.sprite = "theme_pending";
    auto& button = o.AddComponent<ui::Button>();
    GameObject& frame = uikit::Node(o, "Frame");
    uikit::Fill(frame, -2, -2, -2, -2);
    uikit::Background(frame, {1.0f, 1.0f, 1.0f, 0.35f}, "ui_rounded_outline");
    return button;
}

void BuildButtonRow(GameObject& panel, MainController& c) {
    using uikit::OnClick;

    // Transport: the playback scene binds the fields' buttons to their operations.
    BarCursor left(0.0f, kBarInset + 14.0f);
    ui::Button& list = ListButton(panel, left);
    c._Btn_List = &list.gameObject();
    OnClick(list, c, &MainController::BtnClicked_List);
    c._Btn_Previous = &PlainButton(panel, left, "_Btn_Previous", "icon_previous");
    c._Btn_Play =
        &uikit::IconButton(panel, "_Btn_Play", "icon_play", kPlayButton, ButtonLook::Primary);
    left.Place(c._Btn_Play->gameObject(), Vec2(kPlayButton));
    c._Btn_Pause =
        &uikit::IconButton(panel, "_Btn_Pause", "icon_pause", kPlayButton, ButtonLook::Primary);
    left.Again(c._Btn_Pause->gameObject(), Vec2(kPlayButton));
    c._Btn_Pause->gameObject().SetActive(false);
    c._Btn_Stop = &PlainButton(panel, left, "_Btn_Stop", "icon_stop");
    c._Btn_Next = &PlainButton(panel, left, "_Btn_Next", "icon_next");
    c._Btn_Repeat = &IconOverBackdrop(panel, left, "_Btn_Repeat", c._Sprite_Repeat_Repeat);
    ui::Button& mic =
        uikit::IconButton(panel, "_Btn_Microphone", c._Btn_Microphone_Icon_Off, kButton);
    left.Place(mic.gameObject(), Vec2(kButton));
    OnClick(mic, c, &MainController::BtnClicked_Microphone);
    c._Btn_Microphone_Image = uikit::IconOf(mic);

    // Panels, from the right: the looks scene binds the theme, preset, colour and settings
    // buttons (it finds them by name).
    BarCursor right(1.0f, kBarInset + 14.0f);
    OnClick(PlainButton(panel, right, "_Btn_FullScreen", "icon_fullscreen"), c,
            &MainController::BtnClicked_FullScreen);
    OnClick(PlainButton(panel, right, "_Btn_Info", "icon_info"), c,
            &MainController::BtnClicked_Info);
    ui::Button& record = PlainButton(panel, right, "_Btn_Record", "icon_record");
    OnClick(record, c, &MainController::BtnClicked_Record);
    c._Btn_Record_Icon = uikit::IconOf(record);
    PlainButton(panel, right, "_Btn_Settings_Configuration", "icon_settings");
    ui::Button& colors = PlainButton(panel, right, "_Btn_Settings_Color", "icon_colors");
    GameObject& strip = uikit::Node(colors.gameObject(), "Image");
    auto& gr = uikit::Rect(strip);
    gr.anchorMin = gr.anchorMax = {0.5f, 0.0f};
    gr.pivot = {0.5f, 0.0f};
    gr.anchoredPosition = {0.0f, 6.0f};
    gr.sizeDelta = {26.0f, 4.0f};
    strip.AddComponent<ui::Image>().sprite = "gradient_pending";
    c._Btn_Settings_Color = &colors;
    PlainButton(panel, right, "_Btn_Settings_Preset", "icon_presets");
    c._Btn_Settings_Visualizer = &ThemeButton(panel, right);
}

GameObject& BuildBar(GameObject& panel, MainController& c) {
    GameObject& bar = uikit::Node(panel, "Bar");
    auto& r = uikit::Rect(bar);
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 0.0f};
    r.pivot = {0.5f, 0.0f};
    r.anchoredPosition = {0.0f, kBarBottom};
    r.sizeDelta = {-2.0f * kBarInset, kBarHeight};

    GameObject& shadow = uikit::Node(bar, "Shadow");
    uikit::Fill(shadow, -18, -20, -18, -12);
    uikit::Background(shadow, {0.0f, 0.0f, 0.0f, 0.55f}, "ui_shadow");
    uikit::Background(bar, uikit::kPanel).raycastTarget = true;

    BuildProgressRow(panel, c);
    BuildButtonRow(panel, c);
    return bar;
}

// A horizontal list panel; the looks scene fills its content with theme or preset buttons.
void ListPanel(GameObject& canvas, const char* name) {
    GameObject& panel = uikit::SubPanel(canvas, name, "");
    uikit::Rect(panel).sizeDelta = {900.0f, 150.0f};
    panel.Find("Title")->SetActive(false);
    ui::ScrollView& scroll = uikit::HorizontalScroll(panel, 12, 10);
    auto& group = Row(scroll.content->gameObject(), 10.0f);
    group.fitContent = true;
    group.stretchAcross = true;
}

void BuildSubPanels(GameObject& canvas, MainController& c) {
    ListPanel(canvas, "_ScrollView_Themes");
    ListPanel(canvas, "_ScrollView_Presets");
    uikit::SubPanel(canvas, "_Panel_Color", Localization::GetString(L_TAG::L_TAG_COLOR));
    GameObject& config = uikit::SubPanel(canvas, "_Panel_Configuration",
                                         Localization::GetString(L_TAG::L_TAG_VARIOUS_SETTINGS));
    c._Panel_Configuration = &config;
    BuildConfigurationRows(config, c);

    GameObject& info = uikit::SubPanel(canvas, "_Panel_Info", "Auralume");
    c._Panel_Info = &info;
    ui::Text& version = uikit::Label(info, "_Text_InfoVersion", "", 15.0f, uikit::kTextDim,
                                     ui::TextAlignment::Right);
    auto& vr = uikit::Rect(version.gameObject());
    vr.anchorMin = {0.0f, 1.0f};
    vr.anchorMax = {1.0f, 1.0f};
    vr.pivot = {0.5f, 1.0f};
    vr.anchoredPosition = {-40.0f, -12.0f};
    vr.sizeDelta = {-100.0f, 28.0f};
    c._Text_InfoVersion = &version;
    BuildInfoPanelContent(info, c);

    GameObject& rating = uikit::SubPanel(canvas, "_Panel_GiveRating",
                                         Localization::GetString(L_TAG::L_TAG_ARE_YOU_ENJOYING));
    c._Panel_GiveRating = &rating;
    BuildRatingPromptContent(rating, c);
}

// Shown at the top while the recording permission is refused.
void BuildPermissionWarning(GameObject& canvas, MainController& c) {
    GameObject& warning = uikit::Node(canvas, "_AcceptPermissionWarning");
    // Narrow enough to sit between a visualizer's two slider panels.
    uikit::Place(warning, {0.5f, 1.0f}, {0.0f, -14.0f}, {340.0f, 54.0f});
    uikit::Background(warning, {0.45f, 0.12f, 0.1f, 0.9f});
    ui::Text& t = uikit::Label(warning, "Text", "", 16.0f);
    t.text = "Microphone access is off: allow it to visualize live sound.";
    t.bestFit = true;
    t.minFontSize = 11.0f;
    uikit::Fill(t.gameObject(), 14, 4, 14, 4);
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
    BuildFullScreenOverlays(context);
}

}  // namespace auralume
