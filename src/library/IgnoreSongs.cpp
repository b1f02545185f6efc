
/*
 * Hides songs from the list, shows them all again and undoes either step. Each change pushes a
 * record of names with the flags to restore onto _IgnoreStack, and undo writes the last record
 * back and drops it. Every action ends by updating the undo button and then the list.
 */
#include "src/core/MainController.h"
#include "src/library/StoredSongs.h"

namespace auralume {

void MainController::IgnoreSong(const std::string& pFileName) {
    // Only a stored song can be hidden: the list panel reads the flag only for stored names.
    if (StoredSongNames(settings().filePrefs()).count(pFileName)) {
        _IgnoreStack.push_back({{pFileName, false}});
        settings().SetSongIgnored(pFileName, true);
    }
    UpdateIgnoreUndoButton();
    ShowLibraryInList();
}

void MainController::ResetIgnoreSongs() {
    // The flags are all read before any is cleared, so one undo brings back exactly the songs that
    // were hidden.
    std::vector<std::pair<std::string, bool>> record;
    for (const LibraryEntry& entry : _FilenameResults.Snapshot())
        record.emplace_back(entry.fileName, settings().IsSongIgnored(entry.fileName));
    for (const auto& [name, ignored] : record) settings().SetSongIgnored(name, false);
    _IgnoreStack.push_back(std::move(record));
    UpdateIgnoreUndoButton();
    ShowLibraryInList();
}

void MainController::UndoIgnoreStack() {
    // With nothing to undo, only the button and the list are refreshed.
    if (!_IgnoreStack.empty()) {
        for (const auto& [name, ignored] : _IgnoreStack.back())
            settings().SetSongIgnored(name, ignored);
        _IgnoreStack.pop_back();
    }
    UpdateIgnoreUndoButton();
    ShowLibraryInList();
}

void MainController::UpdateIgnoreUndoButton() {
    if (_IgnoreUndoButton) _IgnoreUndoButton->SetActive(!_IgnoreStack.empty());
}

}  // namespace auralume
