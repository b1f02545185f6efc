/*
 * Builds the widgets of the intro, the first-start choice and the guided tour under the canvas,
 * and stores pointers to them in the controller. Nothing here plays or times anything: each piece
 * is left inactive, fully transparent or both, for other code to reveal. The three choice buttons
 * call controller methods directly. The tour looks up its targets by name inside the interface
 * panel, so that panel and its buttons have to exist before BuildIntroContent runs.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scene/SceneParts.h"
#include "scene/ui/UiKit.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// The title is hidden in two ways, by a group alpha of 0 and by being inactive, so showing it
// takes both activation and a rise in alpha. The controller keeps the object, and the fade goes
// through its canvas group.
void BuildTitle(GameObject& canvas, MainController& c) {
    GameObject& title = uikit::Node(canvas, "_IntroTextObject");
    uikit::Place(title, {0.5f, 0.5f}, {0.0f, 20.0f}, {900.0f, 200.0f});
    title.AddComponent<ui::CanvasGroup>().alpha = 0.0f;
    ui::Text& name = uikit::Label(title, "Name", "AURALUME", 96.0f);
    name.bold = true;
    name.shadow = true;
    name.wrap = false;
    // The insets here and on the line below split the 200-high box: the name keeps 150 and the
    // line gets the 50 it leaves, so the two don't overlap.
    uikit::Fill(name.gameObject(), 0, 50, 0, 0);
    ui::Text& line = uikit::Label(title, "Line", "", 22.0f, uikit::kAccent);
    line.shadow = true;
    uikit::Fill(line.gameObject(), 0, 0, 0, 150);
    uikit::Localized(line, L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY);
    title.SetActive(false);
    c._IntroTextObject = &title;
}

// Makes one choice and returns it so the caller can attach the click handler. y is measured from
// the panel's top edge, so it is negative, and more negative is lower.
ui::Button& ChoiceButton(GameObject& parent, const char* name, L_TAG label, float y, bool primary) {
    ui::Button& b = uikit::TextButton(parent, name, "", {360.0f, 48.0f});
    auto& r = uikit::Rect(b.gameObject());
    r.SetAnchor({0.5f, 1.0f});
    r.anchoredPosition = {0.0f, y};
    ui::Text& caption = uikit::CaptionOf(b);
    caption.fontSize = 19.0f;
    caption.minFontSize = 12.0f;
    // A primary choice gets a filled blue backdrop; any other keeps the look TextButton gave it
    // and only has its caption dimmed.
    if (primary) {
        uikit::Background(b.gameObject(), {0.0f, 0.42f, 0.56f, 0.95f}).raycastTarget = true;
    } else {
        caption.color = uikit::kTextDim;
    }
    uikit::Localized(caption, label);
    return b;
}

void BuildChoicePanel(GameObject& canvas, MainController& c) {
    GameObject& panel = uikit::Node(canvas, "_FirstBootChoicePanel");
    uikit::Place(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 330.0f});
    panel.AddComponent<ui::CanvasGroup>();
    uikit::Background(panel, uikit::kPanel).raycastTarget = true;

    ui::Text& welcome = uikit::Label(panel, "Welcome", "", 24.0f);
    welcome.bold = true;
    welcome.bestFit = true;
    welcome.minFontSize = 14.0f;
    // The welcome text hangs from the top edge: it starts 22 down and is 64 high, so it ends at
    // 86, just above the description, which spans 90 to 120. The width of -48 is relative to the
    // stretched anchors, giving 600 - 48 = 552.
    auto& wr = uikit::Rect(welcome.gameObject());
    wr.anchorMin = {0.0f, 1.0f};
    wr.anchorMax = {1.0f, 1.0f};
    wr.pivot = {0.5f, 1.0f};
    wr.anchoredPosition = {0.0f, -22.0f};
    wr.sizeDelta = {-48.0f, 64.0f};
    uikit::Localized(welcome, L_TAG::L_TAG_WELCOME);

    ui::Text& ask = uikit::Label(panel, "Description", "", 18.0f, uikit::kTextDim);
    auto& ar = uikit::Rect(ask.gameObject());
    ar.anchorMin = {0.0f, 1.0f};
    ar.anchorMax = {1.0f, 1.0f};
    ar.pivot = {0.5f, 1.0f};
    ar.anchoredPosition = {0.0f, -90.0f};
    ar.sizeDelta = {-48.0f, 30.0f};
    ask.bestFit = true;
    ask.minFontSize = 12.0f;
    uikit::Localized(ask, L_TAG::L_TAG_WELCOME_DESC);

    // Buttons are 48 high, so the step from -132 to -190 leaves a gap of 10, while the step to
    // -258 leaves 20 and sets the skip choice apart.
    uikit::OnClick(
        ChoiceButton(panel, "_Btn_FirstBootChoice1", L_TAG::L_TAG_DUBSTEP_MUSIC, -132.0f, true), c,
        &MainController::BtnClicked_FirstBootChoice1);
    uikit::OnClick(
        ChoiceButton(panel, "_Btn_FirstBootChoice2", L_TAG::L_TAG_RELAXING_MUSIC, -190.0f, true), c,
        &MainController::BtnClicked_FirstBootChoice2);
    uikit::OnClick(
        ChoiceButton(panel, "_Btn_FirstBootSkip", L_TAG::L_TAG_SKIP_DEMO, -258.0f, false), c,
        &MainController::BtnClicked_FirstBootSkip);
    panel.SetActive(false);
    c._FirstBootChoicePanel = &panel;
}

// The demo's captions, high over the pictures.
void BuildCaption(GameObject& canvas, MainController& c) {
    GameObject& caption = uikit::Node(canvas, "_FirstBootInfoTextGroup");
    uikit::Place(caption, {0.5f, 1.0f}, {0.0f, -90.0f}, {1000.0f, 140.0f});
    c._FirstBootInfoTextGroup = &caption.AddComponent<ui::CanvasGroup>();
    c._FirstBootInfoTextGroup->alpha = 0.0f;
    ui::Text& text = uikit::Label(caption, "_FirstBootInfoText", "", 40.0f);
    text.shadow = true;
    text.bestFit = true;
    text.minFontSize = 22.0f;
    // The group is active but transparent, while the text inside is inactive; a caption appears
    // only once both have been changed.
    text.gameObject().SetActive(false);
    c._FirstBootInfoText = &text;
}

// The tour's arrow: its tip at the group's anchored position, from the canvas's lower left
// corner; the label above it.
void BuildTourArrow(GameObject& canvas, MainController& c) {
    GameObject& arrow = uikit::Node(canvas, "_FirstBootArrowGroup");
    auto& r = uikit::Rect(arrow);
    r.anchorMin = r.anchorMax = {0.0f, 0.0f};
    // With the pivot at the bottom centre, the anchored position is the point the down arrow
    // touches, so it can be set straight to a target's place.
    r.pivot = {0.5f, 0.0f};
    r.sizeDelta = {56.0f, 56.0f};
    arrow.AddComponent<ui::CanvasGroup>();
    auto& icon = uikit::Node(arrow, "Arrow").AddComponent<ui::Image>();
    uikit::Fill(icon.gameObject());
    icon.sprite = "icon_arrow_down";
    icon.color = uikit::kAccent;
    icon.preserveAspect = true;

    GameObject& box = uikit::Node(arrow, "Label");
    auto& br = uikit::Rect(box);
    br.anchorMin = br.anchorMax = {0.5f, 1.0f};
    br.pivot = {0.5f, 0.0f};
    // The label's bottom edge is 56 + 6 = 62 above the tip and its top edge 108 above, which
    // matters for targets near the top of the canvas.
    br.anchoredPosition = {0.0f, 6.0f};
    br.sizeDelta = {380.0f, 46.0f};
    uikit::Background(box, uikit::kPanel);
    ui::Text& label = uikit::Label(box, "_FirstBootArrowText", "", 20.0f);
    label.bestFit = true;
    label.minFontSize = 12.0f;
    uikit::Fill(label.gameObject(), 12, 4, 12, 4);
    arrow.SetActive(false);
    c._FirstBootArrowGroup = &arrow;
    c._FirstBootArrowText = &label;

    // Clearing first keeps a second build from appending duplicates. Without an interface panel
    // the list still gets its four entries, all null, so positions stay fixed and readers must
    // check for null.
    c._FirstBootTourTargets.clear();
    for (const char* name : {"_Btn_Settings_Visualizer", "_Btn_Settings_Color",
                             "_Btn_Settings_Configuration", "_Btn_List"})
        c._FirstBootTourTargets.push_back(c._Panel_UI ? uikit::FindNamed(*c._Panel_UI, name)
                                                      : nullptr);
}

void BuildBlackFade(GameObject& canvas, MainController& c) {
    // An existing fade is kept as it is. The controller holds the image rather than its object, so
    // code using a fade made here must activate the image's object as well as raise its alpha.
    if (c._BlackFade) return;
    GameObject& black = uikit::Node(canvas, "_BlackFade");
    uikit::Fill(black);
    auto& image = black.AddComponent<ui::Image>();
    image.sprite = "ui_white";
    image.color = {0.0f, 0.0f, 0.0f, 0.0f};
    image.raycastTarget = true;  // nothing is pressed through a cut
    black.SetActive(false);
    c._BlackFade = &image;
}

}  // namespace

void BuildIntroContent(SceneContext& context) {
    GameObject& canvas = context.canvas;
    MainController& c = context.controller;
    BuildTitle(canvas, c);
    BuildCaption(canvas, c);
    BuildTourArrow(canvas, c);
    BuildChoicePanel(canvas, c);
    BuildBlackFade(canvas, c);  // only when the shell has none
}

}  // namespace auralume
