/*
 * Implements a minimal visualizer and the template that builds it. The template creates the
 * object, its settings key and its camera; Initialize then loads the presets, and every preset
 * change goes through the settings and is read back by UpdatePresetFromData.
 */
#include "tests/support/StandInVisualizer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "src/core/Settings.h"

namespace auralume {

void Visualizer_StandIn::LoadPresets() {
    // The two presets differ only in numSamples, 64 against 128, so a switch shows in the band
    // count.
    Presets.push_back(
        {{"numSamples", 64}, {"qSamples", 1024}, {"sensitivity", 1.0f}, {"cameraId", 0}});
    Presets.push_back(
        {{"numSamples", 128}, {"qSamples", 1024}, {"sensitivity", 1.0f}, {"cameraId", 0}});
}

void Visualizer_StandIn::Initialize(VisualizerHost* pMainController) {
    // The base goes first because UpdatePresetFromData needs the controller; the presets must be
    // loaded before one is looked up.
    Visualizer::Initialize(pMainController);
    LoadPresets();
    UpdatePresetFromData();
}

void Visualizer_StandIn::SetPresetID(int pId) {
    _MainController->settings().SetPresetId(PREFERENCES_PRESET, pId);
    UpdatePresetFromData();
}

void Visualizer_StandIn::UpdatePresetFromData() {
    const Preset& preset = CurrentPreset();
    const int numSamples = preset.Get<int>("numSamples");
    const int qSamples = preset.Get<int>("qSamples");
    const int cameraId = preset.Get<int>("cameraId");
    _MainController->InitializeAudioData(numSamples, qSamples);
    _Sensitivity = preset.Get<float>("sensitivity");
    ShowCamera(cameraId);
    _NumSamples = numSamples;
}

VisualizerTemplate StandInVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "StandIn";
    // One thumbnail per preset: catalogue lookups count themes by this list.
    t.PresetThumbnails = {"standin_0", "standin_1"};
    t.build = [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_StandIn", parent);
        auto& v = root.AddComponent<Visualizer_StandIn>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_STANDIN_PRESET";
        engine::GameObject& camObject = scene.CreateObject("Camera", &root);
        camObject.transform().localPosition = {0.0f, 10.0f, -60.0f};
        auto& camera = camObject.AddComponent<engine::Camera>();
        camera.fieldOfView = 60.0f;
        // Becomes camera 0, the cameraId both presets name.
        v.Cameras.push_back(&camera);
        return root;
    };
    return t;
}

}  // namespace auralume
