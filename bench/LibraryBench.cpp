// The library scan over a generated tree of 100,000 files (1,000 of them songs in the size
// range) beside `find DIR -iname '*.mp3'` over the same tree in the same run; UpdateList with
// 20,000 songs; and the longest main-thread frame step while a scan runs, beside the longest one
// without a scan.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "scene/MainScene.h"
#include "src/core/MainController.h"
#include "src/library/LibraryScan.h"
#include "src/library/MP3List.h"
#include "src/library/NameCollation.h"
#include "src/library/SongLibrary.h"

// POSIX leaves it to the program to declare this; posix_spawnp needs it to hand the environment to
// find.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// 10 x 10 x 10 leaf folders with 100 files each make the 100,000 files.
constexpr int kTopDirs = 10, kMidDirs = 10, kLeafDirs = 10, kFilesPerLeaf = 100;
// Lies inside the 1,000,000 to 20,000,000 byte range that BM_ScanTree passes to the scan.
constexpr off_t kSongBytes = 3000000;

void MakeFile(const std::string& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // ftruncate sets the size without writing data, so on file systems with sparse files the 1,000
    // songs take almost none of their nominal 3 GB.
    if (size > 0 && ::ftruncate(fd, size) != 0) std::perror("ftruncate");
    ::close(fd);
}

// 1,000 leaf folders of 100 files each; one file per leaf is a song in range.
const fs::path& Tree() {
    // A local static is built on the first call and shared by every benchmark after that. Callers
    // fetch it before their timed loop, so making the tree is not measured.
    static const fs::path root = [] {
        fs::path dir =
            fs::temp_directory_path() / ("auralume-libbench-" + std::to_string(getpid()));
        fs::remove_all(dir);
        for (int a = 0; a < kTopDirs; ++a)
            for (int b = 0; b < kMidDirs; ++b)
                for (int c = 0; c < kLeafDirs; ++c) {
                    const fs::path leaf = dir / ("artist" + std::to_string(a)) /
                                          ("album" + std::to_string(b)) /
                                          ("disc" + std::to_string(c));
                    fs::create_directories(leaf);
                    const std::string id =
                        std::to_string(a) + "-" + std::to_string(b) + "-" + std::to_string(c);
                    // The upper-case extension forces both the scan and find's -iname to ignore
                    // case.
                    MakeFile((leaf / ("Song " + id + ".MP3")).string(), kSongBytes);
                    // Starts at 1 because the song is the leaf's first file. Multiples of 3 become
                    // .txt, giving 33 text files and 66 .jpg files per leaf.
                    for (int f = 1; f < kFilesPerLeaf; ++f)
                        MakeFile((leaf / ("item" + std::to_string(f) + (f % 3 ? ".jpg" : ".txt")))
                                     .string(),
                                 0);
                }
        return dir;
    }();
    return root;
}

struct TreeCleanup {
    ~TreeCleanup() {
        std::error_code ec;
        // The path is worked out again instead of calling Tree(), which would build the whole tree
        // at exit if no benchmark that ran had needed it.
        fs::remove_all(
            fs::temp_directory_path() / ("auralume-libbench-" + std::to_string(getpid())), ec);
    }
} g_cleanup;

void BM_ScanTree(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::string root = Tree().string();
    size_t found = 0;
    for (auto _ : state) {
        // A new library each round keeps songs found by the last round from changing the work.
        auralume::SongLibrary library;
        auralume::NameCollation collation("en");
        std::atomic<bool> hasSD{false}, loaded{false}, stop{false};
        auralume::LoadAllMP3s({{root}, {1000000, 20000000}}, library, collation, hasSD, loaded,
                              stop);
        found = library.Size();
    }
    state.counters["songs"] = static_cast<double>(found);
}
BENCHMARK(BM_ScanTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindIname(benchmark::State& state) {
    const std::string root = Tree().string();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the child's standard output (descriptor 1) to /dev/null, so printing the matches
        // does not weigh on the timing.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"find", root, "-iname", "*.mp3"};
        std::vector<char*> argv;
        // argv only points into the strings of args, so args must stay alive and unchanged until
        // the spawn. The list ends with a null pointer, as exec-style calls require.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // posix_spawnp returns an error number directly rather than -1, so any nonzero value means
        // no child was started.
        if (posix_spawnp(&pid, "find", &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("find is not available");
            break;
        }
        // Waiting inside the loop makes each round cover find's whole run and leaves no zombie
        // process behind.
        int status = 0;
        ::waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
}
BENCHMARK(BM_FindIname)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UpdateList20000(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("auralume-listbench-" + std::to_string(getpid()));
    engine::EnginePrefs prefs(dir / "e");
    engine::FilePrefs file(dir / "f");
    auralume::Settings settings(prefs, file);
    std::vector<auralume::LibraryEntry> entries;
    for (int i = 0; i < 20000; ++i) {
        const std::string name = "Song number " + std::to_string(i) + ".mp3";
        // Twelve songs share an artist folder: song 25 lands in "Artist 2".
        entries.push_back({name, "/storage/Music/Artist " + std::to_string(i / 12) + "/" + name});
    }
    settings.SetLibrary(entries);
    // Every 50th song, 400 in all, is marked ignored, so the update has entries of both kinds to
    // handle.
    for (int i = 0; i < 20000; i += 50) settings.SetSongIgnored(entries[i].fileName, true);
    engine::Scene scene;
    auto& list = scene.CreateObject("List").AddComponent<auralume::MP3List>();
    list._Settings = &settings;
    for (auto _ : state) {
        list.UpdateList(entries);
        benchmark::DoNotOptimize(list.foundTitles.data());
    }
    state.counters["shown"] = static_cast<double>(list.foundTitles.size());
    fs::remove_all(dir);
}
BENCHMARK(BM_UpdateList20000)->Unit(benchmark::kMillisecond);

// The start-up's read of a stored list of 20,000 songs, each checked for existence on the main
// thread (files of the generated tree, so the checks hit the file system's cache).
void BM_LoadStoredList20000(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const fs::path data =
        fs::temp_directory_path() / ("auralume-loadbench-" + std::to_string(getpid()));
    fs::remove_all(data);
    engine::UnavailableNativeAudioCapture capture;
    engine::Engine engine({data, 1, true});
    auto audio = engine::AudioSystem::Install(engine, true);
    auralume::MainController& c = auralume::BuildMainScene(engine, capture);
    std::vector<auralume::LibraryEntry> entries;
    for (const auto& e : fs::recursive_directory_iterator(Tree())) {
        if (!e.is_regular_file()) continue;
        // Names such as item1.jpg recur in every leaf, so the running count is appended to keep
        // them distinct. The path stays the real one, since the load checks that it exists.
        entries.push_back(
            {e.path().filename().string() + std::to_string(entries.size()), e.path().string()});
        if (entries.size() == 20000) break;
    }
    c.settings().SetLibrary(entries);
    int loaded = 0;
    for (auto _ : state) loaded = c.LoadMP3ListFromPreferences();
    state.counters["loaded"] = loaded;
    engine.Shutdown();
    fs::remove_all(data);
}
BENCHMARK(BM_LoadStoredList20000)->Unit(benchmark::kMillisecond);

// Frames of the whole headless app; reports the longest single frame step in milliseconds.
void LongestFrame(benchmark::State& state, bool scanning) {
    engine::Log::SetEchoToStderr(false);
    const fs::path data =
        fs::temp_directory_path() / ("auralume-framebench-" + std::to_string(getpid()));
    // Kept outside the loop, so the reported figure is the worst frame of all rounds, not of the
    // last one.
    double longest = 0.0;
    int frames = 0;
    for (auto _ : state) {
        // Each round starts without the data folder, so nothing stored by the previous one carries
        // over.
        fs::remove_all(data);
        engine::UnavailableNativeAudioCapture capture;
        engine::Engine engine({data, 1, true});
        // Without a scan the storage folder is left empty, giving the comparison run no tree to
        // walk.
        engine.platform().paths.storageDir = scanning ? Tree() : fs::path();
        auto audio = engine::AudioSystem::Install(engine, true);
        auralume::MainController& c = auralume::BuildMainScene(engine, capture);
        // Must come before the first frame, which starts the scan; later it would be too late to
        // keep these roots out.
        c._FixedStorageRoots.clear();
        engine.RunFrame(1.0f / 60);  // the start-up frame starts the scan
        const auto until = Clock::now() + std::chrono::milliseconds(600);
        // The scanning case lasts as long as its scan does, while the other runs for 600 ms of
        // wall time, so their frame counts are not comparable.
        while (scanning ? c.IsLibraryScanRunning() : Clock::now() < until) {
            // Only RunFrame lies between the two clock readings; the pacing sleep is left out.
            const auto t0 = Clock::now();
            engine.RunFrame(1.0f / 60);
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            ++frames;
            // Paced roughly like a display, so the scan and the frames overlap as in use.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        engine.Shutdown();
    }
    fs::remove_all(data);
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = frames;
}
// The time the library prints for these two includes building the app and sleeping;
// longest_frame_ms is the figure to compare.
BENCHMARK_CAPTURE(LongestFrame, during_scan, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(LongestFrame, without_scan, false)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
