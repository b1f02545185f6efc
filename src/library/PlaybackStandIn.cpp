#include "engine/core/Log.h"
#include "src/core/MainController.h"

namespace auralume {

// Stands in until song file loading exists: records the choice so the song list can be used.
void MainController::MP3ItemClicked(const std::string& pFullPath) {
    _PlayedHistory.push_back(pFullPath);
    engine::Log::Info("song chosen: " + pFullPath);
}

}  // namespace auralume
