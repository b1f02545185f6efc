#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scene/SceneParts.h"

namespace engine::ui {
class Button;
}

namespace auralume {

void BuildThemeLists(SceneContext& context);     // theme list, preset list, their button template
void BuildColorPanel(SceneContext& context);     // gradient list, colour editor, colour buttons
void BuildLooksSettings(SceneContext& context);  // settings buttons, colour sliders, 3D toggle

// A button in the main bar: the bar's own when the interface panel has one by that name
// anywhere inside it, otherwise a new one there.
engine::ui::Button& BarButton(SceneContext& context, const std::string& name);
// A UI object with a canvas group, hidden until opened: the interface's own panel of that name
// when it has one, else a new one.
engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name);
engine::GameObject& HiddenPanel(engine::Scene& scene, engine::GameObject& parent,
                                const std::string& name);

}  // namespace auralume
