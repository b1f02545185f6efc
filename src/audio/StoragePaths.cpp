#include "src/core/MainController.h"

namespace auralume {

void MainController::SetStoragePaths() {
    const engine::Paths& paths = services().platform.paths;
    _ExternalDataPath = paths.storageDir.string();
    _PersistantDataPath = paths.dataDir.string();
}

}  // namespace auralume
