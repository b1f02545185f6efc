/*
 * Checks what slider-set visualizers share, through a bare probe subclass hung under one scene
 * object with cameras, sliders, a label and a panel. Slider handlers are called directly or
 * through a slider's value, and the tests then read the effect on cameras, bloom, label text and
 * stored settings. Values are stored per preset under the probe's own preference key, so choosing
 * a preset brings its values back. The panel test also steps frames, because its animation runs
 * over time. The last test needs no app: it checks the typed reads of a preset's values.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/localization/Localization.h"
#include "src/visualizers/SliderSetVisualizer.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

// The smallest slider-set visualizer: two presets, two cameras with secondaries, a panel.
class ProbeVisualizer : public SliderSetVisualizer {
  public:
    // Both start below their sliders' ranges (0.1 to 3 and 0 to 1), so a value delivered by a
    // slider can't be mistaken for the initial one.
    float lastScale = -1.0f;
    float lastMagic = -1.0f;
    void OnSliderScaleChanged(float v) override {
        StoreSlider(_C_Slider_Scale_Suffix, v);
        lastScale = v;
    }
    void OnSliderMagicChanged(float v) override {
        StoreSlider(_C_Slider_Magic_Suffix, v);
        lastMagic = v;
    }
    // The id is saved before the canvas is set up again, so the slider values loaded there belong
    // to the new preset and not to the one being left.
    void SetPresetID(int pId) override {
        _MainController->settings().SetPresetId(PREFERENCES_PRESET, pId);
        InitializeCustomizationCanvas();
    }
};

class VisualizerBaseTest : public ::testing::Test {
  protected:
    HeadlessApp app{MakeTempDir("visualizer")};
    // Bound from app, so it must stay declared after it: members are initialized in declaration
    // order.
    engine::Scene& scene = app.engine.scene();
    ProbeVisualizer* v = nullptr;
    engine::Camera* cameras[2]{};
    engine::Camera* secondaries[2]{};

    void SetUp() override {
        app.Frames(1);
        engine::GameObject& root = scene.CreateObject("Probe");
        v = &root.AddComponent<ProbeVisualizer>();
        v->PREFERENCES_PRESET = "KARV_AV3_PRESET_PROBE_PRESET";
        for (int i = 0; i < 2; ++i) {
            cameras[i] = &scene.CreateObject("Camera" + std::to_string(i), &root)
                              .AddComponent<engine::Camera>();
            // Sixty degrees is the base that the expected fields of view are worked out from.
            cameras[i]->fieldOfView = 60.0f;
            secondaries[i] = &scene.CreateObject("Right" + std::to_string(i), &root)
                                  .AddComponent<engine::Camera>();
            secondaries[i]->fieldOfView = 60.0f;
            // Secondaries start disabled, so the split-screen test can tell that switching it on
            // enables them.
            secondaries[i]->SetEnabled(false);
            v->Cameras.push_back(cameras[i]);
            v->SecondaryCameras.push_back(secondaries[i]);
        }
        // The scene object owns the slider, so the returned pointer stays valid after the lambda
        // ends.
        auto addSlider = [&](const char* name, float lo, float hi) {
            auto& s = scene.CreateObject(name, &root).AddComponent<engine::ui::Slider>();
            s.minValue = lo;
            s.maxValue = hi;
            return &s;
        };
        v->_C_Slider_Scale = addSlider("Scale", 0.1f, 3.0f);
        v->_C_Slider_Zoom = addSlider("Zoom", 0.25f, 4.0f);
        v->_C_Slider_Glow = addSlider("Glow", 0.0f, 1.0f);
        v->_C_Slider_Magic = addSlider("Magic", 0.0f, 1.0f);
        v->_C_Slider_Glow_Text =
            &scene.CreateObject("GlowLabel", &root).AddComponent<engine::ui::Text>();
        v->_C_CanvasPanel =
            &scene.CreateObject("Panel", &root).AddComponent<engine::ui::CanvasGroup>();
        v->BindSliders();
        v->Initialize(app.controller);
    }
};

TEST_F(VisualizerBaseTest, SliderValuesAreKeptPerPreset) {
    v->SetPresetID(0);
    v->_C_Slider_Zoom->SetValue(2.0f);
    v->SetPresetID(1);
    EXPECT_FLOAT_EQ(v->_CameraFOVMultiplier, 1.0f) << "preset 1 has its own zoom";
    EXPECT_FLOAT_EQ(v->_C_Slider_Zoom->value(), 1.0f);
    v->SetPresetID(0);
    EXPECT_FLOAT_EQ(v->_CameraFOVMultiplier, 2.0f);
    // The fallback passed here is 1, so reading 2 shows that the zoom was really stored for preset
    // 0.
    EXPECT_FLOAT_EQ(
        app.controller->settings().PresetSlider(v->PREFERENCES_PRESET, 0, "_c_zoom", 1.0f), 2.0f);
    // Nothing moves these two sliders in this test, so the values come from the defaults handed to
    // the probe's overrides when a preset is set up.
    EXPECT_FLOAT_EQ(v->lastMagic, 0.5f) << "magic defaults to 0.5";
    EXPECT_FLOAT_EQ(v->lastScale, 1.0f);
}

TEST_F(VisualizerBaseTest, ZoomAndSplitScreenSetFieldsOfViewAndViewports) {
    v->OnSliderZoomChanged(2.0f);
    EXPECT_FLOAT_EQ(cameras[0]->fieldOfView, 30.0f);
    // Zoom 2 gives 60 / 2 = 30 degrees, and split screen multiplies that by 1.6 to reach 48. Each
    // primary takes the left half of the screen and its secondary the right half.
    v->ToggleVR(true);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(cameras[i]->fieldOfView, 48.0f);
        EXPECT_FLOAT_EQ(cameras[i]->viewport.width, 0.5f);
        EXPECT_FLOAT_EQ(cameras[i]->viewport.x, 0.0f);
        EXPECT_TRUE(secondaries[i]->enabled());
        EXPECT_FLOAT_EQ(secondaries[i]->fieldOfView, 48.0f);
        EXPECT_FLOAT_EQ(secondaries[i]->viewport.x, 0.5f);
    }
    v->OnSliderZoomChanged(2.0f);
    EXPECT_FLOAT_EQ(cameras[1]->fieldOfView, 48.0f) << "zoom keeps the split-screen factor";
    // Leaving split screen drops only the 1.6 factor; the zoom of 2 stays, so the angle returns to
    // 30 and not to 60.
    v->ToggleVR(false);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(cameras[i]->fieldOfView, 30.0f);
        EXPECT_FLOAT_EQ(cameras[i]->viewport.width, 1.0f);
        EXPECT_FALSE(secondaries[i]->enabled()) << "every secondary camera, active primary or not";
    }
}

TEST_F(VisualizerBaseTest, GlowDrivesTheControllersBloomAndMarksTheLabel) {
    engine::PostProcessVolume* volume = app.controller->_PP_Volume;
    ASSERT_NE(volume, nullptr);
    v->OnSliderGlowChanged(0.25f);
    EXPECT_TRUE(volume->bloom.active);
    EXPECT_FLOAT_EQ(volume->bloom.intensity, 10.0f);
    EXPECT_FLOAT_EQ(volume->bloom.threshold, 0.8f);
    EXPECT_EQ(v->_C_Slider_Glow_Text->text, "Glow <color=yellow>(!)</color>");
    v->OnSliderGlowChanged(0.0f);
    EXPECT_FALSE(volume->bloom.active);
    EXPECT_EQ(v->_C_Slider_Glow_Text->text, "Glow");
    // A language change rewrites the label with the state it has now.
    v->OnSliderGlowChanged(0.5f);
    // Index 6 selects German. The glow is on at 0.5, so the rewritten label must keep its marker;
    // index 0 then restores the English text.
    app.controller->BtnClicked_InfoLanguageSelection(6);
    EXPECT_EQ(v->_C_Slider_Glow_Text->text, "Leuchten <color=yellow>(!)</color>");
    app.controller->BtnClicked_InfoLanguageSelection(0);

    // The glow of 0.5 set above left the intensity at 20. Without a bloom effect, 0.75 must leave
    // that number alone yet still reach the settings, under preset 0 because this test never picks
    // another.
    volume->hasBloom = false;
    v->OnSliderGlowChanged(0.75f);
    EXPECT_FLOAT_EQ(volume->bloom.intensity, 20.0f)
        << "no bloom effect: nothing but the stored value changes";
    EXPECT_FLOAT_EQ(
        app.controller->settings().PresetSlider(v->PREFERENCES_PRESET, 0, "_c_glow", 0.0f), 0.75f);
}

TEST_F(VisualizerBaseTest, PanelPopsInOverAThirdOfASecondAndHidesAtOnce) {
    engine::ui::CanvasGroup* panel = v->_C_CanvasPanel;
    v->ToggleCustomizationCanvas(true);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_LT(panel->alpha, 0.1f);
    float maxScale = 0.0f;
    // At 60 frames a second the pop-in takes about 20 frames, so 25 are enough to finish it. The
    // largest scale is sampled on every frame, since an overshoot would be gone by the end.
    for (int i = 0; i < 25; ++i) {
        app.Frames(1);
        maxScale = std::max(maxScale, panel->transform().localScale.x);
    }
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1.0f);
    EXPECT_LE(maxScale, 1.0f) << "the eased scale is clamped, never overshooting";

    // Hiding three frames into a new pop-in shows that the panel goes inactive at once, even with
    // the animation still under way.
    v->ToggleCustomizationCanvas(true);
    app.Frames(3);
    v->ToggleCustomizationCanvas(false);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST(Preset, ReadingAKeyWithTheWrongTypeIsAProgrammingError) {
    const Preset p{{"numSamples", 64}, {"lineScale", engine::Vec3(1, 2, 3)}};
    EXPECT_EQ(p.Get<int>("numSamples"), 64);
    EXPECT_EQ(p.Get<engine::Vec3>("lineScale").z, 3.0f);
    // An int is not converted to float on reading: the requested type must match the stored one
    // exactly, and a missing key throws the same exception type.
    EXPECT_THROW(p.Get<float>("numSamples"), std::logic_error);
    EXPECT_THROW(p.Get<engine::Vec2>("lineScale"), std::logic_error);
    EXPECT_THROW(p.Get<int>("missing"), std::logic_error);
}

}  // namespace
}  // namespace auralume
