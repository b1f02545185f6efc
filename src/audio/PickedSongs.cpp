/*
 * Turns a song chosen in the platform's picker into a playing one. A click opens the picker and
 * starts a sequence that waits, frame by frame, for a non-empty result. The path is then checked,
 * its folder remembered for the library scan, and the file handed to MP3ItemClicked. A failed
 * check ends the handling before any folder or song state changes.
 */
#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "src/audio/MyPickSingle.h"
#include "src/core/MainController.h"
#include "src/library/MP3List.h"

namespace auralume {
namespace {

constexpr std::uintmax_t kMaxPickedSize = 200000000;

}  // namespace

void MainController::BtnClicked_MP3List_Explore() {
    if (!_MyPickSingle) return;
    // The pick is opened before the wait starts: the result is empty while a pick is open, whereas
    // a path left from an earlier pick would end the wait at once.
    _MyPickSingle->PickASong();
    StartSequence("WaitForPickedAudio", WaitForPickedAudio());
}

engine::Sequence MainController::WaitForPickedAudio() {
    engine::Log::Info("trying");
    while (!_MyPickSingle || _MyPickSingle->GetResult().empty()) co_await engine::NextFrame{};
    const std::string path = _MyPickSingle->GetResult();
    engine::Log::Error("finalized: " + path);
    OnAudioPathReady(path);
}

void MainController::OnAudioPathReady(std::optional<std::string> pPath) {
    if (!pPath) {
        MyMakeToast("Load failed - code E3");
        return;
    }
    namespace fs = std::filesystem;
    const fs::path path = *pPath;
    // With an error_code these calls report a vanished or unreadable file through their result or
    // ec instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        engine::Log::Info("no file at " + *pPath);
        return;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        engine::Log::Info("cannot read the size of " + *pPath);
        return;
    }
    if (size > kMaxPickedSize) {
        MyMakeToast("File too big, max. 200 Mb");
        return;
    }
    // For /music/rock/a.mp3 the folder is /music/rock. A folder already in the list is neither
    // stored nor scanned again.
    const std::string folder = path.parent_path().string();
    if (std::find(foundMusicFolders.begin(), foundMusicFolders.end(), folder) ==
        foundMusicFolders.end()) {
        // The folder's other songs join the library once the background scan ends.
        foundMusicFolders.push_back(folder);
        SaveFoundFoldersToPreferences();
        StartSequence("WaitForBackgroundMP3ListRefresh", WaitForBackgroundMP3ListRefresh());
    }
    const std::string fileName = path.filename().string();
    MyMakeToast("Loading " + fileName);
    if (_MP3ListManager) _MP3ListManager->SelectSongFromExplorer(fileName);
    MP3ItemClicked(*pPath);
}

void MainController::OnAudioProccessErrorEvent(const std::string& pError) {
    MyMakeToast(pError);
}

}  // namespace auralume
