#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/AppFixture.h"
#include "tests/support/Subprocess.h"

namespace auralume {
namespace {

using testing::MakeTempDir;
using testing::ReadFile;
using testing::RunProgram;
namespace fs = std::filesystem;

// Width and height from a PNG's header; 0 when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

// `cmake --install` into a fresh prefix gives a tree a desktop can use: the program, its assets,
// an entry that opens MP3 files with it and the icon at every size; the installed program runs.
TEST(Install, PutsProgramAssetsEntryAndIconsInTheirPlaces) {
    const fs::path prefix = MakeTempDir("install");
    ASSERT_EQ(
        RunProgram({"cmake", "--install", AURALUME_TEST_BINARY_DIR, "--prefix", prefix.string()}),
        0);
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/auralume"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/auralume/fonts/DejaVuSans.ttf"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/auralume/songs/sample_song_0.pcm"));

    const fs::path entry = prefix / "share/applications/auralume.desktop";
    const std::string text = ReadFile(entry);
    EXPECT_NE(text.find("\nExec=auralume %f\n"), std::string::npos);
    EXPECT_NE(text.find("\nMimeType=audio/mpeg;"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=auralume\n"), std::string::npos);
    if (RunProgram({"sh", "-c", "command -v desktop-file-validate"}) == 0) {
        EXPECT_EQ(RunProgram({"desktop-file-validate", entry.string()}, false), 0);
    }

    for (uint32_t size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const auto [w, h] = PngSize(prefix / "share/icons/hicolor" / dir / "apps/auralume.png");
        EXPECT_EQ(w, size) << dir;
        EXPECT_EQ(h, size) << dir;
    }

    const fs::path data = prefix / "data";
    std::vector<std::string> run = testing::BuiltProgram((prefix / "bin/auralume").string());
    run.insert(run.end(), {"--headless", "--frames", "5", "--data-dir", data.string()});
    ASSERT_EQ(RunProgram(run), 0);
    // Headless has no capture to offer; any other error (a font or song not found) is a fault.
    std::istringstream log(ReadFile(data / "auralume.log"));
    for (std::string line; std::getline(log, line);)
        if (line.rfind("[error]", 0) == 0) {
            EXPECT_EQ(line, "[error] initialize exception: device-output capture is not available");
        }
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace auralume
