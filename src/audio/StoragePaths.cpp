#include "src/audio/StoragePaths.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "src/core/MainController.h"

namespace auralume {

std::string AndroidJavaUti::CurrentSDCardPath(const engine::Platform& platform) {
    if (!platform.paths.storageDir.empty()) return platform.paths.storageDir.string();
    // The second way: the home directory, cached and logged as the device's storage.
    if (m_sdCardPath.empty()) {
        const char* home = std::getenv("HOME");
        if (home && *home) {
            m_sdCardPath = home;
            engine::Log::Info("m_sdCardPath = " + m_sdCardPath);
        }
    }
    return m_sdCardPath.empty() ? std::string("/sdcard/") : m_sdCardPath;
}

void MainController::SetStoragePaths() {
    _ExternalDataPath = AndroidJavaUti::CurrentSDCardPath(services().platform);
    _PersistantDataPath = services().platform.paths.dataDir.string();
}

}  // namespace auralume
