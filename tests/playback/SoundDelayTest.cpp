/*
 * Drives the manual sound delay through a headless app and reads it back in seconds from the
 * scene's AudioSystem, while the controller's slider and label show the same value in
 * milliseconds. The first test runs two apps one after the other on one data directory, so the
 * second starts from what the first stored. The second test checks the mapping from slider place
 * to milliseconds alone, then applies a value far out of range directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

double ManualDelay(HeadlessApp& app) {
    return app.engine.scene().GetService<engine::AudioSystem>()->manualDelay();
}

// The slider in the configuration panel moves the analysed sound by whole 10 ms steps within
// ±500 ms, shows the value, and the next start restores it.
TEST(SoundDelay, TheSliderSetsStoresAndRestoresTheManualDelay) {
    const auto dir = MakeTempDir("sound-delay");
    {
        HeadlessApp app(dir);
        app.Frames(2);
        MainController& m = *app.controller;
        m.BtnClicked_Settings_Configuration();
        app.Frames(60);
        EXPECT_EQ(ManualDelay(app), 0.0);
        EXPECT_EQ(m._Text_SoundDelay->text, "0 ms");
        // Place 0.623 is 0.623 * 1000 - 500 = 123 ms, which the 10 ms step rounds to 120.
        ASSERT_TRUE(m._Slider_SoundDelay->SetValueAsUser(0.623f));
        EXPECT_DOUBLE_EQ(ManualDelay(app), 0.12);
        EXPECT_EQ(m._Text_SoundDelay->text, "+120 ms");
        ASSERT_TRUE(m._Slider_SoundDelay->SetValueAsUser(0.0f));
        EXPECT_DOUBLE_EQ(ManualDelay(app), -0.5);
        EXPECT_EQ(m._Text_SoundDelay->text, "-500 ms");
        ASSERT_TRUE(m._Slider_SoundDelay->SetValueAsUser(0.3f));
        app.Frames(2);
    }
    // The first app is destroyed at the brace above, so the two never use the directory at once.
    HeadlessApp again(dir);
    again.Frames(2);
    EXPECT_DOUBLE_EQ(ManualDelay(again), -0.2);
    EXPECT_NEAR(again.controller->_Slider_SoundDelay->normalizedValue(), 0.3f, 1e-4f);
    EXPECT_EQ(again.controller->_Text_SoundDelay->text, "-200 ms");
}

TEST(SoundDelay, SliderPlacesAndStoredValuesStayInRange) {
    // 0.501 is 1 ms and rounds to 0, while 0.512 is 12 ms and rounds to 10. Places outside 0 to 1
    // give the nearest end, and NaN gives 0.
    const std::pair<float, int> places[] = {{0.0f, -500}, {0.5f, 0},     {1.0f, 500}, {0.501f, 0},
                                            {0.512f, 10}, {-3.0f, -500}, {7.0f, 500}, {NAN, 0}};
    for (const auto& [place, ms] : places)
        EXPECT_EQ(MainController::SoundDelayFromSlider(place), ms) << place;

    // A tampered store is held to the range.
    HeadlessApp app(MakeTempDir("sound-delay-store"));
    app.Frames(1);
    app.controller->ApplySoundDelay(99999);
    EXPECT_DOUBLE_EQ(ManualDelay(app), 0.5);
    EXPECT_EQ(app.controller->_Text_SoundDelay->text, "+500 ms");
}

}  // namespace
}  // namespace auralume
