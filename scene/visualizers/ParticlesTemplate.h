#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// The spectrum curtain: one emitter per band riding with it, particles drifting off in depth.
VisualizerTemplate ParticlesVisualizerTemplate();
// Emitters in place throwing short-lived sparks out faster the louder their band.
VisualizerTemplate ParticlesNewVisualizerTemplate();

}  // namespace auralume
