#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Subprocess.h"

namespace auralume {
namespace {

namespace fs = std::filesystem;
using testing::MakeTempDir;
using testing::ProgramIo;
using testing::ReadFile;
using testing::RunApp;
using testing::RunAppWith;

// Every case must be refused with exit status 2 before anything runs; a subnormal number used
// to pass the first check and abort the app in a second parse.
TEST(HostileInput, BadNumbersInOptionsAndScriptsAreRefused) {
    const auto dir = MakeTempDir("badnumbers");
    const std::vector<std::vector<std::string>> options = {
        {"--seed", "-1"},       {"--size", " 100x100"}, {"--size", "100x100 "},
        {"--size", "100x-100"}, {"--frames", "1e3"},    {"--seconds", "nan"},
        {"--seconds", "inf"},   {"--theme", "+1"},      {"--grant-after", "1e-400"},
        {"--theme", "999"},     {"--gradient", "999"},
    };
    for (const auto& o : options) {
        std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", dir.string()};
        args.insert(args.end(), o.begin(), o.end());
        EXPECT_EQ(RunApp(args), 2) << o[0] << " '" << o[1] << "'";
    }
    const std::vector<std::string> lines = {
        "1 tap 1e-40 5",       "1 slide Canvas/_Panel_UI 1e-40",
        "1 tap nan 5",         "1 tap 1e39 5",
        "1 swipe 1 2 3 4 inf", "1e999 quit",
    };
    for (const std::string& line : lines) {
        const fs::path script = dir / "script.txt";
        std::ofstream(script, std::ios::trunc) << line << "\n";
        EXPECT_EQ(RunApp({"--headless", "--frames", "1", "--data-dir", dir.string(), "--script",
                          script.string()}),
                  2)
            << line;
    }
}

// A FIFO, a directory or an endless device where a file is expected must neither hang the app
// nor grow it without bound.
TEST(HostileInput, InputsThatAreNotRegularFilesNeverBlock) {
    const auto dir = MakeTempDir("fifos");
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto timed = [](std::vector<std::string> args) {
        args.insert(args.begin(), {"timeout", "60", AURALUME_APP_PATH});
        return testing::RunProgram(args);
    };
    for (const std::string& script : {fifo.string(), dir.string(), std::string("/dev/zero")})
        EXPECT_EQ(timed({"--headless", "--data-dir", dir.string(), "--script", script}), 2)
            << script;
    EXPECT_EQ(
        timed({"--headless", "--frames", "3", "--data-dir", dir.string(), "--dump", fifo.string()}),
        0);

    const auto data = MakeTempDir("fifo-stores");
    for (const char* name :
         {"engine_prefs.kv", "file_prefs.kv", "remote_flags.txt", "usage_events.log"})
        ASSERT_EQ(::mkfifo((data / name).c_str(), 0644), 0) << name;
    EXPECT_EQ(timed({"--headless", "--frames", "30", "--data-dir", data.string()}), 0);
    engine::EnginePrefs prefs(engine::Engine::EnginePrefsFile(data));
    EXPECT_TRUE(prefs.Load()) << "the FIFO went aside and a real store took its place";
    EXPECT_TRUE(prefs.HasKey("KARV_AV3_VISUALIZER_ID"));
}

// Control bytes from outside are written as escapes, so a NUL in a damaged store's header no
// longer cuts off the line that names where the file was moved.
TEST(HostileInput, LogLinesQuotingOutsideBytesStayWhole) {
    const auto dir = MakeTempDir("nul-header");
    std::ofstream(engine::Engine::EnginePrefsFile(dir), std::ios::binary)
        << std::string("auralume\0store\x1b[2J\n", 20);
    ASSERT_EQ(RunApp({"--headless", "--frames", "2", "--data-dir", dir.string()}), 0);
    const std::string log = ReadFile(dir / "auralume.log");
    const auto at = log.find("bad header \"auralume\\0store\\x1b[2J\"");
    ASSERT_NE(at, std::string::npos) << log;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(line.find("moved it aside to "), std::string::npos) << line;
    EXPECT_NE(line.find(".corrupt-"), std::string::npos) << line;
}

TEST(HostileInput, AClosedStderrPipeCostsLogLinesNotTheRun) {
    const auto dir = MakeTempDir("sigpipe");
    ProgramIo io;
    io.stderrMode = ProgramIo::Stderr::ClosedPipe;
    const auto run = RunAppWith({"--headless", "--frames", "120", "--data-dir", dir.string()}, io);
    EXPECT_EQ(run.termSignal, 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(ReadFile(engine::Engine::EnginePrefsFile(dir)).find("KARV_AV3_VISUALIZER_ID"),
              std::string::npos);
}

// Headless runs used to die on the spot; now both signals take the quit path that writes the
// dump and the stores.
TEST(HostileInput, TerminationSignalsQuitThroughTheNormalPath) {
    for (const int sig : {SIGINT, SIGTERM}) {
        const auto dir = MakeTempDir("signal");
        ProgramIo io;
        io.signalAfterSeconds = 1.5;
        io.signal = sig;
        const auto run = RunAppWith({"--headless", "--seconds", "100000", "--data-dir",
                                     dir.string(), "--dump", (dir / "end.json").string()},
                                    io);
        EXPECT_EQ(run.status, 0) << sig;
        EXPECT_NE(ReadFile(dir / "end.json").find("\"controller\""), std::string::npos) << sig;
    }
}

// With nowhere to save, the user is told once, each store's cause is logged once, and the
// retries back off instead of failing on every frame.
TEST(HostileInput, AnUnwritableDataDirectoryIsReportedOnce) {
    const auto dir = MakeTempDir("blocked");
    std::ofstream(dir / "file") << "in the way";
    const auto script = dir / "script.txt";
    std::ofstream out(script);
    for (int i = 0; i < 40; ++i) out << 0.1 * i << " key escape\n";
    out.close();
    ProgramIo io;
    io.stderrMode = ProgramIo::Stderr::Capture;
    const auto run = RunAppWith({"--headless", "--frames", "240", "--script", script.string(),
                                 "--data-dir", (dir / "file" / "data").string()},
                                io);
    EXPECT_EQ(run.status, 0);
    const auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = run.stderrText.find(what); at != std::string::npos;
             at = run.stderrText.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("toast: Settings will not be kept"), 1u) << run.stderrText;
    EXPECT_EQ(count("cannot save settings store " + (dir / "file" / "data").string() +
                    "/engine_prefs.kv"),
              1u);
}

// The song library used to reach its file only at quit: a kill lost every song found, hidden
// or restored since the last start.
TEST(HostileInput, TheLibraryFoundInARunSurvivesAKill) {
    const auto dir = MakeTempDir("killed");
    const auto storage = MakeTempDir("killed-storage");
    for (const char* name : {"first song.mp3", "second song.mp3"}) {
        std::ofstream song(storage / name, std::ios::binary);
        song.seekp(2'000'000);
        song.put('\0');
    }
    const auto holdsBoth = [&] {
        const std::string text = ReadFile(engine::Engine::FilePrefsFile(dir));
        return text.find("first song.mp3") != std::string::npos &&
               text.find("second song.mp3") != std::string::npos;
    };
    ProgramIo io;
    io.signalAfterSeconds = 60.0;
    io.signalWhen = holdsBoth;
    io.signal = SIGKILL;
    const auto run =
        RunAppWith({"--headless", "--seconds", "100000", "--data-dir", dir.string(),
                    "--storage-dir", storage.string(), "--music-dir", (dir / "none").string()},
                   io);
    EXPECT_EQ(run.termSignal, SIGKILL);
    const std::string stored = ReadFile(engine::Engine::FilePrefsFile(dir));
    EXPECT_NE(stored.find("first song.mp3"), std::string::npos) << stored;
    EXPECT_NE(stored.find("second song.mp3"), std::string::npos) << stored;
}

}  // namespace
}  // namespace auralume
