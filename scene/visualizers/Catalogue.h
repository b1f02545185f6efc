#pragma once

#include <vector>

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// Every visualizer kind of the app, in visualizer-id order: the index is the visualizer id, and
// the flat theme list (combined theme ids) walks the kinds in this order. The theme and preset
// lists, the theme pictures and the --theme check all read it.
std::vector<VisualizerTemplate> VisualizerCatalogue();

}  // namespace auralume
