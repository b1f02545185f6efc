#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// The line-mesh landscape: a neon grid over a dark height field with a road down its middle,
// palm pairs along the road, seen from the road's near end by camera 0 and its right eye.
VisualizerTemplate LineMeshVisualizerTemplate();

}  // namespace auralume
