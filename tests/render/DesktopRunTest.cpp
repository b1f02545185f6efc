/*
 * Starts the real app as a child process and judges it from outside, by its exit status, its log
 * and the PNG it leaves. RunApp builds the arguments and environment, forks, waits for the child
 * to end and only then reads the log from the data directory. The fixture supplies a temporary
 * directory for that data and the screenshots and removes it after each test. Two tests need a
 * real display and are skipped without one; the other two remove the display variables to cover
 * headless and offscreen runs.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

extern "C" char** environ;

struct RunResult {
    // The child's exit code, or -1 when it did not exit normally, for example when a signal ended
    // it.
    int status = -1;
    std::string log;
};

// Runs the real executable with an argument vector; withDisplay false removes every display
// variable from its environment. Windowed children of a sanitizer build keep the leak check: the
// app keeps the GL and sound drivers mapped in those builds, so what they hold stays named.
RunResult RunApp(std::vector<std::string> args, const std::filesystem::path& dataDir,
                 bool withDisplay) {
    std::vector<std::string> all{AURALUME_APP_PATH, "--data-dir", dataDir.string()};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers refer to the characters inside the strings of all, so that vector must not
    // change or go away before execve.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    // execve takes no lengths and reads both arrays up to a null pointer.
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        // The equals sign is part of the compared text, so a variable whose name merely begins
        // with DISPLAY is kept.
        const bool display =
            std::strncmp(*e, "DISPLAY=", 8) == 0 || std::strncmp(*e, "WAYLAND_DISPLAY=", 16) == 0;
        if (withDisplay || !display) env.push_back(*e);
    }
    env.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // 126 reports a failed redirection and 127 a failed exec. _exit ends the child without
        // running the exit handlers or flushing the stdio buffers it copied from the test process.
        if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
        execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    RunResult r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A log that cannot be opened comes back as an empty string.
    std::ifstream in(dataDir / "auralume.log");
    std::stringstream s;
    s << in.rdbuf();
    r.log = s.str();
    return r;
}

class DesktopRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("auralume_desktop_run_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

TEST_F(DesktopRun, ScreenshotAtQuitHasTheWindowSize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    struct Case {
        std::vector<std::string> size;
        int width, height;
    };
    // The first case passes no size and so checks the default. The width is part of the file name,
    // so the second case cannot pass on the first one's picture.
    for (const Case& c : {Case{{}, 1280, 720}, Case{{"--size", "400x300"}, 400, 300}}) {
        SCOPED_TRACE(c.width);
        const auto shot = dir_ / ("shot" + std::to_string(c.width) + ".png");
        std::vector<std::string> args{"--frames", "60", "--screenshot", shot.string()};
        args.insert(args.end(), c.size.begin(), c.size.end());
        const RunResult r = RunApp(args, dir_ / "data", true);
        ASSERT_EQ(r.status, 0) << r.log;
        int w = 0, h = 0, channels = 0;
        ASSERT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels)) << "no PNG written";
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST_F(DesktopRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const auto shot = dir_ / "no such folder" / "shot.png";
    const RunResult r = RunApp({"--frames", "3", "--screenshot", shot.string()}, dir_, true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.log.find("screenshot: cannot write"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("here we go 16"), std::string::npos) << "the run itself completed";
}

TEST_F(DesktopRun, HeadlessNeedsNoDisplay) {
    const auto shot = dir_ / "headless.png";
    const RunResult r =
        RunApp({"--headless", "--frames", "30", "--screenshot", shot.string()}, dir_, false);
    // Unlike an unwritable path, a screenshot asked for without a window does not fail the run: it
    // is noted in the log and no file appears.
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("(headless)"), std::string::npos);
    EXPECT_EQ(r.log.find("render: "), std::string::npos) << "no renderer was created";
    EXPECT_NE(r.log.find("--screenshot needs a window"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// SDL draws offscreen when there is no display: the run and its screenshot still work, and the
// log says that nothing is shown.
TEST_F(DesktopRun, WithoutADisplayAWindowedRunDrawsOffscreenAndSaysSo) {
    const auto shot = dir_ / "offscreen.png";
    const RunResult r = RunApp({"--frames", "5", "--screenshot", shot.string()}, dir_, false);
    // Only this one logged reason leads to a skip; another failure with status 1 goes on to fail
    // the checks below.
    if (r.status == 1 && r.log.find("window: no display (") != std::string::npos)
        GTEST_SKIP() << "this SDL has no offscreen driver";
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("window: no display, drawing offscreen"), std::string::npos) << r.log;
    int w = 0, h = 0, channels = 0;
    EXPECT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels));
}

}  // namespace
