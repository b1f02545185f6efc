/*
 * Fills the controller's two storage paths from the platform. Only the external one has a
 * fallback; an empty data directory stays an empty string.
 */
#include "src/audio/StoragePaths.h"

#include "src/core/MainController.h"

namespace auralume {

std::string AndroidJavaUti::CurrentSDCardPath(const engine::Platform& platform) {
    if (!platform.paths.storageDir.empty()) return platform.paths.storageDir.string();
    return "/sdcard/";
}

void MainController::SetStoragePaths() {
    _ExternalDataPath = AndroidJavaUti::CurrentSDCardPath(services().platform);
    _PersistantDataPath = services().platform.paths.dataDir.string();
}

}  // namespace auralume
