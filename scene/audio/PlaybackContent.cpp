#include "scene/SceneParts.h"

namespace auralume {

void BuildPlaybackContent(SceneContext&) {}

}  // namespace auralume
