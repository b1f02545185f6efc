/*
 * Runs the app inside the test process and steps it frame by frame through the launch intro,
 * checking the controller's public state after each stage. A directory with an earlier run leads
 * to the title and then the remembered visualizer; a new one leads to the first launch choice,
 * whose branches end in a demo, a tour of the buttons or a plain skip. Time is game time at 60
 * frames a second, so waits are counted in frames and do not depend on the machine's speed. The
 * intro must be switched on before the first frame, which IntroApp does and a bare HeadlessApp
 * does not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"
#include "src/visualizers/Visualizer.h"
#include "tests/support/AppFixture.h"
#include "tools/songsynth/Score.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

// One frame of game time, about 0.017 s. Time checks allow one or two of these, since a change is
// seen only after the frame that made it.
constexpr float kFrame = 1.0f / 60.0f;

// A null pointer counts as hidden, and so does an active object under an inactive parent. Checks
// that something is shown therefore fail on a missing object instead of crashing, while checks
// that it is hidden pass.
bool Shown(engine::GameObject* o) {
    return o && o->activeInHierarchy();
}
bool Shown(engine::ui::Button* b) {
    return b && b->gameObject().activeInHierarchy();
}
bool Shown(engine::ui::CanvasGroup* g) {
    return g && g->gameObject().activeInHierarchy();
}

// The app launched with its intro, on a data directory that may hold an earlier run.
struct IntroApp {
    // HeadlessApp starts with the intro skipped. Clearing the flag here, before any frame has run,
    // is what lets the sequence play.
    explicit IntroApp(const std::filesystem::path& dir) : app(dir) {
        app.controller->_SkipIntro = false;
    }
    MainController& c() { return *app.controller; }
    double time() { return app.engine.scene().time().time; }
    bool IntroRuns() { return c().IsSequenceRunning("IntroAnimationSequence"); }
    // Runs frames until `done` holds; false after `seconds` of game time.
    template <typename Predicate>
    bool RunUntil(Predicate done, double seconds) {
        // 12 seconds means at most 720 frames. The condition is tested before each frame, so one
        // that already holds costs no time, and once more after the last.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            app.Frames(1);
        }
        return done();
    }
    // -1 stands for no visualizer, so it cannot be mistaken for preset 0.
    int PresetShown() { return c()._Visualizer ? c()._Visualizer->GetPresetId() : -1; }
    bool Playing() { return c()._AudioSource && c()._AudioSource->isPlaying(); }
    HeadlessApp app;
};

// The state the interface must be left in after an intro clip: shown, Play offered, silence.
void ExpectReadyAndSilent(IntroApp& a) {
    MainController& c = a.c();
    EXPECT_FALSE(c._IsShowingIntro);
    EXPECT_TRUE(Shown(c._Panel_UI));
    EXPECT_TRUE(Shown(c._Btn_Play));
    EXPECT_FALSE(Shown(c._Btn_Pause));
    EXPECT_FALSE(a.Playing());
    EXPECT_EQ(c._AudioSourceState, AUDIOSOURCE_STATE::STOPPED);
    EXPECT_FALSE(Shown(c._IntroTextObject));
}

TEST(Intro, ALaterLaunchShowsTheTitleThenTheLastVisualizerWithPlayOffered) {
    const auto dir = MakeTempDir("intro-later");
    {
        // The block destroys this app before the next one opens the same directory, so the two
        // launches do not overlap.
        HeadlessApp first(dir);  // its intro ends at once; the visualizer is stored from here on
        first.Frames(2);
        // The stored values differ from the intro's own: preset 0 against 1, and sensitivity 0.7
        // against 1.5. Equal values could not show whether the intro restores what it replaced.
        first.controller->BtnClicked_ThemeCombined(0, 0, 0, true);
        first.controller->Slider_Sensitivity_Changed(0.7f);
        first.Frames(1);
    }
    IntroApp a(dir);
    a.app.Frames(2);
    MainController& c = a.c();
    ASSERT_TRUE(a.IntroRuns());
    EXPECT_TRUE(c._IsShowingIntro);
    EXPECT_FALSE(Shown(c._Panel_UI));
    EXPECT_TRUE(Shown(c._IntroTextObject));
    EXPECT_EQ(a.PresetShown(), 1) << "the intro shows its own theme";
    EXPECT_FLOAT_EQ(c._Sensitivity, 1.5f);
    ASSERT_TRUE(a.Playing()) << "the intro clip plays";
    // Kept by name for the check after Play, when the source holds another clip.
    const std::string introClip = c._AudioSource->clip->name();

    // The Back key and the secondary button are the user's toggles: ignored now.
    c.ToggleUI(true, true);
    EXPECT_FALSE(Shown(c._Panel_UI));

    // Read while the intro clip is still on the source.
    const double clipLength = c._AudioSource->clip->length();
    ASSERT_TRUE(a.RunUntil([&] { return Shown(c._Panel_UI); }, 12.0));
    // The longer of title and clip decides, then half a second of fade. With a clip under 3.33 s
    // the earliest moment is 3.33 + 0.5 s, less two frames, or 3.8 s.
    EXPECT_GE(a.time(), std::max(1.0 / 0.3, clipLength) + 0.5 - 2 * kFrame)
        << "the title and the clip, then the fade";
    ExpectReadyAndSilent(a);
    EXPECT_EQ(c._CurrentVisualizerId, 0);
    EXPECT_EQ(a.PresetShown(), 0) << "the remembered preset is back";
    EXPECT_EQ(c._CombinedButtonClickedId, 0);
    EXPECT_FLOAT_EQ(c._Sensitivity, 0.7f) << "the stored sensitivity is back";
    EXPECT_FALSE(a.IntroRuns());

    // Silence stays: nothing follows the intro clip, and Play starts a song, not the intro.
    a.app.Frames(120);
    EXPECT_FALSE(a.Playing());
    EXPECT_TRUE(c._MP3PlayedHistory.empty());
    ASSERT_TRUE(c._Btn_Play->Click());
    a.app.Frames(2);
    EXPECT_TRUE(a.Playing());
    ASSERT_NE(c._AudioSource->clip, nullptr);
    EXPECT_NE(c._AudioSource->clip->name(), introClip);
    // Compared by pointer: the first sample song's own clip, not merely one with the same name.
    EXPECT_EQ(c._AudioSource->clip, c._SampleSongs[0].Clip);
    EXPECT_TRUE(Shown(c._Btn_Pause));
    EXPECT_FALSE(Shown(c._Btn_Play));
}

TEST(Intro, SkippedTheLaunchIsReadyAtOnce) {
    HeadlessApp app(MakeTempDir("intro-skip"));  // as --skip-intro
    app.Frames(2);
    MainController& c = *app.controller;
    EXPECT_FALSE(c._IsShowingIntro);
    EXPECT_TRUE(Shown(c._Panel_UI));
    EXPECT_TRUE(Shown(c._Btn_Play));
    EXPECT_FALSE(Shown(c._Btn_Pause));
    EXPECT_FALSE(c._AudioSource->isPlaying());
    // The directory is new, so with the intro running this launch would have offered the choice.
    EXPECT_FALSE(Shown(c._FirstBootChoicePanel));
}

TEST(Intro, TheFirstLaunchOffersTheChoiceAndWaitsForIt) {
    IntroApp a(MakeTempDir("intro-offer"));
    MainController& c = a.c();
    ASSERT_TRUE(a.RunUntil([&] { return Shown(c._FirstBootChoicePanel); }, 12.0));
    EXPECT_GE(a.time(), 3.33 - kFrame);
    EXPECT_FALSE(Shown(c._Panel_UI));
    EXPECT_EQ(c._CurrentGradientId, 0);
    // Its three buttons carry their texts in the current language.
    for (const char* name :
         {"_Btn_FirstBootChoice1", "_Btn_FirstBootChoice2", "_Btn_FirstBootSkip"})
        EXPECT_TRUE(Shown(c._FirstBootChoicePanel->Find(name))) << name;
    // Twenty seconds without input; a timeout on the panel would show here.
    a.app.Frames(20 * 60);
    EXPECT_TRUE(Shown(c._FirstBootChoicePanel)) << "the panel waits for the user";
    EXPECT_TRUE(c._IsShowingIntro);
}

// Each choice runs its branch to the end state of the first launch.
TEST(Intro, EachFirstLaunchChoiceRunsItsBranchToTheEnd) {
    // One row per button: the song it starts, the sensitivity during its branch and the usage
    // event it sends. Skip starts no song, and its 1.5 is the sensitivity the intro already uses.
    struct Case {
        const char* button;
        int sampleSong;  // -1: none
        float demoSensitivity;
        const char* usageEvent;
    } cases[] = {
        {"_Btn_FirstBootChoice1", 2, 0.5f, "firstboot - dubstep"},
        {"_Btn_FirstBootChoice2", 4, 0.4f, "firstboot - relaxing"},
        {"_Btn_FirstBootSkip", -1, 1.5f, "firstboot - skip"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        IntroApp a(MakeTempDir("intro-choice"));
        MainController& c = a.c();
        ASSERT_TRUE(a.RunUntil([&] { return Shown(c._FirstBootChoicePanel); }, 12.0));
        auto* button = c._FirstBootChoicePanel->Find(k.button)->GetComponent<engine::ui::Button>();
        ASSERT_TRUE(button->Click());
        // Two frames let the click take effect while the branch is still at its start, so the
        // demo's values are seen before the end state replaces them.
        a.app.Frames(2);
        EXPECT_FALSE(Shown(c._FirstBootChoicePanel));
        const auto& events = a.app.engine.platform().usage.sent();
        EXPECT_NE(std::find(events.begin(), events.end(), k.usageEvent), events.end());
        EXPECT_FLOAT_EQ(c._Sensitivity, k.demoSensitivity);
        if (k.sampleSong >= 0) {
            EXPECT_EQ(c._AudioSource->clip, c._SampleSongs[static_cast<size_t>(k.sampleSong)].Clip);
            EXPECT_FALSE(Shown(c._SampleSongDisplayGroup)) << "the demo shows its own captions";
        }

        // The limit covers the whole branch, demo and tour included. The checks that follow
        // describe one end state shared by all three choices, apart from the sound.
        ASSERT_TRUE(a.RunUntil([&] { return !a.IntroRuns(); }, 90.0));
        EXPECT_FALSE(c._IsShowingIntro);
        EXPECT_TRUE(Shown(c._Panel_UI));
        EXPECT_EQ(c._CurrentVisualizerId, 0);
        EXPECT_EQ(a.PresetShown(), 1);
        EXPECT_EQ(c._CombinedButtonClickedId, 1);
        EXPECT_EQ(c._CurrentGradientId, 0);
        // Differs from the sensitivity of the relaxing demo, 0.4, and of the skip, 1.5, so those
        // two rows prove that it was reset.
        EXPECT_FLOAT_EQ(c._Sensitivity, 0.5f) << "the stored default is back";
        EXPECT_TRUE(c.IsSequenceRunning("HighlightListButton"));
        EXPECT_FALSE(Shown(c._FirstBootArrowGroup));
        if (k.sampleSong >= 0) {
            // The demo's song plays on, under the pause button; its caption waits for full screen.
            EXPECT_TRUE(a.Playing());
            EXPECT_EQ(c._AudioSource->clip, c._SampleSongs[static_cast<size_t>(k.sampleSong)].Clip);
            EXPECT_TRUE(Shown(c._Btn_Pause));
            EXPECT_FALSE(Shown(c._Btn_Play));
            EXPECT_EQ(c._AudioSourceState, AUDIOSOURCE_STATE::PLAYING);
            // The caption must have a real line break in place of the <br> tag.
            const std::string caption = c._SampleSongDisplayText->text;
            EXPECT_NE(caption.find('\n'), std::string::npos) << caption;
            EXPECT_EQ(caption.find("<br>"), std::string::npos) << caption;
        } else {
            ExpectReadyAndSilent(a);
        }
    }
}

// The demo's song, as the synthesizer wrote it.
const songsynth::Song& ScoreOf(const std::string& clipName) {
    // Static, so the scores are made once and the returned reference stays valid after the call. A
    // local list would leave the caller with a dangling reference.
    static const std::vector<songsynth::Song> songs = songsynth::SampleSongs();
    // Links the clip's title in the app to the synthesizer's file name. A demo that moves to
    // another song needs an entry here, or the lookup ends in the exception below.
    static const std::vector<std::pair<std::string, std::string>> names = {
        {"Voltage Drop", "sample_song_1"}, {"Still Water", "sample_song_3"}};
    for (const auto& [name, file] : names)
        if (name == clipName)
            for (const songsynth::Song& s : songs)
                if (s.file == file) return s;
    throw std::logic_error("no score for " + clipName);
}

// Every picture change of the demo happens on a downbeat of its song: the time into the song
// of each change is a whole number of bars after the song's lead-in.
TEST(Intro, TheDemoCutsLandOnTheSongsDownbeats) {
    for (const char* button : {"_Btn_FirstBootChoice1", "_Btn_FirstBootChoice2"}) {
        SCOPED_TRACE(button);
        IntroApp a(MakeTempDir("intro-beats"));
        MainController& c = a.c();
        ASSERT_TRUE(a.RunUntil([&] { return Shown(c._FirstBootChoicePanel); }, 12.0));
        c._FirstBootChoicePanel->Find(button)->GetComponent<engine::ui::Button>()->Click();
        a.app.Frames(1);
        const songsynth::Song& song = ScoreOf(c._AudioSource->clip->name());
        // Four beats to a bar. At 120 bpm, for example, a beat is 0.5 s and a bar 2 s, and a
        // one-beat pickup puts the first downbeat at 0.5 s.
        const double bar = 4.0 * 60.0 / song.bpm;
        const double leadIn = song.pickupBeats * 60.0 / song.bpm;

        std::vector<double> changes;  // song time of each new theme or gradient
        // Taken one frame after the click, so the look the demo starts with is the baseline and
        // not a change.
        int theme = c._CombinedButtonClickedId, gradient = c._CurrentGradientId;
        // The returning interface marks the end of the demo; the cap stops a look that changes far
        // too often from filling the list.
        while (!Shown(c._Panel_UI) && changes.size() < 20) {
            a.app.Frames(1);
            // One entry per frame, even when theme and gradient change together, which is why the
            // double change counts once in the nine.
            if (c._CombinedButtonClickedId != theme || c._CurrentGradientId != gradient)
                changes.push_back(c._AudioSource->time());
            theme = c._CombinedButtonClickedId;
            gradient = c._CurrentGradientId;
        }
        // Five theme cuts (one also changes the gradient at the same moment) and four colours.
        ASSERT_EQ(changes.size(), 9u);
        // Continuing the 120 bpm example, a change at 8.51 s is (8.51 - 0.5) / 2 = 4.005 bars in.
        // The tolerance of one and a half frames is 0.0125 bars there, so it passes.
        for (double t : changes) {
            const double bars = (t - leadIn) / bar;
            EXPECT_NEAR(bars, std::round(bars), 1.5 * kFrame / bar) << "at " << t << " s";
        }
        EXPECT_GT(changes.front(), leadIn + 3.0 * bar) << "the first cut comes after the build-up";
    }
}

// The tour stands above each button in turn, with its label, in this order.
TEST(Intro, TheTourVisitsTheButtonsInOrder) {
    IntroApp a(MakeTempDir("intro-tour"));
    MainController& c = a.c();
    ASSERT_TRUE(a.RunUntil([&] { return Shown(c._FirstBootChoicePanel); }, 12.0));
    // Calls the handler directly; the button's own click is covered by the tests above.
    c.BtnClicked_FirstBootChoice1();
    ASSERT_TRUE(a.RunUntil([&] { return Shown(c._FirstBootArrowGroup); }, 60.0));

    struct Stop {
        std::string label;
        float x;
        double start;
    };
    std::vector<Stop> stops;
    // Samples the arrow on each frame. A new label opens a stop and records when it began; the
    // same label only updates the position, so x ends as the last one seen, after any movement.
    // Two neighbouring stops with equal labels would merge into one.
    while (Shown(c._FirstBootArrowGroup)) {
        const std::string label = c._FirstBootArrowText->text;
        const auto* rect = c._FirstBootArrowGroup->GetComponent<engine::ui::RectTransform>();
        if (stops.empty() || stops.back().label != label) stops.push_back({label, 0.0f, a.time()});
        stops.back().x = rect->screenRect().center().x;  // where it settles
        a.app.Frames(1);
    }
    const std::vector<std::string> labels{
        Localization::GetString(L_TAG::L_TAG_CHOOSE_COLOR_HERE),
        Localization::GetString(L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE),
        Localization::GetString(L_TAG::L_TAG_VARIOUS_SETTINGS),
        Localization::GetString(L_TAG::L_TAG_MUSIC_SELECTION)};
    // Must stop the test on a mismatch, because the code below indexes stops by the labels' count
    // and reads entries 0 to 2 directly.
    ASSERT_EQ(stops.size(), labels.size());
    // Label i is checked above button i, in tour order. The first two pairs cross by name: the
    // colour label stands over _Btn_Settings_Visualizer and the visualizer label over
    // _Btn_Settings_Color.
    const char* buttons[] = {"_Btn_Settings_Visualizer", "_Btn_Settings_Color",
                             "_Btn_Settings_Configuration", "_Btn_List"};
    for (size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(buttons[i]);
        EXPECT_EQ(stops[i].label, labels[i]);
        engine::GameObject* target = c._Panel_UI->Find(buttons[i]);
        ASSERT_NE(target, nullptr);
        const float centre =
            target->GetComponent<engine::ui::RectTransform>()->screenRect().center().x;
        // Only the horizontal centre is compared, so the arrow's height above the button is free
        // to change.
        EXPECT_NEAR(stops[i].x, centre, 2.0f);
    }
    // The first stop takes 5 s, the others 3.03 s.
    EXPECT_NEAR(stops[1].start - stops[0].start, 5.0, 2 * kFrame);
    // 1 / 0.33 is 3.03 s. Only the starts are recorded, so the length of the last stop is not
    // checked.
    EXPECT_NEAR(stops[2].start - stops[1].start, 1.0 / 0.33, 2 * kFrame);
    EXPECT_FALSE(Shown(c._Panel_UI)) << "the interface hides again for the last caption";
}

}  // namespace
}  // namespace auralume
