#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "scene/looks/LooksParts.h"
#include "scene/ui/UiKit.h"
#include "src/looks/ThemeEntryButtonNew.h"

namespace auralume {

namespace ui = engine::ui;
using engine::GameObject;

namespace {

constexpr engine::Vec2 kThemeSize{208.0f, 117.0f};

// The small round toggle in a picture's corner that takes it in or out of automatic
// transitions; its icon shows the flag.
ui::Image& SlideToggle(GameObject& parent, ui::Button*& button) {
    GameObject& slide = uikit::Node(parent, "Slide");
    uikit::Place(slide, {1.0f, 1.0f}, {-6.0f, -6.0f}, {28.0f, 28.0f});
    uikit::Background(slide, {0.0f, 0.0f, 0.0f, 0.6f}, "ui_circle").raycastTarget = true;
    button = &slide.AddComponent<ui::Button>();
    GameObject& icon = uikit::Node(slide, "Icon");
    uikit::Fill(icon, 6, 6, 6, 6);
    auto& image = icon.AddComponent<ui::Image>();
    image.preserveAspect = true;
    image.color = uikit::kAccent;
    return image;
}

// A theme button: a frame, the preset's picture as the main button with a selection strip
// named "Image" along its foot, and the slide toggle.
GameObject& BuildThemeButton(engine::Scene&, GameObject* parent) {
    GameObject& root = uikit::Node(*parent, "ThemeButton");
    uikit::Rect(root).sizeDelta = kThemeSize;
    uikit::Preferred(root, kThemeSize.x, kThemeSize.y);
    auto& widget = root.AddComponent<ThemeEntryButtonNew>();

    GameObject& border = uikit::Node(root, "Border");
    uikit::Fill(border, -3, -3, -3, -3);
    widget._BorderImage = &uikit::Background(border, uikit::kPanelRaised);

    GameObject& main = uikit::Node(root, "Main");
    uikit::Fill(main);
    auto& picture = main.AddComponent<ui::Image>();
    picture.raycastTarget = true;
    widget._MainButton = &main.AddComponent<ui::Button>();
    widget._MainButton->targetGraphic = &picture;
    GameObject& strip = uikit::Node(main, "Image");
    auto& sr = uikit::Rect(strip);
    sr.anchorMin = {0.0f, 0.0f};
    sr.anchorMax = {1.0f, 0.0f};
    sr.pivot = {0.5f, 0.0f};
    sr.sizeDelta = {0.0f, 5.0f};
    strip.AddComponent<ui::Image>().sprite = "ui_white";

    widget._ToggleSlideSprite = &SlideToggle(root, widget._ToggleSlideButton);
    widget._ToggleSlideButton_Active = "icon_check";
    widget._ToggleSlideButton_Inactive = "icon_close";
    return root;
}

// A horizontal list: the interface's own panel of that name when it has one, else one made here.
GameObject& HorizontalList(SceneContext& context, const std::string& name) {
    GameObject* panel = context.canvas.Find(name);
    if (!panel) {
        panel = &uikit::SubPanel(context.canvas, name, "");
        uikit::Rect(*panel).sizeDelta = {900.0f, 150.0f};
    }
    if (GameObject* title = panel->Find("Title")) title->SetActive(false);
    GameObject* content = panel->Find("Viewport/Content");
    if (!content) {
        GameObject& viewport = uikit::Node(*panel, "Viewport");
        uikit::Fill(viewport, 12, 10, 12, 10);
        auto& scroll = panel->AddComponent<ui::ScrollView>();
        scroll.horizontal = true;
        scroll.vertical = false;
        scroll.viewport = &uikit::Rect(viewport);
        content = &uikit::Node(viewport, "Content");
        auto& cr = uikit::Rect(*content);
        cr.anchorMin = {0.0f, 0.0f};
        cr.anchorMax = {0.0f, 1.0f};
        cr.pivot = {0.0f, 0.5f};
        cr.sizeDelta = {0.0f, 0.0f};
        auto& row = content->AddComponent<ui::LayoutGroup>();
        row.spacing = 10.0f;
        row.fitContent = true;
        scroll.content = &cr;
    }
    // Pictures keep their own height, centred in the row.
    if (auto* row = content->GetComponent<ui::LayoutGroup>()) {
        row->spacing = 14.0f;
        row->stretchAcross = false;
        row->align = ui::LayoutAlign::Start;
    }
    uikit::Rect(*panel).sizeDelta = {3.0f * kThemeSize.x + 2.0f * 14.0f + 24.0f + 12.0f,
                                     kThemeSize.y + 40.0f};
    panel->SetActive(false);
    return *panel;
}

}  // namespace

void BuildThemeLists(SceneContext& context) {
    MainController& c = context.controller;
    GameObject& themes = HorizontalList(context, "_ScrollView_Themes");
    c._ScrollView_Themes = themes.GetComponent<ui::ScrollView>();
    c._ThemeListContent = themes.Find("Viewport/Content");
    c._ThemeButtonTemplate = BuildThemeButton;

    // The preset list: a button per preset of the kind with the most; each build shows the live
    // kind's pictures on them (ShowPresetsOf), and a pick applies one to the live visualizer.
    GameObject& presets = HorizontalList(context, "_ScrollView_Presets");
    c._ScrollView_Presets = presets.GetComponent<ui::ScrollView>();
    GameObject& content = *presets.Find("Viewport/Content");
    size_t mostPresets = 0;
    for (const VisualizerTemplate& kind : context.kinds)
        mostPresets = std::max(mostPresets, kind.PresetThumbnails.size());
    for (int i = 0; i < static_cast<int>(mostPresets); ++i) {
        GameObject& o = uikit::Node(content, "Preset" + std::to_string(i));
        uikit::Rect(o).sizeDelta = kThemeSize;
        uikit::Preferred(o, kThemeSize.x, kThemeSize.y);
        auto& picture = o.AddComponent<ui::Image>();
        picture.raycastTarget = true;
        auto& button = o.AddComponent<ui::Button>();
        button.targetGraphic = &picture;
        button.AddListener([&c, i] { c.BtnClicked_Preset(i); });
        ui::Text& caption = uikit::Label(o, "Text", "Preset " + std::to_string(i + 1), 15.0f);
        auto& tr = uikit::Rect(caption.gameObject());
        tr.anchorMin = {0.0f, 0.0f};
        tr.anchorMax = {1.0f, 0.0f};
        tr.pivot = {0.5f, 0.0f};
        tr.sizeDelta = {0.0f, 24.0f};
    }
}

}  // namespace auralume
