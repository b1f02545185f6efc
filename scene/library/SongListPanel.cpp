/*
 * Builds the song list panel under the canvas and hands the finished widgets, by pointer, to the
 * controller, the MP3List component and the size range slider, which do the later work.
 * BuildSongListPanel makes the hidden root first, then adds the tabs, the device list, the sample
 * list, the footer and the settings flyout. Presses go to MainController methods, while the two
 * range sliders report to MinMaxSlider. The builders share state only through the controller and
 * the MP3List, so the closing call that selects the device tab has to come after all of them.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/SceneParts.h"
#include "scene/ui/UiKit.h"
#include "src/audio/SongEntryButtonScript.h"
#include "src/library/MP3List.h"
#include "src/library/MinMaxSlider.h"
#include "src/library/SongListView.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Sized so that the list and its settings fit side by side above the bar at the largest
// interface zoom of an 800x480 screen.
constexpr Vec2 kPanelSize{480.0f, 380.0f};
constexpr float kRow = 44.0f;
// The tabs start 10 units below the top edge and are 38 high, so they end at 48 and leave 10 units
// free above the list.
constexpr float kHeader = 58.0f;
// The footer controls start 9 units up and are 38 high, so they end at 47 and leave 9 units free
// below the list.
constexpr float kFooter = 56.0f;
constexpr float kIcon = 38.0f;

// A label in the current language that follows language changes.
ui::Text& AddLabel(GameObject& parent, const char* name, L_TAG tag, float size,
                   engine::Color color = uikit::kText,
                   ui::TextAlignment alignment = ui::TextAlignment::Center) {
    // The label is created empty because the subscription takes its address, so it has to exist
    // before the text can be fetched.
    ui::Text& t = uikit::Label(parent, name, "", size, color, alignment);
    t.text = Localization::GetStringSubscribed(tag, &t, "", "");
    return t;
}

// Fixed at a corner of the parent: anchor and pivot there, offset inwards.
ui::RectTransform& Corner(GameObject& o, Vec2 corner, Vec2 offset, Vec2 size) {
    // Offsets are signed, not mirrored: at a right or top corner they must be negative to point
    // inwards. For example, corner {1, 0.5} with offset {-8, 0} leaves 8 units between the object
    // and the parent's right edge.
    return uikit::Place(o, corner, offset, size);
}

// A vertical scrolling area filling the parent between the header and the footer.
ui::ScrollView& ListArea(GameObject& panel, const char* name) {
    GameObject& area = uikit::Node(panel, name);
    // The insets run left, bottom, right, top. In the 480 by 380 panel they leave an area of 456
    // by 266.
    uikit::Fill(area, 12.0f, kFooter, 12.0f, kHeader);
    uikit::Background(area, {0.0f, 0.0f, 0.0f, 0.45f});
    auto& scroll = area.AddComponent<ui::ScrollView>();
    scroll.horizontal = false;
    scroll.vertical = true;
    // The content gets no anchors or size here, because the two lists differ: the sample list sets
    // up its own rect and column, the device list leaves its rows to the list view.
    GameObject& content = uikit::Node(area, "Content");
    scroll.content = &uikit::Rect(content);
    return scroll;
}

// One row of the device songs: a note that lights up for the current song, the title (its
// press plays the song) and the remove button.
SongCell BuildCell(GameObject& content, size_t slot) {
    // The slot only makes the object's name unique. The title stays empty and no press is wired up
    // here; the code that receives the returned SongCell works through its pointers.
    GameObject& root = uikit::Node(content, "SongEntry" + std::to_string(slot));
    uikit::Background(root, uikit::kPanelRaised).raycastTarget = true;
    SongCell cell;
    cell.root = &root;
    cell.main = &root.AddComponent<ui::Button>();
    GameObject& note = uikit::Node(root, "Note");
    Corner(note, {0.0f, 0.5f}, {12.0f, 0.0f}, Vec2(22.0f));
    cell.image = &note.AddComponent<ui::Image>();
    cell.image->sprite = "icon_music";
    cell.title = &uikit::Label(root, "_MainText", "", 17.0f, uikit::kText, ui::TextAlignment::Left);
    cell.title->wrap = false;
    // The note covers 12 to 34 from the left and the remove button 8 to 42 from the right, so
    // these insets keep the title 10 units clear of both. Change them together with those sizes.
    uikit::Fill(cell.title->gameObject(), 44.0f, 2.0f, 52.0f, 2.0f);
    ui::Button& remove = uikit::IconButton(root, "_SecondaryButton", "icon_remove", 34.0f);
    Corner(remove.gameObject(), {1.0f, 0.5f}, {-8.0f, 0.0f}, Vec2(34.0f));
    cell.secondary = &remove;
    return cell;
}

// A sample-song entry in the toolkit's look, with the parts the playback code fills.
GameObject& SampleSongEntry(engine::Scene&, GameObject* parent) {
    GameObject& entry = uikit::Node(*parent, "SongEntry");
    // Only the height is fixed. The width is left to the column made in BuildSampleSongs, which
    // stretches its entries across.
    uikit::Preferred(entry, -1.0f, kRow);
    uikit::Rect(entry).sizeDelta = {0.0f, kRow};
    uikit::Background(entry, {0.2f, 0.2f, 0.2f, 216.0f / 255.0f}).raycastTarget = true;
    entry.AddComponent<ui::Button>();
    auto& script = entry.AddComponent<SongEntryButtonScript>();
    script._MainText =
        &uikit::Label(entry, "_MainText", "", 17.0f, uikit::kText, ui::TextAlignment::Left);
    script._MainText->wrap = false;
    // There is no note icon here, so the title starts at 16 rather than at 44 as in BuildCell. The
    // right inset still makes room for the secondary button.
    uikit::Fill(script._MainText->gameObject(), 16.0f, 2.0f, 52.0f, 2.0f);
    ui::Button& secondary = uikit::IconButton(entry, "_SecondaryButton", "icon_remove", 34.0f);
    Corner(secondary.gameObject(), {1.0f, 0.5f}, {-8.0f, 0.0f}, Vec2(34.0f));
    script._SecondaryButton = &secondary;
    return entry;
}

void BuildTabs(GameObject& panel, MainController& c) {
    // The lambda captures by reference, which is fine because it is called only inside this
    // function. The tabs span 12 to 162 and 170 to 320, which keeps them clear of the settings
    // button at 430 to 468.
    auto tab = [&](const char* name, const std::string& caption, Vec2 at,
                   void (MainController::*op)()) -> ui::Button& {
        ui::Button& b = uikit::TextButton(panel, name, caption, {150.0f, 38.0f});
        Corner(b.gameObject(), {0.0f, 1.0f}, at, {150.0f, 38.0f});
        // White is a neutral tint, so a sprite placed on this background shows in its own colours.
        uikit::Background(b.gameObject(), engine::Color::White()).raycastTarget = true;
        uikit::OnClick(b, c, op);
        return b;
    };
    c._MP3ListMP3FromSDButton = &tab("_MP3ListMP3FromSDButton", "MP3", {12.0f, -10.0f},
                                     &MainController::BtnClicked_MP3List_MP3FromSD);
    ui::Button& samples = tab("_MP3ListSampleSongButton", "", {170.0f, -10.0f},
                              &MainController::BtnClicked_MP3List_SampleSongs);
    // The caption is a child of the button, so it is looked up before it can be subscribed. If
    // none is found, the tab simply stays without text.
    if (ui::Text* caption = samples.gameObject().GetComponentInChildren<ui::Text>())
        caption->text =
            Localization::GetStringSubscribed(L_TAG::L_TAG_SAMPLE_SONGS, caption, "", "");
    c._MP3ListSampleSongButton = &samples;
    // BuildColorPanel reads the normal sprite once while it builds its colour buttons, so this
    // assignment has to happen before that if the buttons are to get it.
    c._Sprite_Button_Normal = "ui_rounded_outline";
    c._Sprite_Button_Highlight = "ui_rounded";

    ui::Button& settings =
        uikit::IconButton(panel, "_Btn_MP3List_Settings", "icon_settings", kIcon);
    Corner(settings.gameObject(), {1.0f, 1.0f}, {-12.0f, -10.0f}, Vec2(kIcon));
    uikit::OnClick(settings, c, &MainController::BtnClicked_MP3List_Settings);
}

void BuildDeviceSongs(GameObject& panel, MainController& c, MP3List& list) {
    ui::ScrollView& scroll = ListArea(panel, "_MP3ListMP3FromSDScrollView");
    GameObject& area = scroll.gameObject();
    c._MP3ListMP3FromSDScrollView = &area;
    auto& rows = area.AddComponent<ui::ListView>();
    // A row and its gap take 48 units, so the 266 unit area shows a little over five songs at
    // once.
    rows.itemExtent = kRow;
    rows.spacing = 4.0f;
    rows.padding = 6.0f;
    auto& view = area.AddComponent<SongListView>();
    view.list = &rows;
    view.content = &scroll.content->gameObject();
    // The lambda captures nothing, so it stays valid after this function has returned and can be
    // called whenever the view needs another row.
    view.cellBuilder = [](GameObject& content, size_t slot) { return BuildCell(content, slot); };
    list._ScrollRectNew = &view;

    // The text is a child of the area and not of the content, so it stays in place while the rows
    // scroll.
    ui::Text& loading = uikit::Label(area, "_LoadingFilesText", "", 22.0f, uikit::kTextDim);
    uikit::Fill(loading.gameObject(), 20.0f, 20.0f, 20.0f, 20.0f);
    c._LoadingFilesText = &loading;
}

void BuildSampleSongs(GameObject& panel, MainController& c) {
    // The playback content may have made the list already; it moves into the panel.
    GameObject* existing = c._MP3ListSampleSongScrollView;
    // The earlier list is destroyed together with its entries and a new, empty one is built below.
    // The controller's pointer refers to the destroyed object until it is reassigned further down.
    if (existing) existing->scene().Destroy(*existing);
    ui::ScrollView& scroll = ListArea(panel, "_MP3ListSampleSongScrollView");
    GameObject& content = scroll.content->gameObject();
    auto& r = uikit::Rect(content);
    // Anchors and pivot at the top edge make the column grow downwards as entries are added. A
    // sizeDelta of zero keeps it as wide as its parent, and fitContent takes care of the height.
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = Vec2(0.0f);
    r.sizeDelta = Vec2(0.0f);
    auto& column = content.AddComponent<ui::LayoutGroup>();
    column.axis = ui::LayoutAxis::Vertical;
    column.spacing = 4.0f;
    column.padding = {6.0f, 6.0f, 6.0f, 6.0f};
    column.stretchAcross = true;
    column.fitContent = true;
    c._MP3ListSampleSongScrollView = &scroll.gameObject();
    // This stores the function itself, not a built entry, so each call makes a fresh entry under
    // the parent it is given.
    c._SongEntryTemplate = SampleSongEntry;
    // Both lists occupy the same area of the panel. The device list is left active, so this one
    // starts hidden.
    scroll.gameObject().SetActive(false);
}

void BuildFooter(GameObject& panel, MainController& c, MP3List& list) {
    ui::Button& browse = uikit::IconButton(panel, "_Btn_MP3List_Explore", "icon_browse", kIcon);
    Corner(browse.gameObject(), {0.0f, 0.0f}, {12.0f, 9.0f}, Vec2(kIcon));
    uikit::OnClick(browse, c, &MainController::BtnClicked_MP3List_Explore);
    ui::Text& hint = AddLabel(panel, "_TryBrowsingText", L_TAG::L_TAG_TRY_BROWSING, 17.0f,
                              uikit::kAccent, ui::TextAlignment::Left);
    // The browse button ends at 50, so the hint starts 8 units after it. The undo and clear
    // buttons keep the same spacing from the right edge.
    Corner(hint.gameObject(), {0.0f, 0.0f}, {58.0f, 9.0f}, {220.0f, kIcon});
    hint.gameObject().SetActive(false);
    c._TryBrowsingText = &hint;

    ui::Button& undo = uikit::IconButton(panel, "_IgnoreUndoButton", "icon_undo", kIcon);
    Corner(undo.gameObject(), {1.0f, 0.0f}, {-12.0f, 9.0f}, Vec2(kIcon));
    uikit::OnClick(undo, c, &MainController::UndoIgnoreStack);
    // Undo starts hidden, like the hint and the clear button. The code that holds their pointers
    // has to activate them.
    undo.gameObject().SetActive(false);
    c._IgnoreUndoButton = &undo.gameObject();

    // Shown with the number of hidden songs; a press shows them all again.
    ui::Button& clear = uikit::TextButton(panel, "_IgnoreClearButton", "", {150.0f, kIcon});
    Corner(clear.gameObject(), {1.0f, 0.0f}, {-58.0f, 9.0f}, {150.0f, kIcon});
    uikit::OnClick(clear, c, &MainController::ResetIgnoreSongs);
    GameObject& icon = uikit::Node(clear.gameObject(), "Icon");
    Corner(icon, {0.0f, 0.5f}, {10.0f, 0.0f}, Vec2(22.0f));
    auto& eye = icon.AddComponent<ui::Image>();
    eye.sprite = "icon_remove";
    eye.color = uikit::kTextDim;
    // The icon added above carries only an Image, so this search still finds the button's own
    // caption. The caption becomes the counter, inset by 36 to clear the icon, which ends at 32.
    // Without a caption the list's pointer is left as it was.
    if (ui::Text* count = clear.gameObject().GetComponentInChildren<ui::Text>()) {
        count->gameObject().SetName("_NumFilesIgnoredDisplay");
        uikit::Fill(count->gameObject(), 36.0f, 2.0f, 10.0f, 2.0f);
        list._NumFilesIgnoredDisplay = count;
    }
    // The list receives the clear button and its counter, although the press itself goes to the
    // controller. The undo button belongs to the controller alone.
    list._IgnoreClearButton = &clear.gameObject();
    clear.gameObject().SetActive(false);
}

ui::Slider& HandleRow(GameObject& parent, const char* name, const char* caption, float y) {
    // The plain name is kept for the slider and the row gets a suffix, so "_MinSlider" sits inside
    // "_MinSliderRow".
    GameObject& row = uikit::Node(parent, std::string(name) + "Row");
    auto& r = uikit::Rect(row);
    r.anchorMin = {0.0f, 1.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 1.0f};
    // The y value is measured from the parent's top edge and must be negative to move down. In the
    // 340 unit settings panel the row is 300 wide, of which the slider takes the last 248.
    r.anchoredPosition = {0.0f, y};
    r.sizeDelta = {-40.0f, 30.0f};
    ui::Text& label =
        uikit::Label(row, "Label", caption, 15.0f, uikit::kTextDim, ui::TextAlignment::Left);
    Corner(label.gameObject(), {0.0f, 0.5f}, Vec2(0.0f), {48.0f, 30.0f});
    ui::Slider& slider = uikit::MakeSlider(row, name);
    uikit::Fill(slider.gameObject(), 52.0f, 0.0f, 0.0f, 0.0f);
    return slider;
}

void BuildSettingsPanel(GameObject& panel, MainController& c) {
    GameObject& settings = uikit::Node(panel, "_Panel_MP3List_Settings");
    Corner(settings, {1.0f, 1.0f}, {0.0f, -56.0f}, {340.0f, 250.0f});
    // Corner has just put the pivot at the top right, which would lay the flyout over the list.
    // Moving the pivot to the left edge makes it open outside the panel, 14 units beyond its right
    // side, so these two lines must follow that call.
    uikit::Rect(settings).pivot = {0.0f, 1.0f};
    uikit::Rect(settings).anchoredPosition = {14.0f, -56.0f};
    settings.AddComponent<ui::CanvasGroup>();
    uikit::Background(settings, uikit::kPanel).raycastTarget = true;
    settings.SetActive(false);
    c._Panel_MP3List_Settings = &settings;
    ui::Text& title = AddLabel(settings, "Title", L_TAG::L_TAG_FILE_SIZE, 18.0f, uikit::kText,
                               ui::TextAlignment::Left);
    title.bold = true;
    Corner(title.gameObject(), {0.0f, 1.0f}, {20.0f, -10.0f}, {300.0f, 28.0f});

    GameObject& range = uikit::Node(settings, "_MP3_Panel_MinMaxSlider");
    uikit::Fill(range);
    auto& slider = range.AddComponent<MinMaxSlider>();
    slider._MinDataSize = {0.0f, 50000000.0f};
    slider._MaxDataSize = {0.0f, 50000000.0f};

    // The band: the track with the chosen range filled in.
    GameObject& band = uikit::Node(range, "Band");
    auto& br = uikit::Rect(band);
    br.anchorMin = {0.0f, 1.0f};
    br.anchorMax = {1.0f, 1.0f};
    br.pivot = {0.5f, 1.0f};
    br.anchoredPosition = {0.0f, -50.0f};
    br.sizeDelta = {-40.0f, 10.0f};
    uikit::Background(band, uikit::kTrack);
    // This must match the real width of the band: 340 units of settings panel less the 40 taken
    // off by its sizeDelta. Change all three together.
    constexpr float kBandWidth = 300.0f;
    slider._MinData = {0.0f, kBandWidth};
    // The pair runs from full width down to 0, opposite to the one for the minimum.
    slider._MaxData = {kBandWidth, 0.0f};
    GameObject& fill = uikit::Node(band, "_Fill");
    uikit::Fill(fill);
    uikit::Background(fill, uikit::kAccent);
    slider._Fill = &fill;

    ui::Text& shown = uikit::Label(range, "_TextDisplay", "", 20.0f);
    Corner(shown.gameObject(), {0.5f, 1.0f}, {0.0f, -66.0f}, {300.0f, 30.0f});
    slider._TextDisplay = &shown;
    // The rows below the text are stacked by hand: 100 to 130, 134 to 164, then the warning from
    // 170 to 192. The refresh button begins at 200, so a taller row means moving everything under
    // it.
    slider._MinSlider = &HandleRow(range, "_MinSlider", "Min", -100.0f);
    slider._MaxSlider = &HandleRow(range, "_MaxSlider", "Max", -134.0f);
    // The maximum starts at its upper end. Setting it silently, before the listeners are attached,
    // keeps SetMaxValue from running while the warning object is still unassigned.
    slider._MaxSlider->SetValueWithoutNotify(1.0f);
    // The captured reference names the component itself, not a local copy, so it outlives this
    // function. It stays valid as long as the range object, which is also an ancestor of both
    // sliders.
    slider._MinSlider->AddListener([&slider](float v) { slider.SetMinValue(v); });
    slider._MaxSlider->AddListener([&slider](float v) { slider.SetMaxValue(v); });
    ui::Text& warning = AddLabel(range, "_BigFileWarning", L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK,
                                 14.0f, {1.0f, 0.55f, 0.3f, 1.0f});
    Corner(warning.gameObject(), {0.5f, 1.0f}, {0.0f, -170.0f}, {300.0f, 22.0f});
    slider._BigFileWarning = &warning.gameObject();
    c._MP3_Panel_MinMaxSlider = &slider;

    ui::Button& refresh = uikit::IconButton(settings, "_Btn_MP3List_Refresh", "icon_refresh", kIcon,
                                            uikit::ButtonLook::Primary);
    Corner(refresh.gameObject(), {0.5f, 0.0f}, {0.0f, 12.0f}, Vec2(kIcon));
    uikit::OnClick(refresh, c, &MainController::BtnClicked_MP3List_Refresh);
}

}  // namespace

void BuildSongListPanel(SceneContext& context) {
    MainController& c = context.controller;

    // Left of the screen, above the interface bar.
    GameObject& panel = uikit::Node(context.canvas, "_MP3List");
    Corner(panel, {0.0f, 0.0f}, {24.0f, 148.0f}, kPanelSize);
    panel.AddComponent<ui::CanvasGroup>();
    uikit::Background(panel, uikit::kPanel).raycastTarget = true;
    panel.SetActive(false);
    c._MP3List = &panel;
    auto& list = panel.AddComponent<MP3List>();
    c._MP3ListManager = &list;

    // The builders may run only once the panel and its MP3List exist, since they attach children
    // to the one and store pointers in the other.
    BuildTabs(panel, c);
    BuildDeviceSongs(panel, c, list);
    BuildSampleSongs(panel, c);
    BuildFooter(panel, c, list);
    BuildSettingsPanel(panel, c);

    // The interface bar owns the list button; without one the panel brings its own.
    if (!c._Btn_List) {
        ui::Button& open = uikit::IconButton(context.canvas, "_Btn_List", "icon_list", 20.0f);
        Corner(open.gameObject(), {0.0f, 0.0f}, {24.0f, 24.0f}, Vec2(20.0f));
        // The button is laid out at 20 units and scaled to an apparent 50. Its pivot is the bottom
        // left corner, so it grows up and to the right and its offset of 24 is kept.
        open.transform().localScale = {2.5f, 2.5f, 1.0f};
        uikit::OnClick(open, c, &MainController::BtnClicked_List);
        c._Btn_List = &open.gameObject();
    }
    // Puts the panel in the state that a press on the MP3 tab gives. The handler belongs to a
    // controller that now holds the tabs, both lists and the sprites, so keep this call last.
    c.BtnClicked_MP3List_MP3FromSD();
}

}  // namespace auralume
