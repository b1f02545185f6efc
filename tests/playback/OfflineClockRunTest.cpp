#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/playback/PlaybackTestSupport.h"

namespace auralume {
namespace {

using testing::MakeMp3;
using testing::MakeTempDir;
using testing::ReadFile;
namespace fs = std::filesystem;

// Headless runs wait for the loads and scans they start before the clock moves on, so the
// same script and seed give the same dumps byte for byte, however busy the machine is.
TEST(OfflineClockRun, TheSameScriptAndSeedGiveIdenticalDumpsWithLoadsAndAScan) {
    if (!testing::HaveTools()) GTEST_SKIP() << "sox and lame are needed";
    const fs::path work = MakeTempDir("offline-clock");
    const fs::path storage = work / "storage";
    fs::create_directories(storage / "Music");
    const fs::path song = MakeMp3("offline clock song", 8.0);
    for (const char* name : {"Music/one.mp3", "Music/two.mp3", "three.mp3"})
        fs::copy_file(song, storage / name);
    // Not a song, and big enough that finding so takes the decoder a while.
    const fs::path broken = work / "broken.mp3";
    {
        std::mt19937 noise(7);
        std::string bytes(6u << 20, '\0');
        for (char& b : bytes) b = static_cast<char>(noise());
        std::ofstream(broken, std::ios::binary) << bytes;
    }
    const fs::path script = work / "script.txt";
    // Each dump comes a few frames after the work it shows was started. The broken file's
    // "Loading" toast shows for two seconds; its failure's toast follows at once.
    std::ofstream(script) << "0.05 dump " << (work / "scanned.json").string() << "\n"
                          << "0.3 drop " << broken.string() << "\n"
                          << "2.4 dump " << (work / "failed.json").string() << "\n"
                          << "2.5 drop " << song.string() << "\n"
                          << "2.55 dump " << (work / "loaded.json").string() << "\n"
                          << "2.8 click Canvas/_Panel_UI/_Btn_List\n";
    const fs::path data = work / "data";
    std::map<std::string, std::string> first;
    for (int run = 0; run < 2; ++run) {
        fs::remove_all(data);
        {
            engine::EnginePrefs prefs(engine::Engine::EnginePrefsFile(data));
            prefs.SetInt("KARV_AV3_MIN_FILE_SIZE", 1000);
            ASSERT_TRUE(prefs.Save());
        }
        ASSERT_EQ(testing::RunProgram({AURALUME_APP_PATH, "--headless", "--skip-intro", "--seed",
                                       "42", "--data-dir", data.string(), "--storage-dir",
                                       storage.string(), "--music-dir", (work / "none").string(),
                                       "--script", script.string(), "--seconds", "3", "--dump",
                                       (work / "end.json").string()}),
                  0);
        for (const char* name : {"scanned.json", "loaded.json", "failed.json", "end.json"}) {
            const std::string dump = ReadFile(work / name);
            ASSERT_FALSE(dump.empty()) << name;
            if (run == 0)
                first[name] = dump;
            else
                EXPECT_TRUE(dump == first[name])
                    << name << " differs between two runs: "
                    << nlohmann::json::diff(nlohmann::json::parse(first[name]),
                                            nlohmann::json::parse(dump))
                           .dump()
                           .substr(0, 600);
        }
    }

    const auto scanned = nlohmann::json::parse(first["scanned.json"]);
    EXPECT_EQ(scanned["controller"]["_LibraryScanRunning"], false);
    EXPECT_EQ(scanned["controller"]["_FilesLoaded"], true);
    const auto loaded = nlohmann::json::parse(first["loaded.json"]);
    bool playing = false;
    for (const auto& o : loaded["objects"])
        if (o["path"] == "MainController")
            for (const auto& c : o["components"])
                if (c["type"] == "AudioSource")
                    playing = c["clip"] == "offline clock song" && c["isPlaying"] == true;
    EXPECT_TRUE(playing) << "three frames after the drop the song plays";
    // The failed load's toast shows at a fixed time, not whenever the worker gives up.
    const auto failed = nlohmann::json::parse(first["failed.json"]);
    EXPECT_EQ(failed["ui"]["toast"], "Load failed - code E2");
}

}  // namespace
}  // namespace auralume
