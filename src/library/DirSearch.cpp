/*
 * Finds the mp3 files below a folder and adds them to the song library. DirSearch works through a
 * queue of folders: it opens one, checks by device and inode that it is new, reads all its names,
 * sorts them, and then takes files or queues subfolders. The set of visited folders belongs to the
 * caller, so it can span several roots. The small path and name helpers work on plain bytes,
 * independent of the locale.
 */
#include "src/library/DirSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "src/library/NameCollation.h"
#include "src/library/SongLibrary.h"

namespace auralume {
namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Only A to Z change. The C library's tolower depends on the locale and needs care with negative
// char values; this does neither.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A copy of what readdir returned, needed because its buffer may be overwritten by the next call.
struct FolderEntry {
    std::string name;
    unsigned char type;
};

// Reads the names of one open folder; false (errno set) when reading failed part-way.
bool ReadFolder(DIR* dir, std::vector<FolderEntry>& out) {
    while (true) {
        // readdir returns null both at the end and on failure, and leaves errno alone at the end.
        // Clearing it before each call is what makes the two distinguishable.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) return errno == 0;
        const char* n = e->d_name;
        // "." and ".." are skipped, but other names starting with a dot, such as ".music" or
        // "..a", are kept.
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
        out.push_back({n, e->d_type});
    }
}

}  // namespace

bool HasMp3Extension(std::string_view name) {
    static constexpr std::string_view kExt = ".mp3";
    // Guards the subtraction below, which would wrap around for a shorter name. The name ".mp3"
    // itself passes.
    if (name.size() < kExt.size()) return false;
    const std::string_view tail = name.substr(name.size() - kExt.size());
    for (size_t i = 0; i < kExt.size(); ++i)
        if (AsciiLower(tail[i]) != kExt[i]) return false;
    return true;
}

std::string_view FileNameView(std::string_view path) {
    const size_t slash = path.rfind('/');
    // A path ending in '/' yields an empty name. The view points into path and must not outlive
    // it.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string FileNameOf(std::string_view path) {
    return std::string(FileNameView(path));
}

std::string JoinPath(std::string_view root, std::string_view name) {
    std::string out(root);
    // "/music" and "/music/" both give "/music/a.mp3", while an empty root gives "/a.mp3".
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

bool IsDirectory(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DirSearchResult DirSearch(const std::string& root, const ScanLimits& limits, SongLibrary& library,
                          const NameCollation& collation, const std::atomic<bool>& stop,
                          VisitedDirectories& visited) {
    DirSearchResult result;
    std::deque<std::string> folders{root};
    std::vector<FolderEntry> entries;
    std::vector<std::string> subfolders;
    while (!folders.empty()) {
        if (stop.load(std::memory_order_relaxed)) {
            result.stopped = true;
            return result;
        }
        // Moved out before the pop, which destroys the queue's own string.
        const std::string folder = std::move(folders.front());
        folders.pop_front();

        // O_DIRECTORY makes the open fail if the path is no longer a folder, and O_CLOEXEC keeps
        // the descriptor out of programs started meanwhile.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            engine::Log::Error("library scan: cannot open the folder " + folder + ": " +
                               ErrnoText(errno));
            ++result.errors;
            continue;
        }
        struct stat self {};
        // Asking the open descriptor, not the path, identifies the very folder that will be read.
        // A failed insert means it was walked before, which also ends loops made by links.
        if (::fstat(fd, &self) != 0 || !visited.insert({self.st_dev, self.st_ino}).second) {
            ::close(fd);
            continue;
        }
        // On success the stream owns fd and closedir closes it; on failure fd is still ours to
        // close.
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            engine::Log::Error("library scan: cannot read the folder " + folder + ": " +
                               ErrnoText(errno));
            ::close(fd);
            ++result.errors;
            continue;
        }
        entries.clear();
        if (!ReadFolder(dir, entries)) {
            // What was read before the failure is still walked.
            engine::Log::Error("library scan: reading the folder " + folder +
                               " failed: " + ErrnoText(errno));
            ++result.errors;
        }
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });

        subfolders.clear();
        for (const FolderEntry& entry : entries) {
            if (stop.load(std::memory_order_relaxed)) {
                ::closedir(dir);
                result.stopped = true;
                return result;
            }
            const bool mp3 = HasMp3Extension(entry.name);
            // The folder listing tells most types for free; a stat is needed only for links,
            // unknown types and the files that may be taken.
            if (entry.type == DT_DIR) {
                subfolders.push_back(JoinPath(folder, entry.name));
                continue;
            }
            // A socket or "cover.jpg" ends here without a stat. A link goes on whatever its name,
            // since it may lead to a folder.
            if (entry.type != DT_LNK && entry.type != DT_UNKNOWN && (entry.type != DT_REG || !mp3))
                continue;
            struct stat st {};
            // The flag 0 follows links, so st describes the target.
            if (::fstatat(::dirfd(dir), entry.name.c_str(), &st, 0) != 0) {
                // Saved at once, because building the message below could change errno.
                const int err = errno;
                // A dangling link or a file deleted since the listing: nothing to take.
                if (err == ENOENT) continue;
                engine::Log::Error("library scan: cannot read " + JoinPath(folder, entry.name) +
                                   ": " + ErrnoText(err));
                ++result.errors;
                continue;
            }
            // The queued path keeps the link's name, not that of its target.
            if (S_ISDIR(st.st_mode)) {
                subfolders.push_back(JoinPath(folder, entry.name));
                continue;
            }
            // Links and unknown types got this far with any name, so the extension counts here
            // again. A link is judged by its own name.
            if (!mp3 || !S_ISREG(st.st_mode)) continue;
            const auto size = static_cast<int64_t>(st.st_size);
            if (size < limits.minSize || size >= limits.maxSize) continue;
            // A name that is already listed is refused and not counted.
            if (library.AppendIfNew({entry.name, JoinPath(folder, entry.name)})) ++result.appended;
        }
        ::closedir(dir);
        // Added at the back, so the folders waiting from the current level come before these
        // deeper ones.
        for (std::string& sub : subfolders) folders.push_back(std::move(sub));
    }
    // Sorts everything in the library, including songs from earlier roots, even if this root added
    // none.
    library.Sort(collation);
    return result;
}

}  // namespace auralume
