/*
 * Drives the controller's transport (play, pause, stop, next, repeat and seek) and checks the
 * audio source, clip name, buttons and slider after a set number of frames. Song time advances
 * with the frames at 60 per second, so frame counts are chosen against the clip length passed to
 * PlaybackApp. The repeat state and _LastSampleSongId together decide which song follows, both on
 * a Next click and at a song's end. The last two tests cover the song info display, which fades
 * frame by frame, and the intro clip.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/playback/PlaybackTestSupport.h"

namespace auralume {
namespace {

using testing::PlaybackApp;

// A null button counts as not shown, so a missing one fails the EXPECT_TRUE checks instead of
// crashing the test.
bool Shown(engine::ui::Button* b) {
    return b && b->gameObject().activeSelf();
}

TEST(SongTime, FormatsMinutesAndTwoDigitSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded: 75.9 gives 1:15 and 59.99 stays at 0:59. A negative time reads
    // as 0:00.
    for (const Case c : {Case{75.9f, "1:15"}, Case{245.0f, "4:05"}, Case{0.0f, "0:00"},
                         Case{59.99f, "0:59"}, Case{600.0f, "10:00"}, Case{-1.0f, "0:00"}})
        EXPECT_EQ(MainController::FormatSongTime(c.seconds), c.text) << c.seconds;
}

TEST(Transport, PlayPauseStopSwapTheButtonsAndKeepTheState) {
    PlaybackApp a;
    MainController& c = a.c();
    c.SampleSongButtonClicked(0, false);
    a.Frames(6);
    EXPECT_EQ(c._AudioSourceState, AUDIOSOURCE_STATE::PLAYING);
    EXPECT_FALSE(Shown(c._Btn_Play));
    EXPECT_TRUE(Shown(c._Btn_Pause));

    c.BtnClicked_Pause();
    // Read straight after the pause, so any drift during the ten frames that follow would show.
    const float paused = a.source().time();
    a.Frames(10);
    EXPECT_EQ(c._AudioSourceState, AUDIOSOURCE_STATE::PAUSED);
    EXPECT_FLOAT_EQ(a.source().time(), paused);
    EXPECT_TRUE(Shown(c._Btn_Play));
    EXPECT_FALSE(Shown(c._Btn_Pause));

    c.BtnClicked_Play();
    a.Frames(3);
    // Play resumes from the paused place: three frames counted from zero would still lie below the
    // time already played.
    EXPECT_GT(a.source().time(), paused);

    c.BtnClicked_Stop();
    a.Frames(60);  // past the song's end: a stopped song never "ends" into the next one
    EXPECT_EQ(c._AudioSourceState, AUDIOSOURCE_STATE::STOPPED);
    EXPECT_FALSE(a.source().isPlaying());
    EXPECT_EQ(a.source().time(), 0.0f);
    EXPECT_EQ(c._Slider_MP3Progress->value(), 0.0f);
    // Stop rewinds to zero but keeps the clip, so Play can start the same song again.
    EXPECT_EQ(a.clipName(), "song0");
    EXPECT_TRUE(Shown(c._Btn_Play));
}

TEST(Transport, RepeatCyclesThroughItsModesAndTheIconFollows) {
    PlaybackApp a;
    MainController& c = a.c();
    auto& image = *c._Btn_Repeat->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(image.sprite, c._Sprite_Repeat_Repeat);
    // Each row holds the mode stored after one more click and the sprite that belongs to it; the
    // third click wraps from 2 back to 0.
    const std::vector<std::pair<int, std::string>> cycle = {{1, c._Sprite_Repeat_RepeatOne},
                                                            {2, c._Sprite_Repeat_Random},
                                                            {0, c._Sprite_Repeat_Repeat}};
    for (const auto& [mode, sprite] : cycle) {
        c._Btn_Repeat->Click();
        EXPECT_EQ(c.settings().RepeatState(), mode);
        EXPECT_EQ(image.sprite, sprite);
    }
    // A value from elsewhere that names no mode leaves the icon alone.
    c.settings().SetRepeatState(7);
    c.UpdateRepeatButtonState();
    EXPECT_EQ(image.sprite, c._Sprite_Repeat_Repeat);
    // From the unknown mode 7 a click goes to 0, not to 8.
    c._Btn_Repeat->Click();
    EXPECT_EQ(c.settings().RepeatState(), 0);
    // A tampered store: adding one to the largest int was undefined.
    c.settings().SetRepeatState(std::numeric_limits<int>::max());
    c._Btn_Repeat->Click();
    EXPECT_EQ(c.settings().RepeatState(), 0);
}

// Each row: repeat mode, the sample song that ends, and which may follow it.
struct EndCase {
    int mode;
    int playing;
    // Holds several ids when the follower is random; any one of them passes.
    std::vector<int> allowedNext;
};

class SampleSongEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(SampleSongEnd, TheRepeatModeDecidesWhatFollows) {
    const EndCase& e = GetParam();
    PlaybackApp a(4, 0.4);
    MainController& c = a.c();
    // Set before the song starts, so the mode is in place when the song runs out.
    c.settings().SetRepeatState(e.mode);
    c.SampleSongButtonClicked(e.playing, false);
    a.Frames(2);
    // Makes sure the intended song is on first; otherwise the follower below would be judged
    // against the wrong start.
    ASSERT_EQ(a.clipName(), "song" + std::to_string(e.playing));
    // 0.4 s of song: it has ended and the follower has begun well within 40 frames.
    a.Frames(40);
    EXPECT_EQ(c._AudioSourceState, AUDIOSOURCE_STATE::PLAYING);
    EXPECT_TRUE(a.source().isPlaying());
    const int next = c._LastSampleSongId;
    EXPECT_NE(std::find(e.allowedNext.begin(), e.allowedNext.end(), next), e.allowedNext.end())
        << "followed by " << next;
    EXPECT_EQ(a.clipName(), "song" + std::to_string(next));
    // The follower starts from the top: it has played well under the 40 frames.
    EXPECT_LT(a.source().time(), 0.35f);
}

// Song 3 is the last of four, so in order it wraps to 0. Mode 1 plays song 2 again, and the random
// mode may pick any song but the one that ended.
INSTANTIATE_TEST_SUITE_P(Modes, SampleSongEnd,
                         ::testing::Values(EndCase{0, 1, {2}}, EndCase{0, 3, {0}},
                                           EndCase{1, 2, {2}}, EndCase{2, 1, {0, 2, 3}}));

TEST(Transport, RandomNextNeverRepeatsAndReachesEveryOtherSong) {
    PlaybackApp a(4);
    MainController& c = a.c();
    c.settings().SetRepeatState(2);
    c.SampleSongButtonClicked(0, false);
    // With an even pick among the other three songs, the chance that a given song stays unseen
    // through 60 clicks is about (2/3)^60, roughly 3 in 10^11, so the check below is stable
    // without a fixed seed.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 60; ++i) {
        const int before = c._LastSampleSongId;
        c.BtnClicked_Next();
        EXPECT_NE(c._LastSampleSongId, before);
        ++seen[static_cast<size_t>(c._LastSampleSongId)];
    }
    for (int id = 0; id < 4; ++id) EXPECT_GT(seen[static_cast<size_t>(id)], 0) << id;

    // With a single song there is no other to pick, so the rule against repeats gives way and Next
    // stays on song 0.
    PlaybackApp single(1);
    single.c().settings().SetRepeatState(2);
    single.c().SampleSongButtonClicked(0, false);
    single.c().BtnClicked_Next();
    EXPECT_EQ(single.c()._LastSampleSongId, 0);
}

TEST(Transport, NextInOrderWrapsAfterTheLastSampleSong) {
    // Mode 1 repeats a song only when it ends by itself; an explicit Next moves on just as in mode
    // 0.
    for (int mode : {0, 1}) {
        PlaybackApp a(3);
        a.c().settings().SetRepeatState(mode);
        a.c().SampleSongButtonClicked(2, false);
        a.c().BtnClicked_Next();
        EXPECT_EQ(a.c()._LastSampleSongId, 0) << mode;
        a.c().BtnClicked_Next();
        EXPECT_EQ(a.c()._LastSampleSongId, 1) << mode;
    }
}

TEST(Transport, ChoosingASampleSongColoursItsButtonAndClosesTheList) {
    PlaybackApp a(3);
    MainController& c = a.c();
    // The checks below index three buttons, so a wrong count has to stop the test here.
    ASSERT_EQ(c._AllSampleSongButtons.size(), 3u);
    // As the user would: open the list, the sample-song tab, the entry.
    c.BtnClicked_List();
    c.BtnClicked_MP3List_SampleSongs();
    ASSERT_TRUE(c._MP3List->activeSelf());
    ASSERT_TRUE(c._AllSampleSongButtons[1]->Click());
    EXPECT_EQ(a.clipName(), "song1");
    EXPECT_FALSE(c._MP3List->activeSelf());
    // The alpha is the same for both colours; green and blue tell the chosen button from the rest.
    const engine::Color chosen{0.0f, 97.0f / 255.0f, 210.0f / 255.0f, 216.0f / 255.0f};
    const engine::Color other{0.2f, 0.2f, 0.2f, 216.0f / 255.0f};
    for (size_t i = 0; i < 3; ++i) {
        const auto& color =
            c._AllSampleSongButtons[i]->gameObject().GetComponent<engine::ui::Image>()->color;
        const engine::Color& want = i == 1 ? chosen : other;
        EXPECT_FLOAT_EQ(color.g, want.g) << i;
        EXPECT_FLOAT_EQ(color.b, want.b) << i;
        EXPECT_FLOAT_EQ(color.a, want.a) << i;
    }
    EXPECT_TRUE(c._LastClickWasSampleSong);
}

TEST(Transport, SeekingKeepsADeadBandAndStopsShortOfTheEnd) {
    PlaybackApp a(1, 10.0);
    MainController& c = a.c();
    c.SampleSongButtonClicked(0, false);
    a.Frames(60);  // 1 s in
    ASSERT_NEAR(a.source().time(), 1.0f, 0.02f);
    // The value is a slider place from 0 to 1 and expected is the resulting song time in seconds.
    // A negative expected means that the move must not seek.
    struct Case {
        float value;
        float expected;
    };
    // 10 s clip: 0.14 is 0.4 s away (no seek); 0.5 seeks; the end seeks to 1 s before it.
    for (const Case s : {Case{0.14f, -1.0f}, Case{0.5f, 5.0f}, Case{1.0f, 9.0f}, Case{0.95f, -1.0f},
                         Case{0.0f, 0.0f}}) {
        // No frames run inside the loop, so only a seek can change the time, and each row starts
        // where the last one left it. After 1.0 has sought to 9 s, 0.95 stands for 9.5 s, only 0.5
        // s away, and is ignored; 0.0 is 9 s away and seeks.
        const float before = a.source().time();
        c._Slider_MP3Progress->SetValue(s.value);
        if (s.expected < 0)
            EXPECT_FLOAT_EQ(a.source().time(), before) << s.value;
        else
            EXPECT_NEAR(a.source().time(), s.expected, 1e-3f) << s.value;
    }
    // The sequence's own per-frame slider update never seeks.
    c.SetMP3Progress(0.2f);
    a.Frames(30);
    // SetMP3Progress does move the song: 0.2 of 10 s is 2 s, and 30 frames add 0.5 s.
    EXPECT_NEAR(a.source().time(), 2.5f, 0.03f);
    EXPECT_NEAR(c._Slider_MP3Progress->value(), a.source().time() / 10.0f, 0.01f);
}

TEST(SampleSongDisplay, FadesInAQuarterSecondAndOutToInactive) {
    PlaybackApp a(2);
    MainController& c = a.c();
    engine::ui::CanvasGroup& group = *c._SampleSongDisplayGroup;
    c.ToggleSampleSongDisplay(true, "Hello\nthere");
    EXPECT_TRUE(group.gameObject().activeSelf());
    // The object becomes active at once but starts fully transparent; the frames that follow raise
    // the alpha.
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(c._SampleSongDisplayText->text, "Hello\nthere");
    a.Frames(7);
    // Each frame adds 4/60, so seven frames give about 0.467 and fifteen reach exactly 1.
    EXPECT_NEAR(group.alpha, 7 * 4.0f / 60.0f, 1e-4f);
    a.Frames(8);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    // While shown, choosing a song that has info changes the text only.
    c.SampleSongButtonClicked(1, false);
    EXPECT_EQ(c._SampleSongDisplayText->text, "Song 1\ninfo");
    EXPECT_TRUE(group.gameObject().activeSelf());
    // The intro flag hides it.
    c.SampleSongButtonClicked(1, true);
    // Fourteen frames leave 1 - 56/60 = 0.067 of the alpha, so the group is still active. The
    // fifteenth takes it to 0 and deactivates the object.
    a.Frames(14);
    EXPECT_TRUE(group.gameObject().activeSelf());
    a.Frames(1);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.gameObject().activeSelf());

    // Hidden: a song with info still changes only the text.
    c.SampleSongButtonClicked(0, false);
    // Longer than the 15 frames of a full fade, so a fade-in started by mistake would be visible
    // by now.
    a.Frames(20);
    EXPECT_EQ(c._SampleSongDisplayText->text, "Song 0\ninfo");
    EXPECT_FALSE(group.gameObject().activeSelf());
}

TEST(Transport, TheIntroClipEndsIntoSilenceNotIntoTheSongList) {
    const auto storage = testing::MakeTempDir("intro-storage");
    // Puts a file in the storage, so that the silence after the intro is not just due to an empty
    // list.
    testing::WriteSizedFile(storage / "waiting.mp3", 4000);
    testing::PlaybackApp a(2, 0.5, storage, {}, true);
    ASSERT_TRUE(a.FramesUntil([&] { return a.c()._FilesLoaded.load(); }));
    const std::string intro = a.clipName();
    // A search from position 0 backwards can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(intro.rfind("Intro", 0), 0u) << intro;
    a.Frames(5 * 60);  // every intro clip is shorter than 5 s
    EXPECT_FALSE(a.source().isPlaying());
    EXPECT_EQ(a.clipName(), intro);
    EXPECT_TRUE(a.c()._MP3PlayedHistory.empty());
}

}  // namespace
}  // namespace auralume
