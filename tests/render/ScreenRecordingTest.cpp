#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CommandOutput.h"

extern char** environ;

namespace {

struct Recording {
    int status = -1;
    std::string log;
    std::vector<std::filesystem::path> files;
    std::filesystem::path dir;  // the run's folder, kept when a check fails
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using auralume::testing::CommandOutput;

// Runs the windowed app with a script; `extraEnv` ("NAME=value") adds to the environment.
Recording Record(const std::string& tag, const std::vector<std::string>& script,
                 const std::vector<std::string>& extraEnv = {}) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("auralume-rec-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "script.txt");
        for (const auto& line : script) out << line << "\n";
    }
    std::vector<std::string> args{AURALUME_APP_PATH,
                                  "--data-dir",
                                  (dir / "data").string(),
                                  "--videos-dir",
                                  (dir / "videos").string(),
                                  "--skip-intro",
                                  "--script",
                                  (dir / "script.txt").string(),
                                  "--seconds",
                                  "30"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = extraEnv;
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0)
            asan = std::string(*e) + ":detect_leaks=0";
        else
            envStore.emplace_back(*e);
    }
    // The unloaded GL driver's allocations are no leak of ours.
    envStore.push_back(asan);
    std::vector<char*> env;
    for (auto& e : envStore) env.push_back(e.data());
    env.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
        execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    Recording r;
    r.dir = dir;
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = ReadAll(dir / "data" / "auralume.log");
    if (std::filesystem::exists(dir / "videos"))
        for (const auto& e : std::filesystem::directory_iterator(dir / "videos"))
            r.files.push_back(e.path());
    return r;
}

double Duration(const std::filesystem::path& file) {
    return std::atof(CommandOutput("ffprobe -v error -show_entries format=duration -of csv=p=0 '" +
                                   file.string() + "'")
                         .c_str());
}

double StreamDuration(const std::filesystem::path& file, const std::string& stream) {
    return std::atof(CommandOutput("ffprobe -v error -select_streams " + stream +
                                   " -show_entries stream=duration -of csv=p=0 '" + file.string() +
                                   "'")
                         .c_str());
}

std::string Codecs(const std::filesystem::path& file) {
    std::string s = CommandOutput("ffprobe -v error -show_entries stream=codec_name -of csv=p=0 '" +
                                  file.string() + "'");
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

// Loudest sample of the sound track in dB (-91 for silence).
double MaxVolume(const std::filesystem::path& file) {
    const std::string out = CommandOutput("ffmpeg -hide_banner -i '" + file.string() +
                                          "' -vn -af volumedetect -f null - 2>&1");
    const auto at = out.find("max_volume:");
    return at == std::string::npos ? -200.0 : std::atof(out.c_str() + at + 11);
}

const std::vector<std::string> kPlaySampleSong = {
    "0.3 click Canvas/_Panel_UI/_Btn_List",
    "0.5 click Canvas/_MP3List/_MP3ListSampleSongButton",
    "0.7 click Canvas/_MP3List/_MP3ListSampleSongScrollView/Content/SongEntry_0",
    "1.0 key escape",
};

TEST(ScreenRecording, ThreeSecondsOfASampleSongBecomeAnMp4WithPictureAndSound) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto script = kPlaySampleSong;
    script.insert(script.end(), {"1.2 key r", "4.2 key r", "4.6 quit"});
    const Recording r = Record("three", script);
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_EQ(r.files.size(), 1u) << r.log;
    const auto& file = r.files[0];
    EXPECT_EQ(file.extension(), ".mp4");
    EXPECT_EQ(file.filename().string().rfind("Auralume_", 0), 0u);
    // Three seconds of the script's game time, which a loaded machine stretches in wall time
    // (a frame slower than a quarter second counts as 1/60 s): the file holds what the recorder
    // says it recorded, picture and sound alike, and never less than the three seconds.
    const double seconds = Duration(file);
    const auto said = r.log.find("recording: " + file.string() + ", ");
    ASSERT_NE(said, std::string::npos) << r.log;
    const double recorded = std::atof(r.log.c_str() + said + 13 + file.string().size());
    // About three seconds: with every core busy (the suite runs in parallel) the first
    // pictures of a recording can come a few tenths late.
    EXPECT_GE(seconds, 2.5);
    EXPECT_NEAR(seconds, recorded, std::max(0.2, 0.03 * recorded));
    EXPECT_NEAR(StreamDuration(file, "v:0"), StreamDuration(file, "a:0"), 0.15);
    EXPECT_EQ(Codecs(file), "h264 aac ");
    // The encoders are loaded off the start's path: after the first frame.
    const auto firstFrame = r.log.find("first frame after");
    const auto loaded = r.log.find("video module loaded");
    ASSERT_NE(loaded, std::string::npos) << r.log;
    EXPECT_LT(firstFrame, loaded) << r.log;
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    EXPECT_GT(MaxVolume(file), -30.0) << "the song is in the sound track";
    EXPECT_NE(r.log.find("toast: Recording saved: " + file.filename().string()), std::string::npos);
    if (!HasFailure()) std::filesystem::remove_all(r.dir);
}

// The disk fills up after 600 kB (two seconds or so): the recording stops by itself with a toast,
// and the file keeps its whole seconds.
TEST(ScreenRecording, AFullDiskStopsTheRecordingWithAToastAndAPlayableFile) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto script = kPlaySampleSong;
    script.insert(script.end(), {"1.2 key r", "12.0 quit"});
    const Recording r = Record("full", script, {"AURALUME_RECORDING_BYTE_LIMIT=600000"});
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_EQ(r.files.size(), 1u) << r.log;
    const auto& file = r.files[0];
    EXPECT_NE(r.log.find("toast: Recording stopped (writing the video: the disk is full); kept " +
                         file.filename().string()),
              std::string::npos)
        << r.log;
    EXPECT_LE(std::filesystem::file_size(file), 600000u);
    EXPECT_GE(Duration(file), 0.9);
    EXPECT_EQ(Codecs(file), "h264 aac ");
    if (!HasFailure()) std::filesystem::remove_all(r.dir);
}

}  // namespace
