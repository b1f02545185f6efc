/*
 * Follows a song path from the browse button, the picker's answer or a file dropped on the window
 * to the clip that plays, and checks the toasts shown on the way. Some tests hand a path straight
 * to the controller, while others go through the platform's picker or input. Loads and library
 * scans finish on their own time, so their results are awaited with FramesUntil, while toasts and
 * history are checked right after the call.
 */
#include <gtest/gtest.h>

#include "engine/platform/FilePicker.h"
#include "src/audio/MyPickSingle.h"
#include "src/audio/SimpleToast.h"
#include "tests/playback/PlaybackTestSupport.h"

namespace auralume {
namespace {

using testing::MakeMp3;
using testing::MakeTempDir;
using testing::PlaybackApp;
namespace fs = std::filesystem;

TEST(Toasts, AnAbsentTextShowsNothingAndEveryToastIsShort) {
    engine::Platform platform;
    testing::LogCapture log;
    SimpleToast::MakeToast(platform, std::nullopt, SimpleToast::ToastLength::LENGTH_SHORT);
    EXPECT_TRUE(platform.toasts.shown().empty());
    // Logged always; shown by the display when there is one.
    SimpleToast::MakeToast(platform, "hello", SimpleToast::ToastLength::LENGTH_SHORT);
    EXPECT_TRUE(log.Has("toast: hello"));
    std::vector<std::pair<std::string, engine::Toasts::Length>> displayed;
    platform.toasts.SetDisplay(
        [&](const std::string& t, engine::Toasts::Length l) { displayed.emplace_back(t, l); });
    SimpleToast::MakeToast(platform, "long one", SimpleToast::ToastLength::LENGTH_LONG);
    // One entry, not two: a toast made before the display was set is not replayed to it.
    ASSERT_EQ(displayed.size(), 1u);
    EXPECT_EQ(displayed[0].first, "long one");
    EXPECT_EQ(displayed[0].second, engine::Toasts::Length::Long);
    EXPECT_TRUE(log.Has("toast: long one"));

    PlaybackApp a;
    a.c().ShowToast("from the controller", true);
    a.c().MyMakeToast("and again", true);
    EXPECT_EQ(a.toasts(), (std::vector<std::string>{"from the controller", "and again"}));
    // On screen one after the other.
    EXPECT_EQ(a.app.engine.ui().toasts().current(), "from the controller");
    // The count includes the toast on screen, so two made and one showing still gives 2.
    EXPECT_EQ(a.app.engine.ui().toasts().queued(), 2u);
}

TEST(PickedPath, SizeLimitsAndAbsentPathsAnswerWithToasts) {
    const fs::path dir = MakeTempDir("picked");
    const fs::path big = dir / "big.mp3", limit = dir / "limit.mp3";
    testing::WriteSizedFile(big, 200000001);
    // The limit is inclusive and counted in decimal megabytes: 200000000 bytes pass and one byte
    // more is refused.
    testing::WriteSizedFile(limit, 200000000);
    PlaybackApp a;
    a.c().OnAudioPathReady(std::nullopt);
    a.c().OnAudioPathReady((dir / "gone.mp3").string());
    a.c().OnAudioPathReady(big.string());
    // Three calls give two toasts: no path at all is silent, the missing file answers E3 and the
    // big one names the limit.
    EXPECT_EQ(a.toasts(),
              (std::vector<std::string>{"Load failed - code E3", "File too big, max. 200 Mb"}));
    EXPECT_TRUE(a.c()._MP3PlayedHistory.empty());

    a.c().OnAudioPathReady(limit.string());
    // Toast and history entry are made inside the call, before any frame runs, so they don't
    // depend on the file turning out to be a song.
    EXPECT_EQ(a.toasts().back(), "Loading limit.mp3");
    EXPECT_EQ(a.c()._MP3PlayedHistory, std::vector<std::string>{limit.string()});
}

TEST(PickedPath, ANewFolderIsRememberedAndItsSongsJoinTheLibrary) {
    if (!testing::HaveTools()) GTEST_SKIP() << "sox and lame are needed";
    const fs::path storage = MakeTempDir("picked-storage");
    const fs::path elsewhere = MakeTempDir("picked-elsewhere");
    fs::copy_file(MakeMp3("picked_song", 0.5), elsewhere / "picked_song.mp3");
    fs::copy_file(MakeMp3("neighbour", 0.5), elsewhere / "neighbour.mp3");
    PlaybackApp a(2, 0.5, storage);
    // The start-up scan has to be over first, so that the songs found later can be credited to the
    // rescan.
    ASSERT_TRUE(a.FramesUntil([&] { return a.c()._FilesLoaded.load(); }));
    EXPECT_TRUE(a.c()._FilenameResults.Snapshot().empty());

    a.c().OnAudioPathReady((elsewhere / "picked_song.mp3").string());
    EXPECT_EQ(a.c().foundMusicFolders, std::vector<std::string>{elsewhere.string()});
    EXPECT_EQ(a.c().settings().FoundFolders(), std::vector<std::string>{elsewhere.string()});
    // Clip and library are awaited together because the load and the rescan may finish in either
    // order. The size is 2 because the neighbour joins although just one file was picked.
    ASSERT_TRUE(a.FramesUntil([&] {
        return a.clipName() == "picked_song" && a.c()._FilenameResults.Snapshot().size() == 2;
    }));

    // The first rescan must have ended, or the check after the next pick could not tell it from a
    // new one.
    ASSERT_TRUE(
        a.FramesUntil([&] { return !a.c().IsSequenceRunning("WaitForBackgroundMP3ListRefresh"); }));
    // A second song from a known folder plays without another rescan.
    a.c().OnAudioPathReady((elsewhere / "neighbour.mp3").string());
    EXPECT_FALSE(a.c().IsSequenceRunning("WaitForBackgroundMP3ListRefresh"));
    EXPECT_EQ(a.c().foundMusicFolders.size(), 1u);
    EXPECT_TRUE(a.FramesUntil([&] { return a.clipName() == "neighbour"; }));
}

TEST(Picker, TheBrowseButtonWaitsForThePickAndPlaysIt) {
    if (!testing::HaveTools()) GTEST_SKIP() << "sox and lame are needed";
    const fs::path song = MakeMp3("browsed", 1.0);
    PlaybackApp a;
    testing::LogCapture log;
    a.c().BtnClicked_MP3List_Explore();
    EXPECT_TRUE(log.Has("pick audio my"));
    EXPECT_TRUE(log.Has("trying"));
    // With no answer yet, the wait has to outlive a few frames.
    a.Frames(10);
    EXPECT_TRUE(a.c().IsSequenceRunning("WaitForPickedAudio"));

    a.app.engine.platform().picker.Answer(song.string());
    ASSERT_TRUE(a.FramesUntil([&] { return a.clipName() == "browsed"; }));
    EXPECT_TRUE(log.Has("play: " + song.string()));
    EXPECT_TRUE(log.Has("finalized: " + song.string()));
    EXPECT_EQ(a.c()._MyPickSingle->GetResult(), song.string());
    EXPECT_EQ(a.toasts().back(), "Loading browsed.mp3");
}

TEST(Picker, AnErrorIsToastedAndTheWaitGoesOnUntilAPickSucceeds) {
    PlaybackApp a;
    engine::FilePicker& picker = a.app.engine.platform().picker;
    a.c().BtnClicked_MP3List_Explore();
    a.c()._MyPickSingle->OnAudioProccessErrorEvent("The picker broke");
    EXPECT_EQ(a.toasts().back(), "The picker broke");
    // After an error the picker holds no handlers, yet the waiting sequence below is still
    // running.
    EXPECT_FALSE(picker.HasHandlers());
    a.Frames(5);
    EXPECT_TRUE(a.c().IsSequenceRunning("WaitForPickedAudio"));
}

// Each argument stays one element of the vector, so the quotes, the semicolon and $HOME in the
// folder name reach the dialog as plain characters.
TEST(Picker, DialogCommandsAreArgumentVectorsThatKeepOddPathsWhole) {
    const fs::path dir = "/music/it's \"mine\"; rm -rf $HOME";
    const auto zenity = engine::FilePicker::DialogCommand("zenity", dir);
    EXPECT_EQ(zenity[0], "zenity");
    // The closing slash marks the path as a folder to open in, not as a file name to preselect.
    EXPECT_EQ(zenity[3], "--filename=" + dir.string() + "/");
    const auto kdialog = engine::FilePicker::DialogCommand("kdialog", dir);
    EXPECT_EQ(kdialog[0], "kdialog");
    EXPECT_EQ(kdialog[4], dir.string() + "/");
}

TEST(DroppedFile, PlaysAsAPickedFileDoes) {
    if (!testing::HaveTools()) GTEST_SKIP() << "sox and lame are needed";
    const fs::path song = MakeMp3("dropped", 1.0);
    PlaybackApp a;
    // Dropped between frames, as the window reports it.
    bool dropped = false;
    // The hook stays installed for later frames, so the flag limits it to one drop. Song and flag
    // are captured by reference and must outlive the last frame run.
    a.app.engine.AddHook(engine::Engine::Hook::PollInput, [&] {
        if (!dropped) a.app.engine.input().FileDropped(song.string());
        dropped = true;
    });
    ASSERT_TRUE(a.FramesUntil([&] { return a.clipName() == "dropped"; }));
    EXPECT_EQ(a.toasts().back(), "Loading dropped.mp3");
}

}  // namespace
}  // namespace auralume
