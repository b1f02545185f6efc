/*
 * Runs the app without a display, frame by frame, to check the song library from the scan to the
 * screen. Most tests lay out files in temporary trees, build the app over them, run frames until
 * the library's waiting sequences have ended, and then compare the list on show with the stored
 * one. The scan belongs to a worker thread while its results are shown during frames, so the tests
 * have to wait for it. User actions are mostly made by calling the controller directly; the last
 * test clicks real cells.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/library/MP3List.h"
#include "src/library/MinMaxSlider.h"
#include "src/library/SongListView.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;
using testing::WriteSizedFile;

constexpr off_t kSong = 1500000;  // inside the default limits

// The app with its storage pointed at test trees and nothing of the real machine scanned.
struct LibraryApp {
    explicit LibraryApp(const std::filesystem::path& dataDir, const std::string& storage = "",
                        const std::string& music = "")
        : app(dataDir) {
        // The paths are set after the app is built and still count, because the library starts
        // with the first frame. A test can likewise change roots, flags or stored folders after
        // construction, as long as it has not run a frame yet.
        engine::Platform& p = app.engine.platform();
        p.paths.storageDir = storage;
        p.paths.musicDir = music;
        c()._FixedStorageRoots.clear();
    }
    MainController& c() { return *app.controller; }
    MP3List& list() { return *c()._MP3ListManager; }
    std::string LoadingText() { return c()._LoadingFilesText->text; }
    bool HintShown() { return c()._TryBrowsingText->gameObject().activeSelf(); }
    // Frames until the library waits are over (the scan ended and was shown).
    void FramesUntilLoaded() {
        // Real time, not frames: a scan that hangs ends in a failed test after 20 seconds instead
        // of blocking the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The first frame starts the sequences. Without it the loop would find none running and
        // end before the scan had begun.
        app.Frames(1);
        while ((c().IsSequenceRunning("WaitForFilesLoaded") ||
                c().IsSequenceRunning("WaitForBackgroundMP3ListRefresh")) &&
               std::chrono::steady_clock::now() < deadline) {
            app.Frames(1);
            // Headless frames pass quickly, so the pause gives the scan thread time to work.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion leaves only this helper: the test is marked as failed, but the caller
        // runs on.
        ASSERT_FALSE(c().IsSequenceRunning("WaitForFilesLoaded"));
    }
    HeadlessApp app;
};

// Names in stored order, read from the settings and not from the panel, so that tests can tell
// what was saved from what is shown.
std::vector<std::string> StoredNames(MainController& c) {
    std::vector<std::string> out;
    for (auto& e : c.settings().Library()) out.push_back(e.fileName);
    return out;
}

// Five files give three songs: tiny.mp3 is too small, and the banana.mp3 in the music folder is
// dropped because the storage folder is searched first. The check of the full path at index 1
// shows which copy won.
TEST(Library, FirstStartScansShowsTheSortedListAndStoresIt) {
    const std::string storage = MakeTempDir("storage").string();
    const std::string music = MakeTempDir("music").string();
    WriteSizedFile(storage + "/Downloads/banana.mp3", kSong);
    WriteSizedFile(storage + "/Apple.mp3", kSong);
    WriteSizedFile(music + "/cherry.MP3", kSong);
    WriteSizedFile(music + "/tiny.mp3", 1000);     // below the stored minimum
    WriteSizedFile(music + "/banana.mp3", kSong);  // the storage's copy came first
    LibraryApp a(MakeTempDir("data"), storage, music);
    a.FramesUntilLoaded();

    const std::vector<std::string> expected = {"Apple.mp3", "banana.mp3", "cherry.MP3"};
    EXPECT_EQ(a.list().foundTitles, expected);
    EXPECT_EQ(a.list().foundFullFileNames[1], storage + "/Downloads/banana.mp3");
    EXPECT_EQ(a.list()._ScrollRectNew->titles(), expected);
    EXPECT_EQ(StoredNames(a.c()), expected);
    EXPECT_TRUE(a.c()._FilesLoaded);
    EXPECT_TRUE(a.c()._HasSDCard);
    EXPECT_EQ(a.LoadingText(), "");
    EXPECT_FALSE(a.HintShown());
}

TEST(Library, NothingFoundShowsTheTextAndTheHintOnlyWhenADirectoryExisted) {
    // There are two ways to find nothing. With no directory to search only the text appears; with
    // an existing but empty one the hint to browse appears too.
    struct Case {
        bool directoriesExist;
        bool hint;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        const std::string storage = c.directoriesExist ? MakeTempDir("emptystore").string() : "";
        LibraryApp a(MakeTempDir("data"), storage);
        // The data directory always exists; switch its group off to have no directory at all.
        a.app.engine.platform().remoteFlags.Set("mp3_load2", false);
        a.FramesUntilLoaded();
        EXPECT_EQ(a.LoadingText(), "NO MP3 FILES FOUND");
        EXPECT_EQ(a.HintShown(), c.hint);
        EXPECT_TRUE(a.list().foundTitles.empty());
    }
}

TEST(Library, TheLoadingTextAnimatesEveryQuarterSecondWhileAScanRuns) {
    LibraryApp a(MakeTempDir("data"));
    // Lets the app begin its own scan and wait, which the next lines replace with one that cannot
    // end.
    a.app.Frames(1);
    // Hold the scan open: a scan that never sets the flag.
    a.c().StopLibraryScan();
    // Cleared only after the scan has been stopped, since a running worker could still set it
    // again.
    a.c()._FilesLoaded = false;
    a.c().StartSequence("WaitForFilesLoaded", a.c().WaitForFilesLoaded());
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        a.app.Frames(1);
        // Only changes are recorded, so the result does not depend on how many frames each text
        // stays. The sixty frames cover a full round, from three dots back to one. The texts are
        // padded with spaces to the same length.
        if (seen.empty() || seen.back() != a.LoadingText()) seen.push_back(a.LoadingText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "Loading.  ", "Loading.. ", "Loading...",
                                              "Loading.  "}));
}

// The first app stores b, d and gone. On the second start the file of gone.mp3 is missing, so the
// stored list shows only b and d, before any scan result arrives. The later scan must then put
// a.mp3 in front and c.mp3 between the two, not at the end.
TEST(Library, AStoredListShowsAtOnceAndTheBackgroundScanAddsNewFilesInPlace) {
    const auto data = MakeTempDir("data");
    const std::string storage = MakeTempDir("storage").string();
    WriteSizedFile(storage + "/b.mp3", kSong);
    WriteSizedFile(storage + "/d.mp3", kSong);
    WriteSizedFile(storage + "/gone.mp3", kSong);
    {
        // The block destroys the first app before a second one opens the same data directory, so
        // the second has only what was saved.
        LibraryApp first(data, storage);
        first.FramesUntilLoaded();
        ASSERT_EQ(StoredNames(first.c()).size(), 3u);
    }
    std::filesystem::remove(storage + "/gone.mp3");
    WriteSizedFile(storage + "/c.mp3", kSong);
    WriteSizedFile(storage + "/a.mp3", kSong);

    LibraryApp second(data, storage);
    // Hold the background scan back so that the first frame shows only the stored list.
    second.app.engine.platform().remoteFlags.Set("mp3_load3", false);
    second.app.Frames(1);
    EXPECT_EQ(second.list().foundTitles, (std::vector<std::string>{"b.mp3", "d.mp3"}));
    EXPECT_TRUE(second.c()._StartedLoading);
    second.FramesUntilLoaded();
    // Without its storage root the scan found nothing new: the list and store are unchanged.
    EXPECT_EQ(StoredNames(second.c()), (std::vector<std::string>{"b.mp3", "d.mp3"}));

    // With the storage root back, the background refresh is started again by hand, as its run at
    // start-up is over.
    second.app.engine.platform().remoteFlags.Set("mp3_load3", true);
    second.c().StartSequence("WaitForBackgroundMP3ListRefresh",
                             second.c().WaitForBackgroundMP3ListRefresh());
    second.FramesUntilLoaded();
    const std::vector<std::string> all = {"a.mp3", "b.mp3", "c.mp3", "d.mp3"};
    EXPECT_EQ(second.list().foundTitles, all);
    EXPECT_EQ(StoredNames(second.c()), all);
}

TEST(Library, AGapInTheStoredListEndsItAndARewriteLeavesWhatLiesBeyond) {
    const std::string storage = MakeTempDir("storage").string();
    // The files really exist, because a stored song whose file is gone is not shown and would blur
    // what the gap does.
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"})
        WriteSizedFile(storage + "/" + n, kSong);
    LibraryApp a(MakeTempDir("data"));
    engine::KeyValueStore& file = a.app.engine.filePrefs();
    const char* names[] = {"a.mp3", "b.mp3", nullptr, "d.mp3"};
    for (int i = 0; i < 4; ++i) {
        // Leaves index 2 without keys, while index 3 is written.
        if (!names[i]) continue;
        file.SetString("mp3_file_" + std::to_string(i), names[i]);
        file.SetString("mp3_full_" + std::to_string(i), storage + "/" + names[i]);
    }
    // Reading goes up from index 0 and ends at the first missing one: 0 and 1 count, 2 is absent,
    // and d.mp3 at 3 is not reached.
    EXPECT_EQ(a.c().LoadMP3ListFromPreferences(), 2);
    a.c()._FilenameResults.Assign({{"x.mp3", storage + "/a.mp3"}});
    // One entry replaces two. Key 0 is overwritten and key 1 removed, so a later load would end
    // after x.mp3, while key 3 beyond the gap keeps its old value.
    a.c().SaveMP3ListToPreferences();
    EXPECT_EQ(file.GetString("mp3_file_0", ""), "x.mp3");
    EXPECT_FALSE(file.HasKey("mp3_file_1"));
    EXPECT_EQ(file.GetString("mp3_file_3", ""), "d.mp3");
}

TEST(Library, IgnoreUndoAndResetRestoreExactlyWhatWasHidden) {
    const std::string storage = MakeTempDir("storage").string();
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) WriteSizedFile(storage + "/" + n, kSong);
    LibraryApp a(MakeTempDir("data"), storage);
    a.FramesUntilLoaded();
    MainController& c = a.c();
    MP3List& list = a.list();
    // The lambdas read the live state at each call, so they can be used again after every step
    // below.
    auto shown = [&] { return list.foundTitles; };
    auto undoShown = [&] { return c._IgnoreUndoButton->activeSelf(); };
    auto clearShown = [&] { return list._IgnoreClearButton->activeSelf(); };

    // The remove button of a row hides its song.
    list._ScrollRectNew->PressSecondary(1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"a.mp3", "c.mp3"}));
    EXPECT_TRUE(clearShown());
    EXPECT_EQ(list._NumFilesIgnoredDisplay->text, "1");
    EXPECT_TRUE(undoShown());
    c.UndoIgnoreStack();
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_FALSE(undoShown());
    EXPECT_FALSE(clearShown());

    // A name that is not stored is not hidden and leaves no undo record.
    c.IgnoreSong("unknown.mp3");
    EXPECT_FALSE(undoShown());

    c.IgnoreSong("a.mp3");
    c.IgnoreSong("c.mp3");
    EXPECT_EQ(shown(), (std::vector<std::string>{"b.mp3"}));
    // A reset goes on the undo history as one step. With a and c hidden it shows all three songs;
    // the first undo hides both again, and the next one takes back only the hiding of c, leaving a
    // hidden.
    c.ResetIgnoreSongs();
    EXPECT_EQ(shown().size(), 3u);
    c.UndoIgnoreStack();
    EXPECT_EQ(shown(), (std::vector<std::string>{"b.mp3"}));
    EXPECT_EQ(list._NumFilesIgnoredDisplay->text, "2");
    c.UndoIgnoreStack();  // the last single ignore: c comes back
    EXPECT_EQ(shown(), (std::vector<std::string>{"b.mp3", "c.mp3"}));

    // Opening the list empties the undo history and closes the other panels; a second press
    // closes it with its settings.
    ASSERT_FALSE(c._MP3List->activeSelf());
    // Guards the pointer used in the next line; a fatal check ends the test here instead of
    // crashing it.
    ASSERT_NE(c._Panel_Color, nullptr);
    c._Panel_Color->SetActive(true);
    c.BtnClicked_List();
    EXPECT_TRUE(c._MP3List->activeSelf());
    EXPECT_FALSE(c._Panel_Color->activeSelf());
    EXPECT_TRUE(c._IgnoreStack.empty());
    EXPECT_FALSE(undoShown());
    c.BtnClicked_MP3List_Settings();
    EXPECT_TRUE(c._Panel_MP3List_Settings->activeSelf());
    c.BtnClicked_List();
    EXPECT_FALSE(c._MP3List->activeSelf());
    EXPECT_FALSE(c._Panel_MP3List_Settings->activeSelf());
}

// Duplicates are judged by the text of the path, so the storage folder with and without its final
// slash, and the link to it, all stay in the list. Songs are still listed once, because the scan
// itself copes with reaching the same folder again.
TEST(Library, DirectoriesFollowTheRemoteFlagsAndDropExactDuplicates) {
    const std::string storage = MakeTempDir("storage").string();
    const std::string link = storage + "-link/";
    std::filesystem::create_directory_symlink(storage, storage + "-link");
    WriteSizedFile(storage + "/one.mp3", kSong);
    const std::string found = MakeTempDir("found").string();
    WriteSizedFile(found + "/two.mp3", kSong);
    const auto data = MakeTempDir("data");

    LibraryApp a(data, storage, storage);
    a.c()._FixedStorageRoots = {storage + "/", link, storage + "/"};
    engine::KeyValueStore& prefs = a.app.engine.prefs();
    // A folder that does not exist is skipped without ending the list: index 2 is still read after
    // the missing one at index 1.
    prefs.SetString("found_folder_0", found);
    prefs.SetString("found_folder_1", "/no/such/folder");
    prefs.SetString("found_folder_2", storage + "/");
    a.FramesUntilLoaded();
    MainController& c = a.c();
    // The second storage entry with a slash repeats an earlier one and goes. The music directory
    // equals the storage directory and goes too. The found folder at index 2 is already present as
    // a fixed root, so only the one at index 0 is added. The list of found folders below keeps
    // both that exist.
    EXPECT_EQ(c.tryDirectories,
              (std::vector<std::string>{storage + "/", link, data.string(), storage, found}));
    EXPECT_EQ(c.foundMusicFolders, (std::vector<std::string>{found, storage + "/"}));
    // The same storage through two spellings and a link: each file once.
    EXPECT_EQ(a.list().foundTitles, (std::vector<std::string>{"one.mp3", "two.mp3"}));

    // Pairs a flag with a directory that only this flag's group supplies. For the fixed roots that
    // is the link: the storage path with a slash would come back through the found folders.
    struct Case {
        const char* flag;
        std::string missing;
    };
    for (const Case& f :
         {Case{"mp3_load1", link}, Case{"mp3_load2", data.string()}, Case{"mp3_load5", found}}) {
        engine::RemoteFlags& flags = a.app.engine.platform().remoteFlags;
        flags.Set(f.flag, false);
        c.RefreshMP3Paths();
        EXPECT_EQ(std::count(c.tryDirectories.begin(), c.tryDirectories.end(), f.missing), 0)
            << f.flag;
        // Switched on again so that each round tests its own flag alone.
        flags.Set(f.flag, true);
    }
}

TEST(Library, TheRefreshButtonAppliesTheFilterAndRescansFromScratch) {
    const std::string storage = MakeTempDir("storage").string();
    WriteSizedFile(storage + "/small.mp3", 200000);
    WriteSizedFile(storage + "/mid.mp3", kSong);
    WriteSizedFile(storage + "/big.mp3", 30000000);
    LibraryApp a(MakeTempDir("data"), storage);
    a.FramesUntilLoaded();
    MainController& c = a.c();
    // The default limits leave out both the 200000 byte file and the 30000000 byte file.
    EXPECT_EQ(a.list().foundTitles, (std::vector<std::string>{"mid.mp3"}));

    MinMaxSlider& filter = *c._MP3_Panel_MinMaxSlider;
    // The slider ends stand for 0 and 50000000 bytes, and the display counts a million bytes as
    // one Mb. Moving the sliders changes the text and the warning; the settings are checked after
    // the press of refresh.
    filter._MinSlider->SetNormalizedValue(0.0f);
    filter._MaxSlider->SetNormalizedValue(1.0f);
    EXPECT_EQ(filter._TextDisplay->text, "0.0 Mb - 50.0 Mb");
    EXPECT_TRUE(filter._BigFileWarning->activeSelf());
    c._Panel_MP3List_Settings->SetActive(true);
    c.BtnClicked_MP3List_Refresh();
    EXPECT_FALSE(c._Panel_MP3List_Settings->activeSelf());
    EXPECT_EQ(c.settings().MinFileSize(), 0);
    EXPECT_EQ(c.settings().MaxFileSize(), 50000000);
    // No frame has run since the press, so results of the new scan cannot have been stored yet.
    EXPECT_TRUE(StoredNames(c).empty());  // cleared before the rescan
    a.FramesUntilLoaded();
    EXPECT_EQ(a.list().foundTitles, (std::vector<std::string>{"big.mp3", "mid.mp3", "small.mp3"}));
}

// The refreshed list used to be shown before it was stored, and only stored songs can be
// hidden: the user's hidden songs came back for the session and a hide made then was lost.
TEST(Library, HiddenSongsStayHiddenAcrossARefresh) {
    const std::string storage = MakeTempDir("storage").string();
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) WriteSizedFile(storage + "/" + n, kSong);
    LibraryApp a(MakeTempDir("data"), storage);
    a.FramesUntilLoaded();
    MainController& c = a.c();
    // The hidden mark has to outlast the song's stored entry, since the refresh empties the stored
    // list before it scans again.
    c.IgnoreSong("b.mp3");
    ASSERT_EQ(a.list().foundTitles, (std::vector<std::string>{"a.mp3", "c.mp3"}));
    c.BtnClicked_MP3List_Refresh();
    a.FramesUntilLoaded();
    EXPECT_EQ(a.list().foundTitles, (std::vector<std::string>{"a.mp3", "c.mp3"}));
    EXPECT_EQ(a.list()._NumFilesIgnoredDisplay->text, "1");
    c.IgnoreSong("c.mp3");
    EXPECT_EQ(a.list().foundTitles, (std::vector<std::string>{"a.mp3"}));
}

}  // namespace
}  // namespace auralume

namespace auralume {
namespace {

// The main thread reads and changes the shown list while the worker appends and sorts.
TEST(LibraryThreads, TheMainThreadSharesTheLibraryWithARunningScan) {
    // The tree holds 60 folders of 40 songs, 2400 in all, to keep the scan busy over several
    // frames. Each name carries its file and folder number, such as s1-1.mp3 in d1, so that none
    // is dropped as a duplicate.
    const std::string storage = MakeTempDir("bigstorage").string();
    for (int d = 0; d < 60; ++d)
        for (int f = 0; f < 40; ++f)
            WriteSizedFile(storage + "/d" + std::to_string(d) + "/s" + std::to_string(f) + "-" +
                               std::to_string(d) + ".mp3",
                           kSong);
    const auto data = MakeTempDir("data");
    {
        LibraryApp a(data, storage);
        a.app.Frames(1);
        // A second full scan while the first runs: the first is stopped and joined.
        a.c().RefreshMP3List();
        // Hiding a song and dumping the state touch the library from this thread while the worker
        // adds to it. Nothing is checked inside the loop; the count afterwards shows whether songs
        // were lost. The scan may end before 50 rounds, and then the loop does too.
        for (int i = 0; i < 50 && a.c().IsLibraryScanRunning(); ++i) {
            a.app.Frames(1);
            a.c().IgnoreSong("s1-1.mp3");
            nlohmann::json dump;
            a.c().Dump(dump);
        }
        a.FramesUntilLoaded();
        // The hide only takes once the scan has stored that song, which depends on timing.
        const size_t hidden = a.c().settings().IsSongIgnored("s1-1.mp3") ? 1 : 0;
        // Either 2400 or 2399 is right, depending on whether the hide took effect.
        EXPECT_EQ(a.list().foundTitles.size(), 60u * 40u - hidden);
    }
    {
        // Destroyed while a scan runs: the worker is stopped before the library goes.
        LibraryApp b(data, storage);
        // One frame lets the start-up run, so that the refresh after it meets a live app, which
        // the closing brace then destroys without waiting for the scan.
        b.app.Frames(1);
        b.c().RefreshMP3List();
    }
}

}  // namespace
}  // namespace auralume

namespace auralume {
namespace {

// The two tabs exclude each other: choosing one highlights its image, turns its caption black and
// shows its content, while the other goes back to the normal image and the accent colour. Both
// directions are pressed, because the starting state alone could satisfy one of them.
TEST(SongListPanel, TabsSwapImagesCaptionsAndContentAndPanelsPopIn) {
    LibraryApp a(MakeTempDir("data"));
    a.app.Frames(1);
    MainController& c = a.c();
    auto image = [](engine::ui::Button* b) {
        return b->gameObject().GetComponent<engine::ui::Image>();
    };
    auto caption = [](engine::ui::Button* b) {
        return b->gameObject().GetComponentInChildren<engine::ui::Text>()->color;
    };
    const engine::Color accent = engine::Color::FromBytes(0, 198, 255, 255);
    c.BtnClicked_MP3List_SampleSongs();
    EXPECT_EQ(image(c._MP3ListSampleSongButton)->sprite, c._Sprite_Button_Highlight);
    EXPECT_EQ(image(c._MP3ListMP3FromSDButton)->sprite, c._Sprite_Button_Normal);
    EXPECT_EQ(caption(c._MP3ListSampleSongButton), engine::Color::Black());
    EXPECT_EQ(caption(c._MP3ListMP3FromSDButton), accent);
    EXPECT_TRUE(c._MP3ListSampleSongScrollView->activeSelf());
    EXPECT_FALSE(c._MP3ListMP3FromSDScrollView->activeSelf());
    c.BtnClicked_MP3List_MP3FromSD();
    EXPECT_EQ(image(c._MP3ListMP3FromSDButton)->sprite, c._Sprite_Button_Highlight);
    EXPECT_EQ(caption(c._MP3ListSampleSongButton), accent);
    EXPECT_FALSE(c._MP3ListSampleSongScrollView->activeSelf());
    EXPECT_TRUE(c._MP3ListMP3FromSDScrollView->activeSelf());

    // The list pops in from 0.8 and the settings from 0.5 to 1.1, in a third of a second.
    c._Btn_List->transform().localScale = engine::Vec3(3.0f);
    c.BtnClicked_List();
    // Checked before any frame runs: the press sets the button's scale at once, whatever it was
    // before, while the panels below need frames to reach theirs.
    EXPECT_EQ(c._Btn_List->transform().localScale, engine::Vec3(2.5f, 2.5f, 1.0f));
    c.BtnClicked_MP3List_Settings();
    auto* group = c._MP3List->GetComponent<engine::ui::CanvasGroup>();
    // After one frame the animation must have begun but not be near its end.
    a.app.Frames(1);
    EXPECT_LT(group->alpha, 0.2f);
    EXPECT_GT(c._MP3List->transform().localScale.x, 0.8f);
    // Enough frames for the whole pop. The exact comparisons show that it finishes on its target
    // values and not just near them.
    a.app.Frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(c._MP3List->transform().localScale, engine::Vec3(1.0f));
    EXPECT_EQ(c._Panel_MP3List_Settings->transform().localScale, engine::Vec3(1.1f));
}

}  // namespace
}  // namespace auralume

namespace auralume {
namespace {

// The panel's list is the toolkit's virtualized one: a few cells follow the scroll position.
TEST(SongListPanel, ScrolledCellsPlayAndHideTheirOwnRows) {
    const std::string storage = MakeTempDir("storage").string();
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        char name[32];
        // The number is padded to three digits so that sorting by name keeps the order of
        // creation, and row 250 is song 250. The longest name has 12 characters and fits the
        // buffer.
        std::snprintf(name, sizeof name, "song %03d.mp3", i);
        names.push_back(name);
        WriteSizedFile(storage + "/" + name, kSong);
    }
    LibraryApp a(MakeTempDir("data"), storage);
    a.FramesUntilLoaded();
    MainController& c = a.c();
    c.BtnClicked_List();
    a.app.Frames(3);
    SongListView& view = *a.list()._ScrollRectNew;
    ASSERT_NE(view.list, nullptr);
    EXPECT_LT(view.cells().size(), 20u);  // a window of cells, not one per song

    view.ScrollToRow(250);
    // The cells are rebound to their new rows during frames, so a cell is looked up only after
    // some have run.
    a.app.Frames(3);
    engine::GameObject* cell = view.list->CellForRow(250);
    // A row outside the window has no cell, so the pointer is checked before use.
    ASSERT_NE(cell, nullptr);
    auto* title = cell->Find("_MainText")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(title->text, "song 250.mp3");
    std::vector<std::string> chosen;
    // The event carries the full path of the song, not its title. The handler refers to the local
    // vector above.
    a.list().OnSongClicked.Subscribe([&](const std::string& p) { chosen.push_back(p); });
    ASSERT_TRUE(cell->GetComponent<engine::ui::Button>()->Click());
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back(), storage + "/song 250.mp3");
    EXPECT_EQ(a.list()._CurrentSongId, 250);

    // The remove button of the row at 251 hides that song; the list closes up.
    c.BtnClicked_List();
    // The list button toggles, and choosing a song may already have closed the panel. If the first
    // press closed it, this second one opens it again, so the panel is open either way.
    if (!c._MP3List->activeSelf()) c.BtnClicked_List();
    a.app.Frames(3);
    // Scrolled again because the position is not relied on after the panel was closed or opened.
    view.ScrollToRow(250);
    a.app.Frames(3);
    engine::GameObject* next = view.list->CellForRow(251);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->Find("_SecondaryButton")->GetComponent<engine::ui::Button>()->Click());
    EXPECT_EQ(a.list().foundTitles.size(), 299u);
    // Of 300 songs 299 remain. Rows 0 to 250 keep their places and each later song moves up by
    // one, so index 251 now holds song 252.
    EXPECT_EQ(a.list().foundTitles[251], "song 252.mp3");
}

}  // namespace
}  // namespace auralume
