// Renders the sample songs and intro clips into a folder as raw 16-bit stereo PCM at 32 kHz
// (little-endian, interleaved), one "<name>.pcm" per song. Deterministic: the same build makes
// the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/songsynth/Score.h"

namespace {

bool WritePcm(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::vector<unsigned char> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        float v = samples[i];
        v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
        const auto s = static_cast<int16_t>(v * 32767.0f);
        const auto u = static_cast<uint16_t>(s);
        bytes[2 * i] = static_cast<unsigned char>(u & 0xff);
        bytes[2 * i + 1] = static_cast<unsigned char>(u >> 8);
    }
    // Written aside and renamed, so an interrupted build never leaves a short song behind.
    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::vector<songsynth::Song> all = songsynth::SampleSongs();
    for (songsynth::Song& s : songsynth::IntroClips()) all.push_back(std::move(s));

    std::vector<int> ok(all.size(), 0);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < all.size(); ++i)
        workers.emplace_back([&, i] {
            ok[i] = WritePcm(dir / (all[i].file + ".pcm"), songsynth::Render(all[i])) ? 1 : 0;
        });
    for (std::thread& w : workers) w.join();
    int failures = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (ok[i]) continue;
        std::fprintf(stderr, "songsynth: cannot write %s\n", all[i].file.c_str());
        ++failures;
    }
    return failures ? 1 : 0;
}
