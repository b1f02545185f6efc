/*
 * Connects the controller to the song list panel: the list gets its settings and random source,
 * its clicks go to the controller's song and ignore handling, and the library state can be dumped
 * as JSON.
 */
#include <nlohmann/json.hpp>

#include "src/core/MainController.h"
#include "src/library/MP3List.h"
#include "src/library/MinMaxSlider.h"

namespace auralume {

void MainController::InitializeSongList() {
    if (!_MP3ListManager) return;
    // Set before any list update: without settings no song is hidden, and without a random source
    // Next steps in order.
    _MP3ListManager->_Settings = &settings();
    _MP3ListManager->_Random = &services().random;
    _MP3ListManager->Initialize();
}

void MainController::UpdateSizeFilterSliders() {
    if (_MP3_Panel_MinMaxSlider) _MP3_Panel_MinMaxSlider->SetValues(_MinFileSize, _MaxFileSize);
}

// Every call adds another pair of handlers, so a second call would handle each click twice.
void MainController::SubscribeSongListEvents() {
    if (!_MP3ListManager) return;
    _MP3ListManager->OnSongClicked.Subscribe(
        [this](const std::string& path) { MP3ItemClicked(path); });
    _MP3ListManager->OnSongRemoveClicked.Subscribe(
        [this](const std::string& name) { IgnoreSong(name); });
}

void MainController::DumpLibrary(nlohmann::json& out) const {
    out["tryDirectories"] = tryDirectories;
    out["foundMusicFolders"] = foundMusicFolders;
    nlohmann::json library = nlohmann::json::array();
    // A snapshot, as the scan may append entries while the dump runs.
    for (const LibraryEntry& e : _FilenameResults.Snapshot())
        library.push_back({e.fileName, e.fullPath});
    out["_FilenameResults"] = std::move(library);
    out["_HasSDCard"] = _HasSDCard.load();
    out["_FilesLoaded"] = _FilesLoaded.load();
    out["_StartedLoading"] = _StartedLoading;
    out["_IgnoreStackDepth"] = _IgnoreStack.size();
    out["_LibraryScanRunning"] = _LoadFileThread.running();
}

}  // namespace auralume
