#pragma once

#include <string>

#include "src/core/MainController.h"
#include "tests/support/AppFixture.h"

namespace auralume::testing {

// Picks preset `preset` of the catalogue kind named `kind` as the theme list would (not as a
// user, so no transition state changes) and returns the live visualizer; null when the
// catalogue has no such kind.
Visualizer* PickKind(MainController& c, const std::string& kind, int preset);

}  // namespace auralume::testing
