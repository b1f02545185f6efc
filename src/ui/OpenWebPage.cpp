#include "engine/core/Log.h"
#include "src/core/MainController.h"

namespace auralume {

// Until the desktop can open a browser the address is only logged.
void MainController::OpenWebPage(const std::string& pUrl) {
    engine::Log::Info("open web page: " + pUrl);
}

}  // namespace auralume
