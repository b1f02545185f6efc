/*
 * Launches the app through RunApp on new temporary directories and judges it by its exit status
 * and by what it leaves on disk: the log, the preference stores and the JSON dumps. Inputs such as
 * scripts and damaged stores are written before the launch, and results are read only after the
 * run has ended. A second run on the same directory stands for a later launch by the same user.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Subprocess.h"

namespace auralume {
namespace {

using testing::MakeTempDir;

using testing::ReadFile;
using testing::RunApp;

TEST(HeadlessRun, StartsLogsEveryStepAndStoresTheFirstStart) {
    const auto dir = MakeTempDir("run");
    ASSERT_EQ(RunApp({"--headless", "--frames", "120", "--data-dir", dir.string()}), 0);
    const std::string log = ReadFile(dir / "auralume.log");
    size_t pos = 0;
    for (int i = 1; i <= 16; ++i) {
        const std::string line = "here we go " + std::to_string(i) + "\n";
        // Searching from the end of the previous match enforces the order, and the newline in the
        // pattern keeps step 1 from matching inside step 10.
        const size_t at = log.find(line, pos);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
        pos = at + line.size();
    }
    const std::string prefs = ReadFile(engine::Engine::EnginePrefsFile(dir));
    EXPECT_NE(prefs.find("KARV_FIRST_INSTALLED_VERSION"), std::string::npos);
    EXPECT_NE(prefs.find("KARV_AV3_VISUALIZER_ID"), std::string::npos);
    EXPECT_NE(log.find("intro: first start"), std::string::npos);

    ASSERT_EQ(RunApp({"--headless", "--frames", "10", "--data-dir", dir.string()}), 0);
    EXPECT_NE(ReadFile(dir / "auralume.log").find("intro: returning user"), std::string::npos);
}

TEST(HeadlessRun, GarbageStoresAreKeptAsideAndTheAppStarts) {
    const auto dir = MakeTempDir("garbage");
    const std::string garbage = "\x01\x02 this is not a store \xff\xfe\n=\n";
    std::ofstream(engine::Engine::EnginePrefsFile(dir), std::ios::binary) << garbage;
    std::ofstream(engine::Engine::FilePrefsFile(dir), std::ios::binary) << garbage;
    ASSERT_EQ(RunApp({"--headless", "--frames", "5", "--data-dir", dir.string()}), 0);
    // Both the name and the bytes must fit, so a store that was moved but altered does not count.
    // The expected two are the engine store and the file store.
    int keptAside = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find("corrupt") != std::string::npos && ReadFile(entry.path()) == garbage)
            ++keptAside;
    }
    EXPECT_EQ(keptAside, 2);
    engine::EnginePrefs prefs(engine::Engine::EnginePrefsFile(dir));
    EXPECT_TRUE(prefs.Load());
    EXPECT_TRUE(prefs.HasKey("KARV_AV3_VISUALIZER_ID"));
}

TEST(HeadlessRun, ScriptedDumpShowsTheSceneAndTheController) {
    const auto dir = MakeTempDir("dump");
    const auto script = dir / "script.txt";
    // The temporary stream closes at the end of the statement, so the script is complete before
    // the app starts. The space in the dump's name checks that such a path arrives whole.
    std::ofstream(script) << "# comment line\n0.5 key escape\n1.0 dump "
                          << (dir / "mid dump.json").string() << "\n1.5 quit\n";
    ASSERT_EQ(RunApp({"--headless", "--data-dir", dir.string(), "--script", script.string(),
                      "--seconds", "10", "--dump", (dir / "end.json").string()}),
              0);
    const auto mid = nlohmann::json::parse(ReadFile(dir / "mid dump.json"));
    // Starts false, so a dump that lacks the panel fails too.
    bool panelHidden = false;
    for (auto& o : mid["objects"])
        if (o["path"] == "Canvas/_Panel_UI") panelHidden = !o["activeSelf"].get<bool>();
    EXPECT_TRUE(panelHidden) << "the Back key hid the interface";
    EXPECT_EQ(mid["controller"]["_CanAnalyze"], true);
    const auto end = nlohmann::json::parse(ReadFile(dir / "end.json"));
    EXPECT_NEAR(end["time"].get<double>(), 1.5, 0.02) << "quit came from the script, not --seconds";
}

TEST(HeadlessRun, BadCommandLinesAndScriptsAreRefusedClearly) {
    const auto dir = MakeTempDir("badargs");
    EXPECT_EQ(RunApp({"--no-such-option"}), 2);
    EXPECT_EQ(RunApp({"--frames", "many"}), 2);
    std::ofstream(dir / "bad.txt") << "1.0 teleport 3 4\n";
    EXPECT_EQ(
        RunApp({"--headless", "--data-dir", dir.string(), "--script", (dir / "bad.txt").string()}),
        2);
    // A run without --headless can still succeed, so the 2s above come from the bad arguments.
    EXPECT_EQ(RunApp({"--version"}), 0);
}

}  // namespace
}  // namespace auralume
