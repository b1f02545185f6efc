#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Files named from outside (options, scripts, the data directory) may be FIFOs, devices or
// directories: opening or reading one of those can block for ever or never end. These open
// only regular files, without blocking, and cap what they read.

struct FileReadResult {
    std::optional<std::string> text;  // empty optional when refused or unreadable
    bool missing = false;             // the file does not exist (not an error for optional files)
    std::string error;                // why, for the log or the user
};

// The whole file, when it is a regular file of at most maxBytes.
FileReadResult ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// Opens `path` for writing (truncating, or appending) only when it is missing or a regular
// file; returns the descriptor, or -1 with `error` set. Never blocks on a FIFO.
int OpenRegularFileForWriting(const std::filesystem::path& path, bool append, std::string& error);

// Writes all of `bytes` to the regular file at `path` (truncating); false with `error` set.
bool WriteRegularFile(const std::filesystem::path& path, const std::string& bytes,
                      std::string& error);

}  // namespace engine
