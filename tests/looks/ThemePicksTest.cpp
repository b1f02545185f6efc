#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scene/visualizers/Catalogue.h"
#include "tests/looks/LooksRun.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::kThemeList;
using testing::MakeTempDir;
using testing::ReadPrefs;
using testing::RunLooks;
using testing::ScenePath;

// The flat theme list the catalogue gives: (visualizer, preset) and {visualizer, preset, combined}.
struct ThemeTables {
    nlohmann::json themeData = nlohmann::json::array();
    nlohmann::json transitionIds = nlohmann::json::array();
};

ThemeTables CatalogueThemes() {
    ThemeTables t;
    const auto kinds = VisualizerCatalogue();
    int combined = 0;
    for (size_t v = 0; v < kinds.size(); ++v)
        for (size_t p = 0; p < kinds[v].PresetThumbnails.size(); ++p) {
            t.themeData.push_back({v, p});
            t.transitionIds.push_back({v, p, combined++});
        }
    return t;
}

void ExpectPosition(const nlohmann::json& object, float x, float y, float z) {
    ASSERT_FALSE(object.is_null());
    EXPECT_NEAR(object["position"][0].get<float>(), x, 1e-3f);
    EXPECT_NEAR(object["position"][1].get<float>(), y, 1e-3f);
    EXPECT_NEAR(object["position"][2].get<float>(), z, 1e-3f);
}

// A user picks the ring from the theme list: the catalogue ids, the rebuilt bars, the fall rate
// the magic slider sets and the selection display all follow, the pick is counted and stored,
// and the next start comes back with the ring but the preset's own fall rate (no pick ran).
TEST(ThemePicks, PickingTheRingFromTheListRebuildsTheBarsAndIsRemembered) {
    const auto dir = MakeTempDir("pick-ring");
    const auto run = RunLooks(dir, {"0.2 click " + ScenePath("_Btn_Settings_Visualizer"),
                                    "0.3 click " + kThemeList + "Theme1/Main"});
    ASSERT_EQ(run.status, 0);
    const auto& c = run.Controller();
    EXPECT_EQ(c["_CombinedThemeId"], 1);
    EXPECT_EQ(c["_CombinedButtonClickedId"], 1);
    EXPECT_EQ(c["_CurrentVisualizerId"], 0);
    const ThemeTables themes = CatalogueThemes();
    EXPECT_EQ(c["_NumThemeButtons"], ThemeCount(VisualizerCatalogue()));
    EXPECT_EQ(c["_AllThemeData"], themes.themeData);
    EXPECT_EQ(c["_TransitionVisualizerIds"], themes.transitionIds);

    const auto& bars = run.Component("Visualizer_Bars", "Visualizer_Bars");
    ASSERT_FALSE(bars.is_null());
    EXPECT_EQ(bars["_PresetId"], 1);
    EXPECT_EQ(bars["barCount"], 32);
    EXPECT_FLOAT_EQ(bars["_SmoothingDown"].get<float>(), 12.25f) << "magic 0.5 after a pick";
    ExpectPosition(run.Object("Visualizer_Bars/Bar0"), 40.0f, 50.0f, 0.0f);
    ExpectPosition(run.Object("Visualizer_Bars/Bar8"), 0.0f, 50.0f, 40.0f);
    EXPECT_TRUE(run.Object("Visualizer_Bars/Bar32").is_null());
    EXPECT_TRUE(run.Object("Visualizer_Bars/Camera_Ring")["activeSelf"].get<bool>());
    EXPECT_FALSE(run.Object("Visualizer_Bars/Camera_Row")["activeSelf"].get<bool>());

    const auto selected = run.Component(kThemeList + "Theme1/Main/Image", "Image")["color"];
    const auto other = run.Component(kThemeList + "Theme0/Main/Image", "Image")["color"];
    EXPECT_NEAR(selected[1].get<float>(), 205.0f / 255.0f, 1e-5f);
    EXPECT_EQ(selected[0], 0.0f);
    EXPECT_EQ(other, nlohmann::json::parse("[1.0,1.0,1.0,1.0]"));
    EXPECT_EQ(run.Component(ScenePath("_Btn_Settings_Visualizer"), "Image")["sprite"],
              run.Component(kThemeList + "Theme1/Main", "Image")["sprite"]);

    {
        auto prefs = ReadPrefs(dir);
        EXPECT_EQ(prefs->GetInt("KARV_AV3_THEME_CHANGE_COUNT", 0), 1);
        EXPECT_EQ(prefs->GetInt("KARV_AV3_PRESET_BARS_PRESET", -1), 1);
        EXPECT_EQ(prefs->GetInt("KARV_AV3_VISUALIZER_ID", -1), 0);
    }

    const auto again = RunLooks(dir, {});
    EXPECT_EQ(again.Controller()["_CombinedThemeId"], 1);
    EXPECT_EQ(again.Controller()["_CombinedButtonClickedId"], -1);
    const auto& ring = again.Component("Visualizer_Bars", "Visualizer_Bars");
    EXPECT_EQ(ring["barCount"], 32);
    EXPECT_FLOAT_EQ(ring["_SmoothingDown"].get<float>(), 2.0f)
        << "a build without a pick keeps the preset's own fall rate";
}

TEST(ThemePicks, TheRowPutsItsLastBarAt315) {
    const auto dir = MakeTempDir("row");
    const auto run = RunLooks(dir, {}, {"--theme", "0", "--skip-intro"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Component("Visualizer_Bars", "Visualizer_Bars")["barCount"], 64);
    ExpectPosition(run.Object("Visualizer_Bars/Bar63"), 315.0f, 50.0f, 0.0f);
    EXPECT_EQ(run.Controller()["_CombinedThemeId"], 0);
}

// The theme slide toggles: one theme can be left out of automatic transitions, the last one
// included cannot, and the pictures show the stored flags.
TEST(ThemePicks, SlideFlagsKeepOneThemeIn) {
    const auto dir = MakeTempDir("theme-slide");
    // Every theme's slide button in turn: all but the last one clicked go out.
    const int themes = ThemeCount(VisualizerCatalogue());
    ASSERT_GE(themes, 2);
    std::vector<std::string> script = {"0.2 click " + ScenePath("_Btn_Settings_Visualizer")};
    for (int i = 0; i < themes; ++i)
        script.push_back(std::to_string(0.3 + 0.05 * i) + " click " + kThemeList + "Theme" +
                         std::to_string(i) + "/Slide");
    const auto run = RunLooks(dir, script);
    ASSERT_EQ(run.status, 0);
    auto prefs = ReadPrefs(dir);
    const std::string last = std::to_string(themes - 1);
    for (int i = 0; i + 1 < themes; ++i) {
        const std::string id = std::to_string(i);
        EXPECT_EQ(prefs->GetInt("KARV_AV3_THEME_SLIDE_" + id, 1), 0) << id;
        EXPECT_EQ(run.Component(kThemeList + "Theme" + id + "/Slide/Icon", "Image")["sprite"],
                  "icon_close");
    }
    EXPECT_EQ(prefs->GetInt("KARV_AV3_THEME_SLIDE_" + last, 1), 1) << "the last one stays in";
    EXPECT_EQ(run.Component(kThemeList + "Theme" + last + "/Slide/Icon", "Image")["sprite"],
              "icon_check");

    const auto back = RunLooks(dir, {"0.2 click " + ScenePath("_Btn_Settings_Visualizer"),
                                     "0.3 click " + kThemeList + "Theme0/Slide"});
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_THEME_SLIDE_0", 0), 1)
        << "flagging is always possible";
    EXPECT_EQ(back.Component(kThemeList + "Theme0/Slide/Icon", "Image")["sprite"], "icon_check");
}

// --theme and --gradient pick as a user would once the intro has ended; ids outside the lists
// fail the call.
TEST(ThemePicks, CommandLinePicksActLikeTheUser) {
    const auto dir = MakeTempDir("options");
    const auto run = RunLooks(dir, {}, {"--theme", "1", "--gradient", "3"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Controller()["_CombinedThemeId"], 1);
    EXPECT_EQ(run.Controller()["_CombinedButtonClickedId"], 1);
    EXPECT_EQ(run.Controller()["_CurrentGradientId"], 3);
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_THEME_CHANGE_COUNT", 0), 1);
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_GRADIENT_ID", 0), 3);

    const int themes = ThemeCount(VisualizerCatalogue());
    const std::string pastTheEnd = std::to_string(themes + 5);
    const auto bad =
        RunLooks(MakeTempDir("options-bad"), {}, {"--theme", pastTheEnd, "--gradient", "99"});
    // A pick this build cannot make fails the call, like any other bad option.
    EXPECT_EQ(bad.status, 2);
}

// The dual-camera toggle splits both cameras of the bars into halves with their right eyes on,
// survives a restart and a theme switch, and leaves no right eye on when switched off.
TEST(DualCamera, ToggleSplitsTheViewAndIsRememberedAcrossBuilds) {
    const auto dir = MakeTempDir("dual");
    const std::string toggle = ScenePath("_Btn_Toggle3D");
    const auto on =
        RunLooks(dir, {"0.2 click " + ScenePath("_Btn_Settings_Configuration"),
                       "0.3 click " + toggle, "0.4 click " + ScenePath("_Btn_Settings_Visualizer"),
                       "0.5 click " + kThemeList + "Theme1/Main"});
    ASSERT_EQ(on.status, 0);
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_3D_MODE", 0), 1);
    const auto& left = on.Component("Visualizer_Bars/Camera_Ring", "Camera");
    const auto& right = on.Component("Visualizer_Bars/Camera_Ring/Right", "Camera");
    EXPECT_EQ(left["viewport"], nlohmann::json::parse("[0.0,0.0,0.5,1.0]"));
    EXPECT_EQ(right["viewport"], nlohmann::json::parse("[0.5,0.0,0.5,1.0]"));
    EXPECT_EQ(right["enabled"], true);
    EXPECT_FLOAT_EQ(left["fieldOfView"].get<float>(), 50.0f * 1.6f);
    EXPECT_FLOAT_EQ(right["fieldOfView"].get<float>(), 50.0f * 1.6f);
    EXPECT_EQ(on.Component(toggle, "Image")["sprite"], "button_highlight");
    EXPECT_NE(on.Component(ScenePath("_VR_ExtraInfo_Text"), "Text")["text"].get<std::string>().find(
                  "(!)"),
              std::string::npos);

    const auto off = RunLooks(
        dir, {"0.2 click " + ScenePath("_Btn_Settings_Configuration"), "0.3 click " + toggle});
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_3D_MODE", 1), 0);
    for (const char* path :
         {"Visualizer_Bars/Camera_Row/Right", "Visualizer_Bars/Camera_Ring/Right"})
        EXPECT_EQ(off.Component(path, "Camera")["enabled"], false) << path;
    EXPECT_EQ(off.Component("Visualizer_Bars/Camera_Ring", "Camera")["viewport"],
              nlohmann::json::parse("[0.0,0.0,1.0,1.0]"));
}

}  // namespace
}  // namespace auralume
