#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace auralume {

class NameCollation;
class SongLibrary;

// A file is taken when minSize <= its size in bytes < maxSize.
struct ScanLimits {
    int64_t minSize = 0;
    int64_t maxSize = 0;
};

// Directories already searched in this scan, by device and inode: a directory reached again
// (through a symbolic link, a loop, or a second root naming the same storage) is not walked
// twice.
using VisitedDirectories = std::set<std::pair<dev_t, ino_t>>;

struct DirSearchResult {
    size_t appended = 0;
    size_t errors = 0;  // folders or files that could not be read (each one logged)
    bool stopped = false;
};

// "*.mp3" in any case.
bool HasMp3Extension(std::string_view name);
// The last segment of a path. Only '/' separates: on this platform a backslash is an ordinary
// character of a file name.
std::string FileNameOf(std::string_view path);
std::string_view FileNameView(std::string_view path);
// The exact bytes of root followed by the name, with one '/' between them.
std::string JoinPath(std::string_view root, std::string_view name);

// Walks every folder below root (breadth first; the entries of each folder in byte order, so a
// scan is the same on every run), appends each matching file within the limits whose file name
// is not listed yet, then sorts the whole library by name. An unreadable folder or a file that
// vanished costs only itself: the error is logged and the walk goes on. Symbolic links are
// followed, each directory at most once. Checks stop between entries and returns at once when
// it is set (the entries appended so far stay; the sort is skipped).
DirSearchResult DirSearch(const std::string& root, const ScanLimits& limits, SongLibrary& library,
                          const NameCollation& collation, const std::atomic<bool>& stop,
                          VisitedDirectories& visited);

// Whether path names an existing directory (following links). The empty path names none.
bool IsDirectory(const std::string& path);

}  // namespace auralume
