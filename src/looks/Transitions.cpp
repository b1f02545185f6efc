#include "src/core/MainController.h"

namespace auralume {

// Automatic transitions are not built yet; nothing is restored.
void MainController::RestoreTransitionState() {}

// A user's theme pick ends automatic transitions; until they exist only the stored mode changes.
void MainController::SetOffTransitionState() {
    settings().SetTransitionState(0);
}

}  // namespace auralume
