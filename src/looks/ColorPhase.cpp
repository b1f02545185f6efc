/*
 * Stores the colour phase and speed through settings, while a coroutine copies the phase to its
 * slider once per frame.
 */
#include "engine/core/Math.h"
#include "engine/ui/Slider.h"
#include "src/core/MainController.h"

namespace auralume {

void MainController::SetColorProgress(float pValue) {
    _ColorProgressTimer = pValue;
    settings().SetColorProgress(pValue);
}

void MainController::SetColorSpeed(float pValue) {
    _ColorProgressSpeed = engine::Clamp01(pValue);
    settings().SetColorProgressSpeed(_ColorProgressSpeed);
}

engine::Sequence MainController::UpdateColorProgress() {
    if (_Slider_ColorSpeed)
        _Slider_ColorSpeed->SetNormalizedValueWithoutNotify(_ColorProgressSpeed);
    while (true) {
        // Set without notifying, so this refresh does not come back as user input.
        if (_Slider_ColorProgress)
            _Slider_ColorProgress->SetNormalizedValueWithoutNotify(_ColorProgressTimer);
        // Without this wait the loop would never return control.
        co_await engine::NextFrame{};
    }
}

}  // namespace auralume
