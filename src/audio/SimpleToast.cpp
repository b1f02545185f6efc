/*
 * Passes short messages to the platform's toasts, mapping the length to the engine's own enum.
 * Both controller methods go through MakeToast with the short length.
 */
#include "src/audio/SimpleToast.h"

#include "engine/platform/Platform.h"
#include "src/core/MainController.h"

namespace auralume {

void SimpleToast::MakeToast(engine::Platform& platform, const std::optional<std::string>& text,
                            ToastLength length) {
    if (!text) return;
    platform.toasts.Show(*text, length == ToastLength::LENGTH_LONG ? engine::Toasts::Length::Long
                                                                   : engine::Toasts::Length::Short);
}

// The unnamed bool has no effect here or in ShowToast, which shows its message the same way.
void MainController::MyMakeToast(const std::string& pMessage, bool) {
    SimpleToast::MakeToast(services().platform, pMessage, SimpleToast::ToastLength::LENGTH_SHORT);
}

void MainController::ShowToast(const std::string& pMessage, bool) {
    SimpleToast::MakeToast(services().platform, pMessage, SimpleToast::ToastLength::LENGTH_SHORT);
}

}  // namespace auralume
