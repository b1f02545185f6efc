#pragma once

#include "src/core/MainController.h"

namespace auralume {

// The gradient presets: fixed looks chosen to flow (each ends where it starts), and the three
// custom gradients 9, 10 and 11 with 2, 3 and 4 editable colours.
void AddGradientPresets(MainController& controller);

}  // namespace auralume
