/*
 * Checks the directory walk against real temporary trees, then the scan over a list of roots, and
 * last the worker that runs such an action on a thread. The walk tests share one small bundle that
 * owns the library, the collation, the stop flag and the visited directories, so a second walk in
 * the same test builds on the first. Results are read from snapshots of the library once the walk
 * has returned.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "engine/storage/KeyValueStore.h"
#include "src/core/Settings.h"
#include "src/library/DirSearch.h"
#include "src/library/LibraryScan.h"
#include "src/library/NameCollation.h"
#include "src/library/SongLibrary.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::MakeTempDir;
using testing::ThreadSafeLog;
using testing::WriteSizedFile;

// The lower limit is inclusive and the upper one exclusive: with these values files of 1000 and
// 4999 bytes are taken, those of 999 and 5000 are not.
constexpr ScanLimits kLimits{1000, 5000};

// The state a walk needs beyond its root. It outlives a single Run, so known names and visited
// directories carry over; use a new Scan where two walks must not affect each other.
struct Scan {
    SongLibrary library;
    NameCollation collation{"en"};
    std::atomic<bool> stop{false};
    VisitedDirectories visited;

    DirSearchResult Run(const std::string& root, ScanLimits limits = kLimits) {
        return DirSearch(root, limits, library, collation, stop, visited);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : library.Snapshot()) out.push_back(e.fileName);
        return out;
    }
    // An absent name gives an empty path, so a comparison with a real path fails plainly. The
    // first match is enough because the library keeps one entry per name.
    std::string PathOf(const std::string& name) const {
        for (auto& e : library.Snapshot())
            if (e.fileName == name) return e.fullPath;
        return {};
    }
};

TEST(DirSearch, TakesMp3NamesInAnyCaseWithinTheSizeLimits) {
    const std::string root = MakeTempDir("names").string();
    struct Case {
        const char* name;
        off_t size;
        bool taken;
    };
    const Case cases[] = {
        {"lower.mp3", 2000, true},           {"UPPER.MP3", 2000, true},
        {"Mixed.Mp3", 2000, true},           {"notes.mp3.txt", 2000, false},
        {"tail.mp3x", 2000, false},          {"song.wav", 2000, false},
        {"exact-min.mp3", 1000, true},       {"below-min.mp3", 999, false},
        {"below-max.mp3", 4999, true},       {"exact-max.mp3", 5000, false},
        {"sub/deep/nested.mp3", 3000, true},
    };
    for (const Case& c : cases) WriteSizedFile(root + "/" + c.name, c.size);
    // A folder named like a song is walked, not taken.
    std::filesystem::create_directories(root + "/folder.mp3");
    WriteSizedFile(root + "/folder.mp3/inside.mp3", 2000);

    Scan scan;
    const DirSearchResult r = scan.Run(root);
    EXPECT_EQ(r.errors, 0u);
    const auto names = scan.Names();
    for (const Case& c : cases) {
        const std::string name = FileNameOf(c.name);
        // Counts rather than looks up, so that a file listed twice fails as well as one left out.
        EXPECT_EQ(std::count(names.begin(), names.end(), name), c.taken ? 1 : 0) << c.name;
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), "folder.mp3"), 0);
    EXPECT_EQ(scan.PathOf("nested.mp3"), root + "/sub/deep/nested.mp3");
    EXPECT_EQ(scan.PathOf("inside.mp3"), root + "/folder.mp3/inside.mp3");
}

// Three files are called Same.mp3 and only the root's own may stay. The copies in a and b are
// dropped whatever order those two folders are walked in.
TEST(DirSearch, FirstFoundWinsForTheSameNameAndTheListIsSorted) {
    const std::string root = MakeTempDir("dups").string();
    WriteSizedFile(root + "/b/Same.mp3", 2000);
    WriteSizedFile(root + "/a/Same.mp3", 2000);
    WriteSizedFile(root + "/Same.mp3", 2000);    // the root's own files come first
    WriteSizedFile(root + "/a/same.mp3", 2000);  // names compare exactly: another song
    WriteSizedFile(root + "/c/zulu.mp3", 2000);
    WriteSizedFile(root + "/c/Alpha.mp3", 2000);
    Scan scan;
    scan.Run(root);
    EXPECT_EQ(scan.Names(),
              (std::vector<std::string>{"Alpha.mp3", "same.mp3", "Same.mp3", "zulu.mp3"}));
    EXPECT_EQ(scan.PathOf("Same.mp3"), root + "/Same.mp3");

    // A second root adds only names not seen yet, and the sort places them.
    const std::string other = MakeTempDir("dups2").string();
    WriteSizedFile(other + "/Same.mp3", 2000);
    WriteSizedFile(other + "/mike.mp3", 2000);
    // The same Scan is used on purpose. Of the two files here Same.mp3 is already known and keeps
    // its first path, so four songs become five, with mike.mp3 between Alpha.mp3 and same.mp3.
    scan.Run(other);
    EXPECT_EQ(scan.Names(), (std::vector<std::string>{"Alpha.mp3", "mike.mp3", "same.mp3",
                                                      "Same.mp3", "zulu.mp3"}));
    EXPECT_EQ(scan.PathOf("Same.mp3"), root + "/Same.mp3");
}

// Both loop and again lead to directories the walk also reaches directly, so it ends only if it
// notices a directory it has already been in. The path of one.mp3 is not checked, because it can
// be reached through music and through again.
TEST(DirSearch, SymbolicLinkLoopsAndDanglingLinksEndCleanly) {
    const std::string root = MakeTempDir("links").string();
    const std::string outside = MakeTempDir("outside").string();
    WriteSizedFile(root + "/music/one.mp3", 2000);
    WriteSizedFile(outside + "/two.mp3", 2000);
    std::filesystem::create_directory_symlink(root, root + "/music/loop");  // back to the top
    std::filesystem::create_directory_symlink(root + "/music", root + "/again");
    std::filesystem::create_directory_symlink(outside, root + "/music/away");
    std::filesystem::create_symlink(outside + "/two.mp3", root + "/linked.mp3");
    std::filesystem::create_symlink(root + "/nowhere.mp3", root + "/dangling.mp3");
    // A link to itself cannot be resolved: an error for that entry only.
    std::filesystem::create_symlink(root + "/self.mp3", root + "/self.mp3");

    ThreadSafeLog log;
    Scan scan;
    const DirSearchResult r = scan.Run(root);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(scan.Names(), (std::vector<std::string>{"linked.mp3", "one.mp3", "two.mp3"}));
    // The dangling link adds nothing to this count; the one error is the link to itself.
    EXPECT_EQ(r.errors, 1u);
    EXPECT_TRUE(log.HasErrorContaining(root + "/self.mp3"));
    // The linked file is listed under the link's name and path; the link target is not a
    // second entry because "two.mp3" is another name.
    EXPECT_EQ(scan.PathOf("linked.mp3"), root + "/linked.mp3");
}

// Runs fn where permissions hold: as root, in a child that became "nobody".
template <typename Fn>
int RunWithoutPrivileges(Fn fn) {
    // Root ignores permission bits, so the check would prove nothing there. The fork leaves the
    // parent's own rights untouched. The group is dropped before the user, since setgid would be
    // refused afterwards. The child leaves with _exit to skip the parent's exit handlers. The
    // result of fn travels as an exit status: keep it within 0 to 255 and away from 100 (rights
    // not dropped) and 101 (child ended abnormally).
    if (::getuid() != 0) return fn();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(100);
        _exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST(DirSearch, AnUnreadableFolderCostsOnlyItsOwnFiles) {
    const auto dir = MakeTempDir("unreadable");
    const std::string root = dir.string();
    WriteSizedFile(root + "/a-open/first.mp3", 2000);
    WriteSizedFile(root + "/b-closed/hidden.mp3", 2000);
    WriteSizedFile(root + "/c-open/last.mp3", 2000);
    // The child must be able to enter what the parent created. The iterator does not yield the top
    // folder itself, so that is opened separately, and b-closed is shut last because this loop
    // would open it again.
    for (auto& p : std::filesystem::recursive_directory_iterator(dir))
        std::filesystem::permissions(p.path(), std::filesystem::perms::all);
    std::filesystem::permissions(dir, std::filesystem::perms::all);
    std::filesystem::permissions(root + "/b-closed", std::filesystem::perms::none);

    // 0: as expected; other codes tell which check failed.
    const int rc = RunWithoutPrivileges([&] {
        // Log and scan are built inside the lambda because it may run in a forked child, whose
        // memory the parent never sees.
        ThreadSafeLog log;
        Scan scan;
        const DirSearchResult r = scan.Run(root);
        if (scan.Names() != std::vector<std::string>{"first.mp3", "last.mp3"}) return 1;
        if (r.errors != 1) return 2;
        if (!log.HasErrorContaining(root + "/b-closed")) return 3;
        return 0;
    });
    std::filesystem::permissions(root + "/b-closed", std::filesystem::perms::all);
    EXPECT_EQ(rc, 0);
}

TEST(DirSearch, OddNamesKeepTheirExactBytesThroughTheStore) {
    const std::string root = MakeTempDir("odd").string();
    // The list includes bytes that are not valid UTF-8. In the latin1 name each hex escape ends at
    // the first character that is no hex digit, the t and then the dot.
    const std::vector<std::string> names = {
        "with space.mp3",       "quote's \"double\".mp3", "new\nline.mp3",  "back\\slash.mp3",
        "latin1-\xe9t\xe9.mp3", "tab\there.mp3",          "日本語の歌.mp3", "Ёлка.mp3",
    };
    for (const std::string& n : names) WriteSizedFile(root + "/" + n, 2000);
    Scan scan;
    scan.Run(root);
    const auto found = scan.library.Snapshot();
    ASSERT_EQ(found.size(), names.size());
    for (const std::string& n : names) EXPECT_EQ(scan.PathOf(n), root + "/" + n) << n;

    // Written and read back through the file store: the same bytes.
    const auto storeDir = MakeTempDir("oddstore");
    {
        // The block closes this store before the file is opened again, so the second reading comes
        // from disk and not from memory.
        engine::FilePrefs prefs(storeDir / "file.prefs");
        engine::EnginePrefs unused(storeDir / "engine.prefs");
        Settings(unused, prefs).SetLibrary(found);
        ASSERT_TRUE(prefs.Flush());
    }
    engine::FilePrefs reread(storeDir / "file.prefs");
    engine::EnginePrefs unused(storeDir / "engine.prefs");
    EXPECT_EQ(Settings(unused, reread).Library(), found);
}

TEST(DirSearch, AStopReturnsAtOnceAndKeepsWhatWasAppended) {
    const std::string root = MakeTempDir("stop").string();
    for (int i = 0; i < 20; ++i) WriteSizedFile(root + "/d" + std::to_string(i) + "/s.mp3", 2000);
    WriteSizedFile(root + "/zz.mp3", 2000);
    WriteSizedFile(root + "/aa.mp3", 2000);
    Scan scan;
    scan.library.AppendIfNew({"mm.mp3", "/x/mm.mp3"});
    // The flag is up before the walk begins, so not even aa.mp3 and zz.mp3 in the root itself may
    // be added; only the entry put in by hand remains.
    scan.stop = true;
    const DirSearchResult r = scan.Run(root);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(scan.Names(), (std::vector<std::string>{"mm.mp3"}));
}

TEST(LoadAllMP3s, MissingDirectoriesAreSkippedAndTheEndIsSignalledLast) {
    const std::string empty = MakeTempDir("emptyroot").string();
    const std::string full = MakeTempDir("fullroot").string();
    WriteSizedFile(full + "/x.mp3", 2000);
    struct Case {
        std::vector<std::string> directories;
        bool hasSDCard;
        size_t songs;
    };
    // The flag for a found directory depends on existence, not on songs: an empty folder sets it.
    // Listing the full folder twice still gives one song.
    const Case cases[] = {
        {{}, false, 0},
        {{"", "/no/such/place", full + "/x.mp3"}, false, 0},  // a file is not a directory
        {{"/no/such/place", empty}, true, 0},
        {{empty, full, full}, true, 1},
    };
    for (const Case& c : cases) {
        SongLibrary library;
        NameCollation collation;
        std::atomic<bool> hasSD{false}, loaded{false}, stop{false};
        LoadAllMP3s({c.directories, kLimits}, library, collation, hasSD, loaded, stop);
        EXPECT_EQ(hasSD.load(), c.hasSDCard);
        // Must be set even when there was nothing to search, or a caller waiting for it would wait
        // on.
        EXPECT_TRUE(loaded.load());
        EXPECT_EQ(library.Size(), c.songs);
    }
}

TEST(ScanWorker, StartStopsTheRunningActionAndTheDestructorJoins) {
    // Declared outside the block because the actions hold references to them until the worker is
    // gone.
    std::atomic<int> finished{0};
    std::atomic<bool> firstSawStop{false};
    {
        ScanWorker worker;
        worker.Start([&](const std::atomic<bool>& stop) {
            while (!stop) std::this_thread::yield();
            firstSawStop = true;
            ++finished;
        });
        EXPECT_TRUE(worker.running());
        worker.Start([&](const std::atomic<bool>& stop) {
            while (!stop) std::this_thread::yield();
            ++finished;
        });
        // No waiting is needed here: the second Start returns only after the first action has
        // ended. The count is exactly 1 because the second action spins until it is told to stop,
        // which happens in the destructor at the end of the block.
        EXPECT_TRUE(firstSawStop);
        EXPECT_EQ(finished, 1);
    }
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace auralume
