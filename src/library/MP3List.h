#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/Settings.h"
#include "src/library/SongEvent.h"

namespace engine {
class GameObject;
class Random;
namespace ui {
class Text;
}
}  // namespace engine

namespace auralume {

class SongListView;

// The list logic of the song list panel: which library songs are shown (hidden ones left out),
// the current song, and choosing the next one. Main thread only.
class MP3List : public engine::Component {
  public:
    SongEvent OnSongClicked;        // full path
    SongEvent OnSongRemoveClicked;  // file name
    int _CurrentSongId = 0;
    SongListView* _ScrollRectNew = nullptr;
    // The library last handed to UpdateList: a copy taken under the library lock, as the scan's
    // worker may change the controller's list at any time.
    std::vector<LibraryEntry> _FileData;
    std::vector<std::string> foundTitles;
    std::vector<std::string> foundFullFileNames;
    engine::GameObject* _IgnoreClearButton = nullptr;
    engine::ui::Text* _NumFilesIgnoredDisplay = nullptr;
    int _NumFilesIgnored = 0;
    // Where the stored list and the ignore flags are read, and the random source of Next.
    Settings* _Settings = nullptr;
    engine::Random* _Random = nullptr;

    void Initialize();
    void UpdateList(const std::vector<LibraryEntry>& pFileData);
    void NextButtonClicked(bool pIsRandom);
    void ButtonClicked(int pId, const std::string& pFullFileName, const std::string& pFileName);
    void ScrollRectNewClicked(const std::string& pTitle);
    void RemoveSongClicked(const std::string& pTitle);
    void SelectSongFromExplorer(const std::string& pFileName);
    void ClearSelectedSong();

    const char* TypeName() const override { return "MP3List"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace auralume
