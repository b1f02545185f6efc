#include "src/core/MainController.h"

namespace auralume {

// Automatic transitions are not built yet; nothing is restored.
void MainController::RestoreTransitionState() {}

}  // namespace auralume
