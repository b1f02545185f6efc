#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DesktopScreenRecorder.h"
#include "engine/media/RecordedPictureSize.h"
#include "engine/media/VideoCodecsModule.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/CommandOutput.h"

namespace engine::testing {
namespace {

using auralume::testing::CommandOutput;

// Every picture of the video as written (none repeated or left out), packed RGB rows, top row
// first.
std::vector<std::string> DecodedPictures(const std::filesystem::path& file, int width, int height) {
    const std::string raw =
        CommandOutput("ffmpeg -v error -i '" + file.string() +
                      "' -fps_mode passthrough -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    std::vector<std::string> pictures;
    for (size_t at = 0; at + size <= raw.size(); at += size)
        pictures.push_back(raw.substr(at, size));
    return pictures;
}

// When each picture starts showing, and when the video ends (as a player sees it), in seconds.
struct Timeline {
    std::vector<double> starts;
    double end = 0;
};

Timeline PictureTimeline(const std::filesystem::path& file) {
    const std::string probe = "ffprobe -v error -select_streams v:0 -of csv=p=0 ";
    std::istringstream rows(
        CommandOutput(probe + "-show_entries packet=pts_time '" + file.string() + "'"));
    Timeline timeline;
    for (std::string row; std::getline(rows, row);)
        if (!row.empty()) timeline.starts.push_back(std::stod(row));
    std::sort(timeline.starts.begin(), timeline.starts.end());
    const std::string end =
        CommandOutput(probe + "-show_entries stream=duration '" + file.string() + "'");
    timeline.end = end.empty() ? 0 : std::stod(end);
    return timeline;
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

// A window large enough that its recording is scaled down to half its width and height.
class WindowRecording : public RenderFixture {
  protected:
    WindowRecording() {
        width_ = 960;
        height_ = 720;
    }
};

// The recorder reads the window's own frames (without the renderer keeping a copy of them),
// scaled down on the GPU: the video has the recorded size for the window, its top row is the
// window's top, its colours are the window's, and the picture on screen when recording stops
// lasts to the end of the file.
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

    const PictureSize video = RecordedPictureSize(width_, height_);
    ASSERT_EQ(video, (PictureSize{width_ / 2, height_ / 2}));
    const int vw = video.width, vh = video.height;
    const std::string size = CommandOutput(
        "ffprobe -v error -select_streams v:0 -show_entries "
        "stream=width,height -of csv=p=0 '" +
        file.string() + "'");
    EXPECT_EQ(size, std::to_string(vw) + "," + std::to_string(vh) + "\n");
    const std::vector<std::string> pictures = DecodedPictures(file, vw, vh);
    const Timeline timeline = PictureTimeline(file);
    ASSERT_FALSE(pictures.empty());
    ASSERT_EQ(pictures.size(), timeline.starts.size());
    EXPECT_GE(timeline.end, 1.0) << "0.6 s of frames, 0.05 s and 0.4 s of waiting";
    const std::string& first = pictures.front();
    EXPECT_TRUE(Near(DecodedPixel(first, vw, vw / 2, 20), {255, 0, 0}));
    EXPECT_TRUE(Near(DecodedPixel(first, vw, vw / 2, vh - 20), {0, 0, 255}));
    // The green picture was read once, 0.4 s or more before the end, and shows until the end.
    size_t green = pictures.size();
    while (green > 0 && Near(DecodedPixel(pictures[green - 1], vw, vw / 2, 20), {0, 255, 0})) {
        --green;
        EXPECT_TRUE(Near(DecodedPixel(pictures[green], vw, vw / 2, vh - 20), {0, 0, 255}));
    }
    ASSERT_LT(green, pictures.size()) << "no green picture at the end";
    ASSERT_GT(green, 0u) << "no red picture before it";
    const double greenShown = timeline.end - timeline.starts[green];
    EXPECT_GE(greenShown, 0.4 - 1.0 / 30);
    // Not longer than it was on screen, give or take the frames that the read and the stop fall
    // into.
    EXPECT_LE(greenShown, greenSeconds + 2.0 / 30 + 1e-3);
}

// Without its video module the recorder says why at each press and records nothing; the window
// goes on drawing.
TEST_P(WindowRecording, WithoutTheVideoModuleStartSaysWhyAndTheWindowGoesOn) {
    VideoCodecsModule missing({dataDir_ / "auralume-video-codecs.so"});
    auralume::DesktopScreenRecorder recorder(window_->renderer(), nullptr,
                                             engine_->platform().screen, missing);
    const auto file = dataDir_ / "never.mp4";
    for (int press = 0; press < 2; ++press) {
        std::string error;
        EXPECT_FALSE(recorder.Start(file, error));
        EXPECT_EQ(error, "the video module is missing");
        EXPECT_FALSE(recorder.recording());
        recorder.AfterRender();
        EXPECT_EQ(recorder.TakeFailure(), "");
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    Camera& camera = AddCamera("Main", {0, 0, 0}, {0, 0, 0});
    camera.clearColor = Color(0, 1, 0);
    const Image frame = RenderFrames(2);
    const Rgb centre = PixelAt(frame, width_ / 2, height_ / 2);
    EXPECT_TRUE(centre.r == 0 && centre.g == 255 && centre.b == 0);
}

INSTANTIATE_TEST_SUITE_P(BothApis, WindowRecording, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
