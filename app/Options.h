#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace auralume {

struct Options {
    std::string dataDir;
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string script;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    std::string dump;
    std::string stats;
    std::string musicDir;
    std::string storageDir;
    std::string videosDir;
    std::optional<uint64_t> seed;
    bool skipIntro = false;
    std::optional<int> theme;
    std::optional<int> gradient;
    std::vector<std::string> deny;
    std::optional<double> grantAfter;
    // A song file to play once started (`auralume FILE.mp3`, as a file manager opens it).
    std::string songFile;
    // `--export OUT.mp4` renders a song (`--song FILE`, that is songFile, or `--sample N`) into a
    // video at --size and --fps instead of running the app.
    std::string exportPath;
    std::optional<int> sample;
    int fps = 30;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();
// The data directory when none is given: $XDG_DATA_HOME/auralume or ~/.local/share/auralume.
std::string DefaultDataDir();
std::string DefaultMusicDir();
std::string DefaultStorageDir();
// Where screen recordings go: the XDG videos folder ($XDG_VIDEOS_DIR, the user-dirs file's
// XDG_VIDEOS_DIR, or ~/Videos).
std::string DefaultVideosDir();

}  // namespace auralume
