#pragma once

#include "engine/core/GameObject.h"
#include "scene/SceneParts.h"

namespace auralume {

// Rows of the configuration panel's left column: sensitivities, interface size, automatic
// transitions. The looks fill the right column.
void BuildConfigurationRows(engine::GameObject& panel, MainController& c);
// The info panel: version, links, quit, a place for the language page, the desktop keys.
void BuildInfoPanelContent(engine::GameObject& panel, MainController& c);
void BuildRatingPromptContent(engine::GameObject& panel, MainController& c);
// Full-screen pieces over everything: the hint message and the black overlay of cuts.
void BuildFullScreenOverlays(SceneContext& context);

}  // namespace auralume
