/*
 * Fills the configuration, info and rating panels and creates the full-screen overlays. The small
 * helpers make rows, labels, sliders and columns, and the builders combine them, connect each
 * control to a controller method and store in the controller the pointers it needs later. The
 * panel builders expect a panel object that already exists and set its size themselves. The
 * overlays are hidden once built, and two of them stand on canvases of their own so that their
 * sorting order can be set.
 */
#include "scene/ui/ShellPanels.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "scene/ui/UiKit.h"
#include "src/localization/Localization.h"
#include "src/ui/DesktopShortcuts.h"

namespace auralume {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Rows are 36 high at steps of 44, which leaves 8 between them.
constexpr float kRowTop = 52.0f;
constexpr float kRowStep = 44.0f;
constexpr float kRowHeight = 36.0f;
constexpr float kLabelWidth = 150.0f;

// A row in the left half of a panel, `index` rows below the title.
GameObject& LeftRow(GameObject& panel, const std::string& name, int index) {
    GameObject& line = uikit::Node(panel, name);
    auto& r = uikit::Rect(line);
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {0.5f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    // Negative is downwards from the panel's top edge: index 2 gives -(52 + 88) = -140.
    r.anchoredPosition = {0.0f, -(kRowTop + kRowStep * static_cast<float>(index))};
    r.SetOffsetMin({24.0f, r.offsetMin().y});
    r.SetOffsetMax({-12.0f, r.offsetMax().y});
    // The height comes last and keeps the width that the two offsets have just produced. With the
    // pivot at the top, the row grows downwards from its position. In a panel 880 wide, a row is
    // 440 - 24 - 12 = 404 wide.
    r.sizeDelta = {r.sizeDelta.x, kRowHeight};
    auto& row = line.AddComponent<ui::LayoutGroup>();
    row.axis = ui::LayoutAxis::Horizontal;
    row.spacing = 10.0f;
    row.stretchAcross = true;
    return line;
}

// The fixed width lines up the controls of all rows that use it, so a long translation has to
// shrink, down to size 11, instead of pushing the slider aside. Unlike uikit::Localized, this adds
// no LocalizationText component.
ui::Text& RowLabel(GameObject& parent, L_TAG tag) {
    ui::Text& text =
        uikit::Label(parent, "Label", "", 16.0f, uikit::kText, ui::TextAlignment::Left);
    text.text = Localization::GetStringSubscribed(tag, &text, "", "");
    text.bestFit = true;
    text.minFontSize = 11.0f;
    uikit::Preferred(text.gameObject(), kLabelWidth, kRowHeight);
    return text;
}

ui::Slider& RowSlider(GameObject& line, const char* name) {
    ui::Slider& slider = uikit::MakeSlider(line, name);
    // The flexible width of 1 lets the slider take what the fixed parts of the row leave over. In
    // a row of 404 with only a label, that is 404 - 150 - 10 = 244.
    uikit::Preferred(slider.gameObject(), 100.0f, 30.0f, 1.0f);
    return slider;
}

// A small square caption button whose own backdrop shows whether it is the chosen one.
ui::Button& ModeButton(GameObject& line, const std::string& name, const std::string& icon) {
    // IconButton makes a round, nearly clear backdrop. Both its shape and its colour are replaced
    // below, while its icon and click handling stay.
    ui::Button& b = uikit::IconButton(line, name, icon, kRowHeight, uikit::ButtonLook::Plain);
    uikit::Preferred(b.gameObject(), 56.0f, kRowHeight);
    auto* image = b.gameObject().GetComponent<ui::Image>();
    if (image) {
        // "button_normal" is an alias from RegisterSpriteNames. White replaces the faint tint, so
        // the picture shows in its own colours.
        image->sprite = "button_normal";
        image->type = ui::ImageType::Sliced;
        image->color = engine::Color::White();
    }
    return b;
}

ui::Button& LinkButton(GameObject& column, const std::string& name, L_TAG tag) {
    ui::Button& b = uikit::TextButton(column, name, "", {250.0f, 34.0f});
    // The lookup depends on the child name that TextButton gives its label.
    if (GameObject* caption = b.gameObject().Find("Caption"))
        if (auto* t = caption->GetComponent<ui::Text>())
            t->text = Localization::GetStringSubscribed(tag, t, "", "");
    return b;
}

GameObject& Column(GameObject& panel, const std::string& name, float left, float right,
                   float spacing) {
    GameObject& column = uikit::Node(panel, name);
    auto& r = uikit::Rect(column);
    r.anchorMin = {left, 0.0f};
    r.anchorMax = {right, 1.0f};
    // Sides on the panel's edge are inset by 24 and inner sides by 12, so two neighbouring columns
    // are also 24 apart. The exact comparisons work because callers pass the literals 0.0f and
    // 1.0f for the edges.
    r.SetOffsetMin({left == 0.0f ? 24.0f : 12.0f, 20.0f});
    r.SetOffsetMax({right == 1.0f ? -24.0f : -12.0f, -kRowTop});
    auto& group = column.AddComponent<ui::LayoutGroup>();
    group.axis = ui::LayoutAxis::Vertical;
    group.spacing = spacing;
    group.stretchAcross = true;
    return column;
}

}  // namespace

// Builds rows 0 to 5 from top to bottom; the index passed to LeftRow alone decides where a row
// stands. The slider listeners hold the controller by reference, so it must outlive the panel's
// controls.
void BuildConfigurationRows(GameObject& panel, MainController& c) {
    GameObject& sensitivity = LeftRow(panel, "_Slider_SensitivityRow", 0);
    RowLabel(sensitivity, L_TAG::L_TAG_SENSITIVITY);
    c._Slider_Sensitivity = &RowSlider(sensitivity, "_Slider_Sensitivity");
    c._Slider_Sensitivity->AddListener([&c](float v) { c.Slider_Sensitivity_Changed(v); });

    // Zoom minus makes the interface smaller, plus larger.
    GameObject& zoom = LeftRow(panel, "ZoomRow", 1);
    ui::Text& zoomLabel =
        uikit::Label(zoom, "Label", "", 16.0f, uikit::kText, ui::TextAlignment::Left);
    uikit::Localized(zoomLabel, L_TAG::L_TAG_INTERFACE_SIZE);
    uikit::Preferred(zoomLabel.gameObject(), kLabelWidth, kRowHeight);
    ui::Button& minus = uikit::IconButton(zoom, "_Btn_Zoom_Minus", "icon_zoom_minus", kRowHeight);
    uikit::Preferred(minus.gameObject(), kRowHeight, kRowHeight);
    uikit::OnClick(minus, c, &MainController::BtnClicked_Zoom_Minus);
    ui::Text& step = uikit::Label(zoom, "_Text_ZoomStep", "3 / 5", 16.0f, uikit::kTextDim);
    uikit::Preferred(step.gameObject(), 60.0f, kRowHeight);
    // The text set above is only a starting value; the controller gets the label so that it can
    // write the real step.
    c._Text_ZoomStep = &step;
    ui::Button& plus = uikit::IconButton(zoom, "_Btn_Zoom_Plus", "icon_zoom_plus", kRowHeight);
    uikit::Preferred(plus.gameObject(), kRowHeight, kRowHeight);
    uikit::OnClick(plus, c, &MainController::BtnClicked_Zoom_Plus);

    // Automatic transitions: off, in order, at random; and the time between them.
    GameObject& modes = LeftRow(panel, "TransitionModeRow", 2);
    ui::Text& modeLabel =
        uikit::Label(modes, "Label", "", 16.0f, uikit::kText, ui::TextAlignment::Left);
    uikit::Localized(modeLabel, L_TAG::L_TAG_SLIDESHOW);
    uikit::Preferred(modeLabel.gameObject(), kLabelWidth, kRowHeight);
    ui::Button& off = ModeButton(modes, "_Btn_Settings_Transition_Off", "icon_close");
    uikit::OnClick(off, c, &MainController::SetOffTransitionState);
    ui::Button& repeat = ModeButton(modes, "_Btn_Settings_Transition_Repeat", "icon_repeat");
    uikit::OnClick(repeat, c, &MainController::SetSequentialTransitionState);
    ui::Button& shuffle = ModeButton(modes, "_Btn_Settings_Transition_Shuffle", "icon_shuffle");
    uikit::OnClick(shuffle, c, &MainController::SetRandomTransitionState);
    // The controller receives the backdrop images, not the buttons, since the backdrop is what
    // marks the chosen mode. IconButton gives every button an Image, so these lookups find one.
    c._Btn_Settings_Transition_Off = off.gameObject().GetComponent<ui::Image>();
    c._Btn_Settings_Transition_Repeat = repeat.gameObject().GetComponent<ui::Image>();
    c._Btn_Settings_Transition_Shuffle = shuffle.gameObject().GetComponent<ui::Image>();

    GameObject& interval = LeftRow(panel, "_Slider_Settings_TransitionTimeRow", 3);
    RowLabel(interval, L_TAG::L_TAG_TRANSITION_DURATION);
    c._Slider_Settings_TransitionTime = &RowSlider(interval, "_Slider_Settings_TransitionTime");
    c._Slider_Settings_TransitionTime->AddListener([&c](float v) { c.SetTransitionDuration(v); });

    // For outputs that report their latency wrongly: the visuals wait this much more (or less).
    GameObject& delay = LeftRow(panel, "_Slider_SoundDelayRow", 4);
    RowLabel(delay, L_TAG::L_TAG_SOUND_DELAY);
    c._Slider_SoundDelay = &RowSlider(delay, "_Slider_SoundDelay");
    c._Slider_SoundDelay->AddListener([&c](float v) { c.Slider_SoundDelay_Changed(v); });
    c._Text_SoundDelay = &uikit::Label(delay, "_Text_SoundDelay", "0 ms", 16.0f, uikit::kTextDim);
    c._Text_SoundDelay->wrap = false;
    // A fixed width for the number keeps the slider from changing length as the digits change. The
    // slider gets 404 - 150 - 76 - 20 = 158.
    uikit::Preferred(c._Text_SoundDelay->gameObject(), 76.0f, kRowHeight);

    // Shown only while the microphone is on (its label goes with it), so it comes last.
    GameObject& mic = LeftRow(panel, "_Slider_MicSensitivityRow", 5);
    // Label and slider share one group inside the row, so that a single object can be switched off
    // to hide both. The group needs a horizontal layout of its own, because the row now lays out
    // only the group.
    GameObject& micGroup = uikit::Node(mic, "MicSensitivity");
    uikit::Preferred(micGroup, 100.0f, kRowHeight, 1.0f);
    auto& micRow = micGroup.AddComponent<ui::LayoutGroup>();
    micRow.axis = ui::LayoutAxis::Horizontal;
    micRow.spacing = 10.0f;
    micRow.stretchAcross = true;
    RowLabel(micGroup, L_TAG::L_TAG_MIC_SENSITIVITY);
    c._Slider_MicSensitivity = &RowSlider(micGroup, "_Slider_MicSensitivity");
    c._Slider_MicSensitivity->AddListener([&c](float v) { c.Slider_MicSensitivity_Changed(v); });

    // Room for six rows: 52 + 44 * 6 + 12 = 328. The 6 must follow the number of rows above, or
    // the last one runs over the panel's foot.
    uikit::Rect(panel).sizeDelta = {880.0f, kRowTop + kRowStep * 6.0f + 12.0f};
}

// Splits the panel at 42% of its width into links on the left and desktop keys on the right.
// BuildLanguagePanel later looks up the "Links" column by name to align its row, so that name must
// stay.
void BuildInfoPanelContent(GameObject& panel, MainController& c) {
    uikit::Rect(panel).sizeDelta = {880.0f, 340.0f};
    GameObject& links = Column(panel, "Links", 0.0f, 0.42f, 8.0f);
    // The language button sits below the links, at the panel's foot.
    uikit::Rect(links).SetOffsetMin({24.0f, 64.0f});
    uikit::OnClick(LinkButton(links, "_Btn_InfoPanel_Website", L_TAG::L_TAG_VISIT_WEBSITE), c,
                   &MainController::BtnClicked_InfoPanel_GoToWebsite);
    ui::Button& social = uikit::TextButton(links, "_Btn_InfoPanel_Facebook", "", {250.0f, 34.0f});
    uikit::Localized(uikit::CaptionOf(social), L_TAG::L_TAG_SOCIAL_PAGE);
    uikit::OnClick(social, c, &MainController::BtnClicked_InfoPanel_GoToFacebook);
    uikit::OnClick(LinkButton(links, "_Btn_InfoPanel_Feedback", L_TAG::L_TAG_GIVE_FEEDBACK), c,
                   &MainController::BtnClicked_InfoPanel_GiveFeedback);
    uikit::OnClick(LinkButton(links, "_Btn_InfoPanel_Privacy", L_TAG::L_TAG_PRIVACY_POLICY), c,
                   &MainController::BtnClicked_InfoPanel_Privacy);
    uikit::OnClick(LinkButton(links, "_Btn_InfoPanel_Quit", L_TAG::L_TAG_QUIT_APPLICATION), c,
                   &MainController::BtnClicked_InfoPanel_QuitApplication);

    // Starts at the same 0.42 where the links end; change both together.
    GameObject& keys = Column(panel, "Keys", 0.42f, 1.0f, 3.0f);
    ui::Text& heading =
        uikit::Label(keys, "Heading", "", 16.0f, uikit::kAccent, ui::TextAlignment::Left);
    uikit::Localized(heading, L_TAG::L_TAG_ON_A_COMPUTER);
    heading.bold = true;
    uikit::Preferred(heading.gameObject(), 100.0f, 24.0f, 1.0f);
    // Each shortcut adds 19 plus 3 of spacing. The column is 340 - 52 - 20 = 268 high and the
    // heading takes 24, so 11 shortcuts fit: 24 + 11 * 22 = 266.
    for (const DesktopShortcut& s : DesktopShortcuts()) {
        GameObject& line = uikit::Node(keys, "Shortcut");
        uikit::Preferred(line, 100.0f, 19.0f, 1.0f);
        auto& row = line.AddComponent<ui::LayoutGroup>();
        row.axis = ui::LayoutAxis::Horizontal;
        row.spacing = 8.0f;
        row.stretchAcross = true;
        ui::Text& k =
            uikit::Label(line, "Keys", s.keys, 14.0f, uikit::kText, ui::TextAlignment::Left);
        // L_TAG::END marks keys that read the same in every language; they keep the literal text
        // from the table. For other tags the translation replaces it.
        if (s.keysTag != L_TAG::END) uikit::Localized(k, s.keysTag);
        k.bold = true;
        k.wrap = false;
        uikit::Preferred(k.gameObject(), 150.0f, 19.0f);
        ui::Text& a =
            uikit::Label(line, "Action", s.action, 14.0f, uikit::kTextDim, ui::TextAlignment::Left);
        uikit::Localized(a, s.actionTag);
        a.wrap = false;
        // The action gets whatever width the 150 for the keys leaves, so on its single line a long
        // translation shrinks, down to size 10.
        a.bestFit = true;
        a.minFontSize = 10.0f;
        uikit::Preferred(a.gameObject(), 100.0f, 19.0f, 1.0f);
    }

    ui::Button& close = uikit::IconButton(panel, "_Btn_InfoPanel_Exit", "icon_close", 34.0f);
    // Moves the button from the centre, where IconButton puts it, to the top right corner.
    uikit::Place(close.gameObject(), {1.0f, 1.0f}, {-10.0f, -8.0f}, Vec2(34.0f));
    uikit::OnClick(close, c, &MainController::BtnClicked_InfoPanel_Exit);
    (void)c;
}

void BuildRatingPromptContent(GameObject& panel, MainController& c) {
    uikit::Rect(panel).sizeDelta = {540.0f, 210.0f};
    ui::Text& ask = uikit::Label(panel, "Text", "", 17.0f, uikit::kTextDim);
    ask.text =
        Localization::GetStringSubscribed(L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, &ask, "", "");
    // The insets are left, bottom, right, top. The 76 at the bottom keeps the question clear of
    // the two buttons and leaves it 210 - 76 - 52 = 82 of height.
    uikit::Fill(ask.gameObject(), 24, 76, 24, 52);
    ui::Button& later = uikit::TextButton(panel, "_Btn_GiveRating_Exit", "", {220.0f, 40.0f});
    // Centres at -120 and +120 with a width of 220 leave a gap of 20 between the buttons.
    uikit::Place(later.gameObject(), {0.5f, 0.0f}, {-120.0f, 20.0f}, {220.0f, 40.0f});
    // TextButton creates the "Caption" child, which is why the result of Find is used directly.
    if (auto* t = later.gameObject().Find("Caption")->GetComponent<ui::Text>())
        t->text = Localization::GetStringSubscribed(L_TAG::L_TAG_NO_THANKS, t, "", "");
    uikit::OnClick(later, c, &MainController::BtnClicked_GiveRating_Exit);
    ui::Button& rate = uikit::TextButton(panel, "_Btn_GiveRating_Rate", "", {220.0f, 40.0f});
    uikit::Place(rate.gameObject(), {0.5f, 0.0f}, {120.0f, 20.0f}, {220.0f, 40.0f});
    if (auto* image = rate.gameObject().GetComponent<ui::Image>()) image->color = uikit::kAccent;
    if (auto* t = rate.gameObject().Find("Caption")->GetComponent<ui::Text>()) {
        t->text = Localization::GetStringSubscribed(L_TAG::L_TAG_RATE_IT_NOW, t, "", "");
        // Dark text to stand out on the accent colour, the same shade that IconButton uses for
        // icons on its primary look.
        t->color = {0.03f, 0.05f, 0.08f, 1.0f};
    }
    uikit::OnClick(rate, c, &MainController::Btn_Clicked_GiveRating_Rate);
}

// Creates the message on the main canvas, but the fade and the recording indicator on new canvases
// in the scene. All three start inactive, and the controller gets the pointers to show them.
void BuildFullScreenOverlays(SceneContext& context) {
    MainController& c = context.controller;
    GameObject& message = uikit::Node(context.canvas, "_FullScreenMessageGroup");
    uikit::Place(message, {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 70.0f});
    c._FullScreenMessageGroup = &message.AddComponent<ui::CanvasGroup>();
    // Clicks go through the message to whatever lies under it.
    c._FullScreenMessageGroup->blocksRaycasts = false;
    uikit::Background(message, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Text& text = uikit::Label(message, "_FullScreenMessageText", "", 24.0f);
    text.shadow = true;
    uikit::Fill(text.gameObject(), 20, 6, 20, 6);
    c._FullScreenMessageText = &text;
    message.SetActive(false);

    // Above every other canvas, the visualizer's sliders included.
    GameObject& fadeCanvas = context.engine.scene().CreateObject("FadeCanvas");
    // The order of 100 against 90 for the recording canvas lets a fade to black cover the
    // indicator too.
    fadeCanvas.AddComponent<ui::Canvas>().sortingOrder = 100;
    fadeCanvas.AddComponent<ui::CanvasScaler>();
    GameObject& fade = uikit::Node(fadeCanvas, "_BlackFade");
    uikit::Fill(fade);
    // Starts with alpha 0, so switching the object on does not by itself darken the screen; the
    // alpha has to be raised.
    c._BlackFade = &uikit::Background(fade, {0.0f, 0.0f, 0.0f, 0.0f}, "ui_white");
    fade.SetActive(false);

    // While recording: a red dot and the time, at the top, over everything but the fade.
    GameObject& recCanvas = context.engine.scene().CreateObject("RecordingCanvas");
    recCanvas.AddComponent<ui::Canvas>().sortingOrder = 90;
    recCanvas.AddComponent<ui::CanvasScaler>();
    GameObject& indicator = uikit::Node(recCanvas, "_RecordingIndicator");
    uikit::Place(indicator, {0.5f, 1.0f}, {0.0f, -8.0f}, {128.0f, 30.0f});
    uikit::Background(indicator, {0.0f, 0.0f, 0.0f, 0.6f});
    GameObject& dot = uikit::Node(indicator, "Dot");
    uikit::Place(dot, {0.0f, 0.5f}, {10.0f, 0.0f}, {14.0f, 14.0f});
    uikit::Background(dot, {0.95f, 0.15f, 0.15f, 1.0f}, "ui_circle");
    ui::Text& clock = uikit::Label(indicator, "Text", "REC 0:00", 15.0f);
    clock.bold = true;
    // The left inset of 28 keeps the time clear of the dot.
    uikit::Fill(clock.gameObject(), 28, 0, 8, 0);
    c._RecordingIndicator = &indicator;
    c._RecordingIndicatorText = &clock;
    indicator.SetActive(false);

    // Only looked up, not added: the pointer is null if the main canvas has no scaler.
    c._CanvasMainScaler = context.canvas.GetComponent<ui::CanvasScaler>();
}

}  // namespace auralume
