/*
 * Supplies the building blocks from which the panels are put together: nodes with a rectangle,
 * backgrounds, labels, buttons, sliders, scroll areas and click connections. Node creates the
 * objects, Place and Fill position them, and the larger pieces are made from these and return a
 * reference for further changes. Child names such as "Caption" and "Icon" are a contract, because
 * CaptionOf, IconOf and some panel builders find the parts by them.
 */
#include "scene/ui/UiKit.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "src/core/MainController.h"
#include "src/localization/LocalizationText.h"

namespace auralume::uikit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

GameObject& Node(GameObject& parent, const std::string& name) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>();
    return o;
}

// Adds the rectangle only when it is missing, so it can be called repeatedly on the same object.
ui::RectTransform& Rect(GameObject& object) {
    if (auto* r = object.GetComponent<ui::RectTransform>()) return *r;
    return object.AddComponent<ui::RectTransform>();
}

// Both anchors sit at one point, so the size given is the real size and does not depend on the
// parent.
ui::RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    ui::RectTransform& r = Rect(object);
    r.SetAnchor(anchor);
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

// Stretches over the parent, less an inset on each side. A caption with 8, 2, 8, 2 in a button of
// 250 by 34 gets 234 by 30.
ui::RectTransform& Fill(GameObject& object, float left, float bottom, float right, float top) {
    ui::RectTransform& r = Rect(object);
    r.pivot = Vec2(0.5f);
    r.Stretch(left, bottom, right, top);
    return r;
}

// A later call overwrites the values of an earlier one. ModeButton relies on this to widen an icon
// button from 36 to 56.
void Preferred(GameObject& object, float width, float height, float flexibleWidth) {
    auto* le = object.GetComponent<ui::LayoutElement>();
    if (!le) le = &object.AddComponent<ui::LayoutElement>();
    le->preferredWidth = width;
    le->preferredHeight = height;
    le->flexibleWidth = flexibleWidth;
}

// Restyles the image if the object already has one. Only "ui_white" is drawn as a simple image;
// the other shapes are sliced so that their corners keep their form at different sizes. Whether
// the image catches clicks is left to the caller.
ui::Image& Background(GameObject& object, Color color, const std::string& sprite) {
    auto* image = object.GetComponent<ui::Image>();
    if (!image) image = &object.AddComponent<ui::Image>();
    image->sprite = sprite;
    image->color = color;
    image->type = sprite == "ui_white" ? ui::ImageType::Simple : ui::ImageType::Sliced;
    return *image;
}

ui::Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                Color color, ui::TextAlignment alignment) {
    GameObject& o = Node(parent, name);
    // A label covers its parent until the caller places it otherwise or a layout group takes over.
    Fill(o);
    auto& t = o.AddComponent<ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = alignment;
    return t;
}

// Call it once for each text, since each call adds another LocalizationText component.
ui::Text& Localized(ui::Text& text, L_TAG tag) {
    auto& marker = text.gameObject().AddComponent<LocalizationText>();
    marker._LocalizationTag = tag;
    // Shown at once, so a panel that has never been opened already holds its text.
    text.text = Localization::GetStringSubscribed(tag, &text, "", "");
    return text;
}

ui::Button& IconButton(GameObject& parent, const std::string& name, const std::string& icon,
                       float size, ButtonLook look) {
    GameObject& o = Node(parent, name);
    Place(o, Vec2(0.5f), Vec2(0.0f), Vec2(size));
    Preferred(o, size, size);
    auto& button = o.AddComponent<ui::Button>();
    ui::Image& back = Background(o, look == ButtonLook::Primary ? kAccent : Color{1, 1, 1, 0.07f},
                                 look == ButtonLook::Panel ? "ui_rounded" : "ui_circle");
    back.raycastTarget = true;
    if (look == ButtonLook::Primary) {
        button.colors.highlighted = {1.12f, 1.12f, 1.12f, 1.0f};
        button.colors.pressed = {0.75f, 0.82f, 0.88f, 1.0f};
        button.colors.disabled = {0.5f, 0.5f, 0.5f, 0.5f};
    } else {
        // The backdrop is nearly clear; its alpha is what the states raise.
        button.colors.highlighted = {1.0f, 1.0f, 1.0f, 2.6f};
        button.colors.pressed = {0.7f, 0.92f, 1.0f, 4.2f};
        button.colors.disabled = {1.0f, 1.0f, 1.0f, 0.5f};
    }
    GameObject& iconObject = Node(o, "Icon");
    // The icon pictures carry their own margin.
    Fill(iconObject, size * 0.1f, size * 0.1f, size * 0.1f, size * 0.1f);
    auto& iconImage = iconObject.AddComponent<ui::Image>();
    iconImage.sprite = icon;
    // Keeps the icon undistorted when the button is not square, as after ModeButton widens it.
    iconImage.preserveAspect = true;
    iconImage.color = look == ButtonLook::Primary ? Color{0.03f, 0.05f, 0.08f, 1.0f} : kText;
    return button;
}

ui::Button& TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                       Vec2 size) {
    GameObject& o = Node(parent, name);
    Place(o, Vec2(0.5f), Vec2(0.0f), size);
    Preferred(o, size.x, size.y);
    auto& button = o.AddComponent<ui::Button>();
    Background(o, kPanelRaised).raycastTarget = true;
    ui::Text& t = Label(o, "Caption", caption, 16.0f);
    t.bestFit = true;
    Fill(t.gameObject(), 8, 2, 8, 2);
    return button;
}

ui::Text& CaptionOf(ui::Button& button) {
    GameObject* caption = button.gameObject().Find("Caption");
    if (auto* text = caption ? caption->GetComponent<ui::Text>() : nullptr) return *text;
    // The return type is a reference, so a button without a caption gets an empty one here.
    return Label(button.gameObject(), "Caption", "", 16.0f);
}

ui::Image* IconOf(ui::Button& button) {
    GameObject* icon = button.gameObject().Find("Icon");
    return icon ? icon->GetComponent<ui::Image>() : nullptr;
}

// Searches the whole tree below the root, each child's descendants before its next sibling, and
// returns the first match. The root's own name is not tested.
GameObject* FindNamed(GameObject& root, const std::string& name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        GameObject& c = *root.child(i);
        if (c.name() == name) return &c;
        if (GameObject* found = FindNamed(c, name)) return found;
    }
    return nullptr;
}

ui::Slider& MakeSlider(GameObject& parent, const std::string& name, Color fill) {
    GameObject& o = Node(parent, name);
    Place(o, Vec2(0.5f), Vec2(0.0f), {200.0f, 28.0f});
    auto& slider = o.AddComponent<ui::Slider>();

    GameObject& track = Node(o, "Background");
    // Insets of 11 above and below leave a track 6 high in a slider of 28.
    Fill(track, 0, 11, 0, 11);
    Background(track, kTrack, "ui_circle");

    GameObject& fillArea = Node(o, "Fill Area");
    Fill(fillArea, 0, 11, 0, 11);
    GameObject& fillObject = Node(fillArea, "Fill");
    auto& fillRect = Fill(fillObject);
    Background(fillObject, fill, "ui_circle");
    slider.fillRect = &fillRect;

    GameObject& handleArea = Node(o, "Handle Slide Area");
    // The knob's centre stops 8 short of either end, so a knob 18 wide sticks out by only 1.
    Fill(handleArea, 8, 0, 8, 0);
    GameObject& handle = Node(handleArea, "Handle");
    auto& handleRect = Rect(handle);
    handleRect.anchorMin = {0.0f, 0.0f};
    handleRect.anchorMax = {0.0f, 1.0f};
    handleRect.pivot = Vec2(0.5f);
    // The knob is stretched in height, so -10 means 10 less than the parent: 28 - 10 = 18, equal
    // to its width, which makes it round.
    handleRect.sizeDelta = {18.0f, -10.0f};
    auto& knob = Background(handle, Color::White(), "ui_circle");
    slider.handleRect = &handleRect;
    // The state colours below tint the knob, not the track.
    slider.targetGraphic = &knob;
    slider.colors.highlighted = {0.85f, 0.97f, 1.0f, 1.0f};
    slider.colors.pressed = {0.6f, 0.9f, 1.0f, 1.0f};
    return slider;
}

ui::ScrollView& HorizontalScroll(GameObject& host, float insetX, float insetY) {
    auto& scroll = host.AddComponent<ui::ScrollView>();
    scroll.horizontal = true;
    scroll.vertical = false;
    GameObject& viewport = Node(host, "Viewport");
    scroll.viewport = &Fill(viewport, insetX, insetY, insetX, insetY);
    GameObject& content = Node(viewport, "Content");
    auto& r = Rect(content);
    // Anchored and pivoted at the left edge, the content grows to the right. Its width starts at 0
    // and has to be set as items are added.
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {0.0f, 1.0f};
    r.pivot = {0.0f, 0.5f};
    r.sizeDelta = {0.0f, 0.0f};
    scroll.content = &r;
    return scroll;
}

// Makes a titled panel, 760 by 300, centred 148 above the parent's foot. It is returned inactive,
// so the caller can fill it before it is shown.
GameObject& SubPanel(GameObject& parent, const std::string& name, const std::string& title) {
    GameObject& panel = Node(parent, name);
    auto& r = Rect(panel);
    r.anchorMin = {0.5f, 0.0f};
    r.anchorMax = {0.5f, 0.0f};
    r.pivot = {0.5f, 0.0f};
    r.anchoredPosition = {0.0f, 148.0f};
    r.sizeDelta = {760.0f, 300.0f};
    panel.AddComponent<ui::CanvasGroup>();
    Background(panel, kPanel).raycastTarget = true;
    ui::Text& t = Label(panel, "Title", title, 20.0f, kText, ui::TextAlignment::Left);
    t.bold = true;
    auto& tr = Rect(t.gameObject());
    tr.anchorMin = {0.0f, 1.0f};
    tr.anchorMax = {1.0f, 1.0f};
    tr.pivot = {0.5f, 1.0f};
    tr.anchoredPosition = {0.0f, -10.0f};
    tr.sizeDelta = {-40.0f, 30.0f};
    panel.SetActive(false);
    return panel;
}

void OnClick(ui::Button& button, MainController& controller, void (MainController::*operation)()) {
    // The controller is kept by reference and must live as long as the button can be clicked.
    button.AddListener([&controller, operation] { (controller.*operation)(); });
}

void OnClick(ui::Button& button, std::function<void()> action) {
    button.AddListener(std::move(action));
}

std::function<void()> NotBuiltYet(const std::string& operation) {
    // The name is copied into the function, which may run long after the argument is gone.
    return [operation] { engine::Log::Info("ui: " + operation + " is not built yet"); };
}

}  // namespace auralume::uikit
