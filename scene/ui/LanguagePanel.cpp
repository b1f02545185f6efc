/*
 * Adds two things to the info panel: a row at its foot whose button opens the language panel, and
 * the language panel itself with a grid of language buttons, a close button and a help link. The
 * info panel must already be in the controller, and its "Links" column should be built first,
 * because the row takes its horizontal extent from that column. Pointers to the caption, title,
 * buttons and panel go into the controller, and clicks come back to it as method calls.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "scene/SceneParts.h"
#include "scene/ui/UiKit.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Vec2 kLanguageButton{232.0f, 38.0f};
constexpr int kColumns = 2;

// A language's button: its own image is the highlight of the current language, behind the
// name that the language writes itself.
ui::Button& LanguageButton(GameObject& parent, int index, MainController& c) {
    GameObject& o = uikit::Node(parent, std::string("_LanguageButton_") + LanguageCode(index));
    // Index 3 gives row 1, column 1: x = 0.5 * 248 = 124 and y = -60 - 44 = -104 from the top
    // centre. Column 0 lands at -124, so the two columns are 16 apart.
    const int row = index / kColumns, column = index % kColumns;
    uikit::Place(o, {0.5f, 1.0f},
                 {(column - 0.5f) * (kLanguageButton.x + 16.0f), -60.0f - row * 44.0f},
                 kLanguageButton);
    GameObject& back = uikit::Node(o, "Back");
    uikit::Fill(back);
    uikit::Background(back, {1.0f, 1.0f, 1.0f, 0.08f}, "ui_rounded");
    // A ring around the current language's name.
    auto& highlight =
        uikit::Background(o, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), "ui_rounded_outline");
    // The ring starts fully transparent, yet it is what receives the clicks for the whole button.
    highlight.raycastTarget = true;
    auto& button = o.AddComponent<ui::Button>();
    button.targetGraphic = &highlight;
    ui::Text& name = uikit::Label(o, "Name", LanguageName(index), 18.0f);
    uikit::Fill(name.gameObject(), 10, 2, 10, 2);
    // The index is copied, but the controller is held by reference, so it must outlive the button.
    button.AddListener([&c, index] { c.BtnClicked_InfoLanguageSelection(index); });
    return button;
}

}  // namespace

void BuildLanguagePanel(SceneContext& context) {
    MainController& c = context.controller;
    GameObject* info = c._Panel_Info;
    // Without an info panel nothing is built and the controller's language fields keep their
    // values.
    if (!info) return;

    // On the info panel's main page, at its foot under the column of links: the current
    // language, which opens the language panel.
    GameObject& row = uikit::Node(*info, "LanguageRow");
    auto& rr = uikit::Rect(row);
    rr.pivot = {0.5f, 0.0f};
    rr.anchorMin = {0.0f, 0.0f};
    rr.anchorMax = {1.0f, 0.0f};
    rr.anchoredPosition = {0.0f, 18.0f};
    rr.sizeDelta = {-48.0f, 34.0f};
    // With the column from BuildInfoPanelContent, the row runs from 24 inside the panel's left
    // edge to 12 short of the 42% line. It stands between 18 and 52 above the foot, under the
    // links, which end at 64. The anchors are copied first because the offsets are measured from
    // them.
    if (GameObject* links = uikit::FindNamed(*info, "Links")) {
        const auto& lr = uikit::Rect(*links);
        rr.anchorMin.x = lr.anchorMin.x;
        rr.anchorMax.x = lr.anchorMax.x;
        rr.SetOffsetMin({lr.offsetMin().x, 18.0f});
        rr.SetOffsetMax({lr.offsetMax().x, 52.0f});
    }
    ui::Button& open = uikit::TextButton(row, "_Btn_InfoLanguage", "", {250.0f, 34.0f});
    c._LanguageDisplay = &uikit::CaptionOf(open);
    uikit::OnClick(open, c, &MainController::BtnClicked_InfoLanguage);

    // The language panel covers the info panel's page while it is open.
    GameObject& panel = uikit::Node(*info, "_Panel_Info_Language");
    uikit::Fill(panel);
    // Opaque: the info panel's page does not show through.
    engine::Color back = uikit::kPanel;
    back.a = 1.0f;
    uikit::Background(panel, back).raycastTarget = true;
    ui::Text& title =
        uikit::Label(panel, "Title", "", 20.0f, uikit::kText, ui::TextAlignment::Left);
    title.bold = true;
    c._LanguagePanelTitle = &title;
    auto& tr = uikit::Rect(title.gameObject());
    tr.anchorMin = {0.0f, 1.0f};
    tr.anchorMax = {1.0f, 1.0f};
    tr.pivot = {0.5f, 1.0f};
    tr.anchoredPosition = {0.0f, -10.0f};
    tr.sizeDelta = {-40.0f, 30.0f};

    ui::Button& close = uikit::IconButton(panel, "_Btn_InfoLanguageClose", "icon_close", 34.0f);
    uikit::Rect(close.gameObject()).SetAnchor({1.0f, 1.0f});
    uikit::Rect(close.gameObject()).anchoredPosition = {-10.0f, -10.0f};
    // The same operation as the opening button, so the controller has to tell opening from
    // closing.
    uikit::OnClick(close, c, &MainController::BtnClicked_InfoLanguage);

    // Entry i belongs to language i, the index its click reports. Clearing first keeps that match
    // if the panel is built again.
    c._LanguageButtons.clear();
    for (int i = 0; i < kLanguageCount; ++i)
        c._LanguageButtons.push_back(&LanguageButton(panel, i, c));

    // As wide as both columns and their gap: 232 * 2 + 16 = 480.
    ui::Button& help = uikit::TextButton(panel, "_Btn_InfoLanguageHelpTranslate", "",
                                         {kLanguageButton.x * 2.0f + 16.0f, 36.0f});
    uikit::Rect(help.gameObject()).SetAnchor({0.5f, 0.0f});
    uikit::Rect(help.gameObject()).anchoredPosition = {0.0f, 16.0f};
    auto& helpText = uikit::CaptionOf(help);
    helpText.color = uikit::kAccent;
    uikit::Localized(helpText, L_TAG::L_TAG_HELP_TRANSLATE);
    uikit::OnClick(help, c, &MainController::BtnClicked_InfoLanguageHelpTranslate);

    c._Panel_Info_Language = &panel;
    panel.SetActive(false);
}

}  // namespace auralume
