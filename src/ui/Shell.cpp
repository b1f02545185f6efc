#include "engine/core/Log.h"
#include "src/core/MainController.h"

namespace auralume {

void MainController::UpdateUIZoomValue() {}

void MainController::ToggleUI(bool pShow, bool pUserInput) {
    (void)pUserInput;
    if (_Panel_UI) _Panel_UI->SetActive(pShow);
}

void MainController::StartHoldCheck() {}

void MainController::StartIntroSequence(bool pFirstStart) {
    engine::Log::Info(pFirstStart ? "intro: first start" : "intro: returning user");
}

}  // namespace auralume
