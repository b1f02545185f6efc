/*
 * Plays the sample song in real app runs and checks the dumped scene of the two band-driven kinds
 * against the rules that should have produced it. FindKind gives the kind's first theme number,
 * RunLooks starts the app with that theme and a click script, and the dump supplies both the
 * inputs, such as band values and timers, and the results, such as material values and camera
 * positions. Expected values are therefore computed from the same moment as the results. The last
 * test covers picking and restoring instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "src/visualizers/CameraOrbit.h"
#include "tests/looks/LooksRun.h"
#include "tests/support/AppFixture.h"
#include "tests/support/CatalogueLookup.h"

namespace auralume {
namespace {

using testing::kThemeList;
using testing::MakeTempDir;
using testing::ReadPrefs;
using testing::RunLooks;
using testing::ScenePath;

// The energetic sample song from the song list, as a user picks it.
const std::vector<std::string> kPlaySong = {
    "0.2 click Canvas/_Panel_UI/_Btn_List", "0.3 click Canvas/_MP3List/_MP3ListSampleSongButton",
    "0.4 click Canvas/_MP3List/_MP3ListSampleSongScrollView/Content/SongEntry_1"};

// Takes the script by value, so the shared kPlaySong stays unchanged. The line goes at the end and
// should carry the latest time: 4.0 follows the song pick at 0.4.
std::vector<std::string> With(std::vector<std::string> script, const std::string& line) {
    script.push_back(line);
    return script;
}

engine::Vec3 Vec(const nlohmann::json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Four seconds into a song: every mushroom's fresnel power is 2 − 1.9 × its smoothed band value
// (32 reactors, 32 values), the music has lit some of them, and the camera stands on its orbit.
TEST(BandKindsRun, MushroomReactorsGlowWithTheSongAndTheCameraOrbits) {
    const auto kind = testing::FindKind("Mushroom");
    ASSERT_GE(kind.firstTheme, 0);
    const auto run = RunLooks(MakeTempDir("mushroom-run"), With(kPlaySong, "4.0 rightclick"),
                              {"--theme", std::to_string(kind.firstTheme), "--skip-intro"});
    ASSERT_EQ(run.status, 0) << run.log;
    const auto& v = run.Component("Visualizer_Mushroom", "Visualizer_Mushroom");
    ASSERT_FALSE(v.is_null());
    const auto data = v["_Data"].get<std::vector<float>>();
    // Fatal, because the loop below indexes data up to 31.
    ASSERT_EQ(data.size(), 32u);
    ASSERT_EQ(v["reactorCount"], 32);
    int lit = 0;
    for (size_t i = 0; i < 32; ++i) {
        const auto& reactor =
            run.Component("Visualizer_Mushroom/Mushroom" + std::to_string(i), "AudioReactor");
        const float fresnel = reactor["_Fresnel"].get<float>();
        // A value of 0.5 gives 2 − 0.95 = 1.05. Values above 1 are clamped, so the power never
        // drops below 0.1.
        EXPECT_NEAR(fresnel, 2.0f - 1.9f * std::clamp(data[i], 0.0f, 1.0f), 1e-4f) << i;
        // Below 1.5 means a band value above 0.5 / 1.9, about 0.26, so faint noise does not count
        // as lit.
        if (fresnel < 1.5f) ++lit;
    }
    EXPECT_GE(lit, 4) << "the song lights the mushrooms";

    const engine::Vec3 centre = Vec(run.Object("Visualizer_Mushroom/CamCenter")["position"]);
    // The orbit is recomputed from the dumped dimensions, rates and timer, and added to the centre
    // object's position, so the test holds whatever the exact frame count was.
    const engine::Vec3 want = centre + OrbitOffset(Vec(v["_CamOrbitDim"]), Vec(v["_CamOrbitCos"]),
                                                   v["_CameraTimer"].get<float>());
    const engine::Vec3 at = Vec(run.Object("Visualizer_Mushroom/Camera_Orbit")["position"]);
    EXPECT_NEAR(glm::length(at - want), 0.0f, 1e-2f);
    EXPECT_GT(v["_CameraTimer"].get<float>(), 0.0f) << "the default magic 0.6 orbits forwards";
}

// Four seconds into a song: every bar's fill follows a band normalized to its loudest moment (so
// it stays within 0 … 1 at sensitivity 1), the song moves many of them, and a camera that is not
// shaking stands at its rest rotation.
TEST(BandKindsRun, ShockWaveBarsFollowNormalizedBandsAndTheCameraRestsBetweenShakes) {
    const auto kind = testing::FindKind("ShockWave");
    ASSERT_GE(kind.firstTheme, 0);
    for (int preset : {0, 1}) {
        SCOPED_TRACE(preset);
        const auto run =
            RunLooks(MakeTempDir("shockwave-run"), With(kPlaySong, "4.0 rightclick"),
                     {"--theme", std::to_string(kind.firstTheme + preset), "--skip-intro"});
        ASSERT_EQ(run.status, 0) << run.log;
        const auto& v = run.Component("Visualizer_ShockWave", "Visualizer_ShockWave");
        ASSERT_EQ(v["barCount"], 64);
        int moving = 0;
        for (int i = 0; i < 64; ++i) {
            const auto& bar =
                run.Component("Visualizer_ShockWave/Bar" + std::to_string(i), "MeshRenderer");
            const float fill = bar["material"]["floats"]["_Slider"].get<float>();
            EXPECT_GE(fill, 0.0f) << i;
            EXPECT_LE(fill, 1.0f + 1e-4f) << i;
            // The threshold keeps bars that barely move out of the count; a quarter of the 64 must
            // pass it.
            if (fill > 0.05f) ++moving;
        }
        EXPECT_GE(moving, 16) << "the song lifts the bars";
        const float bass = v["bass"].get<float>();
        EXPECT_GE(bass, 0.0f);
        EXPECT_LE(bass, 1.0f + 1e-4f);
        // A run that ends in the middle of a shake skips the rotation check, since the camera is
        // then away from its rest rotation.
        if (!v["isRunning"].get<bool>()) {
            const char* camera = preset == 0 ? "Visualizer_ShockWave/Camera_Row"
                                             : "Visualizer_ShockWave/Camera_Ring";
            const engine::Vec3 at = Vec(run.Object(camera)["eulerAngles"]);
            const engine::Vec3 rest = Vec(v["startRotation"]);
            // Angles are compared modulo a full turn: 359.995 against 0 leaves a remainder of
            // −0.005, which passes, where a plain difference would fail.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(std::remainder(at[axis] - rest[axis], 360.0f), 0.0f, 1e-2f) << axis;
        }
    }
}

// The two band-driven kinds are in the theme list: picked there, stored, and rebuilt with their
// preset at the next start.
TEST(BandKindsRun, PickedFromTheThemeListAndRestoredAtTheNextStart) {
    struct Case {
        const char* kind;
        int preset;
        const char* object;
    };
    // ShockWave is picked with preset 1, so restoring just the kind with its first preset would
    // give a theme number one too low and fail.
    for (const Case& k : {Case{"ShockWave", 1, "Visualizer_ShockWave"},
                          Case{"Mushroom", 0, "Visualizer_Mushroom"}}) {
        SCOPED_TRACE(k.kind);
        const auto place = testing::FindKind(k.kind);
        ASSERT_GE(place.firstTheme, 0);
        const int theme = place.firstTheme + k.preset;
        const auto dir = MakeTempDir("band-kinds-pick");
        const auto picked =
            RunLooks(dir,
                     {"0.3 click " + ScenePath("_Btn_Settings_Visualizer"),
                      "0.5 click " + kThemeList + "Theme" + std::to_string(theme) + "/Main"},
                     {"--skip-intro"});
        ASSERT_EQ(picked.status, 0);
        EXPECT_EQ(picked.Controller()["_CombinedThemeId"], theme);
        EXPECT_FALSE(picked.Object(k.object).is_null());
        EXPECT_EQ(ReadPrefs(dir)->GetInt("KARV_AV3_VISUALIZER_ID", -1), place.visualizerId);

        // Neither clicks nor --theme are passed, so the theme has to come from the directory the
        // first run wrote to.
        const auto again = RunLooks(dir, {}, {"--skip-intro"});
        ASSERT_EQ(again.status, 0);
        EXPECT_FALSE(again.Object(k.object).is_null()) << "rebuilt at start";
        EXPECT_EQ(again.Controller()["_CombinedThemeId"], theme);
    }
}

}  // namespace
}  // namespace auralume
