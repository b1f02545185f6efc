#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// Sixteen spinning band stars strewn in depth before a slowly turning field of faint stars.
VisualizerTemplate StarsVisualizerTemplate();

}  // namespace auralume
