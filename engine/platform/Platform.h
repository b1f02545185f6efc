#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/FilePicker.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/ScreenRecorder.h"
#include "engine/platform/Toasts.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

struct Paths {
    std::filesystem::path dataDir;     // settings, library list, log
    std::filesystem::path musicDir;    // the user's music folder
    std::filesystem::path storageDir;  // the device's external storage
    std::filesystem::path videosDir;   // where screen recordings go
};

// Named usage events: written to the log and to a local file; nothing leaves the machine.
class UsageEvents {
  public:
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }
    void Send(const std::string& name);
    const std::vector<std::string>& sent() const { return sent_; }

  private:
    std::filesystem::path file_;
    std::vector<std::string> sent_;
    bool warned_ = false;
};

// Boolean flags of the remote configuration service, read from a local file of "name=true|false"
// lines; a flag the file does not name is true.
class RemoteFlags {
  public:
    void Load(const std::filesystem::path& file);
    bool Get(const std::string& name) const;
    void Set(const std::string& name, bool value);

    // A flags file beyond this is refused: real ones hold a handful of lines.
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;

  private:
    std::unordered_map<std::string, bool> flags_;
};

// The size of the picture the app draws, in pixels (the window's drawable size; headless, the
// size asked for).
struct Screen {
    int width = 1280;
    int height = 720;
};

// Services the platform gives the app besides the scene: paths, permissions, statistics,
// remote flags, toasts, the file picker, web pages, screen settings and quitting.
class Platform {
  public:
    Paths paths;
    Screen screen;
    Permissions permissions;
    UsageEvents usage;
    RemoteFlags remoteFlags;
    Toasts toasts;
    FilePicker picker;
    UrlOpener webPages;
    // Set by the desktop's window; null where nothing can be recorded (headless).
    ScreenRecorder* screenRecorder = nullptr;
    // The device language as an ISO 639-1 code ("en", "de", …), from the locale.
    std::string deviceLanguage = "en";
    // -1: never sleep.
    int sleepTimeout = -2;
    std::string appVersion;
    // The toast when settings cannot be written; "{1}" stands for the reason. The app puts it
    // in the user's language.
    std::string settingsNotKeptText = "Settings will not be kept: {1}";

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    bool quitRequested_ = false;
};

// The language of the environment's locale (LC_ALL, LC_MESSAGES, LANG), "en" when unset.
std::string DeviceLanguageFromEnvironment();

}  // namespace engine
