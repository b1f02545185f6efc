/*
 * Turns the library into the list the panel shows and maps clicks back to songs. UpdateList
 * filters the entries into two parallel vectors, titles and full paths, where one index means the
 * same song in both; the current song id is such an index. Clicks from the view arrive as titles,
 * are looked up in those vectors and leave as events. A handler may cause UpdateList to run while
 * an event is raised, so the click methods work on copies.
 */
#include "src/library/MP3List.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "src/library/DirSearch.h"
#include "src/library/SongListView.h"
#include "src/library/StoredSongs.h"

namespace auralume {

void MP3List::Initialize() {
    if (!_ScrollRectNew) return;
    _ScrollRectNew->Initialize();
    _ScrollRectNew->OnSongClicked.Subscribe(
        [this](const std::string& t) { ScrollRectNewClicked(t); });
    _ScrollRectNew->OnRemoveClicked.Subscribe(
        [this](const std::string& t) { RemoveSongClicked(t); });
}

void MP3List::UpdateList(const std::vector<LibraryEntry>& pFileData) {
    _NumFilesIgnored = 0;
    _FileData = pFileData;
    foundTitles.clear();
    foundFullFileNames.clear();
    // The stored names and the flags are read in one pass each: a lookup per song would make a
    // large library slow to show.
    std::unordered_set<std::string_view> stored, ignored;
    if (_Settings) {
        stored = StoredSongNames(_Settings->filePrefs());
        ignored = IgnoredSongNames(_Settings->filePrefs());
    }
    std::unordered_set<std::string_view> seen;  // views into _FileData, unchanged below
    seen.reserve(_FileData.size());
    foundTitles.reserve(_FileData.size());
    foundFullFileNames.reserve(_FileData.size());
    for (const LibraryEntry& entry : _FileData) {
        const std::string_view title = FileNameView(entry.fileName);
        // The first entry with a title wins; later ones are dropped together with their paths, so
        // a title names one shown song.
        if (seen.count(title)) continue;
        // The flag hides a song only while the song is also in the stored list. Hidden titles are
        // not put in seen, so two entries with the same hidden title count as two.
        if (ignored.count(title) && stored.count(title)) {
            ++_NumFilesIgnored;
            continue;
        }
        foundFullFileNames.push_back(entry.fullPath);
        seen.insert(title);
        foundTitles.emplace_back(title);
    }
    if (_ScrollRectNew) _ScrollRectNew->UpdateData(foundTitles);
    if (_IgnoreClearButton) _IgnoreClearButton->SetActive(_NumFilesIgnored > 0);
    if (_NumFilesIgnored > 0 && _NumFilesIgnoredDisplay)
        _NumFilesIgnoredDisplay->text = std::to_string(_NumFilesIgnored);
}

void MP3List::NextButtonClicked(bool pIsRandom) {
    const int count = static_cast<int>(foundTitles.size());
    if (count == 0) return;
    int next = 0;
    if (pIsRandom) {
        // With a single song every draw would equal the current id 0 and the loop would never end,
        // so next stays 0.
        if (count > 1) {
            do {
                // Without a random source this is the following song: of 3 songs, id 2 leads to 0.
                next = _Random ? _Random->Range(0, count) : (_CurrentSongId + 1) % count;
            } while (next == _CurrentSongId);
        }
    } else {
        next = _CurrentSongId + 1;
        // An id left past the end by a shorter list also wraps to the first song.
        if (next >= count) next = 0;
    }
    // Copies: the handlers may rebuild the shown list.
    const std::string path = foundFullFileNames[static_cast<size_t>(next)];
    const std::string title = foundTitles[static_cast<size_t>(next)];
    ButtonClicked(next, path, title);
}

void MP3List::ButtonClicked(int pId, const std::string& pFullFileName,
                            const std::string& pFileName) {
    // The id and the highlight are set before the event, so handlers already see the new song as
    // current.
    _CurrentSongId = pId;
    if (_ScrollRectNew) _ScrollRectNew->UpdateSongName(pFileName);
    if (!OnSongClicked.empty()) OnSongClicked.Raise(pFullFileName);
}

void MP3List::ScrollRectNewClicked(const std::string& pTitle) {
    // Copies keep the loop and the references passed on valid when a handler rebuilds the list.
    const std::vector<std::string> titles = foundTitles;
    const std::vector<std::string> paths = foundFullFileNames;
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == pTitle) ButtonClicked(static_cast<int>(i), paths[i], titles[i]);
}

void MP3List::RemoveSongClicked(const std::string& pTitle) {
    // The handler rebuilds the shown list: walk a copy.
    const std::vector<std::string> titles = foundTitles;
    for (const std::string& title : titles)
        if (title == pTitle) OnSongRemoveClicked.Raise(title);
}

// Moves the current id and the highlight without raising OnSongClicked; a title that is not shown
// changes nothing.
void MP3List::SelectSongFromExplorer(const std::string& pFileName) {
    for (size_t i = 0; i < foundTitles.size(); ++i) {
        if (foundTitles[i] != pFileName) continue;
        _CurrentSongId = static_cast<int>(i);
        if (_ScrollRectNew) _ScrollRectNew->UpdateSongName(foundTitles[i]);
    }
}

// Only the highlight goes: _CurrentSongId stays, so Next continues from the same place.
void MP3List::ClearSelectedSong() {
    if (_ScrollRectNew) _ScrollRectNew->UpdateSongName("");
}

void MP3List::Dump(nlohmann::json& out) const {
    out["_CurrentSongId"] = _CurrentSongId;
    out["_NumFilesIgnored"] = _NumFilesIgnored;
    out["foundTitles"] = foundTitles;
    out["foundFullFileNames"] = foundFullFileNames;
}

}  // namespace auralume
