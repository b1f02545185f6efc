/*
 * Runs the app through three starts for each listed theme and compares the dumped scene with fixed
 * numbers. The first run clicks the theme in the list, the second starts in the same directory
 * with no input and must restore it, and the third names it with --theme in a separate directory.
 * CombinedId turns a kind and preset into the theme number that the clicks, the option and the
 * controller share. The kind's own check runs on the first and third dumps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "scene/visualizers/Catalogue.h"
#include "tests/looks/LooksRun.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::kThemeList;
using testing::LooksRun;
using testing::MakeTempDir;
using testing::ReadPrefs;
using testing::RunLooks;
using testing::ScenePath;

// The check is applied both to the run that clicked the theme and to the one started with --theme,
// so it may only test values that hold after either.
struct KindTheme {
    const char* kind;  // catalogue name
    int preset;
    const char* type;  // the visualizer's component type, also its root's name
    const char* presetKey;
    // A rule of the kind that shows in the dump of a run that picked it.
    std::function<void(const LooksRun&)> check;
};

// The combined theme id of a kind's preset in the catalogue, -1 when absent.
int CombinedId(const std::string& kind, int preset, int* visualizerId) {
    // Themes are numbered through the kinds in catalogue order, one per thumbnail, so a kind
    // starts at the sum of the thumbnail counts before it. With counts 2, 3 and 4, preset 1 of the
    // third kind is 2 + 3 + 1 = 6. The preset is not compared with the kind's own count, and
    // visualizerId is written only when the kind is found.
    int combined = 0;
    const auto kinds = VisualizerCatalogue();
    for (size_t v = 0; v < kinds.size(); ++v) {
        if (kinds[v].name == kind) {
            *visualizerId = static_cast<int>(v);
            return combined + preset;
        }
        combined += static_cast<int>(kinds[v].PresetThumbnails.size());
    }
    return -1;
}

// Each theme of the emitter, star and flying-particle kinds: picked from the theme list as a
// user would, it shows its own layout, is stored, and comes back on the next start; --theme picks
// it the same way.
TEST(BandKindThemes, PickedFromTheListStoredAndRestored) {
    const KindTheme themes[] = {
        {"Particles", 1, "Visualizer_Particles", "KARV_AV3_PRESET_PARTICLES_PRESET",
         [](const LooksRun& run) {
             EXPECT_EQ(
                 run.Component("Visualizer_Particles", "Visualizer_Particles")["emitterCount"], 64);
             // Emitter63 is the last of the 64. Index 63 at a spacing of 10 gives 630; preset 0
             // below has it at 63, a spacing of 1.
             EXPECT_NEAR(run.Object("Visualizer_Particles/Emitter63")["position"][0].get<float>(),
                         630.0f, 1e-3f);
             EXPECT_TRUE(run.Object("Visualizer_Particles/Camera_Field")["activeSelf"].get<bool>());
         }},
        {"Particles", 0, "Visualizer_Particles", "KARV_AV3_PRESET_PARTICLES_PRESET",
         [](const LooksRun& run) {
             EXPECT_NEAR(run.Object("Visualizer_Particles/Emitter63")["position"][0].get<float>(),
                         63.0f, 1e-3f);
             EXPECT_TRUE(
                 run.Object("Visualizer_Particles/Camera_Curtain")["activeSelf"].get<bool>());
         }},
        {"Particles_New", 0, "Visualizer_Particles_New", "KARV_AV3_PRESET_PARTICLES_NEW_PRESET",
         [](const LooksRun& run) {
             const auto& v = run.Component("Visualizer_Particles_New", "Visualizer_Particles_New");
             EXPECT_EQ(v["_EndAlpha"], 0.0f);
             EXPECT_NEAR(v["_ParticleLifeTime"].get<float>(), 0.03f, 1e-6f);
             const auto& e = run.Object("Visualizer_Particles_New/Emitter10")["position"];
             EXPECT_NEAR(e[0].get<float>(), 10.0f, 1e-3f);
             EXPECT_NEAR(e[1].get<float>(), 0.0f, 1e-6f) << "these emitters stay put";
         }},
        {"Stars", 0, "Visualizer_Stars", "KARV_AV3_PRESET_STARS_PRESET",
         [](const LooksRun& run) {
             const auto& v = run.Component("Visualizer_Stars", "Visualizer_Stars");
             EXPECT_EQ(v["starCount"], 16);
             EXPECT_NEAR(v["_AxialSensitivityDivider"].get<float>(), 112.5f, 1e-3f)
                 << "magic 0.5 after a pick";
             EXPECT_TRUE(run.Object("Visualizer_Stars/Camera_Deep")["activeSelf"].get<bool>());
         }},
        {"FlyingParticles01", 0, "Visualizer_FlyingParticles01",
         "KARV_AV3_PRESET_FLYING_PARTICLES_PRESET",
         [](const LooksRun& run) {
             const auto& v =
                 run.Component("Visualizer_FlyingParticles01", "Visualizer_FlyingParticles01");
             EXPECT_EQ(v["particleCount"], 8);
             EXPECT_NEAR(v["_MagicMultiplier"].get<float>(), 1.0f, 1e-5f) << "magic 0.5";
             const auto& at = run.Object("Visualizer_FlyingParticles01/Camera_Orbit")["position"];
             const float t = v["_CosTimer"];
             // At zero the formulas below would give the fixed point (50, 50, 0), so this shows
             // that the orbit has started.
             EXPECT_GT(t, 0.0f);
             // The expected position is worked out from the dumped timer, so it does not depend on
             // how many frames ran. x and z share the rate 0.026 and trace a circle of radius 50,
             // while y swings at its own rate of 0.02.
             EXPECT_NEAR(at[0].get<float>(), 50.0f * std::cos(0.026f * t), 1e-3f);
             EXPECT_NEAR(at[1].get<float>(), 50.0f * std::cos(0.02f * t), 1e-3f);
             EXPECT_NEAR(at[2].get<float>(), 50.0f * std::sin(0.026f * t), 1e-3f);
             EXPECT_FALSE(run.Object("Visualizer_FlyingParticles01/Particle7").is_null());
         }},
    };
    for (const KindTheme& t : themes) {
        SCOPED_TRACE(std::string(t.kind) + " preset " + std::to_string(t.preset));
        int visualizer = -1;
        const int combined = CombinedId(t.kind, t.preset, &visualizer);
        ASSERT_GE(combined, 0) << "in the catalogue";
        const auto dir = MakeTempDir("band-kind");
        // The first click opens the theme list, so it has to come before the click on a theme in
        // it.
        const auto run = RunLooks(
            dir, {"0.2 click " + ScenePath("_Btn_Settings_Visualizer"),
                  "0.3 click " + kThemeList + "Theme" + std::to_string(combined) + "/Main"});
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.Controller()["_CombinedThemeId"], combined);
        EXPECT_EQ(run.Component(t.type, t.type)["_PresetId"], t.preset);
        t.check(run);
        auto prefs = ReadPrefs(dir);
        EXPECT_EQ(prefs->GetInt("KARV_AV3_VISUALIZER_ID", -1), visualizer);
        // The default of -1 tells a key that was never written from a stored preset 0.
        EXPECT_EQ(prefs->GetInt(t.presetKey, -1), t.preset);

        // Same directory, but no clicks and no option, so the theme can only come from what the
        // first run stored.
        const auto again = RunLooks(dir, {});
        ASSERT_EQ(again.status, 0);
        EXPECT_EQ(again.Controller()["_CombinedThemeId"], combined) << "restored";
        EXPECT_EQ(again.Component(t.type, t.type)["_PresetId"], t.preset);

        // A directory of its own keeps the pick stored above from standing in for the option.
        const auto option = RunLooks(MakeTempDir("band-kind-option"), {},
                                     {"--theme", std::to_string(combined), "--skip-intro"});
        ASSERT_EQ(option.status, 0);
        EXPECT_EQ(option.Controller()["_CombinedThemeId"], combined);
        t.check(option);
    }
}

}  // namespace
}  // namespace auralume
