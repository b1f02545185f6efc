/*
 * Runs the real program headless against a storage folder of freshly made songs and checks what it
 * leaves behind. The test encodes one tone, copies it under several names, lowers the size filter
 * in the stored preferences and writes a script of timed clicks. The program then runs to its end
 * and writes a JSON dump of its scene. The expectations are read from that dump: the row texts,
 * the list's titles, the closed panel, the play history and the playing clip.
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

using testing::RunProgram;

nlohmann::json ReadJson(const std::filesystem::path& p) {
    return nlohmann::json::parse(testing::ReadFile(p));
}

// Returns a pointer into the dump, so the dump must outlive it, or null when no object has that
// path.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// A missing object or text gives a marker string in place of a crash, so the failed comparison
// names the path that was not found.
std::string TextOf(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = FindObject(dump, path);
    if (!o) return "<missing " + path + ">";
    for (const auto& c : (*o)["components"])
        if (c["type"] == "Text") return c["text"];
    return "<no text>";
}

TEST(SongListRun, TheDumpListsTheStorageSongsInOrderAndAChosenOneIsPlayed) {
    const auto work = MakeTempDir("songrun");
    const auto storage = work / "storage";
    const auto data = work / "data";
    std::filesystem::create_directories(storage / "Music" / "Albums");
    std::filesystem::create_directories(data);
    // One real MP3, made now, under several names.
    const std::string wav = (work / "tone.wav").string();
    const std::string mp3 = (work / "tone.mp3").string();
    // The tone lasts 40 seconds, longer than the 30-second run below, so a song chosen at 5.2
    // seconds is still playing when the dump is written. If sox fails, lame is not started and the
    // test is skipped.
    if (RunProgram({"sox", "-n", "-r", "44100", "-c", "2", wav, "synth", "40", "sine", "440"}) !=
            0 ||
        RunProgram({"lame", "--quiet", "-b", "128", wav, mp3}) != 0)
        GTEST_SKIP() << "sox and lame are needed to make the test songs";
    // The names cover the storage root, a folder, a nested folder, an upper-case extension and an
    // accented letter, and are listed out of order so that the sorting shows.
    const std::vector<std::string> placed = {"Music/zebra crossing.mp3", "Music/Albums/Échelle.mp3",
                                             "alpha.MP3", "Music/beta.mp3"};
    for (const std::string& p : placed) std::filesystem::copy_file(mp3, storage / p);
    {
        // The songs are small: let the filter take them.
        engine::EnginePrefs prefs(engine::Engine::EnginePrefsFile(data));
        prefs.SetInt("KARV_AV3_MIN_FILE_SIZE", 1000);
        // The preferences must be on disk before the program starts, since it is a separate
        // process and reads them from the data folder.
        ASSERT_TRUE(prefs.Save());
    }
    const std::string content = "Canvas/_MP3List/_MP3ListMP3FromSDScrollView/Content/";
    const auto script = work / "choose.txt";
    // Headless frames do not wait for the scan's or the file request's worker: the script leaves
    // them plenty of frames.
    std::ofstream(script) << "5.0 click Canvas/_Panel_UI/_Btn_List\n"
                          << "5.2 click " << content << "SongEntry2\n";
    // The stream that wrote the script was a temporary, so the script is flushed and closed before
    // the program reads it.
    const auto dump = work / "dump.json";
    // The music folder is given as a path that was never created, so the songs found come from the
    // storage folder alone.
    ASSERT_EQ(
        RunProgram({AURALUME_APP_PATH, "--headless", "--skip-intro", "--data-dir", data.string(),
                    "--storage-dir", storage.string(), "--music-dir", (work / "none").string(),
                    "--script", script.string(), "--seconds", "30", "--dump", dump.string()}),
        0);

    const nlohmann::json d = ReadJson(dump);
    // Sorted by file name and not by folder. The script clicks SongEntry2, and rows count from 0,
    // so the chosen song is Échelle.mp3.
    const std::vector<std::string> expected = {"alpha.MP3", "beta.mp3", "Échelle.mp3",
                                               "zebra crossing.mp3"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(TextOf(d, content + "SongEntry" + std::to_string(i) + "/_MainText"), expected[i]);
    const nlohmann::json* panel = FindObject(d, "Canvas/_MP3List");
    // The pointer is dereferenced below, so the test has to stop here if the panel is missing.
    ASSERT_NE(panel, nullptr);
    for (const auto& c : (*panel)["components"])
        if (c["type"] == "MP3List") {
            EXPECT_EQ(c["foundTitles"].get<std::vector<std::string>>(), expected);
        }
    // Choosing a song closes the list.
    EXPECT_FALSE((*FindObject(d, "Canvas/_MP3List"))["activeSelf"].get<bool>());

    // The intro clip's end may already have asked the list for its next song; the choice is the
    // last one played.
    const auto& history = d["controller"]["_MP3PlayedHistory"];
    ASSERT_FALSE(history.empty());
    // On a mismatch the whole history is printed, which shows whether another song was played
    // after the choice.
    EXPECT_EQ(history.back(), (storage / "Music/Albums/Échelle.mp3").string()) << history.dump();
    // And it plays through the controller's audio source.
    const nlohmann::json* controller = FindObject(d, "MainController");
    ASSERT_NE(controller, nullptr);
    // Starts as false, so a controller without an audio source fails too. The clip is named after
    // the file without its extension.
    bool playing = false;
    for (const auto& c : (*controller)["components"])
        if (c["type"] == "AudioSource")
            playing = c["clip"] == "Échelle" && c["isPlaying"].get<bool>();
    EXPECT_TRUE(playing);
}

}  // namespace
}  // namespace auralume
