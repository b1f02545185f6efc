#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// Eight band particles with trails flying looping curves, seen by a circling camera.
VisualizerTemplate FlyingParticlesVisualizerTemplate();

}  // namespace auralume
