/*
 * Picks the wave and landscape themes from the theme list or by --theme and checks the geometry
 * they report, their cameras and what is stored. FindKind supplies both numbers the tests need for
 * a kind: its visualizer id, which is what the preferences hold, and the combined id of its first
 * preset, which buttons and --theme use. The list tests then start the app again on the same
 * directory. The two kinds differ there: the waves return with their stored slider applied, the
 * landscape with its template's camera height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

struct Kind {
    int id = -1;         // visualizer id
    int firstTheme = 0;  // combined id of its preset 0
};

// Walks the catalogue, adding up the presets of the kinds passed over. An unknown name returns id
// -1 with firstTheme equal to the total number of themes, which is no valid theme, so callers
// check id before they use either number.
Kind FindKind(const std::string& name) {
    const auto kinds = VisualizerCatalogue();
    Kind k;
    for (size_t v = 0; v < kinds.size(); ++v) {
        if (kinds[v].name == name) {
            k.id = static_cast<int>(v);
            return k;
        }
        k.firstTheme += static_cast<int>(kinds[v].PresetThumbnails.size());
    }
    return k;
}

std::vector<float> Floats(const nlohmann::json& j) {
    return j.get<std::vector<float>>();
}

// The click is fixed at time 0.3, so a script must open the visualizer settings earlier; the
// callers do so at 0.2 and 0.25.
std::string PickThemeScript(int combinedId) {
    return "0.3 click " + kThemeList + "Theme" + std::to_string(combinedId) + "/Main";
}

// The stack of waves picked from the theme list: forty lines of 256 points pulled out to
// ±1000, the magic default's depth step, the pick stored, and the same theme after a restart.
TEST(LineKindsRun, TheWaveStackPickedFromTheListIsDrawnStoredAndRestored) {
    const Kind wave = FindKind("LineWave");
    ASSERT_GE(wave.id, 0);
    const auto dir = MakeTempDir("wave-pick");
    const auto run = RunLooks(dir, {"0.2 click " + ScenePath("_Btn_Settings_Visualizer"),
                                    PickThemeScript(wave.firstTheme)});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Controller()["_CombinedThemeId"], wave.firstTheme);
    const auto& v = run.Component("Visualizer_LineWave", "Visualizer_LineWave");
    ASSERT_FALSE(v.is_null());
    EXPECT_EQ(v["_PresetId"], 0);
    EXPECT_EQ(v["_LineRendererDataHistoryLength"], 40);
    EXPECT_EQ(v["historyRows"], 40);
    EXPECT_NEAR(v["_LineScale"][2].get<float>(), -0.1f, 1e-5f);
    // An ASSERT, because the loop below indexes forty entries.
    ASSERT_EQ(v["lines"].size(), 40u);
    for (size_t r = 0; r < 40; ++r) {
        const auto& line = v["lines"][r];
        EXPECT_EQ(line["points"], 256);
        EXPECT_EQ(Floats(line["first"]), (std::vector<float>{-1000.0f, 0.0f, 0.0f}));
        EXPECT_EQ(Floats(line["last"]), (std::vector<float>{1000.0f, 0.0f, 0.0f}));
        EXPECT_NEAR(line["depth"].get<float>(), -0.1f * static_cast<float>(r), 1e-4f);
    }
    EXPECT_TRUE(run.Object("Visualizer_LineWave/Camera_Stack")["activeSelf"].get<bool>());
    {
        // prefs goes out of scope before the app is started again on the same directory.
        auto prefs = ReadPrefs(dir);
        EXPECT_EQ(prefs->GetInt("KARV_AV3_VISUALIZER_ID", -1), wave.id);
        EXPECT_EQ(prefs->GetInt("KARV_AV3_PRESET_LINEWAVE_PRESET", -1), 0);
    }
    const auto again = RunLooks(dir, {});
    EXPECT_EQ(again.Controller()["_CombinedThemeId"], wave.firstTheme);
    const auto& back = again.Component("Visualizer_LineWave", "Visualizer_LineWave");
    ASSERT_FALSE(back.is_null());
    EXPECT_NEAR(back["_LineScale"][2].get<float>(), -0.1f, 1e-5f)
        << "this kind brings back its stored sliders when it is built";
}

// The landscape picked from the list, its camera raised by the magic slider: seven palm pairs
// 45 apart around the 315 loop, the flat road bands, the colour-override indicator, and after a
// restart the same theme with the camera where the template puts it (no pick, no magic).
TEST(LineKindsRun, TheLandscapePickedFromTheListKeepsItsRoadAndPalmsAndIsRestored) {
    const Kind land = FindKind("LineMesh");
    ASSERT_GE(land.id, 0);
    const auto dir = MakeTempDir("land-pick");
    const std::string magic =
        "Visualizer_LineMesh/Canvas/_C_MagicPanel/_C_Slider_MagicRow/_C_Slider_Magic";
    // A song plays so the hills stand up around the road.
    const auto run = RunLooks(
        dir, {"0.1 click Canvas/_Panel_UI/_Btn_List",
              "0.15 click " + ScenePath("_MP3ListSampleSongButton"),
              "0.2 click Canvas/_MP3List/_MP3ListSampleSongScrollView/Content/SongEntry_1",
              "0.25 click " + ScenePath("_Btn_Settings_Visualizer"),
              PickThemeScript(land.firstTheme), "0.4 slide " + magic + " 1", "2.0 move 5 5"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Controller()["_CombinedThemeId"], land.firstTheme);
    const auto& v = run.Component("Visualizer_LineMesh", "Visualizer_LineMesh");
    ASSERT_FALSE(v.is_null());
    // 32 bands by 64 rows give the 2048 vertices. The index count is six for each vertex, 12288,
    // and not six for each of the 31 * 63 cells between them, which would be 11718.
    EXPECT_EQ(v["bandLines"], 32);
    EXPECT_EQ(v["rowLines"], 64);
    EXPECT_EQ(v["vertices"], 2048);
    EXPECT_EQ(v["triangleIndices"], 2048 * 6);

    std::vector<float> depths;
    for (const auto& p : v["palmPairs"]) {
        EXPECT_NEAR(p[0].get<float>(), 258.7f, 1e-3f);
        depths.push_back(p[2].get<float>());
    }
    // Seven pairs 45 apart fill the loop exactly, as 7 * 45 = 315.
    ASSERT_EQ(depths.size(), 7u);
    // The range leaves out 0 but takes in 315, because on a loop the two are the same place and
    // one pair must not count as both.
    for (float d : depths) EXPECT_TRUE(d > 0.0f && d <= 315.0f) << d;
    // The pairs may be listed from any point of the loop, so they are sorted before neighbours are
    // compared. Six gaps of 45 leave 45 for the seventh, across the join.
    std::sort(depths.begin(), depths.end());
    for (size_t i = 1; i < depths.size(); ++i) EXPECT_NEAR(depths[i] - depths[i - 1], 45.0f, 1e-2f);

    const std::vector<float> heights = Floats(v["newestRowHeights"]);
    ASSERT_EQ(heights.size(), 32u);
    // Bands 14 to 18 are the road, and they must be exactly 0 even while the song plays.
    for (int j = 14; j <= 18; ++j) EXPECT_EQ(heights[static_cast<size_t>(j)], 0.0f) << j;
    // Without this check a landscape that ignored the song would pass as well, since its road
    // would be flat too.
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()), 0.0f) << "the hills move";

    const auto& camera = run.Object("Visualizer_LineMesh/Camera_Road");
    // The magic slider at 1 lifts the camera to 25. The restart below finds it at 16.5, so the
    // lift is not carried over.
    EXPECT_NEAR(camera["position"][1].get<float>(), 25.0f, 1e-3f);
    EXPECT_NEAR(camera["position"][2].get<float>(), 315.0f, 1e-3f);
    EXPECT_TRUE(run.Object(ScenePath("_ColorOverride_Retro"))["activeSelf"].get<bool>());
    EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_VISUALIZER_ID", -1), land.id);

    const auto again = RunLooks(dir, {});
    EXPECT_EQ(again.Controller()["_CombinedThemeId"], land.firstTheme);
    EXPECT_NEAR(again.Object("Visualizer_LineMesh/Camera_Road")["position"][1].get<float>(), 16.5f,
                1e-3f);
    EXPECT_TRUE(again.Object(ScenePath("_ColorOverride_Retro"))["activeSelf"].get<bool>());
}

// Every new theme id is accepted on the command line and picked as a user would; the plane of
// waves lies at depth 0 and fades each line out to its end.
TEST(LineKindsRun, CommandLinePicksEveryLineTheme) {
    const Kind wave = FindKind("LineWave"), land = FindKind("LineMesh");
    ASSERT_GE(wave.id, 0);
    ASSERT_GE(land.id, 0);
    struct Case {
        int theme;
        const char* root;
        int preset;
    };
    for (const Case& k : {Case{wave.firstTheme, "Visualizer_LineWave", 0},
                          Case{wave.firstTheme + 1, "Visualizer_LineWave", 1},
                          Case{land.firstTheme, "Visualizer_LineMesh", 0}}) {
        const auto run = RunLooks(MakeTempDir("line-theme"), {},
                                  {"--theme", std::to_string(k.theme), "--skip-intro"});
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.Controller()["_CombinedThemeId"], k.theme);
        // The clicked id matches too, which shows that --theme goes the way of a button click and
        // does more than set the current theme.
        EXPECT_EQ(run.Controller()["_CombinedButtonClickedId"], k.theme);
        const auto& v = run.Component(k.root, k.root);
        ASSERT_FALSE(v.is_null()) << k.theme;
        EXPECT_EQ(v["_PresetId"], k.preset);
        // The remaining checks describe preset 1 of the waves, the flat plane, and would not hold
        // for the other two cases.
        if (k.theme != wave.firstTheme + 1) continue;
        EXPECT_EQ(v["lines"].size(), 16u);
        for (const auto& line : v["lines"]) EXPECT_EQ(line["depth"].get<float>(), 0.0f);
        const auto& line = run.Component("Visualizer_LineWave/Line0", "LineRenderer");
        // Position 7 skips the '#' and the six colour digits, leaving alpha: FF is opaque at the
        // start of the line, 00 is clear at its end.
        EXPECT_EQ(line["startColor"].get<std::string>().substr(7), "FF");
        EXPECT_EQ(line["endColor"].get<std::string>().substr(7), "00");
        EXPECT_EQ(line["widthMultiplier"], 5.0f);
        EXPECT_TRUE(run.Object("Visualizer_LineWave/Camera_Plane")["activeSelf"].get<bool>());
    }
}

}  // namespace
}  // namespace auralume
