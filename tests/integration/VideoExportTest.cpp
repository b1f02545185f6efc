/*
 * Exports short videos by running the app with --export and judges the finished MP4 from outside,
 * through ffprobe and ffmpeg. A synthetic song with a known loudness for each second is encoded
 * with lame, so the sound in the video can be compared with the sound that went in. Pictures are
 * compared as one hash per decoded frame, which shows both that they change and that two runs
 * agree. The tests that need the command line tools are skipped when one is absent; refused
 * requests are checked by exit status and stderr alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/AppFixture.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/Subprocess.h"

namespace auralume {
namespace {

namespace fs = std::filesystem;
using testing::MakeTempDir;
using testing::RunAppWith;

using auralume::testing::CommandOutput;

// The commands go through a shell, so the quotes keep a path with spaces in one piece. The path
// itself must hold no single quote, which would end the quoting early.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The && chain exits 0 only if the shell finds all three programs; one absent tool is enough to
// skip.
bool HaveTools() {
    return testing::RunProgram({"sh", "-c",
                                "command -v ffprobe && command -v ffmpeg && "
                                "command -v lame"}) == 0;
}

// Each second of the song is one loudness: its RMS per second is a fingerprint that the video's
// sound must follow.
const std::vector<double> kLoudness = {0.05, 0.4,  0.1,  0.6,  0.2,  0.5, 0.02,
                                       0.3,  0.45, 0.15, 0.35, 0.25, 0.05};

// Writes 13 seconds of raw 16-bit stereo and has lame turn it into an MP3, longer than the
// ten-second cut made from it. The time restarts at 0 in each second, but 220 and 1760 Hz both
// complete whole cycles in a second, so the joins change only the loudness and add no jump in
// phase.
fs::path MakeSong(const fs::path& dir) {
    const int rate = 44100;
    std::vector<int16_t> pcm;
    for (size_t s = 0; s < kLoudness.size(); ++s)
        for (int i = 0; i < rate; ++i) {
            const double t = static_cast<double>(i) / rate;
            // A chord, so several bands move.
            const double v = kLoudness[s] * (0.6 * std::sin(2 * M_PI * 220 * t) +
                                             0.4 * std::sin(2 * M_PI * 1760 * t));
            // The two weights add up to 1 and the loudest second is 0.6, so a sample stays within
            // about 19660 and cannot overflow 16 bits.
            pcm.push_back(static_cast<int16_t>(v * 32767 / 1.0));
            // The same value for the second channel: lame takes raw input as interleaved stereo by
            // default, so single samples would play in half the time.
            pcm.push_back(pcm.back());
        }
    const fs::path raw = dir / "song.raw";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before lame reads it.
    std::ofstream(raw, std::ios::binary)
        .write(reinterpret_cast<const char*>(pcm.data()),
               static_cast<std::streamsize>(pcm.size() * sizeof(int16_t)));
    const fs::path mp3 = dir / "song.mp3";
    // Raw input has no header, so the rate, sign and byte order must be given here and match what
    // was written above.
    testing::RunProgram({"lame", "--quiet", "-r", "-s", "44.1", "--signed", "--little-endian", "-b",
                         "192", raw.string(), mp3.string()});
    return mp3;
}

// -count_frames makes ffprobe decode the stream, so nb_read_frames is a real count and not a
// figure from the header. The answer is one line of comma-separated values.
std::string Stream(const fs::path& file, const std::string& which, const std::string& entries) {
    return CommandOutput("ffprobe -v error -select_streams " + which +
                         " -count_frames -show_entries " + entries + " -of csv=p=0 " +
                         Quoted(file));
}

// framemd5 prints one line per picture with the hash in the last column, after header lines that
// start with '#'. Only the hash is kept, so timestamps play no part in a comparison.
std::vector<std::string> FrameHashes(const fs::path& file) {
    const std::string text =
        CommandOutput("ffmpeg -v error -i " + Quoted(file) + " -map 0:v -f framemd5 - 2>/dev/null");
    std::vector<std::string> hashes;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? end : end - at);
        if (!line.empty() && line[0] != '#') hashes.push_back(line.substr(line.rfind(',') + 1));
        // Without this, end + 1 would wrap round to 0 on a last line with no newline, and the loop
        // would start again.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return hashes;
}

// RMS of each whole second of a file's sound, decoded to mono; 0.1 s at both ends of each second
// are left out, so the sound codecs' few milliseconds of delay do not blur one second into the
// next.
std::vector<double> RmsPerSecond(const fs::path& file, int rate) {
    const std::string pcm =
        CommandOutput("ffmpeg -v error -i " + Quoted(file) + " -map 0:a -ac 1 -ar " +
                      std::to_string(rate) + " -f f32le - 2>/dev/null");
    std::vector<float> samples(pcm.size() / sizeof(float));
    // The division above drops an incomplete last sample, and copying avoids reading floats from a
    // char buffer that may not be aligned for them.
    std::memcpy(samples.data(), pcm.data(), samples.size() * sizeof(float));
    std::vector<double> rms;
    for (size_t s = 0; (s + 1) * static_cast<size_t>(rate) <= samples.size(); ++s) {
        double sum = 0;
        // At 48000 Hz the margin is 4800 samples, so second 1 is measured from 52800 to 91200.
        const size_t margin = static_cast<size_t>(rate) / 10;
        const size_t from = s * rate + margin, to = (s + 1) * rate - margin;
        for (size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
        rms.push_back(std::sqrt(sum / static_cast<double>(to - from)));
    }
    return rms;
}

// Ten seconds of a song at 1280x720, 30 frames a second: the file has both streams, the right
// length and number of pictures, pictures that change, and the song's own sound.
TEST(VideoExport, ATenSecondCutHasBothStreamsMovingPicturesAndTheSongsSound) {
    if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe and lame are needed";
    const fs::path dir = MakeTempDir("export");
    const fs::path song = MakeSong(dir);
    const fs::path out = dir / "cut.mp4";
    testing::ProgramIo io;
    io.stderrMode = testing::ProgramIo::Stderr::Capture;
    const auto run = RunAppWith({"--export", out.string(), "--song", song.string(), "--theme", "0",
                                 "--size", "1280x720", "--fps", "30", "--seconds", "10"},
                                io);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("frames/s"), std::string::npos) << "progress on the terminal";
    EXPECT_NE(run.stderrText.find("100%"), std::string::npos);

    // 10 seconds at 30 frames a second make 300 pictures.
    EXPECT_EQ(Stream(out, "v:0", "stream=codec_name,width,height,nb_read_frames"),
              "h264,1280,720,300\n");
    EXPECT_EQ(Stream(out, "a:0", "stream=codec_name"), "aac\n");
    // atof gives 0 for empty output, so a file without a duration fails the check below.
    const double duration = std::atof(
        CommandOutput("ffprobe -v error -show_entries format=duration -of csv=p=0 " + Quoted(out))
            .c_str());
    EXPECT_NEAR(duration, 10.0, 0.1);

    const std::vector<std::string> hashes = FrameHashes(out);
    ASSERT_EQ(hashes.size(), 300u);
    EXPECT_GT(std::set<std::string>(hashes.begin(), hashes.end()).size(), 200u)
        << "the pictures move with the song";

    const std::vector<double> exported = RmsPerSecond(out, 48000);
    const std::vector<double> original = RmsPerSecond(song, 48000);
    // Nine and not ten: a sound track a few milliseconds short of 10 s has only nine whole
    // seconds.
    ASSERT_GE(exported.size(), 9u);
    ASSERT_GE(original.size(), 10u);
    // The same loudness curve, at the app's playback level: one scale for every second.
    const double scale = exported[1] / original[1];
    // A silent track would give a scale of 0 and then match every second below, so the scale needs
    // a floor.
    EXPECT_GT(scale, 0.05);
    // The tolerance is a tenth of the expected level plus 0.002. The fixed part matters in quiet
    // seconds: at loudness 0.02 the song's RMS is about 0.01, and a tenth of that would leave
    // almost no room for codec noise.
    for (size_t s = 0; s < 9; ++s)
        EXPECT_NEAR(exported[s], original[s] * scale, 0.1 * original[s] * scale + 0.002)
            << "second " << s;
}

TEST(VideoExport, TwoExportsOfTheSameSongThemeAndSeedHaveTheSamePictures) {
    if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe and lame are needed";
    const fs::path dir = MakeTempDir("export-twice");
    std::vector<std::vector<std::string>> runs;
    for (const char* name : {"first.mp4", "second.mp4"}) {
        testing::ProgramIo io;
        io.stderrMode = testing::ProgramIo::Stderr::Capture;
        const auto run = RunAppWith({"--export", (dir / name).string(), "--sample", "2", "--theme",
                                     "5", "--size", "640x360", "--seconds", "3", "--seed", "9"},
                                    io);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        runs.push_back(FrameHashes(dir / name));
    }
    // Three seconds with no --fps given, so 90 also pins the default of 30. It keeps two empty
    // lists from passing as equal, too.
    ASSERT_EQ(runs[0].size(), 90u);
    EXPECT_EQ(runs[0], runs[1]);
}

// A request that cannot be met says why, exits 2 and writes no file.
TEST(VideoExport, BadRequestsExitTwoWithAReasonAndWriteNothing) {
    const fs::path dir = MakeTempDir("export-bad");
    const fs::path notASong = dir / "not a song.mp3";
    std::ofstream(notASong) << "this is not audio at all, only text that looks nothing like it";
    fs::create_directories(dir / "a folder.mp4");
    // args follow --export and out on the command line; reason is a piece of text that stderr must
    // contain.
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string reason;
    };
    const std::string out = (dir / "out.mp4").string();
    for (const Case& k : std::vector<Case>{
             {{"--song", notASong.string()}, out, "cannot be read"},
             {{"--song", (dir / "missing.mp3").string()}, out, "cannot be read"},
             {{"--sample", "0", "--theme", "9999"}, out, "no theme 9999"},
             {{"--sample", "99"}, out, "no sample song 99"},
             {{"--sample", "0"}, (dir / "no such folder" / "out.mp4").string(), "no folder"},
             {{"--sample", "0"}, (dir / "a folder.mp4").string(), "is a folder"},
             {{}, out, "one of --song FILE and --sample N"},
         }) {
        std::vector<std::string> args{"--export", k.out};
        args.insert(args.end(), k.args.begin(), k.args.end());
        testing::ProgramIo io;
        io.stderrMode = testing::ProgramIo::Stderr::Capture;
        const auto run = RunAppWith(args, io);
        EXPECT_EQ(run.status, 2) << k.reason;
        EXPECT_NE(run.stderrText.find(k.reason), std::string::npos) << run.stderrText;
        EXPECT_FALSE(fs::exists(out)) << k.reason;
    }
    EXPECT_EQ(RunAppWith({"--export", out, "--sample", "0", "--fps", "25"}, {}).status, 2);
}

// Ctrl+C stops the export with a file that plays what was rendered.
TEST(VideoExport, AnInterruptedExportLeavesAPlayableFile) {
    if (!HaveTools()) GTEST_SKIP() << "ffmpeg, ffprobe and lame are needed";
    const fs::path dir = MakeTempDir("export-stop");
    const fs::path out = dir / "stopped.mp4";
    testing::ProgramIo io;
    io.stderrMode = testing::ProgramIo::Stderr::Capture;
    // Stopped once a couple of seconds are on disk (about 130 kB a second at this size), not
    // after a fixed wait that an emulated or loaded run spends before its first whole second.
    io.signalAfterSeconds = 120.0;
    // The file may not exist yet when this is asked, so the error_code overload is used: it
    // reports a failure where the other would throw.
    io.signalWhen = [&] {
        std::error_code error;
        const auto size = fs::file_size(out, error);
        return !error && size > 300'000;
    };
    io.signal = SIGINT;
    const auto run =
        RunAppWith({"--export", out.string(), "--sample", "2", "--size", "640x360"}, io);
    // 130 is 128 plus SIGINT's number, 2, the shell convention for a program stopped by Ctrl+C.
    ASSERT_EQ(run.status, 130) << run.stderrText;
    EXPECT_NE(run.stderrText.find("holds what was rendered"), std::string::npos);
    const double duration = std::atof(
        CommandOutput("ffprobe -v error -show_entries format=duration -of csv=p=0 " + Quoted(out))
            .c_str());
    EXPECT_GT(duration, 0.5);
    // Decodes the whole file and throws the result away. With stderr joined to the output, empty
    // text means ffmpeg met no error from start to end.
    EXPECT_EQ(CommandOutput("ffmpeg -v error -i " + Quoted(out) + " -f null - 2>&1"), "");
}

}  // namespace
}  // namespace auralume
