#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// The shock wave: 64 bars on the floor, in a row seen by camera 0 and on a ring seen by camera
// 1, each camera with a right-eye partner for the dual-camera mode.
VisualizerTemplate ShockWaveVisualizerTemplate();

}  // namespace auralume
