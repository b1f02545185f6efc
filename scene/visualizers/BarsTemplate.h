#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// The bars: a row of 64 seen by camera 0 and a ring of 32 seen by camera 1, each camera with a
// right-eye partner for the dual-camera mode.
VisualizerTemplate BarsVisualizerTemplate();

}  // namespace auralume
