#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveSchedule.h"
#include "engine/storage/StoreWriter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The running engine: scene, input, stores, random source and platform services, and the frame
// order. Backends (window, renderer, audio) plug in through hooks, so the same loop runs
// headless in tests and with real devices on the desktop.
class Engine {
  public:
    struct Options {
        std::filesystem::path dataDir;
        uint64_t seed = 0x5eed;
        bool headless = true;
        // Stores are written on a worker thread (the app's loop); otherwise at the frame's end
        // on the frame's own thread, as in-process tests want.
        bool backgroundSaves = false;
    };

    enum class Hook {
        PollInput,   // feed Input for this frame
        Render,      // after the late updates
        EndOfFrame,  // after destruction and store writes (audio pull, screenshots)
        Shutdown,    // after the quit calls, before the scene is cleared
    };

    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return scene_; }
    Input& input() { return input_; }
    EnginePrefs& prefs() { return prefs_; }
    FilePrefs& filePrefs() { return filePrefs_; }
    Random& random() { return random_; }
    Platform& platform() { return platform_; }
    ui::UiSystem& ui() { return ui_; }
    const Options& options() const { return options_; }

    void AddHook(Hook hook, std::function<void()> fn);

    // One frame: input, starts, updates, sequences, late updates, render, end of frame (the
    // destroy queue, then the stores that changed, coalesced by their save schedules).
    void RunFrame(float unscaledDeltaTime);
    bool quitRequested() const { return platform_.quitRequested(); }
    void RequestQuit() { platform_.Quit(); }
    // The quit path, once: every component's quit call, the scene, then every changed store.
    void Shutdown();

    static std::filesystem::path EnginePrefsFile(const std::filesystem::path& dataDir);
    static std::filesystem::path FilePrefsFile(const std::filesystem::path& dataDir);
    static std::filesystem::path LogFile(const std::filesystem::path& dataDir);

  private:
    void RunHooks(Hook hook);
    // Writes a changed store when its schedule allows (always when final); the first failure of
    // the run tells the user once that settings will not be kept.
    void SaveIfDue(KeyValueStore& store, SaveSchedule& schedule, bool final);
    // Hands the results of background writes back to their stores.
    void TakeSaveResults();
    void WarnSettingsNotKept(const std::string& why);

    Options options_;
    Platform platform_;
    EnginePrefs prefs_;
    FilePrefs filePrefs_;
    Random random_;
    Input input_;
    ui::UiSystem ui_;
    Scene scene_;
    std::vector<std::pair<Hook, std::function<void()>>> hooks_;
    SaveSchedule prefsSaves_;
    SaveSchedule filePrefsSaves_;
    // Declared after the stores, so it goes first, finishing its writes while they still exist;
    // null without background saves.
    std::unique_ptr<StoreWriter> writer_;
    bool warnedNotKept_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
