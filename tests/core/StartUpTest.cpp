/*
 * Each test builds a headless app on a temporary data directory, runs a chosen number of frames,
 * then reads the controller's fields, the captured log and the simulated platform to see what
 * start-up, the native capture, quitting and input have done. Two lifetimes matter: a log capture
 * is declared before the app it listens to, so it hears the construction too and outlives the app,
 * and a test about stored values closes one app before it opens another on the same directory.
 * Faults and denied permissions are set on the app before the frames that meet them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Slider.h"
#include "src/core/MainController.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AppFixture.h"
#include "tests/support/StandInVisualizer.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::LogCapture;
using testing::MakeTempDir;

// Keeps the matching lines in log order, so comparing the result with a full list also catches a
// step that is repeated, missing or out of turn. The search from position 0 accepts the text only
// as a prefix.
std::vector<std::string> ProgressLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (auto& l : log.lines)
        if (l.rfind("here we go ", 0) == 0) out.push_back(l);
    return out;
}

TEST(StartUp, RunsEveryStepInOrderWithinTheFirstFrame) {
    LogCapture log;
    HeadlessApp app(MakeTempDir("startup"));
    app.Frames(1);
    std::vector<std::string> expected;
    for (int i = 1; i <= 16; ++i) expected.push_back("here we go " + std::to_string(i));
    EXPECT_EQ(ProgressLines(log), expected);

    MainController& c = *app.controller;
    EXPECT_TRUE(c._CanAnalyze);
    EXPECT_EQ(app.engine.scene().time().targetFrameRate, 60);
    EXPECT_EQ(app.engine.platform().sleepTimeout, -1);
    ASSERT_NE(c._Visualizer, nullptr);
    // The visualizer's preset sized the analysis buffers.
    const Preset& preset = c._Visualizer->Presets.at(static_cast<size_t>(c._Visualizer->_PresetId));
    // Both sizes come from the preset chosen by _PresetId, so a start-up that sized the buffers
    // before choosing the preset would fail here.
    EXPECT_EQ(c._Sums.size(), static_cast<size_t>(preset.Get<int>("numSamples")));
    EXPECT_EQ(c._Spectrum.size(), static_cast<size_t>(preset.Get<int>("qSamples")));
    ASSERT_NE(c._AudioSource, nullptr);
    EXPECT_TRUE(c.IsSequenceRunning("UpdateMP3ProgressSlider"));
    const auto& events = app.engine.platform().usage.sent();
    // The whole list is compared, so an extra event or a changed order fails as well.
    EXPECT_EQ(events, (std::vector<std::string>{"initialize", "send native audio3"}));
}

TEST(StartUp, FirstStartIsRecognisedOnlyByTheMissingVisualizerId) {
    const auto dir = MakeTempDir("firststart");
    {
        // This scope is the first run. It has to close before the second app opens the same
        // directory, so what that one sees comes from storage.
        LogCapture log;
        HeadlessApp app(dir);
        app.Frames(2);
        EXPECT_TRUE(log.Has("intro: first start"));
        Settings& s = app.controller->settings();
        EXPECT_EQ(s.GradientColor(11, 3), (RgbBytes{255, 235, 4}));
        EXPECT_EQ(s.GradientColor(10, 2), (RgbBytes{0, 255, 0}));
        EXPECT_EQ(s.GradientColor(9, 1), (RgbBytes{255, 0, 255}));
        // The default id 1, clamped to the last kind when there are fewer.
        EXPECT_EQ(s.VisualizerId(),
                  std::min(1, static_cast<int>(app.controller->_AllVisualizers.size()) - 1));
        EXPECT_TRUE(s.HasFirstInstalledVersion());
        // This differs from what start-up wrote, so a second start that wrote the defaults again
        // would be caught by the last check.
        s.SetGradientColor(9, 0, {1, 2, 3});
    }
    // A new capture holds only the second run's lines, so the first run's intro line cannot affect
    // the check below.
    LogCapture log;
    HeadlessApp again(dir);
    again.Frames(1);
    EXPECT_TRUE(log.Has("intro: returning user"));
    EXPECT_EQ(again.controller->settings().GradientColor(9, 0), (RgbBytes{1, 2, 3}))
        << "a later start leaves the custom colours alone";
}

TEST(StartUp, RestoresStoredValues) {
    const auto dir = MakeTempDir("restore");
    {
        // No frame runs in this scope, so the values have to be in the directory by the time the
        // app is gone.
        HeadlessApp app(dir);
        Settings& s = app.controller->settings();
        s.SetSensitivity(0.8f);
        s.SetMicSensitivity(0.2f);
        s.SetColorProgress(0.25f);
        s.SetColorProgressSpeed(0.05f);
        s.SetMinFileSize(123);
        s.SetMaxFileSize(456);
        s.SetUiZoomIndex(4);
    }
    HeadlessApp app(dir);
    app.Frames(1);
    MainController& c = *app.controller;
    EXPECT_FLOAT_EQ(c._Sensitivity, 0.8f);
    EXPECT_FLOAT_EQ(c._MicSensitivity, 0.2f);
    // The first frame has already moved the timer on by speed times frame time: 0.25 + 0.05 / 60
    // is about 0.25083. The tolerance of 0.00001 is far below that step of 0.00083, so a timer
    // that was restored but never advanced would fail.
    EXPECT_NEAR(MainController::_ColorProgressTimer, 0.25f + 0.05f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(MainController::_ColorProgressSpeed, 0.05f);
    EXPECT_EQ(c._MinFileSize, 123);
    EXPECT_EQ(c._MaxFileSize, 456);
    EXPECT_EQ(c._UI_Zoom_Index, 4);
    ASSERT_NE(c._Slider_Sensitivity, nullptr);
    EXPECT_FLOAT_EQ(c._Slider_Sensitivity->normalizedValue(), 0.8f);
}

TEST(StartUp, PermissionWarningFollowsTheRecordingPermission) {
    for (bool denied : {false, true}) {
        HeadlessApp app(MakeTempDir("permission"));
        // The denial comes before the first frame because the warning's state is read straight
        // after it.
        if (denied) app.engine.platform().permissions.Deny(engine::kPermissionRecordAudio);
        app.Frames(1);
        ASSERT_NE(app.controller->_AcceptPermissionWarning, nullptr);
        EXPECT_EQ(app.controller->_AcceptPermissionWarning->activeSelf(), denied);
    }
}

TEST(StartUp, CombinedThemeIdCountsThePresetsOfEarlierTemplates) {
    HeadlessApp app(MakeTempDir("combined"));
    MainController& c = *app.controller;
    // The templates are replaced before the first frame, as start-up computes the combined id from
    // them there.
    c._AllVisualizers = {StandInVisualizerTemplate(), StandInVisualizerTemplate(),
                         StandInVisualizerTemplate()};
    app.Frames(1);  // stored id defaults to 1
    EXPECT_EQ(c._CurrentVisualizerId, 1);
    EXPECT_EQ(c._CombinedThemeId, 2);
    c._CurrentVisualizerId = 7;
    EXPECT_EQ(c.ComputeCombinedThemeId(), 6) << "an id past the templates gives the total";
    c._AllVisualizers.clear();
    EXPECT_EQ(c.ComputeCombinedThemeId(), 0);
}

// The scene sets every reference the controller relies on; one left unset is named in the log as
// an error rather than turning the code that uses it into a silent no-op.
TEST(SceneReferences, TheSceneSetsEveryOneAndAMissingOneIsAnError) {
    LogCapture log;
    HeadlessApp app(MakeTempDir("references"));
    MainController& c = *app.controller;
    EXPECT_EQ(c.MissingSceneReferences(), std::vector<std::string>{});
    for (const std::string& line : log.errors)
        EXPECT_EQ(line.rfind("scene:", 0), std::string::npos) << line;

    engine::ui::Button* play = c._Btn_Play;
    auto clips = c._IntroClips;
    c._Btn_Play = nullptr;
    c._IntroClips.clear();
    // An empty list counts as missing just as a null pointer does. The names come in the
    // controller's own order, not in the order the test cleared them.
    EXPECT_EQ(c.MissingSceneReferences(), (std::vector<std::string>{"_IntroClips", "_Btn_Play"}));
    EXPECT_FALSE(c.CheckSceneReferences());
    EXPECT_TRUE(log.Has("scene: the controller's _Btn_Play is not set"));
    EXPECT_TRUE(log.Has("scene: the controller's _IntroClips is not set"));
    c._Btn_Play = play;
    c._IntroClips = clips;
    // The check looks at the references afresh on every call, so putting them back is enough to
    // make it pass again.
    EXPECT_TRUE(c.CheckSceneReferences());
}

TEST(NativeCapture, SetUpFailureIsLoggedAndTheListenerStaysOff) {
    LogCapture log;
    HeadlessApp app(MakeTempDir("native-fail"));
    // Set before any frame runs, because the capture is set up during the frames and not in the
    // app's constructor.
    app.capture.failSetUp = true;
    app.Frames(3);
    EXPECT_TRUE(log.Has("initialize exception: no sound server"));
    EXPECT_FALSE(app.controller->IsSequenceRunning("NativeAudioListener"));
    EXPECT_FALSE(app.controller->_NativeAudioData.has_value());
}

TEST(NativeCapture, ListenerResamplesAndKeepsDataOnAFailedRead) {
    LogCapture log;
    HeadlessApp app(MakeTempDir("native"));
    // All magnitudes are equal, so resampling 256 values to 1024 leaves 0.5 everywhere and the
    // value check does not depend on how it interpolates.
    app.capture.magnitudes = std::vector<float>(256, 0.5f);
    app.Frames(2);
    ASSERT_TRUE(app.controller->_NativeAudioData.has_value());
    EXPECT_EQ(app.controller->_NativeAudioData->size(), 1024u);
    // The earlier good read has filled the data. A failed one must leave both its contents and the
    // running sequence as they were.
    app.capture.failRead = true;
    app.Frames(1);
    EXPECT_TRUE(log.Has("exception: read failed"));
    ASSERT_TRUE(app.controller->_NativeAudioData.has_value());
    EXPECT_FLOAT_EQ(app.controller->_NativeAudioData->front(), 0.5f);
    EXPECT_TRUE(app.controller->IsSequenceRunning("NativeAudioListener"))
        << "it tries again next frame";
}

// Whatever count the capture delivers (resampled, or 1024 already), a steady capture allocates
// nothing per read once both arrays have their sizes.
TEST(NativeCapture, SteadyReadsAllocateNothing) {
    HeadlessApp app(MakeTempDir("native-steady"));
    app.Frames(1);
    std::vector<float> read;
    for (size_t n : {256u, 1024u, 2048u}) {
        app.capture.magnitudes = std::vector<float>(n, 0.25f);
        // This read is the warm-up: it may grow the caller's buffer and the controller's array for
        // the new count. The allocation scope opens only after it, so just the ten repeats are
        // counted.
        app.controller->ReadNativeAudio(read);
        testing::AllocationScope scope;
        for (int i = 0; i < 10; ++i) app.controller->ReadNativeAudio(read);
        EXPECT_EQ(scope.count(), 0u) << n << " magnitudes";
        ASSERT_TRUE(app.controller->_NativeAudioData.has_value());
        EXPECT_EQ(app.controller->_NativeAudioData->size(), 1024u);
        EXPECT_FLOAT_EQ(app.controller->_NativeAudioData->back(), 0.25f);
    }
}

TEST(Quit, StopsCaptureAndFlushesFilePrefsEvenWhenStoppingFails) {
    const auto dir = MakeTempDir("quit");
    LogCapture log;
    {
        HeadlessApp app(dir);
        app.capture.failStop = true;
        app.Frames(1);
        // No frame runs between this change and the shutdown, so a later frame cannot be what
        // saves it.
        app.controller->settings().SetLanguage(3);
        app.engine.Shutdown();
        EXPECT_EQ(app.capture.stops, 1);
    }
    EXPECT_TRUE(log.Has("error unloading native audio"));
    // Reading the file through a separate store after the app is gone shows what reached the disk.
    // The default of -1 tells a missing key from the stored 3.
    engine::FilePrefs reread(engine::Engine::FilePrefsFile(dir));
    EXPECT_EQ(reread.GetInt("KARV_AV3_LANGUAGE", -1), 3);
}

TEST(FrameStep, BackKeyAndSecondaryButtonToggleTheInterface) {
    HeadlessApp app(MakeTempDir("toggle"));
    app.Frames(1);
    engine::GameObject* panel = app.controller->_Panel_UI;
    ASSERT_NE(panel, nullptr);
    const bool before = panel->activeSelf();
    // The hook runs inside the frame loop, so the input arrives at the point in a frame where real
    // input would. The key press falls within the next three frames and the click within the two
    // after them, which lets each toggle be checked by itself.
    app.engine.AddHook(engine::Engine::Hook::PollInput, [&] {
        if (app.engine.scene().time().frameCount == 3) {
            // Down and up arrive in the same poll, so a press that is over within one frame still
            // has to count.
            app.engine.input().KeyDown(engine::Key::Escape);
            app.engine.input().KeyUp(engine::Key::Escape);
        }
        if (app.engine.scene().time().frameCount == 5) {
            app.engine.input().PointerDown(engine::Input::kSecondary, {1, 1});
        }
    });
    app.Frames(3);
    EXPECT_NE(panel->activeSelf(), before);
    app.Frames(2);
    EXPECT_EQ(panel->activeSelf(), before);
}

}  // namespace
}  // namespace auralume
