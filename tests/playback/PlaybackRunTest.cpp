#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/playback/PlaybackTestSupport.h"

namespace auralume {
namespace {

using testing::MakeMp3;
using testing::MakeTempDir;
namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const nlohmann::json* Component(const nlohmann::json& dump, const std::string& path,
                                const std::string& type) {
    const nlohmann::json* o = FindObject(dump, path);
    if (!o) return nullptr;
    for (const auto& c : (*o)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// The whole app, headless: a user opens the list, the sample songs, and picks the energetic
// one; five seconds later the time text and the slider show it.
TEST(PlaybackRun, FiveSecondsIntoASampleSongTheDumpShowsItsProgress) {
    const fs::path work = MakeTempDir("playback-run");
    const fs::path script = work / "script.txt";
    std::ofstream(script) << "1.0 click Canvas/_Panel_UI/_Btn_List\n"
                          << "1.1 click Canvas/_MP3List/_MP3ListSampleSongButton\n"
                          << "1.2 click Canvas/_MP3List/_MP3ListSampleSongScrollView/Content/"
                             "SongEntry_2\n"
                          << "6.2 dump " << (work / "dump.json").string() << "\n";
    ASSERT_EQ(testing::RunProgram({AURALUME_APP_PATH, "--headless", "--skip-intro", "--data-dir",
                                   (work / "data").string(), "--script", script.string(),
                                   "--seconds", "6.5"}),
              0);
    const nlohmann::json d = ReadJson(work / "dump.json");
    const nlohmann::json* source = Component(d, "MainController", "AudioSource");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ((*source)["clip"], "Voltage Drop");
    EXPECT_TRUE((*source)["isPlaying"].get<bool>());
    const float time = (*source)["time"].get<float>();
    EXPECT_NEAR(time, 5.0f, 0.05f);

    const nlohmann::json* text = Component(d, "Canvas/_Panel_UI/_Text_MP3Progress", "Text");
    const nlohmann::json* slider = Component(d, "Canvas/_Panel_UI/_Slider_MP3Progress", "Slider");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(slider, nullptr);
    const std::string shown = (*text)["text"];
    // The text is written in the frame's sequence step, the dump taken at the next frame.
    EXPECT_TRUE(shown == "0:04 / 1:19" || shown == "0:05 / 1:19") << shown;
    EXPECT_NEAR((*slider)["value"].get<float>(), time / 79.484f, 0.002f);
    EXPECT_EQ(d["controller"]["_AudioSourceState"], 2);
    EXPECT_EQ(d["controller"]["_LastSampleSongId"], 2);
}

// "pick FILE" answers the picker; "drop FILE" drops a file on the window. Both play it.
TEST(PlaybackRun, PickedAndDroppedFilesPlay) {
    if (!testing::HaveTools()) GTEST_SKIP() << "sox and lame are needed";
    const fs::path work = MakeTempDir("playback-pick");
    const fs::path picked = MakeMp3("picked by script", 6.0);
    const fs::path dropped = MakeMp3("dropped by script", 6.0);
    const fs::path script = work / "script.txt";
    // Loading runs on a worker while headless frames fly by: each dump comes 240 frames later.
    std::ofstream(script) << "0.5 pick " << picked.string() << "\n"
                          << "4.5 dump " << (work / "picked.json").string() << "\n"
                          << "5.0 drop " << dropped.string() << "\n"
                          << "9.0 dump " << (work / "dropped.json").string()
                          << "\n"
                          // A second pick once used to log the file and play nothing.
                          << "9.5 pick " << picked.string() << "\n"
                          << "13.5 dump " << (work / "picked again.json").string() << "\n";
    const fs::path data = work / "data";
    ASSERT_EQ(testing::RunProgram({AURALUME_APP_PATH, "--headless", "--data-dir", data.string(),
                                   "--script", script.string(), "--seconds", "13.7"}),
              0);
    EXPECT_EQ(
        (*Component(ReadJson(work / "picked again.json"), "MainController", "AudioSource"))["clip"],
        "picked by script");
    EXPECT_EQ((*Component(ReadJson(work / "picked.json"), "MainController", "AudioSource"))["clip"],
              "picked by script");
    EXPECT_EQ(
        (*Component(ReadJson(work / "dropped.json"), "MainController", "AudioSource"))["clip"],
        "dropped by script");
    const std::string log = ReadText(data / "auralume.log");
    EXPECT_NE(log.find("toast: Loading picked by script.mp3"), std::string::npos);
    EXPECT_NE(log.find("toast: Loading dropped by script.mp3"), std::string::npos);
}

// `auralume FILE.mp3`, as a file manager opens a song: it plays at once, without the intro;
// two files at a time are refused before anything runs.
TEST(PlaybackRun, ASongFileOnTheCommandLinePlays) {
    if (!testing::HaveTools()) GTEST_SKIP() << "sox and lame are needed";
    const fs::path work = MakeTempDir("playback-command-line");
    const fs::path song = MakeMp3("opened from the file manager", 6.0);
    const fs::path data = work / "data";
    ASSERT_EQ(testing::RunProgram({AURALUME_APP_PATH, "--headless", "--data-dir", data.string(),
                                   "--seconds", "3", "--dump", (work / "dump.json").string(),
                                   song.string()}),
              0);
    const nlohmann::json dump = ReadJson(work / "dump.json");
    const nlohmann::json* source = Component(dump, "MainController", "AudioSource");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ((*source)["clip"], "opened from the file manager");
    EXPECT_TRUE((*source)["isPlaying"].get<bool>());
    EXPECT_NE(
        ReadText(data / "auralume.log").find("toast: Loading opened from the file manager.mp3"),
        std::string::npos);

    EXPECT_EQ(testing::RunProgram({AURALUME_APP_PATH, "--headless", "--data-dir", data.string(),
                                   "--frames", "1", song.string(), song.string()}),
              2);
}

// A song dropped while the microphone listens takes over as the microphone button would; it
// used to play silently into the microphone's muted group with the progress slider hidden.
TEST(PlaybackRun, ASongDroppedWhileTheMicrophoneListensTurnsItOff) {
    if (!testing::HaveTools()) GTEST_SKIP() << "sox and lame are needed";
    const fs::path work = MakeTempDir("playback-mic-drop");
    const fs::path song = MakeMp3("dropped over the microphone", 6.0);
    const fs::path script = work / "script.txt";
    std::ofstream(script) << "1.0 click Canvas/_Panel_UI/_Btn_Microphone\n"
                          << "1.5 drop " << song.string() << "\n"
                          << "5.5 dump " << (work / "dump.json").string() << "\n";
    ASSERT_EQ(testing::RunProgram({AURALUME_APP_PATH, "--headless", "--skip-intro", "--data-dir",
                                   (work / "data").string(), "--script", script.string(),
                                   "--seconds", "5.7"}),
              0);
    const nlohmann::json d = ReadJson(work / "dump.json");
    EXPECT_EQ(d["controller"]["_IsMicrophoneActive"], false);
    const nlohmann::json* source = Component(d, "MainController", "AudioSource");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ((*source)["clip"], "dropped over the microphone");
    EXPECT_EQ((*source)["isPlaying"], true);
    bool progressShown = false;
    for (const auto& o : d["objects"])
        if (o["name"] == "_Slider_MP3Progress") progressShown = o["activeInHierarchy"];
    EXPECT_TRUE(progressShown);
}

}  // namespace
}  // namespace auralume
