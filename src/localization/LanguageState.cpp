#include "src/core/MainController.h"
#include "src/localization/Localization.h"

namespace auralume {

void MainController::UpdateLanguageState() {
    // Lookups read the chosen language from the file preferences on every call.
    Localization::SetStore(&services().filePrefs);
}

}  // namespace auralume
