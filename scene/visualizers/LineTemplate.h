#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// The single line through the band values: seen flat from the front (camera 0) and from a low
// angle (camera 1), each camera with a right-eye partner.
VisualizerTemplate LineVisualizerTemplate();

}  // namespace auralume
