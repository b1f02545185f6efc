#include "scene/SceneParts.h"

namespace auralume {

void BuildSongListPanel(SceneContext&) {}

}  // namespace auralume
