#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/NumberedList.h"
#include "src/core/MainController.h"
#include "src/library/DirSearch.h"

namespace auralume {

void MainController::RefreshMP3Paths() {
    const engine::RemoteFlags& flags = services().platform.remoteFlags;
    std::vector<std::string> candidates;
    if (flags.Get(keys::kRemoteLoadRoots))
        candidates.insert(candidates.end(), _FixedStorageRoots.begin(), _FixedStorageRoots.end());
    if (flags.Get(keys::kRemoteLoadDataDir)) candidates.push_back(_PersistantDataPath);
    if (flags.Get(keys::kRemoteLoadExternal)) candidates.push_back(_ExternalDataPath);
    if (flags.Get(keys::kRemoteLoadMusicDir))
        candidates.push_back(services().platform.paths.musicDir.string());
    if (flags.Get(keys::kRemoteLoadFoundFolders)) {
        LoadFoundFoldersFromPreferences();
        candidates.insert(candidates.end(), foundMusicFolders.begin(), foundMusicFolders.end());
    }
    // Exact duplicates go, the first kept; other spellings of one place stay (the scan walks
    // each directory once anyway).
    tryDirectories.clear();
    for (std::string& c : candidates) {
        // An unknown place (no home directory) must not read as "here": the scan would walk
        // whatever folder the app was started from.
        if (c.empty()) {
            engine::Log::Warning("scan: a folder to scan is unknown (no home directory); skipped");
            continue;
        }
        if (std::find(tryDirectories.begin(), tryDirectories.end(), c) == tryDirectories.end())
            tryDirectories.push_back(std::move(c));
    }
}

void MainController::LoadFoundFoldersFromPreferences() {
    foundMusicFolders.clear();
    for (std::string& folder : settings().FoundFolders())
        if (IsDirectory(folder)) foundMusicFolders.push_back(std::move(folder));
}

void MainController::SaveFoundFoldersToPreferences() {
    settings().SetFoundFolders(foundMusicFolders);
}

void MainController::ClearFoundFoldersFromPreferences() {
    engine::DeleteNumberedList(settings().enginePrefs(), keys::kFoundFolderPrefix);
}

}  // namespace auralume
