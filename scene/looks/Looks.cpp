#include "scene/SceneParts.h"
#include "scene/visualizers/StandInVisualizer.h"

namespace auralume {

void BuildLooks(SceneContext& context) {
    context.controller._AllVisualizers.push_back(StandInVisualizerTemplate());
}

}  // namespace auralume
