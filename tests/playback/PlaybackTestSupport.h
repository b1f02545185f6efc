#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Subprocess.h"

namespace auralume::testing {

namespace fs = std::filesystem;

inline bool HaveTools() {
    return RunProgram({"sh", "-c", "command -v sox && command -v lame"}) == 0;
}

// Real MP3 files made at test time: sox makes the tone, lame encodes it. Cached per run.
inline fs::path MakeMp3(const std::string& name, double seconds, int rate = 44100, int channels = 2,
                        const std::vector<std::string>& lameArgs = {"-b", "64"},
                        const std::string& toneHz = "440") {
    const fs::path dir =
        fs::temp_directory_path() / ("auralume-playback-mp3-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path mp3 = dir / (name + ".mp3");
    if (fs::exists(mp3)) return mp3;
    const fs::path wav = dir / (name + ".wav");
    if (RunProgram({"sox", "-n", "-r", std::to_string(rate), "-c", std::to_string(channels),
                    wav.string(), "synth", std::to_string(seconds), "sine", toneHz, "vol",
                    "0.5"}) != 0)
        return {};
    std::vector<std::string> lame{"lame", "--quiet"};
    lame.insert(lame.end(), lameArgs.begin(), lameArgs.end());
    lame.push_back(wav.string());
    lame.push_back(mp3.string());
    if (RunProgram(lame) != 0) return {};
    fs::remove(wav);
    return mp3;
}

// A file of exactly that many bytes (sparse: large sizes cost nothing).
inline void WriteSizedFile(const fs::path& path, off_t size) {
    fs::create_directories(path.parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string());
    const int rc = ::ftruncate(fd, size);
    ::close(fd);
    if (rc != 0) throw std::runtime_error("cannot size " + path.string());
}

inline std::shared_ptr<engine::AudioClip> ToneClip(const std::string& name, double seconds) {
    const int rate = 8000;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.4f * static_cast<float>(std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
    return engine::AudioClip::FromPCM(name, 1, rate, std::move(samples));
}

// The headless app with short sample songs (so their ends come quickly) and helpers that
// wait for what the audio and the loading threads do.
class PlaybackApp {
  public:
    // `storage`: the device storage that the library scans, with no lower size limit.
    // `setUp` runs before the start-up (permissions, say).
    // `runIntro`: the launch plays its intro instead of ending it at once.
    explicit PlaybackApp(int sampleSongs = 4, double songSeconds = 0.5,
                         const fs::path& storage = {},
                         const std::function<void(engine::Platform&)>& setUp = {},
                         bool runIntro = false)
        : app(MakeTempDir("playback")) {
        if (setUp) setUp(app.engine.platform());
        c()._SkipIntro = !runIntro;
        if (!storage.empty()) {
            app.engine.platform().paths.storageDir = storage;
            app.engine.prefs().SetInt("KARV_AV3_MIN_FILE_SIZE", 0);
        }
        c()._SampleSongs.clear();
        for (int i = 0; i < sampleSongs; ++i)
            c()._SampleSongs.push_back({true, "Song " + std::to_string(i) + "<br>info",
                                        ToneClip("song" + std::to_string(i), songSeconds)});
        app.Frames(1);
    }

    MainController& c() { return *app.controller; }
    engine::AudioSource& source() { return *app.controller->_AudioSource; }
    std::string clipName() { return source().clip ? source().clip->name() : std::string(); }
    const std::vector<std::string>& toasts() { return app.engine.platform().toasts.shown(); }
    void Frames(int n) { app.Frames(n); }
    // Runs frames until `done` holds; false after `maxFrames`. Loading happens on a worker,
    // so a real pause lets it finish between frames, also on a loaded machine or under a
    // sanitizer (about 10 s of real time at most).
    template <typename Predicate>
    bool FramesUntil(Predicate done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Plays a file as the song list would and waits until it is the source's clip.
    bool PlayFile(const fs::path& path) {
        c().MP3ItemClicked(path.string());
        const std::string stem = path.stem().string();
        return FramesUntil([&] { return clipName() == stem && source().isPlaying(); });
    }

    HeadlessApp app;
};

}  // namespace auralume::testing
