/*
 * Turns the command line into an Options value or an error text, and finds the default folders.
 * ParseOptions walks the arguments once, sending each option that takes a value to a setter from a
 * table, and stops at the first mistake. Only after the walk are folders that were not given
 * filled in from the environment and the home directory. Checks that need the built scene, such as
 * the highest theme number, are left to RunApp.
 */
#include "app/Options.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/ParseNumber.h"
#include "engine/platform/HomeDirectory.h"

#include "src/ui/DesktopShortcuts.h"

namespace auralume {
namespace {

// Writes to out only on success, so the setters may pass an uninitialised variable as long as they
// test the result before reading it.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const std::optional<T> v = engine::ParseNumber<T>(text);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace

// This text is written by hand and not derived from the table in ParseOptions, so a new option or
// a changed default has to be entered in both places. Only the shortcut lines at the end come from
// elsewhere.
std::string HelpText() {
    return "Usage: auralume [options] [SONG.mp3]\n"
           "  --data-dir DIR      settings, library list, log file auralume.log\n"
           "  --headless          no window, no audio device, fixed 1/60 s frames\n"
           "  --frames N          quit through the normal quit path after N frames\n"
           "  --seconds S         quit after S seconds of game time\n"
           "  --script FILE       timed input actions\n"
           "  --screenshot PATH   write the last frame as PNG when quitting\n"
           "  --size WxH          window and render size (default 1280x720)\n"
           "  --dump PATH         write the scene tree as JSON when quitting\n"
           "  --stats FILE        every 10 s, write wall and game time, frames, memory (MiB)\n"
           "                      and the slowest frame (ms) to FILE\n"
           "  --music-dir DIR     the user's music folder\n"
           "  --storage-dir DIR   the device's external storage (default: the home directory)\n"
           "  --videos-dir DIR    where screen recordings go (default: the XDG videos folder)\n"
           "  --seed N            seed every random choice\n"
           "  --skip-intro        end the intro at once\n"
           "  --theme ID          once the intro has ended, pick this combined theme\n"
           "  --gradient ID       once the intro has ended, pick this gradient\n"
           "  --deny PERMISSION   behave as if the user denied it\n"
           "  --grant-after S     a denied permission becomes granted after S seconds\n"
           "  --help, --version\n"
           "\nVideo export (no window, no sound device; Ctrl+C keeps what was rendered):\n"
           "  --export OUT.mp4    render a song with its visuals into OUT.mp4 and quit\n"
           "  --song FILE | --sample N   the song: a file, or sample song N\n"
           "  --fps 30|60         frames per second of the video (default 30); with --size,\n"
           "                      --theme, --gradient, --seed, and --seconds for a cut\n"
           "\nKeys and mouse:\n" +
           DesktopShortcutLines();
}

// An empty result means that neither XDG_DATA_HOME nor a home directory is known; ParseOptions
// turns that into an error.
std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset, here and in the other folder lookups.
    if (xdg && *xdg) return std::string(xdg) + "/auralume";
    const std::string home = engine::HomeDirectory();
    return home.empty() ? std::string() : home + "/.local/share/auralume";
}

// Looks only at the environment variable before falling back to Music in the home directory; the
// user-dirs file is read for videos alone.
std::string DefaultMusicDir() {
    const char* xdg = std::getenv("XDG_MUSIC_DIR");
    if (xdg && *xdg) return xdg;
    const std::string home = engine::HomeDirectory();
    return home.empty() ? std::string() : home + "/Music";
}

std::string DefaultStorageDir() {
    return engine::HomeDirectory();
}

// Tries three sources in order: the environment variable, the user-dirs file, then Videos under
// the home directory.
std::string DefaultVideosDir() {
    const char* xdg = std::getenv("XDG_VIDEOS_DIR");
    if (xdg && *xdg) return xdg;
    // The user-dirs file holds lines like XDG_VIDEOS_DIR="$HOME/Videos".
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirs =
        (config && *config ? std::string(config) : engine::HomeDirectory() + "/.config") +
        "/user-dirs.dirs";
    // A missing file needs no check of its own: the first getline fails and the fallback below is
    // used.
    std::ifstream in(dirs);
    std::string line;
    const std::string key = "XDG_VIDEOS_DIR=";
    while (std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line, so a commented-out entry such as
        // #XDG_VIDEOS_DIR=... does not match.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote character from being taken as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With the home directory /home/u, $HOME/Videos loses its first five characters and
        // becomes /home/u/Videos. No other variable is expanded.
        if (value.rfind("$HOME", 0) == 0) value = engine::HomeDirectory() + value.substr(5);
        // Only an absolute path is accepted; after an empty or relative value the search goes on
        // with the next line.
        if (!value.empty() && value.front() == '/') return value;
    }
    return engine::HomeDirectory() + "/Videos";
}

// On a mistake the result carries the error text along with whatever was set before it, and the
// default folders are not filled in. Callers therefore have to look at error before using the
// options.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    using Setter = std::function<bool(const std::string&)>;
    // Each setter stores its value in o and returns false to refuse it, which the loop below
    // reports together with the option's name. They hold references into r, so the table must not
    // outlive this call; as a local it does not.
    const std::map<std::string, Setter> withValue = {
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--frames",
         [&](const std::string& v) {
             int64_t n;
             // Zero is accepted. RunApp compares the count after running a frame, so --frames 0
             // still runs one frame before it quits.
             if (!ParseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s;
             if (!ParseNumber(v, s) || s < 0) return false;
             o.seconds = s;
             return true;
         }},
        {"--script",
         [&](const std::string& v) {
             o.script = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--size",
         [&](const std::string& v) {
             // For 1280x720 the x is at position 4, so the width is read from the four characters
             // before it and the height from everything after it.
             const auto x = v.find('x');
             int w, h;
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h))
                 return false;
             // Both limits are inclusive, from 16 to 16384 on each side. Width and height are
             // stored only once both have passed, so 1280x8 changes neither.
             if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
             o.width = w;
             o.height = h;
             return true;
         }},
        {"--dump",
         [&](const std::string& v) {
             o.dump = v;
             return !v.empty();
         }},
        {"--stats",
         [&](const std::string& v) {
             o.stats = v;
             return !v.empty();
         }},
        {"--music-dir",
         [&](const std::string& v) {
             o.musicDir = v;
             return !v.empty();
         }},
        {"--storage-dir",
         [&](const std::string& v) {
             o.storageDir = v;
             return !v.empty();
         }},
        {"--videos-dir",
         [&](const std::string& v) {
             o.videosDir = v;
             return !v.empty();
         }},
        {"--seed",
         [&](const std::string& v) {
             uint64_t s;
             // Zero is a valid seed like any other; only leaving the option out makes RunApp draw
             // a random one.
             if (!ParseNumber(v, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--theme",
         [&](const std::string& v) {
             int id;
             // Just the lower bound can be tested here. How many themes exist is known once the
             // scene is built, so RunApp refuses an id that is too high; the same goes for
             // --gradient.
             if (!ParseNumber(v, id) || id < 0) return false;
             o.theme = id;
             return true;
         }},
        {"--gradient",
         [&](const std::string& v) {
             int id;
             if (!ParseNumber(v, id) || id < 0) return false;
             o.gradient = id;
             return true;
         }},
        {"--deny",
         [&](const std::string& v) {
             // May be given several times; the permissions add up, where a repeated option of the
             // other kinds replaces its earlier value.
             o.deny.push_back(v);
             return !v.empty();
         }},
        {"--export",
         [&](const std::string& v) {
             o.exportPath = v;
             return !v.empty();
         }},
        {"--song",
         [&](const std::string& v) {
             o.songFile = v;
             return !v.empty();
         }},
        {"--sample",
         [&](const std::string& v) {
             int n;
             if (!ParseNumber(v, n) || n < 0) return false;
             o.sample = n;
             return true;
         }},
        {"--fps",
         [&](const std::string& v) {
             int n;
             // Exactly these two rates are accepted; 25 or 59 is refused as an invalid value.
             if (!ParseNumber(v, n) || (n != 30 && n != 60)) return false;
             o.fps = n;
             return true;
         }},
        {"--grant-after",
         [&](const std::string& v) {
             double s;
             // Kept as an optional, so 0 seconds differs from not giving the option: RunApp passes
             // the delay on only when there is one.
             if (!ParseNumber(v, s) || s < 0) return false;
             o.grantAfter = s;
             return true;
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options without a value are matched here, before the table, so they never consume the
        // argument that follows.
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--skip-intro") {
            o.skipIntro = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (auto it = withValue.find(a); it != withValue.end()) {
            // Tested before the index moves on, so an option at the very end is reported instead
            // of reading past the list.
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return r;
            }
            // The index moves to the value inside the call, which is why args[i] in the message
            // below is the value and no longer the option. The next argument is taken whatever it
            // looks like: --script --headless names a script file called --headless.
            if (!it->second(args[++i])) {
                r.error = "invalid value for " + a + ": '" + args[i] + "'";
                return r;
            }
        } else if (!a.empty() && a.front() != '-') {
            // The name may also have come from --song, so --song a.mp3 b.mp3 is refused with both
            // names in the message.
            if (!o.songFile.empty()) {
                r.error = "one song file at a time ('" + o.songFile + "', '" + a + "')";
                return r;
            }
            o.songFile = a;
        } else {
            // An empty argument and a single dash end up here too, since neither can be a song
            // name.
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Defaults wait until all arguments are read, so a folder given anywhere on the line wins and
    // its lookup is skipped.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    // Never fall back to the current folder: settings would land wherever the app was started.
    if (o.dataDir.empty()) {
        r.error = "no home directory (HOME is unset and the user has none): give --data-dir";
        return r;
    }
    // Unlike the data folder, the music and storage folders may stay empty when no home directory
    // is known; that is not an error here.
    if (o.musicDir.empty()) o.musicDir = DefaultMusicDir();
    if (o.storageDir.empty()) o.storageDir = DefaultStorageDir();
    if (o.videosDir.empty()) o.videosDir = DefaultVideosDir();
    return r;
}

}  // namespace auralume
