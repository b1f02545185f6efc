/*
 * Sets up the services around one data directory, drives them in a fixed order each frame and
 * shuts them down once. A frame ends by collecting finished background writes and then offering
 * both stores to SaveIfDue, which asks the store's SaveSchedule whether a write is due. With a
 * StoreWriter the text goes to the worker and its outcome returns through TakeSaveResults; without
 * one the store is saved on the spot. Failures from either route end in one warning per run.
 */
#include "engine/platform/Engine.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path Engine::EnginePrefsFile(const std::filesystem::path& dataDir) {
    return dataDir / "engine_prefs.kv";
}
std::filesystem::path Engine::FilePrefsFile(const std::filesystem::path& dataDir) {
    return dataDir / "file_prefs.kv";
}
std::filesystem::path Engine::LogFile(const std::filesystem::path& dataDir) {
    return dataDir / "auralume.log";
}

// options_ is declared before the stores, so the argument has already been moved into it when they
// read options_.dataDir. Reordering the members would break this.
Engine::Engine(Options options)
    : options_(std::move(options)),
      prefs_(EnginePrefsFile(options_.dataDir)),
      filePrefs_(FilePrefsFile(options_.dataDir)),
      random_(options_.seed) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    // Held back until the end of the constructor, when the toast display is in place to show it.
    std::string dataDirProblem;
    if (ec) {
        dataDirProblem = "cannot create " + options_.dataDir.string() + " (" + ec.message() + ")";
        Log::Error("cannot create the data directory " + options_.dataDir.string() + ": " +
                   ec.message());
    }
    // Keep the previous run's log beside the new one.
    const auto log = LogFile(options_.dataDir);
    // Has to come before OpenFile, which takes the same name. The error code is not looked at: a
    // first run has no log to move.
    std::filesystem::rename(log, options_.dataDir / "auralume.previous.log", ec);
    if (!Log::OpenFile(log)) Log::Error("cannot open the log file " + log.string());
    platform_.paths.dataDir = options_.dataDir;
    platform_.usage.SetFile(options_.dataDir / "usage_events.log");
    platform_.remoteFlags.Load(options_.dataDir / "remote_flags.txt");
    platform_.deviceLanguage = DeviceLanguageFromEnvironment();
    platform_.picker.SetDialogAllowed(!options_.headless);
    prefs_.Load();
    if (options_.backgroundSaves) writer_ = std::make_unique<StoreWriter>();
    scene_.SetService<ui::UiSystem>(&ui_);
    scene_.SetService<Input>(&input_);
    scene_.SetService<Platform>(&platform_);
    platform_.toasts.SetDisplay([this](const std::string& text, Toasts::Length length) {
        ui_.toasts().Show(text, length == Toasts::Length::Long ? ui::Toasts::kLongSeconds
                                                               : ui::Toasts::kShowSeconds);
    });
    if (!dataDirProblem.empty()) WarnSettingsNotKept(dataDirProblem);
}

void Engine::WarnSettingsNotKept(const std::string& why) {
    if (warnedNotKept_) return;
    warnedNotKept_ = true;
    // With the text "Not kept: {1}" and the reason "disk full" the user reads "Not kept: disk
    // full"; a text without the placeholder gets the reason after a space.
    std::string text = platform_.settingsNotKeptText;
    if (const size_t at = text.find("{1}"); at != std::string::npos)
        text.replace(at, 3, why);
    else
        text += " " + why;
    platform_.toasts.Show(text, Toasts::Length::Long);
}

void Engine::TakeSaveResults() {
    if (!writer_) return;
    const double now = scene_.time().unscaledTime;
    for (const StoreWriter::Result& r : writer_->TakeResults()) {
        const bool prefs = r.file == prefs_.file();
        KeyValueStore& store = prefs ? static_cast<KeyValueStore&>(prefs_) : filePrefs_;
        SaveSchedule& schedule = prefs ? prefsSaves_ : filePrefsSaves_;
        // Cleared before the outcome is looked at, so a failed write also frees the store for
        // another Submit.
        schedule.writing = false;
        if (store.SaveFinished(r.changes, r.failure)) continue;
        schedule.Failed(now);
        WarnSettingsNotKept(store.lastSaveFailure());
    }
}

// A final save passes over both the schedule and the worker: it writes at once on the calling
// thread.
void Engine::SaveIfDue(KeyValueStore& store, SaveSchedule& schedule, bool final) {
    if (!store.dirty()) return;
    const double now = scene_.time().unscaledTime;
    if (!final && !schedule.Due(now)) return;
    if (writer_ && !final) {
        // One write of a store at a time: a change made meanwhile goes with the next.
        if (schedule.writing) return;
        // Travels with the text and comes back in the Result, where SaveFinished receives it.
        const uint64_t changes = store.changes();
        if (std::optional<std::string> text = store.TextToSave()) {
            writer_->Submit(store.file(), std::move(*text), changes);
            schedule.writing = true;
            // Counts from the hand-over, not from the finished write; if that fails later,
            // TakeSaveResults calls Failed.
            schedule.Saved(now);
        } else {
            schedule.Failed(now);
            WarnSettingsNotKept(store.lastSaveFailure());
        }
        return;
    }
    if (store.Save()) {
        schedule.Saved(now);
    } else {
        schedule.Failed(now);
        WarnSettingsNotKept(store.lastSaveFailure());
    }
}

Engine::~Engine() {
    Shutdown();
    // Comes after Shutdown, so that what the quit path logs still reaches the file.
    Log::CloseFile();
}

void Engine::AddHook(Hook hook, std::function<void()> fn) {
    hooks_.emplace_back(hook, std::move(fn));
}

void Engine::RunHooks(Hook hook) {
    // Hooks of one kind run in the order they were added. A hook must not call AddHook, since
    // growing the vector would invalidate this loop.
    for (auto& [h, fn] : hooks_)
        if (h == hook) fn();
}

void Engine::RunFrame(float unscaledDeltaTime) {
    input_.NewFrame();
    scene_.BeginFrame(unscaledDeltaTime);
    platform_.permissions.Tick(scene_.time().unscaledTime);
    RunHooks(Hook::PollInput);
    platform_.picker.Poll();
    // The UI takes its presses before the app's components look at the pointer.
    const float dt = scene_.time().deltaTime;
    ui_.SetScreenSize(
        {static_cast<float>(platform_.screen.width), static_cast<float>(platform_.screen.height)});
    // Laid out before input so presses meet the current screen size, and again after the updates
    // so Render sees what they changed.
    ui_.Layout(scene_);
    ui_.ProcessInput(input_, dt);
    scene_.RunStarts();
    scene_.RunUpdates();
    scene_.RunSequences();
    scene_.RunLateUpdates();
    ui_.Update(dt);
    ui_.Layout(scene_);
    RunHooks(Hook::Render);
    scene_.EndFrame();
    // Goes before the saves: a write that has finished clears its writing mark, so a newer change
    // can be submitted in this same frame.
    TakeSaveResults();
    SaveIfDue(prefs_, prefsSaves_, false);
    SaveIfDue(filePrefs_, filePrefsSaves_, false);
    RunHooks(Hook::EndOfFrame);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    scene_.NotifyQuit();
    RunHooks(Hook::Shutdown);
    scene_.Clear();
    if (writer_) {
        // Waits for the worker, then hands its results to the stores before SaveIfDue asks them
        // whether they are dirty.
        writer_->Drain();
        TakeSaveResults();
    }
    SaveIfDue(prefs_, prefsSaves_, true);
    SaveIfDue(filePrefs_, filePrefsSaves_, true);
}

}  // namespace engine
