#include "src/core/MainController.h"

namespace auralume {

// The theme list is not built yet.
void MainController::BuildThemeButtons() {}
void MainController::UpdateThemeSlideButtons() {}
void MainController::UpdateThemButtonsSelectedState() {}

}  // namespace auralume
