/*
 * Exercises the loadable video module end to end: real MP4 files are written through it and read
 * back with ffprobe, and bad candidate paths must end in a reason instead of codecs. Each test
 * gets its own scratch folder and a log listener that gathers error lines, so what Get reports and
 * what reaches the log can be checked side by side. The writer is driven directly with pictures
 * and sound, while the recording takes pictures through borrowed buffers and sound through a ring.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/SampleRing.h"
#include "engine/core/Log.h"
#include "engine/media/VideoCodecsModule.h"
#include "tests/support/CommandOutput.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using auralume::testing::CommandOutput;

class VideoCodecsModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("auralume-codecs-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        listener_ = Log::AddListener([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        Log::RemoveListener(listener_);
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Gives one codec name per line in stream order, so a file with picture and sound reads
    // "h264\naac\n".
    static std::string Codecs(const fs::path& file) {
        return CommandOutput("ffprobe -v error -show_entries stream=codec_name -of csv=p=0 '" +
                             file.string() + "'");
    }

    fs::path dir_;
    std::vector<std::string> errors_;
    int listener_ = 0;
};

VideoEncoderSettings Small() {
    VideoEncoderSettings s;
    s.width = 160;
    s.height = 120;
    return s;
}

// The built module as programs load it (the first candidate that exists): both of its
// interfaces write playable files through it, and a load started in the background hands out
// the same codecs as every later call.
TEST_F(VideoCodecsModuleTest, TheBuiltModuleWritesFilesThroughBothInterfaces) {
    VideoCodecsModule module({dir_ / "absent.so", AURALUME_VIDEO_MODULE_FILE});
    module.LoadInBackground();
    std::string error;
    VideoCodecs* codecs = module.Get(error);
    ASSERT_NE(codecs, nullptr) << error;
    EXPECT_EQ(module.Get(error), codecs);

    const std::vector<uint8_t> picture(160 * 120 * 4, 200);
    // 1600 stereo frames, interleaved: at 48000 Hz that is one picture's time at 30 per second, so
    // 30 rounds make one second.
    const std::vector<float> sound(1600 * 2, 0.1f);
    const fs::path written = dir_ / "written.mp4";
    const std::unique_ptr<VideoWriter> writer = codecs->NewWriter();
    ASSERT_TRUE(writer->Open(written, Small(), error)) << error;
    for (int f = 0; f < 30; ++f) {
        ASSERT_TRUE(writer->WriteVideo(picture.data(), 160, 120, f, error)) << error;
        ASSERT_TRUE(writer->WriteAudio(sound.data(), 1600, error)) << error;
    }
    ASSERT_TRUE(writer->Close(error)) << error;
    EXPECT_EQ(Codecs(written), "h264\naac\n");

    const fs::path recorded = dir_ / "recorded.mp4";
    SampleRing ring(1 << 16);
    const std::unique_ptr<VideoRecording> recording =
        codecs->StartRecording(recorded, Small(), &ring, error);
    ASSERT_NE(recording, nullptr) << error;
    for (int f = 0; f < 30; ++f) {
        ring.Write(sound.data(), sound.size());
        // Passing true waits for a free buffer, so null here means a failure and not a dropped
        // picture.
        std::vector<uint8_t>* buffer = recording->AcquireBuffer(true);
        ASSERT_NE(buffer, nullptr) << recording->failure();
        *buffer = picture;
        recording->Submit(buffer, 160, 120, PixelOrder::Rgba, f);
    }
    ASSERT_TRUE(recording->Stop(error, 30)) << error;
    EXPECT_EQ(recording->file(), recorded);
    EXPECT_EQ(Codecs(recorded), "h264\naac\n");
    // Skipping the absent first candidate must not count as an error either.
    EXPECT_TRUE(errors_.empty());
}

// A module that is not there or not a library is a short reason at every call and a log line
// that says where it was looked for, never a crash.
TEST_F(VideoCodecsModuleTest, AMissingOrBrokenModuleIsAReasonAndALogLine) {
    struct Case {
        const char* name;
        // Called just before its case runs, so a case can first put its file or folder in place.
        std::function<std::vector<fs::path>(const fs::path&)> candidates;
        bool background;
        std::string reason;
        std::vector<std::string> logged;  // in the one error line
    };
    const std::vector<Case> cases = {
        {"missing",
         [](const fs::path& d) {
             return std::vector<fs::path>{d / "a.so", d / "b.so"};
         },
         false,
         "the video module is missing",
         {"a.so", "b.so"}},
        {"missing, loaded in the background",
         [](const fs::path& d) { return std::vector<fs::path>{d / "c.so"}; },
         true,
         "the video module is missing",
         {"c.so"}},
        {"not a library",
         [](const fs::path& d) {
             std::ofstream(d / "broken.so") << "not a shared library\n";
             // The working module comes second and must not be used: a first candidate that exists
             // but fails to load ends the search.
             return std::vector<fs::path>{d / "broken.so", AURALUME_VIDEO_MODULE_FILE};
         },
         true,
         "the video module cannot be loaded",
         {"broken.so", "cannot be loaded"}},
        {"a folder in its place",
         [](const fs::path& d) {
             // The path exists, yet a folder counts as missing, not as a module that fails to
             // load.
             fs::create_directories(d / "folder.so");
             return std::vector<fs::path>{d / "folder.so"};
         },
         false,
         "the video module is missing",
         {"folder.so"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the listener, so lines from the previous one would spoil the count.
        errors_.clear();
        VideoCodecsModule module(c.candidates(dir_));
        if (c.background) module.LoadInBackground();
        for (int call = 0; call < 2; ++call) {
            std::string error;
            EXPECT_EQ(module.Get(error), nullptr);
            EXPECT_EQ(error, c.reason);
        }
        // Must stop the test on failure, since errors_[0] is read below.
        ASSERT_EQ(errors_.size(), 1u) << "one line however often it is asked for";
        for (const std::string& part : c.logged)
            EXPECT_NE(errors_[0].find(part), std::string::npos) << errors_[0];
    }
}

}  // namespace
}  // namespace engine
