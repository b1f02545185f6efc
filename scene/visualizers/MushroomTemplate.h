#pragma once

#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// The mushroom field: a glowing forest floor of 32 audio-reactive mushrooms seen by one orbiting
// camera, with a right-eye partner for the dual-camera mode.
VisualizerTemplate MushroomVisualizerTemplate();

}  // namespace auralume
