#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/playback/PlaybackTestSupport.h"

namespace auralume {
namespace {

using testing::MakeMp3;
using testing::MakeTempDir;
using testing::PlaybackApp;
namespace fs = std::filesystem;

// Skipping in SetUp keeps the test body from running at all, so the tests here need no check of
// their own for the tools.
class SongFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::HaveTools()) GTEST_SKIP() << "sox and lame are needed";
    }
};

// Files of every kind the app meets: the clip has the file's exact length and plays.
TEST_F(SongFiles, EveryEncodingPlaysWithItsExactLength) {
    // The name serves as file name and as the clip name that PlayFile waits for, so it must differ
    // between cases; MakeMp3 would otherwise return the earlier file from its cache.
    struct Case {
        const char* name;
        int rate;
        int channels;
        std::vector<std::string> lame;
    };
    const std::vector<Case> cases = {
        {"cbr_stereo_44k", 44100, 2, {"-b", "128"}},
        {"vbr_stereo_48k", 48000, 2, {"-V", "4"}},
        {"cbr_mono_48k", 48000, 1, {"-b", "64"}},
        {"vbr_mono_44k", 44100, 1, {"-V", "6"}},
        {"tagged_stereo_44k",
         44100,
         2,
         {"-b", "96", "--id3v2-only", "--tt", "A title", "--ta", "Someone"}},
    };
    PlaybackApp a;
    for (const Case& c : cases) {
        const fs::path mp3 = MakeMp3(c.name, 1.5, c.rate, c.channels, c.lame);
        ASSERT_FALSE(mp3.empty()) << c.name;
        ASSERT_TRUE(a.PlayFile(mp3)) << c.name;
        // MP3 data comes in whole frames: 1.5 s at 44100 Hz is 66150 samples, or about 57.4 frames
        // of 1152. The length matches just when the encoder's padding is left out.
        EXPECT_FLOAT_EQ(a.source().clip->length(), 1.5f) << c.name;
        // Seconds are cut, not rounded: 1.5 s reads 0:01.
        EXPECT_EQ(a.c()._Text_MP3Progress->text, "0:00 / 0:01") << c.name;
        a.Frames(30);
        EXPECT_NEAR(a.source().time(), 0.5f, 0.02f) << c.name;
    }
    EXPECT_TRUE(a.toasts().empty());
}

TEST_F(SongFiles, ProgressTextAndSliderFollowTheSongAndSeeking) {
    // 245 s, as in "1:15 / 4:05"; a low rate keeps the encoding quick.
    const fs::path mp3 = MakeMp3("long_245s", 245.0, 8000, 1, {"-b", "8"});
    PlaybackApp a;
    ASSERT_TRUE(a.PlayFile(mp3));
    // 75.9 s is cut to 1:15. One frame later it is still below 76 s, and 60 more frames bring it
    // to about 76.9 s, which reads 1:16.
    a.c()._Slider_MP3Progress->SetValue(75.9f / 245.0f);  // the user drags the slider
    a.Frames(1);
    EXPECT_EQ(a.c()._Text_MP3Progress->text, "1:15 / 4:05");
    EXPECT_NEAR(a.c()._Slider_MP3Progress->value(), a.source().time() / 245.0f, 0.1f / 245.0f);
    a.Frames(60);
    EXPECT_EQ(a.c()._Text_MP3Progress->text, "1:16 / 4:05");
}

TEST_F(SongFiles, FileSongsEndIntoTheListOrThemselves) {
    const fs::path storage = MakeTempDir("songs-storage");
    for (const char* name : {"a_first", "b_second", "c_third"})
        fs::copy_file(MakeMp3(name, 0.5), storage / (std::string(name) + ".mp3"));
    struct Case {
        int mode;
        std::string next;
    };
    // Mode 0 goes on to the next song in the list, mode 1 repeats the same song and mode 2 takes
    // one of the others, so its expected name is left empty and both candidates are accepted.
    for (const Case& e : {Case{0, "b_second"}, Case{1, "a_first"}, Case{2, ""}}) {
        PlaybackApp a(4, 0.5, storage);
        a.c().settings().SetRepeatState(e.mode);
        // The follower comes from the scanned list, so the scan must be done before the short song
        // ends.
        ASSERT_TRUE(a.FramesUntil([&] { return a.c()._FilesLoaded.load(); }));
        ASSERT_TRUE(a.PlayFile(storage / "a_first.mp3"));
        // Played to its end (0.5 s), then the follower starts from the top.
        float latest = 0.0f;
        // In mode 1 the clip name never changes, so a restart is recognised by the time falling
        // back, say from 0.48 s to 0.02 s. The 0.05 s margin keeps tiny backward steps from
        // counting.
        const bool followed = a.FramesUntil([&] {
            const float t = a.source().time();
            const bool restarted = t + 0.05f < latest;
            latest = t;
            return a.source().isPlaying() && (a.clipName() != "a_first" || restarted);
        });
        ASSERT_TRUE(followed) << e.mode;
        if (e.mode == 2)
            EXPECT_TRUE(a.clipName() == "b_second" || a.clipName() == "c_third") << a.clipName();
        else
            EXPECT_EQ(a.clipName(), e.next) << e.mode;
        EXPECT_FALSE(a.c()._LastClickWasSampleSong);
        // Next follows the song list too, not the sample songs.
        const size_t played = a.c()._MP3PlayedHistory.size();
        a.c().BtnClicked_Next();
        // The entry is added by the click, before the next file has loaded.
        EXPECT_EQ(a.c()._MP3PlayedHistory.size(), played + 1);
    }
}

TEST_F(SongFiles, PreviousWalksBackThroughThePlayedHistory) {
    PlaybackApp a;
    const fs::path A = MakeMp3("hist_a", 1.0), B = MakeMp3("hist_b", 1.0),
                   C = MakeMp3("hist_c", 1.0);
    for (const fs::path& p : {A, B, C}) ASSERT_TRUE(a.PlayFile(p));
    EXPECT_EQ(a.c()._MP3PlayedHistory,
              (std::vector<std::string>{A.string(), B.string(), C.string()}));

    // Previous drops the current song from the end of the history and plays the one before it
    // without adding it again: A, B, C becomes A, B.
    a.c().BtnClicked_Previous();
    ASSERT_TRUE(a.FramesUntil([&] { return a.clipName() == "hist_b"; }));
    EXPECT_EQ(a.c()._MP3PlayedHistory, (std::vector<std::string>{A.string(), B.string()}));

    // With a single entry there is nothing to go back to, so that song is played again and stays
    // in the history. The clip is still hist_b here, so seeing hist_a proves a load took place.
    a.c()._MP3PlayedHistory = {A.string()};
    a.c().BtnClicked_Previous();
    ASSERT_TRUE(a.FramesUntil([&] { return a.clipName() == "hist_a"; }));
    EXPECT_EQ(a.c()._MP3PlayedHistory, (std::vector<std::string>{A.string()}));

    // An empty history makes the press do nothing: no entry appears and the clip stays.
    a.c()._MP3PlayedHistory.clear();
    a.c().BtnClicked_Previous();
    a.Frames(5);
    EXPECT_TRUE(a.c()._MP3PlayedHistory.empty());
    EXPECT_EQ(a.clipName(), "hist_a");
}

TEST_F(SongFiles, UnplayableFilesToastAndLeaveThePlayingSongAlone) {
    const fs::path dir = MakeTempDir("broken");
    const fs::path empty = dir / "empty.mp3", text = dir / "notes.mp3", cut = dir / "cut.mp3";
    std::ofstream(empty).close();
    std::ofstream(text) << "a shopping list, not a song\n";
    {
        const fs::path good = MakeMp3("for_cutting", 1.0);
        std::ifstream in(good, std::ios::binary);
        // 150 bytes are too few for even one whole frame at 64 kbit/s.
        std::vector<char> head(150);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(cut, std::ios::binary).write(head.data(), in.gcount());
    }
    // Long enough to outlast every wait below.
    PlaybackApp a(1, 600.0);
    a.c().SampleSongButtonClicked(0, false);
    size_t toasts = 0;
    for (const fs::path& p : {empty, text, cut, dir / "missing.mp3"}) {
        a.c().MP3ItemClicked(p.string());
        // The message is the same for each file, so a new failure is recognised by the growing
        // count, not by the text.
        ASSERT_TRUE(a.FramesUntil([&] { return a.toasts().size() > toasts; })) << p;
        toasts = a.toasts().size();
        EXPECT_EQ(a.toasts().back(), "Load failed - code E2") << p;
        EXPECT_FALSE(a.c()._MP3LoadingText->gameObject().activeSelf()) << p;
        // The old clip stays on the source through a failed load, so the sample song plays on.
        EXPECT_EQ(a.clipName(), "song0") << p;
        EXPECT_TRUE(a.source().isPlaying()) << p;
    }
    // Every choice is history, failed ones too; the sample song no longer counts as the last.
    EXPECT_EQ(a.c()._MP3PlayedHistory.size(), 4u);
    EXPECT_FALSE(a.c()._LastClickWasSampleSong);
}

TEST_F(SongFiles, TruncatedFilePlaysWhatItHolds) {
    const fs::path good = MakeMp3("for_halving", 2.0, 44100, 2, {"-b", "128"});
    const fs::path half = MakeTempDir("half") / "half.mp3";
    fs::copy_file(good, half);
    // At a constant bit rate bytes are proportional to time, so half of a 2 s file holds about 1
    // s. The bounds leave room for headers and the frame cut in two.
    fs::resize_file(half, fs::file_size(good) / 2);
    PlaybackApp a;
    ASSERT_TRUE(a.PlayFile(half));
    EXPECT_GT(a.source().clip->length(), 0.8f);
    EXPECT_LT(a.source().clip->length(), 1.2f);
    EXPECT_TRUE(a.toasts().empty());
}

TEST_F(SongFiles, LoadingTextDependsOnTheFileSize) {
    struct Case {
        off_t size;
        const char* text;
    };
    const fs::path dir = MakeTempDir("sizes");
    PlaybackApp a;
    // Sizes on both sides of each step: the longer texts begin at exactly 20000000 and 50000000
    // bytes.
    for (const Case c : {Case{19999999, "Loading MP3..."},
                         Case{20000000, "Loading MP3...\nLarge files may take a while"},
                         Case{49999999, "Loading MP3...\nLarge files may take a while"},
                         Case{50000000, "Loading MP3...\nLarge file - Trying to load..."}}) {
        const fs::path file = dir / ("size_" + std::to_string(c.size) + ".mp3");
        testing::WriteSizedFile(file, c.size);
        a.c().MP3ItemClicked(file.string());
        EXPECT_EQ(a.c()._MP3LoadingText->text, c.text) << c.size;
        const size_t before = a.toasts().size();
        // These files hold no sound, so each load ends in a toast. Waiting for it keeps one load
        // from running into the next case.
        ASSERT_TRUE(a.FramesUntil([&] { return a.toasts().size() > before; }));
    }
}

TEST_F(SongFiles, WithoutStoragePermissionNothingLoads) {
    const fs::path mp3 = MakeMp3("needs_permission", 1.0);
    PlaybackApp a;
    // Denied after start-up, so it is the click that meets the missing permission.
    a.app.engine.platform().permissions.Deny(engine::kPermissionReadStorage);
    const std::string before = a.clipName();
    a.c().MP3ItemClicked(mp3.string());
    a.Frames(30);
    EXPECT_EQ(a.clipName(), before);
    EXPECT_FALSE(a.c()._MP3LoadingText->gameObject().activeSelf());
    EXPECT_TRUE(a.toasts().empty());
    // The click is recorded in the history even though nothing was loaded and no toast was shown.
    EXPECT_EQ(a.c()._MP3PlayedHistory.size(), 1u);
}

}  // namespace
}  // namespace auralume
