// Song files of 50 MB and 200 MB (made here from a synthesized song with lame): the time from
// MP3ItemClicked to the first audible sample and the peak memory while the song streams,
// beside a full decode of the same file into memory in the same run; and the device thread's
// time per callback (1024 frames, 21.3 ms of sound) while the big files stream.
//
// Run from the build tree: bench/PlaybackBench [size in MB ...]. The output device is SDL's
// dummy driver unless SDL_AUDIODRIVER says otherwise, so the callbacks run at real-time pace.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "scene/MainScene.h"
#include "tests/playback/PlaybackTestSupport.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Peak resident memory since the last reset, in MB (Linux: VmHWM, reset through clear_refs).
double PeakRssMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1.0;
}
double RssMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1.0;
}
void ResetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// One 320 kbit/s encoding of a sample song without a length header, repeated whole until the
// file reaches the size: a plain MPEG stream whose exact length only a scan can tell.
fs::path MakeBigMp3(const fs::path& dir, int megabytes) {
    const fs::path base = dir / "base.mp3";
    if (!fs::exists(base)) {
        const fs::path pcm = fs::path(AURALUME_BENCH_ASSET_DIR) / "songs" / "sample_song_1.pcm";
        if (auralume::testing::RunProgram({"lame", "--quiet", "-r", "-s", "32", "--bitwidth", "16",
                                           "--signed", "--little-endian", "-m", "j", "-b", "320",
                                           "-t", pcm.string(), base.string()}) != 0)
            return {};
    }
    const fs::path out = dir / ("song_" + std::to_string(megabytes) + "MB.mp3");
    if (fs::exists(out)) return out;
    std::ifstream in(base, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream o(out, std::ios::binary);
    for (size_t written = 0; written < static_cast<size_t>(megabytes) * 1000000;
         written += bytes.size())
        o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out;
}

struct StreamResult {
    double firstSampleSeconds = -1;
    double peakMb = 0;
    double baseMb = 0;
    double songSeconds = 0;
    engine::CallbackTiming timing;
};

StreamResult Stream(const fs::path& song, const fs::path& dataDir) {
    StreamResult r;
    engine::UnavailableNativeAudioCapture capture;
    engine::Engine engine({dataDir, 1, true});
    auto audio = engine::AudioSystem::Install(engine, false);
    auralume::MainController& c = auralume::BuildMainScene(engine, capture);
    engine.RunFrame(1.0f / 60.0f);
    c.BtnClicked_Stop();
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60.0f);

    ResetPeakRss();
    r.baseMb = RssMb();
    const engine::CallbackTiming before = audio->callbackTiming();
    std::vector<float> recent(1024);
    const std::string name = song.stem().string();
    const auto start = Clock::now();
    c.MP3ItemClicked(song.string());
    // Frames at the app's pace until the new song's first non-silent sample has been mixed.
    while (Seconds(Clock::now() - start) < 120.0) {
        engine.RunFrame(1.0f / 60.0f);
        if (c._AudioSource->clip && c._AudioSource->clip->name() == name) {
            c._AudioSource->GetOutputData(recent, 0);
            if (std::any_of(recent.begin(), recent.end(), [](float v) { return v != 0.0f; })) {
                r.firstSampleSeconds = Seconds(Clock::now() - start);
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Then three seconds of playing, with a seek half way through as a user might.
    for (int i = 0; i < 180; ++i) {
        if (i == 90) c.SetMP3Progress(0.5f);
        engine.RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    r.songSeconds = c._AudioSource->clip ? c._AudioSource->clip->length() : 0;
    const engine::CallbackTiming after = audio->callbackTiming();
    r.timing = {after.callbacks - before.callbacks,
                after.totalNanoseconds - before.totalNanoseconds, after.longestNanoseconds};
    r.peakMb = PeakRssMb();
    engine.Shutdown();
    return r;
}

struct DecodeResult {
    double seconds = 0;
    double peakMb = 0;
    double baseMb = 0;
};

DecodeResult FullDecode(const fs::path& song) {
    DecodeResult r;
    ResetPeakRss();
    r.baseMb = RssMb();
    const auto start = Clock::now();
    engine::Mp3Decoder decoder;
    std::string error;
    if (!decoder.Open(song.string(), true, error)) {
        std::fprintf(stderr, "full decode: %s\n", error.c_str());
        return r;
    }
    std::vector<float> pcm(static_cast<size_t>(decoder.frames() * decoder.channels()));
    size_t at = 0;
    while (at < pcm.size()) {
        const int64_t n = decoder.Read(
            std::span<float>(pcm).subspan(at, std::min<size_t>(pcm.size() - at, 65536)));
        if (n <= 0) break;
        at += static_cast<size_t>(n * decoder.channels());
    }
    r.seconds = Seconds(Clock::now() - start);
    r.peakMb = PeakRssMb();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {50, 200};
    if (auralume::testing::RunProgram({"sh", "-c", "command -v lame"}) != 0) {
        std::puts("PlaybackBench: lame is needed to make the song files; nothing measured");
        return 0;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetEchoToStderr(false);
    const fs::path dir =
        fs::temp_directory_path() / ("auralume-bench-mp3-" + std::to_string(getpid()));
    fs::create_directories(dir);

    std::printf("%-7s %-8s | %-18s %-16s | %-12s %-14s | %s\n", "file", "song",
                "click to 1st sample", "peak memory", "full decode", "peak memory",
                "device callback mean / longest");
    for (int mb : sizes) {
        const fs::path song = MakeBigMp3(dir, mb);
        if (song.empty()) {
            std::printf("%d MB: could not make the file\n", mb);
            continue;
        }
        const StreamResult s = Stream(song, dir / ("data" + std::to_string(mb)));
        const DecodeResult d = FullDecode(song);
        const double mean = s.timing.callbacks ? s.timing.totalNanoseconds / 1000.0 /
                                                     static_cast<double>(s.timing.callbacks)
                                               : 0.0;
        std::printf(
            "%4d MB %6.0f s | %16.3f s   +%8.1f MB   | %10.2f s +%8.1f MB   | %6.1f us / %6.1f us "
            "(%llu callbacks)\n",
            mb, s.songSeconds, s.firstSampleSeconds, s.peakMb - s.baseMb, d.seconds,
            d.peakMb - d.baseMb, mean, s.timing.longestNanoseconds / 1000.0,
            static_cast<unsigned long long>(s.timing.callbacks));
        std::fflush(stdout);
        fs::remove(song);
    }
    fs::remove_all(dir);
    return 0;
}
