#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/DesktopScreenRecorder.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// The video as 30 frames a second (a longer-showing picture repeats), each packed RGB rows, top
// row first.
std::vector<std::string> DecodedFrames(const std::filesystem::path& file, int width, int height) {
    const std::string raw = Capture("ffmpeg -v error -i '" + file.string() +
                                    "' -r 30 -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    std::vector<std::string> frames;
    for (size_t at = 0; at + size <= raw.size(); at += size) frames.push_back(raw.substr(at, size));
    return frames;
}

Rgb DecodedPixel(const std::string& frame, int width, int x, int yFromTop) {
    const auto* p =
        reinterpret_cast<const uint8_t*>(frame.data()) +
        (static_cast<size_t>(yFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
}

// H.264 keeps colours within a few steps of the source.
bool Near(Rgb got, Rgb want) {
    return std::abs(got.r - want.r) <= 12 && std::abs(got.g - want.g) <= 12 &&
           std::abs(got.b - want.b) <= 12;
}

class WindowRecording : public RenderFixture {};

// The recorder reads the window's own frames (without the renderer keeping a copy of them): the
// video has the window's size, its top row is the window's top, its colours are the window's,
// and the picture on screen when recording stops lasts to the end of the file.
TEST_P(WindowRecording, TheVideoShowsTheWindowUprightInItsColoursToTheEnd) {
    window_->SetKeepFrames(false);
    Camera& top = AddCamera("Top", {0, 0, 0}, {0, 0, 0});
    top.viewport = {0, 0.5f, 1, 0.5f};
    top.clearColor = Color(1, 0, 0);
    Camera& bottom = AddCamera("Bottom", {0, 0, 0}, {0, 0, 0});
    bottom.viewport = {0, 0, 1, 0.5f};
    bottom.clearColor = Color(0, 0, 1);
    RenderFrames(2);

    const auto file = dataDir_ / "window.mp4";
    auralume::DesktopScreenRecorder recorder(window_->renderer(), nullptr,
                                             engine_->platform().screen);
    std::string error;
    ASSERT_TRUE(recorder.Start(file, error)) << error;
    const auto run = [&](double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            engine_->RunFrame(1.0f / 60.0f);
            recorder.AfterRender();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    run(0.6);
    // Green on top for the last frame only: a single late picture that must last. It comes a
    // video frame after the last red one, so it is read in a frame of the video of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    top.clearColor = Color(0, 1, 0);
    const auto greenFrom = std::chrono::steady_clock::now();
    engine_->RunFrame(1.0f / 60.0f);
    recorder.AfterRender();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(recorder.Stop(error)) << error;
    const double greenSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - greenFrom).count();
    EXPECT_FALSE(recorder.recording());

    const std::string size = Capture(
        "ffprobe -v error -select_streams v:0 -show_entries "
        "stream=width,height -of csv=p=0 '" +
        file.string() + "'");
    EXPECT_EQ(size, std::to_string(kWidth) + "," + std::to_string(kHeight) + "\n");
    const std::vector<std::string> frames = DecodedFrames(file, kWidth, kHeight);
    ASSERT_GE(frames.size(), 28u) << "a second at 30 pictures a second";
    const std::string& first = frames.front();
    EXPECT_TRUE(Near(DecodedPixel(first, kWidth, kWidth / 2, 20), {255, 0, 0}));
    EXPECT_TRUE(Near(DecodedPixel(first, kWidth, kWidth / 2, kHeight - 20), {0, 0, 255}));
    // The green picture was read once, 0.4 s or more before the end, and shows until the end.
    size_t green = 0;
    for (auto f = frames.rbegin(); f != frames.rend(); ++f, ++green) {
        if (!Near(DecodedPixel(*f, kWidth, kWidth / 2, 20), {0, 255, 0})) break;
        EXPECT_TRUE(Near(DecodedPixel(*f, kWidth, kWidth / 2, kHeight - 20), {0, 0, 255}));
    }
    // Not longer than it was on screen, give or take the frames that the read and the stop fall
    // into and the decoder's rounding to its frame grid.
    EXPECT_GE(green, 10u);
    EXPECT_LE(static_cast<double>(green), greenSeconds * 30 + 3);
}

INSTANTIATE_TEST_SUITE_P(BothApis, WindowRecording, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
