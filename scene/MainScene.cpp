#include "scene/MainScene.h"

#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/visualizers/StandInVisualizer.h"

namespace auralume {
namespace {

engine::ui::Slider& AddSlider(engine::Scene& scene, engine::GameObject& parent, const char* name) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    return o.AddComponent<engine::ui::Slider>();
}

}  // namespace

MainController& BuildMainScene(engine::Engine& engine, engine::NativeAudioCapture& nativeCapture) {
    engine::Scene& scene = engine.scene();

    engine::GameObject& post = scene.CreateObject("PostProcessVolume");
    auto& volume = post.AddComponent<engine::PostProcessVolume>();

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
    scaler.referenceHeight = 640.0f;
    engine::GameObject& panel = scene.CreateObject("_Panel_UI", &canvas);
    panel.AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject& warning = scene.CreateObject("_AcceptPermissionWarning", &canvas);
    engine::GameObject& version = scene.CreateObject("_Text_InfoVersion", &canvas);
    auto& versionText = version.AddComponent<engine::ui::Text>();
    auto& sensitivity = AddSlider(scene, panel, "_Slider_Sensitivity");
    auto& micSensitivity = AddSlider(scene, panel, "_Slider_MicSensitivity");

    engine::GameObject& main = scene.CreateObject("MainController");
    auto& controller = main.AddComponent<MainController>(
        ControllerServices{engine.prefs(), engine.filePrefs(), engine.platform(), engine.random(),
                           engine.input(), nativeCapture});
    controller._PP_Volume = &volume;
    controller._Panel_UI = &panel;
    controller._AcceptPermissionWarning = &warning;
    controller._Text_InfoVersion = &versionText;
    controller._Slider_Sensitivity = &sensitivity;
    controller._Slider_MicSensitivity = &micSensitivity;
    controller._AllVisualizers.push_back(StandInVisualizerTemplate());
    return controller;
}

}  // namespace auralume
