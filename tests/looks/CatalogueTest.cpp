/*
 * Shows that a visualizer kind can be added by appending one template to the catalogue. A
 * throwaway kind with three presets goes after the app's own kinds, so its kind id is the old
 * catalogue size and its themes start at the old theme count. The template's build function
 * creates the object, the host initializes it, and the visualizer asks the host for a band count
 * and later receives values through SetData. The tests follow that path from the theme buttons,
 * the preset buttons and the start option.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "scene/visualizers/Catalogue.h"
#include "src/core/Settings.h"
#include "src/visualizers/Visualizer.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::LogCapture;
using testing::MakeTempDir;

// A kind that exists only here, written the way a new kind is: a visualizer that knows nothing
// but its host, and a template. Registering it is the one line that appends it to the kinds.
class Visualizer_Throwaway : public Visualizer {
  public:
    std::vector<float> lastData;

    void Initialize(VisualizerHost* pMainController) override {
        // The base call comes first, because UpdatePresetFromData at the end uses _MainController,
        // which this class does not set itself. The presets must also be in place before that last
        // call reads the current one.
        Visualizer::Initialize(pMainController);
        // The three band counts differ, so the size of lastData tells which preset is live.
        Presets.push_back({{"numSamples", 16}, {"qSamples", 256}, {"cameraId", 0}});
        Presets.push_back({{"numSamples", 32}, {"qSamples", 256}, {"cameraId", 0}});
        Presets.push_back({{"numSamples", 8}, {"qSamples", 64}, {"cameraId", 0}});
        UpdatePresetFromData();
    }
    void SetPresetID(int pId) override {
        // The choice is stored before the update, which takes no id and has to find the preset
        // through CurrentPreset.
        _MainController->settings().SetPresetId(PREFERENCES_PRESET, pId);
        UpdatePresetFromData();
    }
    void UpdatePresetFromData() override {
        const Preset& preset = CurrentPreset();
        _NumSamples = preset.Get<int>("numSamples");
        _MainController->InitializeAudioData(_NumSamples, preset.Get<int>("qSamples"));
        ShowCamera(preset.Get<int>("cameraId"));
    }
    void SetData(const std::vector<float>& pData) override { lastData = pData; }
    const char* TypeName() const override { return "Visualizer_Throwaway"; }
};

VisualizerTemplate ThrowawayTemplate() {
    VisualizerTemplate t;
    t.name = "Throwaway";
    // One picture per preset, in the same order: the number of pictures decides how many themes
    // the kind gets.
    t.PresetThumbnails = {"throwaway_0", "throwaway_1", "throwaway_2"};
    t.build = [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_Throwaway", parent);
        auto& v = root.AddComponent<Visualizer_Throwaway>();
        // The key and the camera list are filled here, before Initialize runs, because the first
        // update already calls ShowCamera with index 0.
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_THROWAWAY_PRESET";
        v.Cameras = {&scene.CreateObject("Camera", &root).AddComponent<engine::Camera>()};
        return root;
    };
    return t;
}

std::vector<VisualizerTemplate> KindsWithThrowaway() {
    std::vector<VisualizerTemplate> kinds = VisualizerCatalogue();
    kinds.push_back(ThrowawayTemplate());
    return kinds;
}

engine::GameObject* PresetButton(MainController& c, int i) {
    return c._ScrollView_Presets->content->gameObject().Find("Preset" + std::to_string(i));
}

// Appending a kind to the list is all it takes: it gets theme buttons with its pictures and
// combined ids after the app's own themes, a pick builds it and hands it band values of the size
// its preset asked for, the preset list follows the live kind, and --theme accepts its themes.
class NewKind : public ::testing::Test {
  protected:
    // Both numbers come from the catalogue without the extra kind. Members are initialized in the
    // order declared, so app has to stay above c, which refers to its controller.
    const int appThemes = ThemeCount(VisualizerCatalogue());
    const int kindId = static_cast<int>(VisualizerCatalogue().size());
    HeadlessApp app{MakeTempDir("new-kind"), 1, KindsWithThrowaway()};
    MainController& c = *app.controller;

    void SetUp() override { app.Frames(1); }
};

TEST_F(NewKind, JoinsTheThemeListAfterTheAppsOwnThemes) {
    ASSERT_EQ(c._NumThemeButtons, appThemes + 3);
    for (int p = 0; p < 3; ++p) {
        const int combined = appThemes + p;
        EXPECT_EQ(c._AllThemeData[static_cast<size_t>(combined)], std::make_pair(kindId, p));
        EXPECT_EQ(c._TransitionVisualizerIds[static_cast<size_t>(combined)],
                  (std::array<int, 3>{kindId, p, combined}));
        engine::ui::Button* button = c._AllThemeButtons[static_cast<size_t>(combined)].first;
        EXPECT_EQ(button->gameObject().GetComponent<engine::ui::Image>()->sprite,
                  "throwaway_" + std::to_string(p));
    }
}

TEST_F(NewKind, APickBuildsItWithItsBandCountAndThePresetListFollows) {
    c.BtnClicked_ThemeCombined(kindId, 1, appThemes + 1, true);
    auto* v = dynamic_cast<Visualizer_Throwaway*>(c._Visualizer);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->_PresetId, 1);
    EXPECT_EQ(c._CombinedThemeId, appThemes + 1);
    EXPECT_EQ(c.ComputeCombinedThemeId(), appThemes + 1);
    // The pick only asks for the band count; a frame has to run before SetData delivers values of
    // that size.
    app.Frames(1);
    EXPECT_EQ(v->lastData.size(), 32u);
    EXPECT_EQ(c._QSampleRate, 256);
    for (int p = 0; p < 3; ++p) {
        engine::GameObject* button = PresetButton(c, p);
        ASSERT_NE(button, nullptr) << "one preset button per preset of the largest kind";
        EXPECT_TRUE(button->activeSelf());
        EXPECT_EQ(button->GetComponent<engine::ui::Image>()->sprite,
                  "throwaway_" + std::to_string(p));
    }
    c.BtnClicked_Preset(2);
    EXPECT_EQ(c.settings().PresetId("KARV_AV3_PRESET_THROWAWAY_PRESET"), 2);
    app.Frames(1);
    // v is still used after the preset click, since changing the preset updates the same
    // component. Preset 2 asked for 8 bands.
    EXPECT_EQ(v->lastData.size(), 8u);

    // Back on the first kind, the buttons past its presets are hidden.
    const auto& first = c._AllVisualizers.front();
    // This pick builds another kind, so v is not touched from here on.
    c.BtnClicked_ThemeCombined(0, 0, 0, true);
    for (size_t p = 0; p < 3; ++p) {
        engine::GameObject* button = PresetButton(c, static_cast<int>(p));
        const bool offered = p < first.PresetThumbnails.size();
        EXPECT_EQ(button->activeSelf(), offered) << p;
        if (offered) {
            EXPECT_EQ(button->GetComponent<engine::ui::Image>()->sprite, first.PresetThumbnails[p]);
        }
    }
}

TEST_F(NewKind, CommandLinePickReachesItsLastThemeAndRefusesOnePast) {
    // Sets the field and applies it directly, which tests the start option without a new process.
    c._StartThemePick = appThemes + 2;
    c.ApplyStartPicks();
    ASSERT_NE(dynamic_cast<Visualizer_Throwaway*>(c._Visualizer), nullptr);
    EXPECT_EQ(c._Visualizer->_PresetId, 2);

    LogCapture log;
    // Theme numbers start at 0, so the extra kind's last one is appThemes + 2 and this is the
    // first number out of range.
    c._StartThemePick = appThemes + 3;
    c.ApplyStartPicks();
    EXPECT_TRUE(log.Has("--theme " + std::to_string(appThemes + 3) + ": there are themes 0 to " +
                        std::to_string(appThemes + 2)));
    EXPECT_EQ(c._CombinedThemeId, appThemes + 2) << "a refused pick changes nothing";
}

}  // namespace
}  // namespace auralume
