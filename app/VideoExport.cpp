/*
 * Renders a song through the app's own scene one fixed time step at a time and encodes the
 * pictures and sound into a video file. RunExport tests the output path and song before building
 * anything, then sets up an engine on a throwaway data folder, opens the encoder and starts
 * playback. Each pass of its loop steps the engine, hands over the sound that step produced, then
 * reads back and encodes its picture. A failed write or a quit signal ends the loop early, and
 * both still go through the same closing steps.
 */
#include "app/VideoExport.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/VideoCodecsPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileRequest.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/NativeAudioCapture.h"
#include "engine/platform/ProcessSignals.h"
#include "engine/platform/desktop/OffscreenGl.h"
#include "engine/render/FrameReadback.h"
#include "engine/render/RenderSystem.h"
#include "scene/MainScene.h"
#include "src/core/MainController.h"

namespace auralume {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Returns the exit status for a bad request, so a caller can print the reason and leave in one
// statement.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "auralume: cannot export: %s\n", why.c_str());
    return 2;
}

// Where the video goes must be a file in an existing, writable folder.
std::string CheckOutput(const fs::path& out) {
    // With an error code passed in, these queries answer false on failure instead of throwing.
    std::error_code ec;
    if (fs::is_directory(out, ec)) return out.string() + " is a folder";
    // A bare name such as clip.mp4 has no parent, so the current folder is tested instead.
    const fs::path dir = out.has_parent_path() ? out.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) return "no folder " + dir.string() + " to write into";
    if (::access(dir.c_str(), W_OK) != 0) return "the folder " + dir.string() + " is not writable";
    if (fs::exists(out, ec) && ::access(out.c_str(), W_OK) != 0)
        return out.string() + " exists and is not writable";
    // An empty string means the path passed.
    return {};
}

// The export's settings and library stay apart from the user's: a fresh folder, removed after.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        // mkdtemp writes the chosen name over the six X's, so it needs a mutable string. On
        // failure path stays empty, which RunExport tests.
        std::string templ = (fs::temp_directory_path() / "auralume-export-XXXXXX").string();
        if (::mkdtemp(templ.data())) path = templ;
    }
    // RunExport declares its ScratchDir before the engine, so by reverse destruction the folder
    // goes only after the engine is gone.
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Rounds to the nearest second and takes negatives as zero: 75.6 becomes 76 and prints 1:16.
// Minutes are not split into hours, so 3600 prints 60:00.
std::string Clock2(double seconds) {
    const auto s = static_cast<long long>(std::max(0.0, seconds) + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

class Progress {
  public:
    explicit Progress(int64_t totalFrames) : total_(totalFrames), start_(Clock::now()) {}
    void Frame(int64_t done, bool force = false) {
        const auto now = Clock::now();
        // Limits output to four lines a second; force lets the final count through whatever the
        // interval.
        if (!force && now - shown_ < std::chrono::milliseconds(250)) return;
        shown_ = now;
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        const double fps = elapsed > 0 ? static_cast<double>(done) / elapsed : 0.0;
        // Uses the average rate since the start: 300 of 900 frames in 10 s is 30 frames/s, so 600
        // remaining frames show as 0:20, at 33%.
        const double left = fps > 0 ? static_cast<double>(total_ - done) / fps : 0.0;
        const int percent = total_ > 0 ? static_cast<int>(100 * done / total_) : 100;
        // The carriage return redraws the same line, and the trailing spaces cover leftovers of a
        // longer one.
        std::fprintf(stderr, "\rexport: %3d%% | %5.1f frames/s | %s left   ", percent, fps,
                     Clock2(left).c_str());
        std::fflush(stderr);
    }
    double fps(int64_t done) const {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        return elapsed > 0 ? static_cast<double>(done) / elapsed : 0.0;
    }

  private:
    int64_t total_;
    Clock::time_point start_;
    Clock::time_point shown_{};
};

}  // namespace

int RunExport(const Options& o) {
    const fs::path out = o.exportPath;
    // The two sides are equal when both sources are given or neither is, so exactly one gets
    // through.
    if (o.songFile.empty() == !o.sample) return Refuse("give one of --song FILE and --sample N");
    if (const std::string bad = CheckOutput(out); !bad.empty()) return Refuse(bad);

    // The song first: a file that is not a song fails before anything is made.
    std::shared_ptr<engine::AudioClip> song;
    if (!o.songFile.empty()) {
        const auto request = engine::AudioFileRequest::Start("file://" + o.songFile);
        request->Wait();
        song = request->TakeClip();
        if (!song) return Refuse("the song " + o.songFile + " cannot be read: " + request->error());
    }

    // The encoders load while the scene is built.
    engine::VideoCodecsModule& codecs = AppVideoCodecs();
    codecs.LoadInBackground();

    ScratchDir scratch;
    if (scratch.path.empty()) return Refuse("no temporary folder for the export's settings");
    engine::Log::SetEchoToStderr(false);
    // Without a given seed, runs share seed 1.
    const uint64_t seed = o.seed.value_or(1);
    engine::Engine engine(
        {.dataDir = scratch.path, .seed = seed, .headless = true, .backgroundSaves = true});
    engine.platform().appVersion = AURALUME_VERSION;
    engine.platform().paths.dataDir = scratch.path;
    engine.platform().paths.musicDir = (scratch.path / "music").string();
    engine.platform().paths.storageDir = (scratch.path / "storage").string();
    auto audio = engine::AudioSystem::Install(engine, true);
    std::string error;
    auto gl = engine::OffscreenGl::Create(engine, o.width, o.height, error);
    if (!gl) return Refuse("no offscreen GL context: " + error);

    engine::UnavailableNativeAudioCapture noCapture;
    MainController& controller = BuildMainScene(engine, noCapture);
    // The number of themes and gradients is known only once the scene is built, so the picks are
    // tested this late.
    const int themes = ThemeCount(controller._AllVisualizers);
    const int gradients = static_cast<int>(controller._GradientPresets.size());
    if (o.theme && *o.theme >= themes)
        return Refuse("no theme " + std::to_string(*o.theme) + " (there are 0 to " +
                      std::to_string(themes - 1) + ")");
    if (o.gradient && *o.gradient >= gradients)
        return Refuse("no gradient " + std::to_string(*o.gradient) + " (there are 0 to " +
                      std::to_string(gradients - 1) + ")");
    if (o.sample) {
        const int samples = static_cast<int>(controller._SampleSongs.size());
        if (*o.sample >= samples || !controller._SampleSongs[static_cast<size_t>(*o.sample)].Clip)
            return Refuse("no sample song " + std::to_string(*o.sample) + " (there are 0 to " +
                          std::to_string(samples - 1) + ")");
        song = controller._SampleSongs[static_cast<size_t>(*o.sample)].Clip;
    }
    controller._StartThemePick = o.theme;
    controller._StartGradientPick = o.gradient;
    controller._SkipIntro = true;

    const int fps = o.fps;
    const double songSeconds = song->length();
    const double seconds = o.seconds ? std::min(*o.seconds, songSeconds) : songSeconds;
    // A partial last frame counts as a whole one: 2.51 s at 30 fps is 75.3, giving 76. The tiny
    // subtraction keeps a product a hair above 75 from becoming 76.
    const auto totalFrames = static_cast<int64_t>(std::ceil(seconds * fps - 1e-9));
    if (totalFrames <= 0) return Refuse("nothing to render (the song or the cut is empty)");

    engine::VideoEncoderSettings settings;
    settings.width = o.width;
    settings.height = o.height;
    settings.framesPerSecond = fps;
    // Widened first so the product is computed in 64 bits; 1920x1080 at 30 fps gives 7,776,000.
    settings.videoBitRate = static_cast<int64_t>(o.width) * o.height * fps / 8;
    settings.sampleRate = engine::AudioSystem::kOutputRate;
    settings.channels = 2;
    engine::VideoCodecs* videoCodecs = codecs.Get(error);
    if (!videoCodecs) {
        std::fprintf(stderr, "auralume: cannot export: %s\n", error.c_str());
        return 1;
    }
    const std::unique_ptr<engine::VideoWriter> writer = videoCodecs->NewWriter();
    engine::VideoWriter& encoder = *writer;
    if (!encoder.Open(out, settings, error)) {
        std::error_code ec;
        fs::remove(out, ec);
        return Refuse(error);
    }

    // There is no return between here and the matching call after Shutdown; the loop leaves by
    // break so the closing steps run.
    engine::BackgroundWork::SetOffline(true);
    const float step = 1.0f / static_cast<float>(fps);
    auto frame = [&] {
        // Lets pending background work finish before the step, for at most a minute.
        engine::BackgroundWork::WaitIdle(std::chrono::seconds(60));
        engine.RunFrame(step);
    };
    // Start-up, with its picks, before the song begins.
    for (int i = 0; i < 3; ++i) frame();
    controller.ToggleUI(false, false);
    engine::AudioSource& source = *controller._AudioSource;
    source.clip = song;
    source.loop = false;
    source.mute = false;
    controller._AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
    source.Stop();
    source.SetTime(0.0f);
    engine::SampleRing& tap = audio->outputTap();
    // Opened after the start-up frames and before Play, so the capture begins with the song.
    tap.Open();
    controller.BtnClicked_Play();

    engine::FrameReadback readback;
    std::vector<float> sound(static_cast<size_t>(settings.sampleRate) * 2);
    bool writeFailed = false;
    // The callback returns nothing, so writeFailed carries a failure out to the loop and blocks
    // further video writes.
    auto deliver = [&](const uint8_t* rgba, int w, int h, int64_t index) {
        if (!writeFailed && !encoder.WriteVideo(rgba, w, h, index, error)) writeFailed = true;
    };
    Progress progress(totalFrames);
    int64_t done = 0;
    bool stopped = false;
    while (done < totalFrames && !writeFailed) {
        if (engine::QuitSignalled()) {
            stopped = true;
            break;
        }
        frame();
        // The frame's sound (pulled at its end) and its picture.
        const size_t got = tap.Read(sound.data(), sound.size());
        // Read counts floats over two channels, hence the halving.
        if (got > 0 && !encoder.WriteAudio(sound.data(), static_cast<int>(got / 2), error)) {
            writeFailed = true;
            break;
        }
        gl->MakeCurrent();
        if (const engine::RenderTarget* picture = gl->renderer().finalPicture();
            picture && readback.Request(*picture, done))
            readback.Finish(deliver);
        // Counted even when there was no picture, so later frames keep their index and place in
        // time.
        ++done;
        progress.Frame(done);
    }
    progress.Frame(done, true);
    std::fputc('\n', stderr);
    // The readback is released with its context current, before the engine shuts down.
    gl->MakeCurrent();
    readback.Release();
    tap.Close();
    const bool closed = encoder.Close(error);
    engine.Shutdown();
    engine::BackgroundWork::SetOffline(false);
    // Tested before stopped: an interrupted export whose file could not be closed returns 1, not
    // 130.
    if (writeFailed || !closed) {
        std::fprintf(stderr, "auralume: export failed: %s; %s holds what was complete\n",
                     error.c_str(), out.c_str());
        return 1;
    }
    // Length in the video, not time spent: 450 frames at 30 fps is 15 s.
    const double rendered = static_cast<double>(done) / fps;
    if (stopped) {
        std::fprintf(stderr, "auralume: export stopped at %s; %s holds what was rendered\n",
                     Clock2(rendered).c_str(), out.c_str());
        return 130;
    }
    std::fprintf(stderr, "auralume: exported %s (%s, %lld frames at %.1f frames/s)\n", out.c_str(),
                 Clock2(rendered).c_str(), static_cast<long long>(done), progress.fps(done));
    return 0;
}

}  // namespace auralume
