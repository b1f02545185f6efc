#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/SceneParts.h"

namespace auralume {
namespace {

engine::ui::Slider& AddSlider(engine::Scene& scene, engine::GameObject& parent, const char* name) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    return o.AddComponent<engine::ui::Slider>();
}

}  // namespace

void BuildInterfacePanel(SceneContext& context) {
    engine::Scene& scene = context.engine.scene();
    MainController& controller = context.controller;
    engine::GameObject& panel = scene.CreateObject("_Panel_UI", &context.canvas);
    panel.AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject& warning = scene.CreateObject("_AcceptPermissionWarning", &context.canvas);
    engine::GameObject& version = scene.CreateObject("_Text_InfoVersion", &context.canvas);
    controller._Panel_UI = &panel;
    controller._AcceptPermissionWarning = &warning;
    controller._Text_InfoVersion = &version.AddComponent<engine::ui::Text>();
    controller._Slider_Sensitivity = &AddSlider(scene, panel, "_Slider_Sensitivity");
    controller._Slider_MicSensitivity = &AddSlider(scene, panel, "_Slider_MicSensitivity");
}

}  // namespace auralume
