/*
 * Tests the song list and the file size range slider on bare scene objects, without starting the
 * app. ListFixture joins a list to a view with three cells and records what the list emits: paths
 * for songs to play, names for songs to remove. The tests feed entries through UpdateList, then
 * press next, click cells or scroll, and compare the recorded events with the list's public state.
 * The slider test wires its own handles and checks text, warning and fill offsets against
 * hand-computed values.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/library/MP3List.h"
#include "src/library/MinMaxSlider.h"
#include "src/library/SongListView.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

// The list component on its own, with a view of three reusable cells and its stores.
struct ListFixture {
    // Members are initialised in the order they are declared, so dir must stay above prefs and
    // file, whose paths are built from it.
    ListFixture() : dir(testing::MakeTempDir("mp3list")), prefs(dir / "e"), file(dir / "f") {
        engine::GameObject& root = scene.CreateObject("List");
        list = &root.AddComponent<MP3List>();
        view = &root.AddComponent<SongListView>();
        view->content = &scene.CreateObject("Content", &root);
        view->visibleCellCount = 3;
        // Builds one cell per slot: text, image and main button share the cell's object, while the
        // remove button sits on a child so that it can be clicked separately.
        view->cellBuilder = [this](engine::GameObject& parent, size_t slot) {
            engine::GameObject& o = scene.CreateObject("Cell" + std::to_string(slot), &parent);
            SongCell cell{&o, &o.AddComponent<engine::ui::Text>(),
                          &o.AddComponent<engine::ui::Image>(),
                          &o.AddComponent<engine::ui::Button>(), nullptr};
            engine::GameObject& remove = scene.CreateObject("Remove", &o);
            cell.secondary = &remove.AddComponent<engine::ui::Button>();
            return cell;
        };
        // The view and its cell builder are complete before the list gets them, and the list has
        // its view, settings and random source before Initialize runs.
        list->_ScrollRectNew = view;
        list->_Settings = &settings;
        list->_Random = &random;
        list->Initialize();
        // Play events carry the full path and remove events the bare name, so the two vectors are
        // compared with different strings.
        list->OnSongClicked.Subscribe([this](const std::string& p) { played.push_back(p); });
        list->OnSongRemoveClicked.Subscribe([this](const std::string& n) { removed.push_back(n); });
    }
    // With store false only the list is updated and the stored library stays as it was. Paths are
    // always "/music/" plus the name, which the expectations rely on.
    void Library(const std::vector<std::string>& names, bool store) {
        std::vector<LibraryEntry> entries;
        for (auto& n : names) entries.push_back({n, "/music/" + n});
        if (store) settings.SetLibrary(entries);
        list->UpdateList(entries);
    }

    std::filesystem::path dir;
    engine::Scene scene;
    engine::EnginePrefs prefs;
    engine::FilePrefs file;
    Settings settings{prefs, file};
    // A fixed seed keeps the random picks the same from run to run.
    engine::Random random{7};
    MP3List* list = nullptr;
    SongListView* view = nullptr;
    std::vector<std::string> played;
    std::vector<std::string> removed;
};

// Of the five entries offered, b.mp3 is both ignored and stored, so it is left out and counted.
// The entry x/a.mp3 is left out as a duplicate title but does not add to the count, which stays at
// 1.
TEST(MP3List, HiddenStoredSongsAreLeftOutAndCounted) {
    ListFixture f;
    f.list->_IgnoreClearButton = &f.scene.CreateObject("Clear");
    f.list->_NumFilesIgnoredDisplay = &f.list->_IgnoreClearButton->AddComponent<engine::ui::Text>();
    f.settings.SetSongIgnored("b.mp3", true);
    f.settings.SetSongIgnored("new.mp3", true);  // not stored yet: still shown
    f.settings.SetLibrary({{"a.mp3", "/music/a.mp3"}, {"b.mp3", "/music/b.mp3"}, {"c.mp3", "/c"}});
    f.list->UpdateList({{"a.mp3", "/music/a.mp3"},
                        {"b.mp3", "/music/b.mp3"},
                        {"c.mp3", "/music/c.mp3"},
                        {"new.mp3", "/music/new.mp3"},
                        {"x/a.mp3", "/elsewhere/a.mp3"}});  // same title as a shown one
    EXPECT_EQ(f.list->foundTitles, (std::vector<std::string>{"a.mp3", "c.mp3", "new.mp3"}));
    // The stored path for this song is "/c", so this shows that the path comes from the entries
    // given to UpdateList and not from the store.
    EXPECT_EQ(f.list->foundFullFileNames[1], "/music/c.mp3");
    EXPECT_EQ(f.list->_NumFilesIgnored, 1);
    EXPECT_TRUE(f.list->_IgnoreClearButton->activeSelf());
    EXPECT_EQ(f.list->_NumFilesIgnoredDisplay->text, "1");
    f.settings.SetSongIgnored("b.mp3", false);
    // The list's own _FileData is passed back in, so the same files are filtered again. With b.mp3
    // no longer ignored nothing is hidden, and the clear button goes away.
    f.list->UpdateList(f.list->_FileData);
    EXPECT_FALSE(f.list->_IgnoreClearButton->activeSelf());
}

TEST(MP3List, NextWrapsAfterTheLastAndStartsWithTheSecond) {
    ListFixture f;
    f.Library({"a.mp3", "b.mp3", "c.mp3"}, true);
    f.list->NextButtonClicked(false);  // current index 0 at start
    f.list->NextButtonClicked(false);
    f.list->NextButtonClicked(false);
    // The index goes from 0 to 1, to 2 and back to 0, so the first song is played last.
    EXPECT_EQ(f.played, (std::vector<std::string>{"/music/b.mp3", "/music/c.mp3", "/music/a.mp3"}));
    EXPECT_EQ(f.list->_CurrentSongId, 0);
}

TEST(MP3List, RandomNextNeverRepeatsAndWithOneSongPlaysIt) {
    ListFixture f;
    f.Library({"only.mp3"}, true);
    // With a single song there is no other to pick, so the rule against repeats gives way and the
    // song is played.
    f.list->NextButtonClicked(true);
    EXPECT_EQ(f.played, (std::vector<std::string>{"/music/only.mp3"}));

    f.Library({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, true);
    std::set<int> reached;
    // Each draw must differ from the one before, and 200 draws are ample for all four indices to
    // turn up, so a song that can never be picked would show.
    for (int i = 0; i < 200; ++i) {
        const int before = f.list->_CurrentSongId;
        f.list->NextButtonClicked(true);
        ASSERT_NE(f.list->_CurrentSongId, before);
        reached.insert(f.list->_CurrentSongId);
    }
    EXPECT_EQ(reached.size(), 4u);

    // An empty library must emit nothing in either mode. The earlier plays are cleared first so
    // that the final check sees these two calls alone.
    f.Library({}, true);
    f.played.clear();
    f.list->NextButtonClicked(true);
    f.list->NextButtonClicked(false);
    EXPECT_TRUE(f.played.empty());
}

TEST(MP3List, CellsShowAWindowOfRowsAndColourTheCurrentSong) {
    ListFixture f;
    f.Library({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "bad\xff.mp3"}, false);
    const auto& cells = f.view->cells();
    ASSERT_EQ(cells.size(), 3u);
    // Five rows in three cells: with row 2 on top, the cells show rows 2, 3 and 4.
    f.view->ScrollToRow(2);
    EXPECT_EQ(cells[0].title->text, "c.mp3");
    EXPECT_EQ(cells[2].title->text, "bad\xef\xbf\xbd.mp3");  // shown readable, played exactly

    // Cell 2 shows row 4, the name with the invalid byte. The text shows U+FFFD, but the emitted
    // path must keep the byte 0xff or the file could not be opened.
    cells[2].main->Click();
    EXPECT_EQ(f.played, (std::vector<std::string>{"/music/bad\xff.mp3"}));
    EXPECT_EQ(f.list->_CurrentSongId, 4);
    EXPECT_EQ(f.view->selectedRow(), 4);
    EXPECT_EQ(cells[2].image->color, SongListView::kCurrentColor);
    EXPECT_EQ(cells[0].image->color, SongListView::kOtherColor);

    // Cell 1 shows row 3, so d.mp3 is reported. The click is on the child button and must not be
    // taken for a play.
    cells[1].secondary->Click();
    EXPECT_EQ(f.removed, (std::vector<std::string>{"d.mp3"}));

    // Scrolling rebinds the cells; the colour follows the title, not the cell.
    f.view->ScrollToRow(0);
    EXPECT_EQ(cells[0].title->text, "a.mp3");
    EXPECT_EQ(cells[2].image->color, SongListView::kOtherColor);
    // Position 0 is the bottom of the list, so the first row is 5 - 3 = 2 and the chosen row 4 is
    // in cell 2 again.
    f.view->SetNormalizedPosition(0.0f);
    EXPECT_EQ(f.view->firstRow(), 2u);
    EXPECT_EQ(cells[2].image->color, SongListView::kCurrentColor);

    // The song picked in the explorer becomes current without playing; a sample song clears.
    f.played.clear();
    f.list->SelectSongFromExplorer("c.mp3");
    // The view still starts at row 2, so c.mp3 is in cell 0 and takes the colour there without any
    // scrolling.
    EXPECT_EQ(f.list->_CurrentSongId, 2);
    EXPECT_EQ(cells[0].image->color, SongListView::kCurrentColor);
    f.list->ClearSelectedSong();
    EXPECT_EQ(f.view->currentTitle(), "");
    EXPECT_TRUE(f.played.empty());

    // Fewer rows than cells: the spare cells are hidden.
    f.Library({"a.mp3"}, false);
    EXPECT_TRUE(cells[0].root->activeSelf());
    EXPECT_FALSE(cells[1].root->activeSelf());
}

TEST(MinMaxSlider, ShowsTheRangeInMegabytesAndWarnsAboveTwentyMillionBytes) {
    engine::Scene scene;
    engine::GameObject& o = scene.CreateObject("Range");
    auto& s = o.AddComponent<MinMaxSlider>();
    s._TextDisplay = &scene.CreateObject("Text", &o).AddComponent<engine::ui::Text>();
    s._BigFileWarning = &scene.CreateObject("Warning", &o);
    s._MinSlider = &scene.CreateObject("Min", &o).AddComponent<engine::ui::Slider>();
    s._MaxSlider = &scene.CreateObject("Max", &o).AddComponent<engine::ui::Slider>();
    // Each handle reports its position to the matching setter, so the component follows the
    // handles as it would when they are dragged.
    s._MinSlider->AddListener([&s](float v) { s.SetMinValue(v); });
    s._MaxSlider->AddListener([&s](float v) { s.SetMaxValue(v); });
    // Sizes are in bytes, so position 0.02 stands for 0.02 * 50000000 = 1000000, shown as "1.0
    // Mb". The pairs in _MinData and _MaxData map the same positions to fill offsets.
    s._MinDataSize = {0.0f, 50000000.0f};
    s._MaxDataSize = {0.0f, 50000000.0f};
    s._MinData = {0.0f, 300.0f};
    s._MaxData = {300.0f, 0.0f};
    struct Case {
        float min, max;
        const char* text;
        bool warning;
    };
    const Case cases[] = {
        {0.0f, 1.0f, "0.0 Mb - 50.0 Mb", true},
        {0.02f, 0.4f, "1.0 Mb - 20.0 Mb", false},
        {-0.5f, 1.5f, "0.0 Mb - 50.0 Mb", true},  // positions outside 0…1 are clamped
        {0.9f, 0.1f, "45.0 Mb - 5.0 Mb", false},  // the handles are independent
    };
    // Both ends are set for every case, so nothing carries over from the one before. A maximum of
    // exactly 20 million does not warn, and a 45 Mb minimum with a 5 Mb maximum does not either,
    // because the warning follows the maximum.
    for (const Case& c : cases) {
        s.SetMinValue(c.min);
        s.SetMaxValue(c.max);
        EXPECT_EQ(s._TextDisplay->text, c.text);
        EXPECT_EQ(s._BigFileWarning->activeSelf(), c.warning) << c.text;
    }
    // The reverse way, from bytes to handle positions: 1000000 / 50000000 = 0.02 and 20000000 /
    // 50000000 = 0.4.
    s.SetValues(1000000, 20000000);
    EXPECT_FLOAT_EQ(s._MinSlider->normalizedValue(), 0.02f);
    EXPECT_FLOAT_EQ(s._MaxSlider->normalizedValue(), 0.4f);
    EXPECT_EQ(s.GetValues(), engine::Vec2(1000000.0f, 20000000.0f));
    // The left offset is 0.02 of the way from 0 to 300, which is 6. The right one is 0.4 of the
    // way from 300 to 0, which is 180, and is stored negated.
    EXPECT_FLOAT_EQ(s.fillOffsetMin.x, 6.0f);
    EXPECT_FLOAT_EQ(s.fillOffsetMax.x, -180.0f);
    EXPECT_EQ(MinMaxSlider::GetSizeString(20000001.0f), "20.0 Mb");
}

}  // namespace
}  // namespace auralume
