#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// The waterfall of lines on a plane: a close sweep (camera 0), a wide field (camera 1) and a short
// fading comb (camera 2), each camera with a right-eye partner.
VisualizerTemplate LineGridVisualizerTemplate();

// The same history on a ring of lines whose older rows turn about a pivot: a disc seen from
// above (camera 0), tunnels and spirals (camera 1) and a bent comb (camera 2).
VisualizerTemplate LineGridAdvanced1VisualizerTemplate();

}  // namespace auralume
