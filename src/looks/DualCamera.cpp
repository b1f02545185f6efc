/*
 * Switches 3D mode and brings what reflects it into line. The toggle writes the setting first and
 * then calls the refresh, which reads it back, so the flag, the button's look, the notice text and
 * the live visualizer follow one stored value.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

void MainController::UpdateVRState(bool pForceOff) {
    // A forced off wins over the stored setting but leaves it as it was, so a later unforced call
    // turns 3D on again if the mode is still 1.
    const bool on = !pForceOff && settings().Mode3D() == 1;
    _VREnabled = on;
    if (_VR_Image) _VR_Image->sprite = on ? _VR_Enabled : _VR_Disabled;
    if (_VR_Button_Text)
        _VR_Button_Text->color =
            on ? engine::Color::Black() : engine::Color(0.0f, 198.0f / 255.0f, 1.0f, 1.0f);
    const std::string suffix = on ? " <color=yellow>(!)</color>" : "";
    if (_VR_ExtraInfo_Text)
        _VR_ExtraInfo_Text->text = Localization::GetStringSubscribed(
            L_TAG::L_TAG_DUAL_CAMERA, _VR_ExtraInfo_Text, "", suffix);
    if (_Visualizer) _Visualizer->ToggleVR(on);
}

void MainController::BtnClicked_Toggle3D() {
    const bool wasOn = settings().Mode3D() == 1;
    settings().SetMode3D(wasOn ? 0 : 1);
    _VREnabled = !wasOn;
    UpdateVRState(false);
}

}  // namespace auralume
