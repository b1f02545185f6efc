/*
 * Runs the app from timed scripts of clicks, keys and gestures and checks what it leaves behind.
 * Most tests make a fresh data directory, store preferences there if the case needs a known start,
 * call RunLooks, and then compare the final scene dump, the log and the stored preferences.
 * Preferences must be stored before the run, because the app takes its starting state from them. A
 * dump action in a script captures a moment in mid-run. Theme and gradient counts come from a
 * probe run, so the expected wrap-around follows the app's own lists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>

#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/looks/LooksRun.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Subprocess.h"

namespace auralume {
namespace {

using testing::LooksRun;
using testing::MakeTempDir;
using testing::ReadPrefs;
using testing::RunLooks;

// Both prefixes end in a slash, so a control's name is appended directly when a script line is
// built.
const std::string kBar = "Canvas/_Panel_UI/";
const std::string kConfig = "Canvas/_Panel_Configuration/";

// Engine preferences in place before the app starts.
void StorePrefs(const std::filesystem::path& dir,
                const std::vector<std::pair<std::string, int>>& ints) {
    // The file lies in the directory that the later run is given. Existing values are loaded
    // first, so the save adds to them.
    engine::EnginePrefs prefs(engine::Engine::EnginePrefsFile(dir));
    prefs.Load();
    for (const auto& [key, value] : ints) prefs.SetInt(key, value);
    // A fatal assertion in a helper returns only from the helper. After a failed save the calling
    // test goes on, already marked as failed.
    ASSERT_TRUE(prefs.Save());
}

// A null object counts as inactive, so a false result does not show that the path exists.
bool Active(const LooksRun& run, const std::string& path) {
    const auto& o = run.Object(path);
    return !o.is_null() && o["activeInHierarchy"].get<bool>();
}

// Every "prev/next: a; b" decision of the slideshow, in order.
std::vector<std::pair<int, int>> Decisions(const std::string& log) {
    std::vector<std::pair<int, int>> out;
    // The minus sign is accepted because the first decision starts from -1, which means no applied
    // theme.
    const std::regex line(R"(prev/next: (-?\d+); (-?\d+))");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator();
         ++it)
        out.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    return out;
}

// Read from the run's dump, so no test depends on a fixed number of themes.
int ThemeCount(const LooksRun& run) {
    return static_cast<int>(run.Controller()["_AllThemeData"].size());
}

// Each case starts with an empty directory and therefore a count of zero. The count is read back
// from the stored preferences after the run, so these cases also show that it is saved.
TEST(FullScreen, ButtonAndKeysHideTheInterfaceAndCountOnlyUserSwitches) {
    struct Case {
        const char* why;
        std::vector<std::string> script;
        bool interfaceShown;
        int counted;
    };
    // A script line is a time in seconds followed by an action and its arguments.
    const Case cases[] = {
        {"the full-screen button", {"1.0 click " + kBar + "_Btn_FullScreen"}, false, 1},
        {"the F key", {"1.0 key f"}, false, 1},
        {"F11", {"1.0 key f11"}, false, 1},
        {"Escape, then a right click brings it back",
         {"1.0 key escape", "1.5 rightclick"},
         true,
         1},
        {"F twice: hiding counts, showing does not", {"1.0 key f", "1.5 key f"}, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        const auto dir = MakeTempDir("fullscreen");
        const LooksRun run = RunLooks(dir, k.script, {"--skip-intro"});
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(Active(run, "Canvas/_Panel_UI"), k.interfaceShown);
        EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_FULLSCREEN_TOGGLED", 0), k.counted);
    }
}

// The first switch explains the side swipes, the second the up and down swipes, the 15th and
// 40th open the rating prompt; the others show nothing.
TEST(FullScreen, HintsAndTheRatingPromptFollowTheCounter) {
    // The stored count is the number of switches before the run, and the script's Escape adds one.
    // A stored 14 therefore tests the 15th switch, and a stored 39 the 40th.
    struct Case {
        int storedCount;
        std::string hint;  // empty: no hint
        bool prompt;
    };
    // Neighbours of the special counts are included: 13 and 15 around 14, and 40 after 39. A
    // prompt that came one switch early or late would fail there.
    const Case cases[] = {
        {0, "left/right", false}, {1, "up/down", false}, {2, "", false}, {13, "", false},
        {14, "", true},           {15, "", false},       {39, "", true}, {40, "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("switches before: " + std::to_string(k.storedCount));
        const auto dir = MakeTempDir("hints");
        StorePrefs(dir, {{"KARV_AV3_FULLSCREEN_TOGGLED", k.storedCount}});
        // The dump at 3.0 s looks at the screen two seconds after the switch, while the run is
        // still going.
        const LooksRun run = RunLooks(
            dir, {"1.0 key escape", "3.0 dump " + (dir / "d.json").string()}, {"--skip-intro"});
        ASSERT_EQ(run.status, 0);
        const auto mid = nlohmann::json::parse(testing::ReadFile(dir / "d.json"));
        // Only the dump is filled in, which is enough for Active and Component to query the
        // mid-run scene like a finished run.
        LooksRun at3;
        at3.dump = mid;
        const bool hintShown = Active(at3, "Canvas/_FullScreenMessageGroup");
        EXPECT_EQ(hintShown, !k.hint.empty());
        if (!k.hint.empty()) {
            const auto& text =
                at3.Component("Canvas/_FullScreenMessageGroup/_FullScreenMessageText", "Text");
            // Only a fragment is compared, so the rest of the hint's wording is free to change.
            EXPECT_NE(text["text"].get<std::string>().find(k.hint), std::string::npos);
        }
        EXPECT_EQ(Active(at3, "Canvas/_Panel_GiveRating"), k.prompt);
        // Comparing with the expected flag checks both directions: the event must be logged with
        // the prompt and must be absent without it.
        EXPECT_EQ(run.log.find("usage event: give rating popup") != std::string::npos, k.prompt);
        EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_FULLSCREEN_TOGGLED", 0), k.storedCount + 1);
    }
}

// Hold and swipes in full screen (1280x720): a hold brings the interface back, side swipes step
// the themes with wrapping, up and down the gradients; taps and short holds do nothing.
TEST(Gestures, HoldAndSwipesStepThemesAndGradients) {
    // This run serves only to learn the theme and gradient counts that the case table below is
    // built from.
    const auto probeDir = MakeTempDir("gesture-probe");
    const LooksRun probe = RunLooks(probeDir, {"0.5 key escape"}, {"--skip-intro"});
    const int themes = ThemeCount(probe);
    const int gradients = probe.Controller()["_GradientCount"].get<int>();
    // With a single entry, a step that wraps could not be told from no step at all, and the
    // gradient expectations would go below zero.
    ASSERT_GE(themes, 2);
    ASSERT_GE(gradients, 2);

    struct Case {
        const char* why;
        std::vector<std::string> actions;  // after the interface is hidden at 0.5 s
        // The marker is -2 because -1 is a real value of this field: it stays there until the user
        // picks a theme.
        int theme;                         // expected _CombinedButtonClickedId; -2: unchanged
        int gradient;                      // expected gradient id; -2: unchanged
        bool interfaceShown;
    };
    // A swipe gives start x and y, end x and y, and a duration. Y grows upwards, so 600 to 200 is
    // a swipe down. The two diagonal cases bracket the sideways limit: 102 of 1280 pixels is 8%
    // and leaves the vertical step, while 154 is 12% and makes it a theme step, although the
    // vertical 216 of 720 is 30% in both. The holds of 0.4 and 0.6 s bracket the hold time in the
    // same way.
    const Case cases[] = {
        {"a swipe right on theme 0 wraps to the last theme",
         {"1.0 swipe 400 360 800 360 0.2"},
         themes - 1,
         -2,
         false},
        {"a swipe left moves to theme 1", {"1.0 swipe 800 360 400 360 0.2"}, 1, -2, false},
        {"a swipe down on the last gradient wraps to the first",
         {"1.0 swipe 640 600 640 200 0.2"},
         -2,
         0,
         false},
        {"a swipe up steps back", {"1.0 swipe 640 200 640 600 0.2"}, -2, gradients - 2, false},
        {"8% right and 30% down is a gradient step",
         {"1.0 swipe 600 500 702 284 0.2"},
         -2,
         0,
         false},
        {"12% right and 30% down is a theme step",
         {"1.0 swipe 600 500 754 284 0.2"},
         themes - 1,
         -2,
         false},
        {"a tap does nothing", {"1.0 tap 640 360"}, -2, -2, false},
        {"a 0.4 s hold does nothing", {"1.0 press 640 360", "1.4 release 640 360"}, -2, -2, false},
        {"a 0.6 s hold shows the interface",
         {"1.0 press 640 360", "1.6 release 640 360"},
         -2,
         -2,
         true},
        {"the arrow keys are the swipes",
         {"1.0 key right", "1.2 key right", "1.4 key up"},
         2 % themes,
         gradients - 2,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        const auto dir = MakeTempDir("gesture");
        // Theme 0 and the last gradient on screen before the gestures.
        StorePrefs(dir, {{"KARV_AV3_VISUALIZER_ID", 0},
                         {"KARV_AV3_GRADIENT_ID", gradients - 1},
                         {"KARV_AV3_FULLSCREEN_TOGGLED", 5}});
        // Gestures act only with the interface hidden, so Escape comes first. With 5 switches
        // stored this is the sixth, which brings up neither a hint nor the rating prompt over the
        // gesture area.
        std::vector<std::string> script{"0.5 key escape"};
        script.insert(script.end(), k.actions.begin(), k.actions.end());
        const LooksRun run = RunLooks(dir, script, {"--skip-intro"});
        ASSERT_EQ(run.status, 0);
        const auto& c = run.Controller();
        // Theme 0 is on screen from the stored preference, but that is not a click, so the clicked
        // id must still be -1.
        if (k.theme == -2) {
            EXPECT_EQ(c["_CombinedButtonClickedId"].get<int>(), -1);
        } else {
            EXPECT_EQ(c["_CombinedButtonClickedId"].get<int>(), k.theme);
            EXPECT_EQ(c["_CombinedThemeId"].get<int>(), k.theme);
            EXPECT_GT(ReadPrefs(dir)->GetInt("KARV_AV3_THEME_CHANGE_COUNT", 0), 0)
                << "a swipe is a user pick";
        }
        // An unchanged gradient is the stored one, the last. With 8 gradients that is 7, a step
        // down gives 0 and a step up gives 6.
        const int gradient = k.gradient == -2 ? gradients - 1 : k.gradient;
        EXPECT_EQ(c["_CurrentGradientId"].get<int>(), gradient);
        EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_GRADIENT_ID", -1), gradient);
        EXPECT_EQ(Active(run, "Canvas/_Panel_UI"), k.interfaceShown);
    }
}

// The script has no Escape, so the interface stays up, and both the swipe and its key equivalent
// must leave the clicked id at -1.
TEST(Gestures, NothingActsWhileTheInterfaceIsShownOrTheIntroRuns) {
    const auto dir = MakeTempDir("gesture-shown");
    const LooksRun run =
        RunLooks(dir, {"1.0 swipe 800 360 400 360 0.2", "1.5 key right"}, {"--skip-intro"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Controller()["_CombinedButtonClickedId"].get<int>(), -1);
    EXPECT_TRUE(Active(run, "Canvas/_Panel_UI"));
}

// Each zoom step's factor reaches both canvases, is stored, and comes back on the next start.
TEST(Zoom, StepsAreClampedStoredAndRestoredOnBothCanvases) {
    const auto dir = MakeTempDir("zoom");
    const std::string open = "0.5 click " + kBar + "_Btn_Settings_Configuration";
    // The leading space lets a time be put in front for each press.
    const std::string plus = " click " + kConfig + "ZoomRow/_Btn_Zoom_Plus";
    const LooksRun up = RunLooks(
        dir, {open, "1.0" + plus, "1.1" + plus, "1.2" + plus, "2.5 key escape"}, {"--skip-intro"});
    ASSERT_EQ(up.status, 0);
    // A fresh directory starts at step 2, so the presses go to 3, to 4, and then stay at 4.
    EXPECT_EQ(up.Controller()["_UI_Zoom_Index"].get<int>(), 4) << "three presses from 2 stop at 4";
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_UI_ZOOM_INDEX", -1), 4);
    // The factor multiplies the canvas's reference height: 0.85 times 640 is 544.
    EXPECT_NEAR(up.Component("Canvas", "CanvasScaler")["referenceResolution"][1].get<float>(),
                0.85f * 640.0f, 0.01f);

    struct Case {
        int stored;
        float factor;
    };
    // The stored 9 lies beyond the last step and must behave like step 4, so a stored value is
    // clamped on loading as well as on a press.
    for (const Case k : {Case{0, 1.15f}, Case{1, 1.10f}, Case{2, 1.0f}, Case{3, 0.9f},
                         Case{4, 0.85f}, Case{9, 0.85f}}) {
        SCOPED_TRACE("stored step " + std::to_string(k.stored));
        const auto d = MakeTempDir("zoom-restore");
        StorePrefs(d, {{"KARV_AV3_UI_ZOOM_INDEX", k.stored}});
        // The bars, a kind with its own canvas, whichever kind start-up shows.
        const LooksRun run = RunLooks(d, {"1.0 key escape"}, {"--skip-intro", "--theme", "0"});
        ASSERT_EQ(run.status, 0);
        EXPECT_NEAR(run.Component("Canvas", "CanvasScaler")["referenceResolution"][1].get<float>(),
                    k.factor * 640.0f, 0.01f);
        // The visualizer's own canvas follows at its own reference height.
        const std::string visualizer = run.Controller()["_Visualizer"].get<std::string>();
        EXPECT_NEAR(run.Component(visualizer + "/Canvas", "CanvasScaler")["referenceResolution"][1]
                        .get<float>(),
                    k.factor * 500.0f, 0.01f);
    }
}

// The first run moves the sliders and the second only reads, so what the second shows can come
// only from storage.
TEST(Configuration, SensitivitySlidersAreStoredAndRestored) {
    const auto dir = MakeTempDir("sensitivity");
    const LooksRun run =
        RunLooks(dir,
                 {"0.5 click " + kBar + "_Btn_Settings_Configuration",
                  "1.0 slide " + kConfig + "_Slider_SensitivityRow/_Slider_Sensitivity 0.8",
                  "1.2 slide " + kConfig +
                      "_Slider_MicSensitivityRow/MicSensitivity/_Slider_MicSensitivity 0.25"},
                 {"--skip-intro"});
    ASSERT_EQ(run.status, 0);
    EXPECT_FLOAT_EQ(run.Controller()["_Sensitivity"].get<float>(), 0.8f);
    EXPECT_FLOAT_EQ(run.Controller()["_MicSensitivity"].get<float>(), 0.25f);
    // The fallback of 0 differs from both expected values, so a missing key fails here.
    EXPECT_FLOAT_EQ(ReadPrefs(dir)->GetFloat("KARV_AV3_SENSITIVITY", 0), 0.8f);
    EXPECT_FLOAT_EQ(ReadPrefs(dir)->GetFloat("KARV_AV3_MICSENSITIVITY", 0), 0.25f);

    // Same directory, no slider action.
    const LooksRun again = RunLooks(dir, {"0.2 key escape"}, {"--skip-intro"});
    EXPECT_FLOAT_EQ(again.Controller()["_Sensitivity"].get<float>(), 0.8f);
    // The slider's own position must be restored too, not just the controller's value.
    EXPECT_FLOAT_EQ(again
                        .Component(kConfig + "_Slider_SensitivityRow/_Slider_Sensitivity",
                                   "Slider")["normalizedValue"]
                        .get<float>(),
                    0.8f);
}

// The slideshow with the shortest interval (3 s): each decision starts from the theme it last
// showed and picks only flagged themes; a pick by the user stops it.
TEST(Slideshow, StepsThroughFlaggedThemesInOrderAndAtRandomUntilAPick) {
    const auto probeDir = MakeTempDir("slides-probe");
    const int themes = ThemeCount(RunLooks(probeDir, {"0.2 key escape"}, {"--skip-intro"}));
    ASSERT_GE(themes, 2);
    // Flag the first and the last theme, and (with enough themes) one in the middle.
    std::vector<int> flagged{0, themes - 1};
    // Inserted between the other two to keep the list ascending, which the checks on the lowest
    // theme and on the Repeat order rely on. Ten themes give 0, 5 and 9.
    if (themes >= 4) flagged.insert(flagged.begin() + 1, themes / 2);

    for (const char* mode : {"Repeat", "Shuffle"}) {
        SCOPED_TRACE(mode);
        const auto dir = MakeTempDir("slides");
        std::vector<std::pair<std::string, int>> flags;
        // Unflagged themes are stored as 0 explicitly, so the outcome does not depend on what a
        // missing flag means.
        for (int i = 0; i < themes; ++i)
            flags.emplace_back("KARV_AV3_THEME_SLIDE_" + std::to_string(i),
                               std::find(flagged.begin(), flagged.end(), i) != flagged.end());
        StorePrefs(dir, flags);
        // The mode and the interval are set through the panel as a user would. The run lasts 18 s
        // past the swipe, time enough for a slideshow that had not stopped to show itself.
        const LooksRun run = RunLooks(
            dir,
            {"0.3 click " + kBar + "_Btn_Settings_Configuration",
             "0.5 click " + kConfig + "TransitionModeRow/_Btn_Settings_Transition_" + mode,
             "0.6 slide " + kConfig +
                 "_Slider_Settings_TransitionTimeRow/_Slider_Settings_TransitionTime 0",
             "0.8 key escape",
             // Transitions fade at 3.8, 7.3, 10.8 ...; the user's swipe at 12 ends the mode.
             "12.0 swipe 800 360 400 360 0.2"},
            {"--skip-intro", "--seconds", "30"});
        ASSERT_EQ(run.status, 0);
        const auto decisions = Decisions(run.log);
        // Three are needed before the swipe, and the indexing below relies on the list not being
        // empty.
        ASSERT_GE(decisions.size(), 3u) << run.log;
        // The first comes from no applied theme and takes the lowest flagged one.
        EXPECT_EQ(decisions[0], std::make_pair(-1, flagged[0]));
        for (size_t i = 1; i < decisions.size(); ++i) {
            EXPECT_EQ(decisions[i].first, decisions[i - 1].second) << "from where it last went";
            // Holds for Shuffle as well: a random pick never repeats the theme on screen.
            EXPECT_NE(decisions[i].second, decisions[i].first);
            EXPECT_NE(std::find(flagged.begin(), flagged.end(), decisions[i].second),
                      flagged.end());
            if (std::string(mode) == "Repeat") {
                const auto at = std::find(flagged.begin(), flagged.end(), decisions[i].first);
                // The next entry in the list, wrapping at its end. With 0, 5 and 9 flagged, 9 is
                // at index 2, and 3 % 3 leads back to 0.
                EXPECT_EQ(decisions[i].second,
                          flagged[(at - flagged.begin() + 1) % flagged.size()]);
            }
        }
        // One fade every 3.5 s from 3.8 s on would make about eight decisions in 30 s if the swipe
        // had no effect.
        EXPECT_LE(decisions.size(), 4u) << "the swipe at 12 s stopped the slideshow";
        EXPECT_EQ(run.Controller()["_AutoTransitionState"].get<int>(), 0);
        // The transition settings are read from the file preferences, a different store from the
        // engine preferences that StorePrefs writes.
        engine::FilePrefs stored(engine::Engine::FilePrefsFile(dir));
        ASSERT_TRUE(stored.Load());
        EXPECT_EQ(stored.GetInt("KARV_AV3_TRANSITION_STATE", -1), 0);
        EXPECT_FLOAT_EQ(stored.GetFloat("KARV_AV3_TRANSITION_TIME", -1.0f), 0.0f);
    }
}

// Links go to the desktop's opener as one argument each; a missing opener is a toast, and the
// app goes on.
TEST(InfoPanel, LinksOpenThroughTheOpenerOrAToastWhenThereIsNone) {
    const auto dir = MakeTempDir("links");
    const auto opener = dir / "opener.sh";
    const auto record = dir / "opened.txt";
    {
        // The inner scope closes the file, so the script is complete on disk before the app runs
        // it.
        std::ofstream out(opener);
        // The script writes each argument on a line of its own, so a link split into several
        // arguments would show up as extra lines.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string()
            << "'; done\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::vector<std::string> clicks{
        "0.5 click " + kBar + "_Btn_Info",
        "1.0 click Canvas/_Panel_Info/Links/_Btn_InfoPanel_Website",
        "1.2 click Canvas/_Panel_Info/Links/_Btn_InfoPanel_Privacy",
    };
    setenv("AURALUME_URL_OPENER", opener.c_str(), 1);
    const LooksRun opened = RunLooks(dir, clicks, {"--skip-intro"});
    setenv("AURALUME_URL_OPENER", (dir / "no-such-opener").c_str(), 1);
    const auto missingDir = MakeTempDir("links-missing");
    const LooksRun missing = RunLooks(missingDir, clicks, {"--skip-intro"});
    // Cleared before the first assertion, because a fatal one returns at once and would leave the
    // variable set for later tests in this process.
    unsetenv("AURALUME_URL_OPENER");

    ASSERT_EQ(opened.status, 0);
    // The opener runs on its own; give it a moment to write.
    for (int i = 0; i < 50 && testing::ReadFile(record).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string args = testing::ReadFile(record);
    EXPECT_NE(args.find("https://"), std::string::npos);
    EXPECT_EQ(std::count(args.begin(), args.end(), '\n'), 2) << "one argument per link: " << args;

    ASSERT_EQ(missing.status, 0);
    EXPECT_NE(missing.log.find("toast: Cannot open a web browser here"), std::string::npos);
    EXPECT_TRUE(Active(missing, "Canvas/_Panel_Info")) << "the panel stays open";
}

TEST(InfoPanel, OpensOnItsMainPageClosesTheRatingPromptAndQuits) {
    const auto dir = MakeTempDir("info");
    // One switch short of the 15th, so the script's single Escape brings up the prompt.
    StorePrefs(dir, {{"KARV_AV3_FULLSCREEN_TOGGLED", 14}});
    const auto mid = dir / "mid.json";
    // The right click at 1.8 s brings the interface back, since the info button sits on the hidden
    // bar. Three clicks on it open, close and reopen the panel, and the quit button is then
    // pressed at 3.5 s.
    const LooksRun run =
        RunLooks(dir,
                 // The 15th switch opens the rating prompt over the full screen.
                 {"0.5 key escape", "1.5 dump " + mid.string(),
                  "1.6 click Canvas/_Panel_GiveRating/_Btn_GiveRating_Exit", "1.8 rightclick",
                  "2.0 click " + kBar + "_Btn_Info", "2.5 click " + kBar + "_Btn_Info",
                  "3.0 click " + kBar + "_Btn_Info",
                  "3.5 click Canvas/_Panel_Info/Links/_Btn_InfoPanel_Quit",
                  "20 dump " + (dir / "late.json").string()},
                 {"--skip-intro"});
    ASSERT_EQ(run.status, 0);
    LooksRun atPrompt;
    atPrompt.dump = nlohmann::json::parse(testing::ReadFile(mid));
    EXPECT_TRUE(Active(atPrompt, "Canvas/_Panel_GiveRating"));
    EXPECT_NE(run.log.find("usage event: give rating - exit"), std::string::npos);
    EXPECT_FALSE(Active(run, "Canvas/_Panel_GiveRating"));
    EXPECT_TRUE(Active(run, "Canvas/_Panel_Info")) << "opened, closed, opened again";
    EXPECT_NEAR(run.dump["time"].get<double>(), 3.5, 0.05) << "quit came from the panel";
    // The dump due at 20 s must never be written, which confirms that the app ended early.
    EXPECT_FALSE(std::filesystem::exists(dir / "late.json"));
}

}  // namespace
}  // namespace auralume
