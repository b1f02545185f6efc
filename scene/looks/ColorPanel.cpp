/*
 * Assembles the colour panel: a horizontal strip for gradient buttons, an editor with red, green
 * and blue sliders, and four buttons that choose which colour is edited. BuildColorPanel reuses a
 * panel already on the canvas or makes one, then stores its widgets in the controller. Gradient
 * buttons and the wrench mark are not created here; the controller gets functions that build them
 * on demand. The normal button sprite must already be set in the controller, because it is read
 * during the build.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/looks/LooksParts.h"
#include "scene/ui/UiKit.h"
#include "src/localization/Localization.h"
#include "src/looks/ColorPickerTriangleNew.h"
#include "src/looks/GradientEntryButtonNew.h"

namespace auralume {

namespace ui = engine::ui;
using engine::GameObject;

namespace {

// Three in view, as the list position rule expects.
constexpr engine::Vec2 kGradientSize{232.0f, 54.0f};
// The strip is 740 wide after its side insets. Three buttons of 232, two gaps of 12 and 6 units of
// padding at each end come to 732, so a change to any of these affects how many are in view.
constexpr float kPanelWidth = 780.0f;

// Anchored along the top of its parent, inset from both sides, at a distance from the top.
ui::RectTransform& TopBand(GameObject& o, float top, float height, float inset = 20.0f) {
    // The distance is passed as a positive number and negated here. The inset is taken off both
    // sides, so the default of 20 turns a 780 wide parent into a band of 740.
    auto& r = uikit::Rect(o);
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, -top};
    r.sizeDelta = {-2.0f * inset, height};
    return r;
}

GameObject& BuildGradientButton(engine::Scene&, GameObject* parent) {
    GameObject& root = uikit::Node(*parent, "GradientButton");
    uikit::Rect(root).sizeDelta = kGradientSize;
    // The size is given twice: as the rect's own size and as the preferred size that the strip's
    // layout group can use.
    uikit::Preferred(root, kGradientSize.x, kGradientSize.y);
    auto& widget = root.AddComponent<GradientEntryButtonNew>();

    GameObject& border = uikit::Node(root, "Border");
    uikit::Fill(border);
    widget._BorderImage = &uikit::Background(border, uikit::kAccent);

    GameObject& main = uikit::Node(root, "Main");
    // The inset of 4 leaves the border image visible as a thin frame around the gradient.
    uikit::Fill(main, 4, 4, 4, 4);
    widget._GradientImage = &main.AddComponent<ui::Image>();
    widget._GradientImage->raycastTarget = true;
    widget._MainButton = &main.AddComponent<ui::Button>();
    widget._MainButton->targetGraphic = widget._GradientImage;

    GameObject& slide = uikit::Node(root, "Slide");
    uikit::Place(slide, {1.0f, 1.0f}, {-3.0f, -3.0f}, {22.0f, 22.0f});
    // The badge lies over the main button's corner and has its own raycast target, so a press on
    // it can reach the toggle instead of the gradient below.
    uikit::Background(slide, {0.0f, 0.0f, 0.0f, 0.75f}, "ui_circle").raycastTarget = true;
    widget._ToggleSlideButton = &slide.AddComponent<ui::Button>();
    GameObject& icon = uikit::Node(slide, "Icon");
    uikit::Fill(icon, 4, 4, 4, 4);
    widget._ToggleSlideSprite = &icon.AddComponent<ui::Image>();
    widget._ToggleSlideSprite->preserveAspect = true;
    widget._ToggleSlideSprite->color = uikit::kAccent;
    // Only the names of the two sprites are stored. The icon has no sprite yet, so the widget has
    // to choose one.
    widget._ToggleSlideButton_Active = "icon_check";
    widget._ToggleSlideButton_Inactive = "icon_close";
    return root;
}

// The custom gradient's mark, placed by the gradient list on the button's right.
GameObject& BuildWrenchIcon(engine::Scene&, GameObject* parent) {
    GameObject& o = uikit::Node(*parent, "Wrench");
    uikit::Rect(o).sizeDelta = {22.0f, 22.0f};
    auto& image = o.AddComponent<ui::Image>();
    image.sprite = "icon_wrench";
    image.preserveAspect = true;
    image.color = uikit::kText;
    return o;
}

ui::Slider& ChannelSlider(GameObject& editor, const char* name, const char* label, float top,
                          engine::Color fill) {
    GameObject& row = uikit::Node(editor, std::string(name) + "Row");
    auto& r = TopBand(row, top, 28.0f, 0.0f);
    // TopBand spans the full width, so the left edge is moved in afterwards to clear the 80 unit
    // colour swatch with a gap of 16. The current y is passed back in to keep the row's height.
    r.SetOffsetMin({96.0f, r.offsetMin().y});
    ui::Text& text =
        uikit::Label(row, "Label", label, 16.0f, uikit::kTextDim, ui::TextAlignment::Left);
    auto& tr = uikit::Rect(text.gameObject());
    // The label is stretched over the row's height and has a fixed width of 24, so the slider can
    // start at 30.
    tr.anchorMin = {0.0f, 0.0f};
    tr.anchorMax = {0.0f, 1.0f};
    tr.pivot = {0.0f, 0.5f};
    tr.sizeDelta = {24.0f, 0.0f};
    ui::Slider& slider = uikit::MakeSlider(row, name, fill);
    uikit::Fill(slider.gameObject(), 30, 0, 0, 0);
    return slider;
}

}  // namespace

void BuildColorPanel(SceneContext& context) {
    engine::Scene& scene = context.engine.scene();
    MainController& c = context.controller;
    // A panel that already exists keeps its children and only gets the new size and contents. The
    // localized title is passed only when the panel is made here.
    GameObject* existing = context.canvas.Find("_Panel_Color");
    GameObject& panel = existing ? *existing
                                 : uikit::SubPanel(context.canvas, "_Panel_Color",
                                                   Localization::GetString(L_TAG::L_TAG_COLOR));
    uikit::Rect(panel).sizeDelta = {kPanelWidth, 330.0f};
    panel.SetActive(false);
    c._Panel_Color = &panel;

    GameObject& list = uikit::Node(panel, "_ScrollView_Gradients");
    TopBand(list, 46.0f, kGradientSize.y + 16.0f);
    ui::ScrollView& scroll = uikit::HorizontalScroll(list, 0, 0);
    GameObject& content = scroll.content->gameObject();
    auto& row = content.AddComponent<ui::LayoutGroup>();
    row.spacing = 12.0f;
    row.fitContent = true;
    row.padding = {6.0f, 8.0f, 6.0f, 8.0f};
    c._ScrollView_Gradients = &scroll;
    c._GradientListContent = &content;
    c._GradientButtonTemplate = BuildGradientButton;
    c._WrenchIconTemplate = BuildWrenchIcon;

    // The editor of the custom gradients: the gradient as it is now, the edited colour, and its
    // red, green and blue.
    GameObject& editor = uikit::Node(panel, "_ColorPicker");
    // The strip ends at 116, this editor covers 132 to 262 and the colour buttons begin at 276 in
    // the 330 high panel. Inside it, the last slider row ends at 128 of 130, so there is no room
    // for another.
    TopBand(editor, 132.0f, 130.0f);
    auto& picker = editor.AddComponent<ColorPickerTriangleNew>();
    GameObject& preview = uikit::Node(editor, "_GradientPreviewImage");
    TopBand(preview, 0.0f, 18.0f, 0.0f);
    picker._GradientPreviewImage = &preview.AddComponent<ui::Image>();
    GameObject& swatch = uikit::Node(editor, "_ColorPreviewImage");
    auto& sw = uikit::Rect(swatch);
    sw.anchorMin = sw.anchorMax = sw.pivot = {0.0f, 1.0f};
    sw.anchoredPosition = {0.0f, -30.0f};
    sw.sizeDelta = {80.0f, 96.0f};
    picker._ColorPreviewImage = &uikit::Background(swatch, engine::Color::White());
    picker._Slider_R = &ChannelSlider(editor, "_Slider_R", "R", 32.0f, {1.0f, 0.25f, 0.3f, 1.0f});
    picker._Slider_G = &ChannelSlider(editor, "_Slider_G", "G", 66.0f, {0.3f, 1.0f, 0.4f, 1.0f});
    picker._Slider_B = &ChannelSlider(editor, "_Slider_B", "B", 100.0f, {0.3f, 0.5f, 1.0f, 1.0f});
    // Has to follow the three assignments above, since the picker reaches its sliders through
    // those pointers.
    picker.BindSliders();
    editor.SetActive(false);
    c._ColorPicker = &picker;

    const L_TAG labels[4] = {L_TAG::L_TAG_COLOR_1, L_TAG::L_TAG_COLOR_2, L_TAG::L_TAG_COLOR_3,
                             L_TAG::L_TAG_COLOR_4};
    for (int i = 0; i < 4; ++i) {
        // The four buttons are created at the same spot, bottom centre, and hidden. Showing
        // several at once therefore needs new positions first.
        ui::Button& button =
            uikit::TextButton(panel, "Color " + std::to_string(i + 1), "", {150.0f, 36.0f});
        auto& r = uikit::Rect(button.gameObject());
        r.anchorMin = r.anchorMax = {0.5f, 0.0f};
        r.pivot = {0.5f, 0.0f};
        r.anchoredPosition = {0.0f, 18.0f};
        // The backdrop shows the sprite's own colours: normal, or lit while selected.
        ui::Image* backdrop = button.gameObject().GetComponent<ui::Image>();
        // The sprite is taken from the controller at this moment, so a later change to the
        // controller's field does not reach the button through this line. The backdrop is used
        // unchecked: TextButton must supply an Image.
        backdrop->sprite = c._Sprite_Button_Normal;
        backdrop->color = engine::Color::White();
        // The index is captured by value, so each button keeps its own number from 0 to 3 after
        // the loop has moved on. The controller is captured by reference and must outlive the
        // buttons.
        button.AddListener([&c, i] { c.SetGradientEditColorSelection(i); });
        // The caption the selection recolours is the button's child "Text".
        GameObject* caption = button.gameObject().Find("Caption");
        if (caption) caption->SetName("Text");
        auto* text = caption ? caption->GetComponent<ui::Text>() : nullptr;
        if (text) text->text = Localization::GetStringSubscribed(labels[i], text, "", "");
        button.gameObject().SetActive(false);
        // The order of insertion matters: with an empty list at the start, a button's position
        // equals the index its press reports.
        c._ColorPickerColorButtons.push_back(&button);
    }
    (void)scene;
}

}  // namespace auralume
