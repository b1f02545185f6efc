/*
 * Drives the app through timed scripts of clicks and slider moves, then checks the scene state
 * RunLooks hands back against the preferences left in the run's directory. Each test has its own
 * temporary directory, so its first run starts with nothing stored and the three custom gradients,
 * 9 to 11, freshly seeded. Scripts open the colour panel before they click in the gradient list. A
 * second RunLooks on the same directory stands for a restart.
 */
#include <gtest/gtest.h>

#include "tests/looks/LooksRun.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::kGradientList;
using testing::MakeTempDir;
using testing::ReadPrefs;
using testing::RunLooks;
using testing::ScenePath;

// Gradient 9, colour 0, channel 'R' reads KARV_AV3_GRAD_9_BTN_0_R. The default -1 lies outside 0
// to 255, so a missing entry cannot pass for a stored black channel.
int StoredByte(const std::filesystem::path& dir, int gradient, int color, char channel) {
    return ReadPrefs(dir)->GetInt("KARV_AV3_GRAD_" + std::to_string(gradient) + "_BTN_" +
                                      std::to_string(color) + "_" + channel,
                                  -1);
}

// The first run seeds the three custom gradients before their buttons are painted: the stores,
// the gradients and the wrench marks all show them.
TEST(GradientPicks, FirstRunSeedsTheCustomGradients) {
    const auto dir = MakeTempDir("first-run");
    const auto run = RunLooks(dir, {});
    ASSERT_EQ(run.status, 0);
    struct Case {
        int gradient, color;
        int r, g, b;
    };
    for (const Case& k : {Case{9, 0, 0, 0, 255}, Case{9, 1, 255, 0, 255}, Case{10, 2, 0, 255, 0},
                          Case{11, 2, 0, 255, 255}, Case{11, 3, 255, 235, 4}}) {
        SCOPED_TRACE("gradient " + std::to_string(k.gradient) + " colour " +
                     std::to_string(k.color));
        EXPECT_EQ(StoredByte(dir, k.gradient, k.color, 'R'), k.r);
        EXPECT_EQ(StoredByte(dir, k.gradient, k.color, 'G'), k.g);
        EXPECT_EQ(StoredByte(dir, k.gradient, k.color, 'B'), k.b);
    }
    // The number of colours each custom gradient has: gradient 9 uses colour indices 0 and 1,
    // gradient 11 uses 0 to 3.
    EXPECT_EQ(run.Controller()["_GradientCustomizationButtons"][9], 2);
    EXPECT_EQ(run.Controller()["_GradientCustomizationButtons"][10], 3);
    EXPECT_EQ(run.Controller()["_GradientCustomizationButtons"][11], 4);
    for (int g : {9, 10, 11})
        EXPECT_FALSE(
            run.Object(kGradientList + "Gradient" + std::to_string(g) + "/Wrench").is_null());
    EXPECT_TRUE(run.Object(kGradientList + "Gradient0/Wrench").is_null());
}

// A user opens the colour panel, picks custom gradient 10 and moves the red slider of its first
// colour to 0.5: the editor shows three colour buttons laid out for three, the colour is stored
// as 128 at once, the live gradient changed, and a restart reads it back.
TEST(GradientPicks, EditedCustomColoursAreStoredAndSurviveARestart) {
    const auto dir = MakeTempDir("custom");
    const auto run = RunLooks(dir, {"0.2 click " + ScenePath("_Btn_Settings_Color"),
                                    "0.3 click " + kGradientList + "Gradient10/Main",
                                    "0.4 slide " + ScenePath("_Slider_R") + " 0.5"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Controller()["_CurrentGradientId"], 10);
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_GRADIENT_ID", -1), 10);
    // 0.5 * 255 is 127.5, which is stored rounded up to 128. Blue keeps its 255, so moving one
    // slider leaves that channel alone.
    EXPECT_EQ(StoredByte(dir, 10, 0, 'R'), 128);
    EXPECT_EQ(StoredByte(dir, 10, 0, 'B'), 255);
    EXPECT_TRUE(run.Object("Canvas/_Panel_Color/_ColorPicker")["activeSelf"].get<bool>());
    // Three buttons 160 apart, centred on 0. Their names count from 1 while stored colours count
    // from 0, hence the i + 1 below.
    const float xs[3] = {-160.0f, 0.0f, 160.0f};
    for (int i = 0; i < 4; ++i) {
        const auto& button = run.Object("Canvas/_Panel_Color/Color " + std::to_string(i + 1));
        EXPECT_EQ(button["activeSelf"].get<bool>(), i < 3) << i;
        if (i < 3) {
            EXPECT_FLOAT_EQ(button["localPosition"][0].get<float>(), xs[i]) << i;
        }
    }
    // A key holds its position first and then red. Three colours sit at 0, 1/3 and 2/3, and the
    // closing key brings the gradient back to colour 0.
    const auto& keys = run.Controller()["_CurrentGradient"]["colorKeys"];
    ASSERT_EQ(keys.size(), 4u) << "three colours and the closing key";
    EXPECT_NEAR(keys[0][1].get<float>(), 0.5f, 1e-6f);
    EXPECT_NEAR(keys[3][1].get<float>(), 0.5f, 1e-6f) << "the closing key repeats colour 0";
    EXPECT_NEAR(keys[1][0].get<float>(), 1.0f / 3.0f, 1e-6f);

    const auto again = RunLooks(dir, {});
    EXPECT_EQ(again.Controller()["_CurrentGradientId"], 10);
    // The live value was 0.5, but the store holds a whole byte, so a restart gives 128/255, about
    // 0.502. The tight tolerance tells the two apart.
    EXPECT_NEAR(again.Controller()["_CurrentGradient"]["colorKeys"][0][1].get<float>(),
                128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(StoredByte(dir, 9, 0, 'B'), 255) << "a later start does not seed again";
}

// Picking a fixed gradient hides the editor and every colour button; the selection frame and the
// colour settings button follow the pick.
TEST(GradientPicks, FixedGradientHidesTheEditorAndFramesTheButton) {
    const auto dir = MakeTempDir("fixed");
    // Custom gradient 11 is picked first so that the editor and its four colour buttons are up
    // before the fixed gradient has to hide them.
    const auto run = RunLooks(dir, {"0.2 click " + ScenePath("_Btn_Settings_Color"),
                                    "0.3 click " + kGradientList + "Gradient11/Main",
                                    "0.4 click " + kGradientList + "Gradient3/Main"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Controller()["_CurrentGradientId"], 3);
    EXPECT_FALSE(run.Object("Canvas/_Panel_Color/_ColorPicker")["activeSelf"].get<bool>());
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(
            run.Object("Canvas/_Panel_Color/Color " + std::to_string(i))["activeSelf"].get<bool>());
    // Index 1 is the green channel, where the selected and plain frame colours differ: 205 against
    // 198.
    const auto& selected = run.Component(kGradientList + "Gradient3/Border", "Image")["color"];
    const auto& other = run.Component(kGradientList + "Gradient11/Border", "Image")["color"];
    EXPECT_NEAR(selected[1].get<float>(), 205.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(other[1].get<float>(), 198.0f / 255.0f, 1e-6f);
    EXPECT_EQ(run.Component(ScenePath("_Btn_Settings_Color") + "/Image", "Image")["sprite"],
              run.Component(kGradientList + "Gradient3/Main", "Image")["sprite"]);
}

// Gradient slide flags: all but one can be left out; the last one stays in.
TEST(GradientPicks, SlideFlagsKeepOneGradientIn) {
    const auto dir = MakeTempDir("gradient-slide");
    std::vector<std::string> script{"0.2 click " + ScenePath("_Btn_Settings_Color")};
    // The flags are clicked in list order, so gradient 13 comes last, when the other thirteen are
    // already out, and its click must change nothing.
    for (int g = 0; g < 14; ++g)
        script.push_back("0.3 click " + kGradientList + "Gradient" + std::to_string(g) + "/Slide");
    const auto run = RunLooks(dir, script);
    ASSERT_EQ(run.status, 0);
    auto prefs = ReadPrefs(dir);
    // The default is 1 here, so a flag that was never written counts as in and fails the check for
    // 0.
    for (int g = 0; g < 13; ++g)
        EXPECT_EQ(prefs->GetInt("KARV_AV3_GRADIENT_SLIDE_" + std::to_string(g), 1), 0) << g;
    EXPECT_EQ(prefs->GetInt("KARV_AV3_GRADIENT_SLIDE_13", 1), 1);
    EXPECT_EQ(run.Component(kGradientList + "Gradient13/Slide/Icon", "Image")["sprite"],
              "icon_check");
    EXPECT_EQ(run.Component(kGradientList + "Gradient0/Slide/Icon", "Image")["sprite"],
              "icon_close");
}

}  // namespace
}  // namespace auralume
