#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// The line wave: a stack of receding mirrored waves seen from the front by camera 0, and
// sixteen fading waves in one plane seen by camera 2; every camera has a right-eye partner.
VisualizerTemplate LineWaveVisualizerTemplate();

}  // namespace auralume
