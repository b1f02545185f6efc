#include "src/core/MainController.h"

namespace auralume {

// The colour editor and the gradient buttons are not built yet.
void MainController::InitializeColorPicker() {}
void MainController::BuildGradientButtons() {}
void MainController::UpdateGradientSlideButtons() {}
void MainController::UpdateGradientButtonsSelectedState() {}

}  // namespace auralume
