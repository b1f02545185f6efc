// Click to first sound for a long MP3 (about 200 MB, made here with sox and lame in a temporary
// folder and removed afterwards) beside a full decode of the same file in the same run: the time
// from the load request to the first non-silent frame out of the clip's reader, and when the
// clip's length is counted exactly. Figures are medians over a few rounds with the file in the
// page cache. Run it pinned to two cores.
//   ClickToSoundBench [megabytes]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileRequest.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A minute of music-like sound encoded at 320 kbit/s without a header frame, repeated to the
// wanted size: the player has only the bit rate to estimate the length from.
bool MakeLongMp3(const fs::path& dir, int megabytes, fs::path& out) {
    const fs::path wav = dir / "chunk.wav", chunk = dir / "chunk.mp3";
    const std::string cmd = "sox -n -r 44100 -c 2 '" + wav.string() +
                            "' synth 60 pinknoise sine 220-880 vol 0.4 >/dev/null 2>&1 && "
                            "lame --quiet -t --cbr -b 320 '" +
                            wav.string() + "' '" + chunk.string() + "'";
    if (std::system(cmd.c_str()) != 0) return false;
    std::ifstream in(chunk, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.empty()) return false;
    out = dir / "long.mp3";
    std::ofstream file(out, std::ios::binary);
    const auto wanted = static_cast<uintmax_t>(megabytes) << 20;
    for (uintmax_t written = 0; written < wanted; written += bytes.size())
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

struct Click {
    double firstSoundMs = 0.0, exactLengthMs = 0.0;
    float estimatedSeconds = 0.0f, exactSeconds = 0.0f;
};

// `countFirst`: walk the whole file before the request is done, as files below the size limit
// are (and as every file was before the length was estimated).
Click ClickToFirstSound(const fs::path& file, bool countFirst) {
    Click r;
    const auto start = Clock::now();
    auto request = engine::AudioFileRequest::Start(
        "file://" + file.string(),
        countFirst ? UINT64_MAX : engine::AudioFileRequest::kExactScanBytes);
    request->Wait();
    auto clip = request->TakeClip();
    if (!clip) return r;
    r.estimatedSeconds = clip->length();
    auto reader = clip->OpenReader(false);
    float left = 0.0f, right = 0.0f;
    for (int64_t i = 0; i < clip->samples(); ++i) {
        reader->Frame(i, left, right);
        if (left != 0.0f || right != 0.0f) break;
    }
    r.firstSoundMs = Ms(start);
    while (!clip->lengthExact()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    r.exactLengthMs = Ms(start);
    r.exactSeconds = clip->length();
    return r;
}

double FullDecodeMs(const fs::path& file) {
    const auto start = Clock::now();
    engine::Mp3Decoder decoder;
    std::string error;
    if (!decoder.Open(file.string(), false, error)) return 0.0;
    std::vector<float> block(static_cast<size_t>(8192 * decoder.channels()));
    while (decoder.Read(block) > 0) {
    }
    return Ms(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    engine::Log::SetEchoToStderr(false);
    const fs::path dir =
        fs::temp_directory_path() / ("auralume-click-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path file;
    if (!MakeLongMp3(dir, megabytes, file)) {
        std::fprintf(stderr, "cannot make the test file (are sox and lame installed?)\n");
        fs::remove_all(dir);
        return 1;
    }
    std::printf("%s: %.0f MB\n", file.filename().c_str(),
                static_cast<double>(fs::file_size(file)) / (1 << 20));
    FullDecodeMs(file);  // into the page cache
    std::vector<double> first, exact, counted, decode;
    Click last;
    for (int round = 0; round < 3; ++round) {
        last = ClickToFirstSound(file, false);
        first.push_back(last.firstSoundMs);
        exact.push_back(last.exactLengthMs);
        counted.push_back(ClickToFirstSound(file, true).firstSoundMs);
        decode.push_back(FullDecodeMs(file));
    }
    const double full = Median(decode);
    std::printf("full decode                 %9.1f ms\n", full);
    std::printf("click to first sound        %9.1f ms  %.2f%% of the full decode\n", Median(first),
                100.0 * Median(first) / full);
    std::printf("  counting the file first   %9.1f ms  %.2f%% of the full decode\n",
                Median(counted), 100.0 * Median(counted) / full);
    std::printf("length counted exactly after %8.1f ms  (estimate %.1f s, exact %.1f s)\n",
                Median(exact), last.estimatedSeconds, last.exactSeconds);
    fs::remove_all(dir);
    return 0;
}
