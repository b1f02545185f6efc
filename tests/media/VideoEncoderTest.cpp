#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SampleRing.h"
#include "engine/media/RecordingSession.h"
#include "engine/media/VideoEncoder.h"
#include "tests/support/CommandOutput.h"

namespace engine {
namespace {

std::filesystem::path TempFile(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("auralume-media-" + std::to_string(getpid()));
    // Succeeds quietly when an earlier test in this process already made the directory.
    std::filesystem::create_directories(dir);
    return dir / name;
}

// What ffprobe says about a file: format duration and the codec of each stream, or empty when
// it cannot read the file.
struct Probe {
    // Stays negative when ffprobe prints no duration, so every duration check fails on an
    // unreadable file.
    double duration = -1.0;
    std::vector<std::string> codecs;
    bool decodesCleanly = false;
};

using auralume::testing::CommandOutput;

Probe ProbeFile(const std::filesystem::path& file) {
    Probe probe;
    const std::string quoted = "'" + file.string() + "'";
    const std::string format =
        CommandOutput("ffprobe -v error -show_entries format=duration -of csv=p=0 " + quoted);
    if (!format.empty()) probe.duration = std::atof(format.c_str());
    const std::string streams =
        CommandOutput("ffprobe -v error -show_entries stream=codec_name -of csv=p=0 " + quoted);
    size_t at = 0;
    while (at < streams.size()) {
        const size_t end = streams.find('\n', at);
        const std::string line = streams.substr(at, end - at);
        if (!line.empty()) probe.codecs.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    probe.decodesCleanly =
        CommandOutput("ffmpeg -v error -i " + quoted + " -f null - 2>&1 | grep -c -i error")
            .rfind("0", 0) == 0;
    return probe;
}

double StreamDuration(const std::filesystem::path& file, const std::string& stream) {
    return std::atof(CommandOutput("ffprobe -v error -select_streams " + stream +
                                   " -show_entries stream=duration -of csv=p=0 '" + file.string() +
                                   "'")
                         .c_str());
}

// A picture that changes every frame; `noise` makes it hard to compress.
std::vector<uint8_t> Picture(int w, int h, int frame, bool noise, std::mt19937& rng) {
    // Four bytes per pixel, widened to size_t before multiplying; 320 by 240 takes 307200 bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                      4];
            // The casts wrap modulo 256, so at frame 0 column 319 gets 63. The frame term shifts
            // the gradient by four levels per picture.
            p[0] = static_cast<uint8_t>(x + frame * 4);
            p[1] = static_cast<uint8_t>(y * 2);
            // The generator is drawn from only for noise; its fixed seed in each test keeps the
            // pictures repeatable.
            p[2] = noise ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(frame * 8);
            p[3] = 255;
        }
    return rgba;
}

// Returns interleaved stereo, two floats per sample frame, with the same value in both channels.
// The offset is the number of sample frames already produced, so the sine carries on across blocks
// instead of restarting its phase at each one.
std::vector<float> Tone(int frames, int offset) {
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = 0.3f * std::sin(2.0f * 3.14159265f * 440.0f *
                                        static_cast<float>(i + offset) / 48000.0f);
        s[static_cast<size_t>(i) * 2] = s[static_cast<size_t>(i) * 2 + 1] = v;
    }
    return s;
}

// Sets the size alone; every other setting keeps its default.
VideoEncoderSettings Small() {
    VideoEncoderSettings s;
    s.width = 320;
    s.height = 240;
    return s;
}

// 90 pictures and 90 blocks of 1600 sample frames both come to three seconds, so a duration far
// from 3.0 means a stream was timed wrongly or cut short.
TEST(VideoEncoder, ThreeSecondsMakeAnMp4WithH264AndAac) {
    const auto file = TempFile("three.mp4");
    VideoEncoder encoder;
    std::string error;
    ASSERT_TRUE(encoder.Open(file, Small(), error)) << error;
    std::mt19937 rng(1);
    for (int f = 0; f < 90; ++f) {
        // Pictures arrive at another size than the video's; the encoder scales them.
        const auto picture = Picture(333, 251, f, false, rng);
        ASSERT_TRUE(encoder.WriteVideo(picture.data(), 333, 251, f, error)) << error;
        const auto sound = Tone(1600, f * 1600);
        ASSERT_TRUE(encoder.WriteAudio(sound.data(), 1600, error)) << error;
    }
    ASSERT_TRUE(encoder.Close(error)) << error;
    const Probe probe = ProbeFile(file);
    EXPECT_NEAR(probe.duration, 3.0, 0.15);
    EXPECT_EQ(probe.codecs, (std::vector<std::string>{"h264", "aac"}));
    EXPECT_TRUE(probe.decodesCleanly);
}

// A busy machine hands over a picture every half second: the last one shows for one frame, as
// every picture does, not for the half second the one before it took.
TEST(VideoEncoder, SparsePicturesEndWithTheirLastFrame) {
    const auto file = TempFile("sparse.mp4");
    VideoEncoder encoder;
    std::string error;
    ASSERT_TRUE(encoder.Open(file, Small(), error)) << error;
    std::mt19937 rng(2);
    for (int f = 0; f <= 45; f += 15) {
        const auto picture = Picture(320, 240, f, false, rng);
        ASSERT_TRUE(encoder.WriteVideo(picture.data(), 320, 240, f, error)) << error;
    }
    const auto sound = Tone(48000 * 46 / 30, 0);
    ASSERT_TRUE(encoder.WriteAudio(sound.data(), 48000 * 46 / 30, error)) << error;
    ASSERT_TRUE(encoder.Close(error)) << error;
    EXPECT_NEAR(StreamDuration(file, "v:0"), 46.0 / 30.0, 1.5 / 30.0);
    EXPECT_TRUE(ProbeFile(file).decodesCleanly);
}

// A full disk mid-recording: the write fails with a clear reason, and the file is cut back to
// its last whole second, which plays.
TEST(VideoEncoder, AFullDiskStopsWithAReasonAndLeavesThePlayableSeconds) {
    const auto file = TempFile("full.mp4");
    VideoEncoder encoder;
    // At 2 Mbit/s, about 250 kB each second, this is reached after roughly 2.4 s, which leaves at
    // least one whole second to keep.
    constexpr int64_t kLimit = 600000;
    encoder.SetByteLimit(kLimit);
    std::string error;
    ASSERT_TRUE(encoder.Open(file, Small(), error)) << error;
    std::mt19937 rng(7);
    bool failed = false;
    for (int f = 0; f < 300 && !failed; ++f) {
        const auto picture = Picture(320, 240, f, true, rng);
        failed = !encoder.WriteVideo(picture.data(), 320, 240, f, error);
        const auto sound = Tone(1600, f * 1600);
        // Sound is skipped once a picture has failed, so the error text checked below comes from
        // the first failure.
        if (!failed) failed = !encoder.WriteAudio(sound.data(), 1600, error);
    }
    ASSERT_TRUE(failed) << "noise at 2 Mbit/s fills 600 kB within ten seconds";
    EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
    // A separate string, so closing cannot overwrite the reason the write gave.
    std::string closing;
    EXPECT_FALSE(encoder.Close(closing)) << "the file is not complete";
    // Measured after Close, so whatever finishing the file adds must also fit within the limit.
    EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(file)), kLimit);
    const Probe probe = ProbeFile(file);
    EXPECT_GE(probe.duration, 0.9);
    EXPECT_EQ(probe.codecs, (std::vector<std::string>{"h264", "aac"}));
    EXPECT_TRUE(probe.decodesCleanly);
}

// The first decoded picture's pixel at (x, y from the top), packed RGB.
std::array<int, 3> FirstPicturePixel(const std::filesystem::path& file, int width, int x, int y) {
    const std::string raw = CommandOutput("ffmpeg -v error -i '" + file.string() +
                                          "' -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
    if (raw.size() < at + 3) return {-1, -1, -1};
    const auto* p = reinterpret_cast<const uint8_t*>(raw.data()) + at;
    return {p[0], p[1], p[2]};
}

// Pixels in either byte order keep their colours and stay upright on each way into the encoder:
// at the video's size, at twice it (halved as they are converted) and at any other (scaled).
TEST(VideoEncoder, EitherPixelOrderKeepsItsColoursAtEverySize) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case sizes[] = {{"same", 160, 120}, {"twice", 320, 240}, {"other", 250, 170}};
    VideoEncoderSettings settings;
    settings.width = 160;
    settings.height = 120;
    for (const PixelOrder order : {PixelOrder::Rgba, PixelOrder::Bgra})
        for (const Case& c : sizes) {
            const std::string name =
                std::string(c.name) + (order == PixelOrder::Bgra ? " bgra" : " rgba");
            // Bottom rows first: blue below, orange above.
            std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * 4);
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    uint8_t* p = &pixels[(static_cast<size_t>(y) * c.width + x) * 4];
                    const bool top = y >= c.height / 2;
                    const uint8_t r = top ? 240 : 20, g = top ? 140 : 40, b = top ? 20 : 220;
                    p[order == PixelOrder::Bgra ? 2 : 0] = r;
                    p[1] = g;
                    p[order == PixelOrder::Bgra ? 0 : 2] = b;
                    p[3] = 255;
                }
            const auto file = TempFile("order.mp4");
            VideoEncoder encoder;
            std::string error;
            ASSERT_TRUE(encoder.Open(file, settings, error)) << name << ": " << error;
            for (int f = 0; f < 3; ++f)
                ASSERT_TRUE(encoder.WriteVideo(pixels.data(), c.width, c.height, order, f, error))
                    << name << ": " << error;
            ASSERT_TRUE(encoder.Close(error)) << name << ": " << error;
            const auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
                for (int i = 0; i < 3; ++i)
                    if (std::abs(got[i] - want[i]) > 12) return false;
                return true;
            };
            const auto top = FirstPicturePixel(file, 160, 80, 20);
            const auto bottom = FirstPicturePixel(file, 160, 80, 100);
            EXPECT_TRUE(near(top, {240, 140, 20}))
                << name << ": top " << top[0] << "," << top[1] << "," << top[2];
            EXPECT_TRUE(near(bottom, {20, 40, 220}))
                << name << ": bottom " << bottom[0] << "," << bottom[1] << "," << bottom[2];
        }
}

TEST(VideoEncoder, AnUnwritablePlaceIsRefusedClearly) {
    VideoEncoder encoder;
    std::string error;
    EXPECT_FALSE(encoder.Open("/nonexistent-dir/x.mp4", Small(), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_FALSE(encoder.isOpen());
}

// The session encodes on its own thread while this one hands over pictures and the "mixer"
// thread writes sound; with every buffer taken, pictures are dropped instead of waiting.
TEST(RecordingSession, EncodesPicturesAndSoundFromOtherThreads) {
    const auto file = TempFile("session.mp4");
    SampleRing ring(48000 * 2 * 4);
    std::string error;
    auto session = RecordingSession::Start(file, Small(), &ring, error);
    ASSERT_NE(session, nullptr) << error;
    std::atomic<bool> done{false};
    std::thread mixer([&] {
        int offset = 0;
        while (!done.load()) {
            const auto block = Tone(480, offset);
            ring.Write(block.data(), block.size());
            offset += 480;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::mt19937 rng(3);
    int submitted = 0;
    // Paced by the clock, so the pictures span two seconds of the sound however long each takes
    // to make (a sanitizer's build is several times slower).
    auto next = std::chrono::steady_clock::now();
    for (int f = 0; f < 60; ++f) {
        if (std::vector<uint8_t>* buffer = session->AcquireBuffer()) {
            *buffer = Picture(320, 240, f, false, rng);
            session->Submit(buffer, 320, 240, PixelOrder::Rgba, f);
            ++submitted;
        }
        next += std::chrono::microseconds(33333);
        std::this_thread::sleep_until(next);
    }
    done = true;
    mixer.join();
    ASSERT_TRUE(session->Stop(error)) << error;
    EXPECT_EQ(submitted + session->droppedPictures(), 60);
    const Probe probe = ProbeFile(file);
    EXPECT_NEAR(probe.duration, 2.0, 0.3);
    EXPECT_EQ(probe.codecs, (std::vector<std::string>{"h264", "aac"}));
}

// A loaded machine: the worker is far behind when the user stops. The file still ends where the
// recording was stopped, picture and sound together: the closing picture waits for a buffer, and
// sound mixed while the worker catches up is not recorded.
TEST(RecordingSession, EndsWhereItWasStoppedWhileTheWorkerIsBehind) {
    const auto file = TempFile("behind.mp4");
    SampleRing ring(48000 * 2 * 8);
    std::string error;
    auto session = RecordingSession::Start(file, Small(), &ring, error);
    ASSERT_NE(session, nullptr) << error;
    const auto twoSeconds = Tone(96000, 0);
    ring.Write(twoSeconds.data(), twoSeconds.size());
    std::mt19937 rng(5);
    for (int f = 0; f < 60; ++f)
        if (std::vector<uint8_t>* buffer = session->AcquireBuffer()) {
            *buffer = Picture(320, 240, f, true, rng);
            session->Submit(buffer, 320, 240, PixelOrder::Rgba, f);
        }
    session->EndSound();
    const auto later = Tone(96000, 96000);
    ring.Write(later.data(), later.size());
    std::vector<uint8_t>* last = session->AcquireBuffer(true);
    ASSERT_NE(last, nullptr);
    *last = Picture(320, 240, 59, true, rng);
    session->Submit(last, 320, 240, PixelOrder::Rgba, 59);
    ASSERT_TRUE(session->Stop(error)) << error;
    EXPECT_EQ(session->soundFrames(), 96000);
    EXPECT_NEAR(StreamDuration(file, "a:0"), 2.0, 0.05);
    EXPECT_NEAR(StreamDuration(file, "v:0"), 2.0, 0.05);
}

}  // namespace
}  // namespace engine
