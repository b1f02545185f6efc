/*
 * Starts the app with line themes, either named by --theme or clicked in the theme list, and
 * checks the live visualizer, its line objects and cameras, and the stored preferences. Themes are
 * addressed by a combined id that numbers the presets of the whole catalogue in order, so
 * FirstTheme turns a kind's name into the id of its preset 0 and the tests add the preset to it.
 * Two tests run the app again on the same directory, without a script, to see that the pick comes
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

// The combined id of preset 0 of a catalogue kind.
int FirstTheme(const std::string& kind) {
    int combined = 0;
    // Adds up the thumbnails of the kinds that come before the wanted one, counting one per
    // preset. If two earlier kinds had 2 and 3 thumbnails, the third kind would start at 5.
    for (const VisualizerTemplate& t : VisualizerCatalogue()) {
        if (t.name == kind) return combined;
        combined += static_cast<int>(t.PresetThumbnails.size());
    }
    // 0 is also a valid combined id, so an unknown kind is recorded as a failure here instead of
    // passing for the first theme. The calling test still runs on.
    ADD_FAILURE() << kind << " is not in the catalogue";
    return 0;
}

std::string ThemeButton(int combined) {
    return kThemeList + "Theme" + std::to_string(combined) + "/Main";
}

// Compares as many elements as want lists and ignores further ones, so v must hold at least that
// many numbers. The ASSERT leaves just this helper, not the test that called it.
void ExpectVec(const nlohmann::json& v, std::initializer_list<float> want, const std::string& what,
               float tolerance = 1e-3f) {
    ASSERT_TRUE(v.is_array()) << what;
    size_t i = 0;
    for (float w : want) EXPECT_NEAR(v[i++].get<float>(), w, tolerance) << what << " [" << i << "]";
}

// --theme picks every theme of the three line kinds as a user would: the live kind and preset
// follow the combined id.
TEST(GridAndLineRun, EveryLineThemeIdIsAcceptedByTheCommandLine) {
    struct Kind {
        const char* name;
        // Serves as both the root object's path and the component's type name in the lookup below.
        const char* component;
        int presets;
    };
    for (const Kind& kind : {Kind{"LineGrid", "Visualizer_LineGrid", 3},
                             Kind{"LineGridAdvanced1", "Visualizer_LineGridAdvanced1", 5},
                             Kind{"Line", "Visualizer_Line", 3}}) {
        for (int p = 0; p < kind.presets; ++p) {
            const int id = FirstTheme(kind.name) + p;
            // A fresh directory for each id keeps a theme stored by an earlier run from standing
            // in for the one on the command line.
            const auto run = RunLooks(MakeTempDir("line-theme-" + std::to_string(id)), {},
                                      {"--theme", std::to_string(id), "--skip-intro"});
            ASSERT_EQ(run.status, 0) << id;
            EXPECT_EQ(run.Controller()["_CombinedThemeId"], id);
            const auto& v = run.Component(kind.component, kind.component);
            ASSERT_FALSE(v.is_null()) << kind.component << " is not live for --theme " << id;
            EXPECT_EQ(v["_PresetId"], p) << id;
        }
    }
}

// A user picks the fading comb from the theme list and turns the magic slider to 0: 128 lines
// 3 apart keep 16 rows each, fade from alpha 1 to 0 and run their history toward negative z. The
// pick is stored and comes back after a restart, where no pick runs and the preset's own depth
// step holds.
TEST(GridAndLineRun, TheFadingCombPickedFromTheListIsRemembered) {
    const auto dir = MakeTempDir("comb");
    const int comb = FirstTheme("LineGrid") + 2;
    const auto run =
        RunLooks(dir, {"0.2 click " + ScenePath("_Btn_Settings_Visualizer"),
                       "0.3 click " + ThemeButton(comb),
                       "0.4 slide Visualizer_LineGrid/Canvas/_C_MagicPanel/_C_Slider_MagicRow/"
                       "_C_Slider_Magic 0"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Controller()["_CombinedThemeId"], comb);
    const auto& grid = run.Component("Visualizer_LineGrid", "Visualizer_LineGrid");
    ASSERT_FALSE(grid.is_null());
    EXPECT_EQ(grid["lineCount"], 128);
    EXPECT_EQ(grid["historyRows"], 16);
    ExpectVec(grid["_LineScale"], {3.0f, 0.2f, -10.0f}, "magic 0: depth step -10");
    // The oldest row is 15 steps behind the newest: 15 * -10 = -150. The height is compared with
    // itself because just x and depth are fixed here.
    ExpectVec(grid["lineEnds"][0][1], {0.0f, grid["lineEnds"][0][1][1].get<float>(), -150.0f},
              "the oldest of 16 rows");
    ExpectVec(run.Object("Visualizer_LineGrid/Line5")["position"], {15.0f, 0.0f, 0.0f}, "line 5");
    EXPECT_TRUE(run.Object("Visualizer_LineGrid/Line128").is_null());
    const auto& line = run.Component("Visualizer_LineGrid/Line127", "LineRenderer");
    EXPECT_EQ(line["positionCount"], 16);
    // The colour text is a '#' and six digits for red, green and blue, so the alpha digits start
    // at position 7.
    EXPECT_EQ(line["startColor"].get<std::string>().substr(7), "FF") << "opaque at the front";
    EXPECT_EQ(line["endColor"].get<std::string>().substr(7), "00") << "clear at the back";
    EXPECT_TRUE(run.Object("Visualizer_LineGrid/Camera_Comb")["activeSelf"].get<bool>());
    EXPECT_FALSE(run.Object("Visualizer_LineGrid/Camera_Sweep")["activeSelf"].get<bool>());
    {
        auto prefs = ReadPrefs(dir);
        EXPECT_EQ(prefs->GetInt("KARV_AV3_PRESET_LINEGRID_PRESET", -1), 2);
        EXPECT_EQ(prefs->GetInt("KARV_AV3_VISUALIZER_ID", -1), 1);
        // The slider is stored under its preset's number. The default -1 separates a stored 0 from
        // no entry at all.
        EXPECT_FLOAT_EQ(prefs->GetFloat("KARV_AV3_PRESET_LINEGRID_PRESET2_c_magic", -1.0f), 0.0f);
    }

    const auto again = RunLooks(dir, {});
    EXPECT_EQ(again.Controller()["_CombinedThemeId"], comb);
    const auto& back = again.Component("Visualizer_LineGrid", "Visualizer_LineGrid");
    EXPECT_EQ(back["_PresetId"], 2);
    EXPECT_EQ(back["lineCount"], 128);
    // The depth step is +10 here and was -10 in the first run, so the sign shows that the stored
    // slider value was not applied.
    ExpectVec(back["_LineScale"], {3.0f, 0.2f, 10.0f}, "a build without a pick: the preset's step");
}

// The ring picked from the list: 64 lines on a ring of radius 1, each facing away from the
// centre, 150 rows each; the magic slider turns the rows about y.
TEST(GridAndLineRun, TheRingStandsItsLinesFacingOutward) {
    const auto dir = MakeTempDir("ring");
    const int disc = FirstTheme("LineGridAdvanced1");
    const auto run = RunLooks(
        dir,
        {"0.2 click " + ScenePath("_Btn_Settings_Visualizer"), "0.3 click " + ThemeButton(disc),
         "0.4 slide Visualizer_LineGridAdvanced1/Canvas/_C_MagicPanel/_C_Slider_MagicRow/"
         "_C_Slider_Magic 0.25"});
    ASSERT_EQ(run.status, 0);
    const std::string root = "Visualizer_LineGridAdvanced1";
    const auto& ring = run.Component(root, root);
    ASSERT_FALSE(ring.is_null());
    EXPECT_EQ(ring["lineCount"], 64);
    EXPECT_EQ(ring["historyRows"], 150);
    // A full turn shared by 64 lines: 2 * pi / 64 = pi / 32.
    EXPECT_NEAR(ring["_DeltaAngle"].get<float>(), std::numbers::pi_v<float> / 32.0f, 1e-6f);
    // The y part runs from 20 at magic 0 to -20 at magic 1, so 0.25 gives 20 - 0.25 * 40 = 10.
    ExpectVec(ring["_Axis"], {-1.37f, 10.0f, 0.0f}, "magic 0.25: 20 toward -20");
    struct Case {
        int line;
        float x, z, yaw;
    };
    for (const Case& k :
         {Case{0, 1.0f, 0.0f, 90.0f}, Case{16, 0.0f, 1.0f, 0.0f}, Case{32, -1.0f, 0.0f, 270.0f}}) {
        const auto& o = run.Object(root + "/Line" + std::to_string(k.line));
        ExpectVec(o["position"], {k.x, 0.0f, k.z}, "line " + std::to_string(k.line));
        ExpectVec(o["eulerAngles"], {0.0f, k.yaw, 0.0f}, "facing of line " + std::to_string(k.line),
                  1e-2f);
        EXPECT_EQ(run.Component(o["path"], "LineRenderer")["positionCount"], 150);
    }
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_PRESET_LINEGRIDADVANCED1_PRESET", -1), 0);
}

// The single line picked from the list: 256 points from 0 to 193.8, the preset stored and
// restored.
TEST(GridAndLineRun, TheSingleLineSpreadsItsPointsAndIsRemembered) {
    const auto dir = MakeTempDir("single-line");
    const int fine = FirstTheme("Line") + 2;
    const auto run = RunLooks(dir, {"0.2 click " + ScenePath("_Btn_Settings_Visualizer"),
                                    "0.3 click " + ThemeButton(fine)});
    ASSERT_EQ(run.status, 0);
    const auto& line = run.Component("Visualizer_Line", "Visualizer_Line");
    ASSERT_FALSE(line.is_null());
    ASSERT_EQ(line["_Data"].size(), 256u);
    // 256 points have 255 gaps between them, so the spacing is 193.8 / 255 = 0.76.
    EXPECT_NEAR(line["_Data"][255][0].get<float>(), 193.8f, 1e-3f);
    EXPECT_EQ(line["_Data"][0][0], 0.0f);
    EXPECT_TRUE(run.Object("Visualizer_Line/Camera_Low")["activeSelf"].get<bool>());
    // This kind's key says LINE1 although its catalogue name is Line, so the key cannot be built
    // from the name.
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_PRESET_LINE1_PRESET", -1), 2);

    const auto again = RunLooks(dir, {});
    EXPECT_EQ(again.Controller()["_CombinedThemeId"], fine);
    EXPECT_EQ(again.Component("Visualizer_Line", "Visualizer_Line")["_Data"].size(), 256u);
}

}  // namespace
}  // namespace auralume
