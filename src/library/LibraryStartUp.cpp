#include "src/core/MainController.h"

namespace auralume {

// The library scan, the song list and the size filter are not built yet.
void MainController::RefreshMP3Paths() {}
void MainController::InitializeSongList() {}
void MainController::LoadAllMP3Files() {}
void MainController::UpdateSizeFilterSliders() {}
void MainController::SubscribeSongListEvents() {}

}  // namespace auralume
