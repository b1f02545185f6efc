#include "app/AppRunner.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include "app/DesktopFrontend.h"
#include "app/MediaKeys.h"
#include "app/RunStats.h"
#include "app/SceneDumpFile.h"
#include "app/ScriptActions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/ProcessSignals.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/ui/Sprite.h"
#include "scene/MainScene.h"

namespace auralume {
namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr int64_t kSongFileFrame = 2;
// A worker that takes longer than this is given up on: the clock moves on without it for the
// rest of the run (it says so), rather than a run hanging on a stuck load.
constexpr std::chrono::seconds kHeadlessWorkLimit{60};

// The offline clock: work started in one frame (a load, a scan) is finished before the next
// frame begins, so every run of a script sees its results at the same frame.
void WaitForBackgroundWork(bool& givenUp) {
    if (givenUp || engine::BackgroundWork::WaitIdle(kHeadlessWorkLimit)) return;
    givenUp = true;
    engine::Log::Warning("headless: background work still running after " +
                         std::to_string(kHeadlessWorkLimit.count()) +
                         " s; frames no longer wait for it, and this run may differ from another");
}

void ConfigurePlatform(engine::Platform& platform, const Options& o) {
    platform.paths.musicDir = o.musicDir;
    platform.paths.storageDir = o.storageDir;
    platform.paths.videosDir = o.videosDir;
    platform.appVersion = AURALUME_VERSION;
    platform.screen = {o.width, o.height};
    for (const std::string& permission : o.deny) platform.permissions.Deny(permission);
    if (o.grantAfter) platform.permissions.GrantAfter(*o.grantAfter);
}

// When the process started: now less the processor time it has used, which until the first
// thread is made is the time since exec (mapping and linking the shared libraries included).
std::chrono::steady_clock::time_point ProcessStart() {
    const auto now = std::chrono::steady_clock::now();
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return now;
    return now - std::chrono::seconds(used.tv_sec) - std::chrono::nanoseconds(used.tv_nsec);
}

}  // namespace

int RunApp(const Options& o) {
    // Start-up is timed from the process's start to the first frame on the screen
    // (bench/start-time.sh).
    const auto started = ProcessStart();
    const uint64_t seed = o.seed ? *o.seed : std::random_device{}();
    // Store writes (an fsync each) stay off the frame: on a busy disk one takes a good part of
    // a second.
    engine::Engine engine(
        {.dataDir = o.dataDir, .seed = seed, .headless = o.headless, .backgroundSaves = true});
    ConfigurePlatform(engine.platform(), o);
    engine::Log::Info("auralume " + std::string(AURALUME_VERSION) +
                      (o.headless ? " (headless)" : ""));

    // The output device opens beside the first frame rather than before the window: with no
    // sound server it takes ALSA a good tenth of a second to say so.
    auto audio =
        engine::AudioSystem::Install(engine, o.headless, engine::AudioSystem::DeviceOpening::Later);
    // The interface's built-in pictures need no window: they are painted on a second core while
    // the window and its GL driver load (the library is made once, whichever thread asks first).
    std::jthread paintSprites([] { engine::ui::SpriteLibrary::Get(); });
    std::unique_ptr<DesktopFrontend> desktop;
    if (!o.headless) {
        desktop = DesktopFrontend::Create(engine, o.width, o.height);
        if (!desktop) {
            std::fprintf(
                stderr,
                "auralume: cannot open a window (is a display available? try --headless)\n");
            return 1;
        }
        // The window has initialized SDL's video; the audio side may now start on its own.
        audio->OpenDeviceInBackground();
    }
    if (desktop && !o.screenshot.empty()) desktop->KeepFrames();
    engine::UnavailableNativeAudioCapture noCapture;
    engine::NativeAudioCapture& capture = desktop ? desktop->nativeCapture() : noCapture;

    MainController& controller = BuildMainScene(engine, capture);
    // Checked here, against what this build holds, so a bad id fails the call like any other
    // bad option instead of running without it.
    const int themes = ThemeCount(controller._AllVisualizers);
    const int gradients = static_cast<int>(controller._GradientPresets.size());
    if ((o.theme && *o.theme >= themes) || (o.gradient && *o.gradient >= gradients)) {
        const bool theme = o.theme && *o.theme >= themes;
        std::fprintf(stderr, "auralume: invalid value for %s: %d (there are %s 0 to %d)\n",
                     theme ? "--theme" : "--gradient", theme ? *o.theme : *o.gradient,
                     theme ? "themes" : "gradients", (theme ? themes : gradients) - 1);
        return 2;
    }
    controller._StartThemePick = o.theme;
    controller._StartGradientPick = o.gradient;
    controller._SkipIntro = o.skipIntro || !o.songFile.empty();
    if (!o.songFile.empty()) {
        // Handed over as a dropped file once start-up has run, so it goes through the same
        // checks and plays over whatever start-up chose.
        engine.AddHook(engine::Engine::Hook::PollInput, [&engine, file = o.songFile] {
            if (engine.scene().time().frameCount == kSongFileFrame)
                engine.input().FileDropped(file);
        });
    }
    // Media keys belong to the user's desktop session; headless runs stay off its bus.
    std::unique_ptr<MediaKeys> mediaKeys;
    if (desktop) mediaKeys = MediaKeys::Connect(engine, controller);
    if (mediaKeys)
        engine.AddHook(engine::Engine::Hook::PollInput, [&mediaKeys] { mediaKeys->Step(); });

    engine::ScriptPlayer script;
    if (!o.script.empty() && !script.LoadFile(o.script)) {
        std::fprintf(stderr, "auralume: %s\n", script.error().c_str());
        return 2;
    }
    InstallScriptActions(script, engine, &controller, desktop.get());
    engine.AddHook(engine::Engine::Hook::PollInput,
                   [&] { script.Tick(engine.scene().time().time, engine.input()); });

    using Clock = std::chrono::steady_clock;
    std::optional<RunStats> stats;
    if (!o.stats.empty()) stats.emplace(o.stats);
    auto last = Clock::now();
    bool workGivenUp = false;
    engine::BackgroundWork::SetOffline(!desktop);
    while (!engine.quitRequested()) {
        if (!desktop) WaitForBackgroundWork(workGivenUp);
        // The wait is the workers' time, not the frame's: it stays out of the frame's figure.
        const auto frameStart = Clock::now();
        float dt = kHeadlessStep;
        if (desktop) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // The first frame and a stall (a dragged window) must not jump the animations.
            if (dt <= 0.0f || dt > 0.25f) dt = kHeadlessStep;
        }
        engine.RunFrame(dt);
        const engine::Time& t = engine.scene().time();
        if (desktop && t.frameCount == 1)
            engine::Log::Info("first frame after " +
                              std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 Clock::now() - started)
                                                 .count()) +
                              " ms");
        if (stats)
            stats->Frame(std::chrono::duration<double>(Clock::now() - frameStart).count(), t.time,
                         static_cast<long long>(t.frameCount));
        if (o.frames && t.frameCount >= *o.frames) engine.RequestQuit();
        if (o.seconds && t.time + 1e-9 >= *o.seconds) engine.RequestQuit();
        if (engine::QuitSignalled()) engine.RequestQuit();
        if (desktop) desktop->WaitForNextFrame(t.targetFrameRate);
    }

    if (!desktop) WaitForBackgroundWork(workGivenUp);
    bool screenshotFailed = false;
    if (!o.screenshot.empty()) {
        if (desktop)
            screenshotFailed = !desktop->SaveScreenshot(o.screenshot);
        else
            engine::Log::Warning("--screenshot needs a window; nothing written in headless mode");
    }
    if (!o.dump.empty()) WriteDumpFile(o.dump, engine.scene(), &controller);
    engine.Shutdown();
    // The run itself ended normally; a picture asked for and not written still fails the call.
    if (screenshotFailed) {
        std::fprintf(stderr, "auralume: cannot write the screenshot %s\n", o.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace auralume
