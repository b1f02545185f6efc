#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/SceneParts.h"
#include "src/library/MP3List.h"
#include "src/library/MinMaxSlider.h"
#include "src/library/SongListView.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

using engine::GameObject;
using engine::Scene;

engine::ui::Text& AddText(Scene& scene, GameObject& parent, const char* name,
                          const std::string& text, float size = 20.0f) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& t = o.AddComponent<engine::ui::Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

// A label in the current language that follows language changes.
engine::ui::Text& AddLabel(Scene& scene, GameObject& parent, const char* name, L_TAG tag,
                           float size = 20.0f) {
    engine::ui::Text& t = AddText(scene, parent, name, "", size);
    t.text = Localization::GetStringSubscribed(tag, &t, "", "");
    return t;
}

engine::ui::Button& AddButton(Scene& scene, GameObject& parent, const char* name,
                              std::function<void()> onClick) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::ui::Image>();
    auto& b = o.AddComponent<engine::ui::Button>();
    b.AddListener(std::move(onClick));
    return b;
}

SongCell BuildCell(Scene& scene, GameObject& content, size_t slot) {
    GameObject& root = scene.CreateObject("SongEntry" + std::to_string(slot), &content);
    SongCell cell;
    cell.root = &root;
    cell.image = &root.AddComponent<engine::ui::Image>();
    cell.image->sprite = "song_entry";
    cell.main = &root.AddComponent<engine::ui::Button>();
    cell.title = &AddText(scene, root, "_MainText", "", 18.0f);
    cell.title->alignment = engine::ui::TextAlignment::Left;
    GameObject& remove = scene.CreateObject("_SecondaryButton", &root);
    remove.AddComponent<engine::ui::Image>().sprite = "icon_remove";
    cell.secondary = &remove.AddComponent<engine::ui::Button>();
    return cell;
}

void BuildSettingsPanel(Scene& scene, GameObject& panel, MainController& c) {
    GameObject& settings = scene.CreateObject("_Panel_MP3List_Settings", &panel);
    settings.AddComponent<engine::ui::CanvasGroup>();
    settings.SetActive(false);
    c._Panel_MP3List_Settings = &settings;
    AddLabel(scene, settings, "Title", L_TAG::L_TAG_FILE_SIZE);

    GameObject& range = scene.CreateObject("_MP3_Panel_MinMaxSlider", &settings);
    auto& slider = range.AddComponent<MinMaxSlider>();
    slider._MinDataSize = {0.0f, 50000000.0f};
    slider._MaxDataSize = {0.0f, 50000000.0f};
    slider._MinData = {0.0f, 400.0f};
    slider._MaxData = {400.0f, 0.0f};
    slider._Fill = &scene.CreateObject("_Fill", &range);
    slider._Fill->AddComponent<engine::ui::Image>().color = {0.0f, 198.0f / 255.0f, 1.0f, 1.0f};
    slider._TextDisplay = &AddText(scene, range, "_TextDisplay", "");
    GameObject& minHandle = scene.CreateObject("_MinSlider", &range);
    slider._MinSlider = &minHandle.AddComponent<engine::ui::Slider>();
    slider._MinSlider->AddListener([&slider](float v) { slider.SetMinValue(v); });
    GameObject& maxHandle = scene.CreateObject("_MaxSlider", &range);
    slider._MaxSlider = &maxHandle.AddComponent<engine::ui::Slider>();
    slider._MaxSlider->SetValueWithoutNotify(1.0f);
    slider._MaxSlider->AddListener([&slider](float v) { slider.SetMaxValue(v); });
    engine::ui::Text& warning =
        AddLabel(scene, range, "_BigFileWarning", L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, 16.0f);
    warning.color = {1.0f, 0.3f, 0.2f, 1.0f};
    slider._BigFileWarning = &warning.gameObject();
    c._MP3_Panel_MinMaxSlider = &slider;

    AddButton(scene, settings, "_Btn_MP3List_Refresh", [&c] { c.BtnClicked_MP3List_Refresh(); });
}

}  // namespace

void BuildSongListPanel(SceneContext& context) {
    Scene& scene = context.engine.scene();
    MainController& c = context.controller;
    // The labels are looked up now, before the start-up picks the language store: they must read
    // this run's store, not one left from an earlier run in the same process.
    Localization::SetStore(&context.engine.filePrefs());

    GameObject& panel = scene.CreateObject("_MP3List", &context.canvas);
    panel.AddComponent<engine::ui::CanvasGroup>();
    panel.SetActive(false);
    c._MP3List = &panel;
    auto& list = panel.AddComponent<MP3List>();
    c._MP3ListManager = &list;

    // Tabs.
    c._MP3ListMP3FromSDButton = &AddButton(scene, panel, "_MP3ListMP3FromSDButton",
                                           [&c] { c.BtnClicked_MP3List_MP3FromSD(); });
    AddText(scene, c._MP3ListMP3FromSDButton->gameObject(), "Caption", "MP3");
    c._MP3ListSampleSongButton = &AddButton(scene, panel, "_MP3ListSampleSongButton",
                                            [&c] { c.BtnClicked_MP3List_SampleSongs(); });
    AddLabel(scene, c._MP3ListSampleSongButton->gameObject(), "Caption", L_TAG::L_TAG_SAMPLE_SONGS);

    // Device songs.
    GameObject& fromSD = scene.CreateObject("_MP3ListMP3FromSDScrollView", &panel);
    c._MP3ListMP3FromSDScrollView = &fromSD;
    GameObject& content = scene.CreateObject("Content", &fromSD);
    auto& view = fromSD.AddComponent<SongListView>();
    view.content = &content;
    view.visibleCellCount = 10;
    view.cellBuilder = [&scene](GameObject& parent, size_t slot) {
        return BuildCell(scene, parent, slot);
    };
    list._ScrollRectNew = &view;
    c._LoadingFilesText = &AddText(scene, fromSD, "_LoadingFilesText", "");
    c._TryBrowsingText = &AddLabel(scene, fromSD, "_TryBrowsingText", L_TAG::L_TAG_TRY_BROWSING);
    c._TryBrowsingText->gameObject().SetActive(false);

    // Sample songs: the playback content fills it.
    GameObject& samples = scene.CreateObject("_MP3ListSampleSongScrollView", &panel);
    scene.CreateObject("Content", &samples);
    samples.SetActive(false);
    c._MP3ListSampleSongScrollView = &samples;

    // Browse: a song from anywhere through the file picker.
    AddButton(scene, panel, "_Btn_MP3List_Explore", [&c] { c.BtnClicked_MP3List_Explore(); });

    // Hidden songs: the clear button with the count, and undo.
    engine::ui::Button& clear =
        AddButton(scene, panel, "_IgnoreClearButton", [&c] { c.ResetIgnoreSongs(); });
    list._IgnoreClearButton = &clear.gameObject();
    list._NumFilesIgnoredDisplay =
        &AddText(scene, clear.gameObject(), "_NumFilesIgnoredDisplay", "");
    clear.gameObject().SetActive(false);
    engine::ui::Button& undo =
        AddButton(scene, panel, "_IgnoreUndoButton", [&c] { c.UndoIgnoreStack(); });
    c._IgnoreUndoButton = &undo.gameObject();
    undo.gameObject().SetActive(false);

    // The interface bar owns the list button; until it has one, the panel brings its own.
    if (!c._Btn_List) {
        engine::ui::Button& open =
            AddButton(scene, context.canvas, "_Btn_List", [&c] { c.BtnClicked_List(); });
        open.transform().localScale = {2.5f, 2.5f, 1.0f};
        c._Btn_List = &open.gameObject();
    }

    AddButton(scene, panel, "_Btn_MP3List_Settings", [&c] { c.BtnClicked_MP3List_Settings(); });
    BuildSettingsPanel(scene, panel, c);
    c.BtnClicked_MP3List_MP3FromSD();
}

}  // namespace auralume
