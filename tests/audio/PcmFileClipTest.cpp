/*
 * Writes small raw 16-bit files and opens them with OpenPcm16FileClip, which is told the channel
 * count and rate because the bytes carry neither. The tests follow the samples from the file
 * through a reader, check the error text when no clip can be made, and play a clip through the
 * headless mixer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/PcmFileClip.h"
#include "tests/audio/AudioTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of its statement, so the bytes are in the file before the
// path is returned.
fs::path WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path p = fs::path(::testing::TempDir()) / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p;
}

TEST(PcmFileClip, ReadsLittleEndianFramesAndDropsAPartialOne) {
    // Stereo frames (0.5, -0.5), (-1, 32767/32768), then one odd byte.
    const fs::path p =
        WriteBytes("pcm_stereo.pcm", {0x00, 0x40, 0x00, 0xC0, 0x00, 0x80, 0xFF, 0x7F, 0x12});
    std::string error;
    auto clip = engine::OpenPcm16FileClip("song", p.string(), 2, 32000, error);
    ASSERT_TRUE(clip) << error;
    // Nine bytes at four per stereo frame make two frames, and the ninth byte is dropped.
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->name(), "song");
    auto reader = clip->OpenReader(true);
    float l = 0, r = 0;
    reader->Frame(0, l, r);
    // The bytes 00 40 are 0x4000, or 16384, and 16384 / 32768 is 0.5.
    EXPECT_FLOAT_EQ(l, 0.5f);
    EXPECT_FLOAT_EQ(r, -0.5f);
    reader->Frame(1, l, r);
    EXPECT_FLOAT_EQ(l, -1.0f);
    EXPECT_FLOAT_EQ(r, 32767.0f / 32768.0f);

    // Mono feeds both sides; the reader keeps the mapping alive after the clip is gone.
    auto mono = engine::OpenPcm16FileClip("mono", p.string(), 1, 8000, error);
    ASSERT_TRUE(mono);
    // Read as mono, the same nine bytes give four frames of two bytes; frame 3 is the pair FF 7F.
    EXPECT_EQ(mono->samples(), 4);
    auto monoReader = mono->OpenReader(false);
    mono.reset();
    monoReader->Frame(3, l, r);
    EXPECT_FLOAT_EQ(l, 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(r, l);
}

TEST(PcmFileClip, MissingOrEmptyFilesGiveNoClipAndSayWhy) {
    const fs::path empty = WriteBytes("pcm_empty.pcm", {});
    // Two bytes are only half a stereo frame, so this file counts as having no sound.
    const fs::path tiny = WriteBytes("pcm_tiny.pcm", {0x01, 0x02});
    for (const fs::path& p : {fs::path(::testing::TempDir()) / "pcm_missing.pcm", empty, tiny}) {
        std::string error;
        EXPECT_EQ(engine::OpenPcm16FileClip("x", p.string(), 2, 32000, error), nullptr) << p;
        EXPECT_NE(error.find(p.string()), std::string::npos) << error;
    }
}

TEST(PcmFileClip, PlaysThroughASourceAtItsOwnRate) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 16000; ++i) {  // half a second of mono at 32 kHz, a constant 0.25
        bytes.push_back(0x00);
        bytes.push_back(0x20);
    }
    std::string error;
    auto clip =
        engine::OpenPcm16FileClip("dc", WriteBytes("pcm_dc.pcm", bytes).string(), 1, 32000, error);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    audiotest::HeadlessAudio a;
    a.source.clip = clip;
    a.source.Play();
    a.audio->Pull(12000);
    EXPECT_NEAR(a.source.time(), 0.25f, 1e-3f);
    // A constant signal stays constant when it is resampled from 32 kHz to 48 kHz, so the value
    // can be compared directly.
    EXPECT_FLOAT_EQ(a.Output(100, 1)[50], 0.25f);
    // Together with the first pull this makes 24002 frames, two more than the half second holds.
    a.audio->Pull(12002);
    EXPECT_FALSE(a.source.isPlaying());
}

}  // namespace
