/*
 * Gives library tests sized files on disk and a thread-safe record of logged errors.
 * WriteSizedFile throws when the file cannot be made, so a test stops at the cause. ThreadSafeLog
 * listens from construction to destruction, and its readers work on copies taken under the lock.
 */
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace auralume::testing {

// A file of exactly that many bytes (sparse, so large sizes cost nothing).
inline void WriteSizedFile(const std::string& path, off_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    const int rc = ::ftruncate(fd, size);
    ::close(fd);
    // The descriptor is already closed here, so a failed resize does not leak it.
    if (rc != 0) throw std::runtime_error("cannot size " + path);
}

// Log lines, safe to collect from the scan's worker thread.
class ThreadSafeLog {
  public:
    ThreadSafeLog() {
        // The listener holds this object's address, so the object must stay in place until the
        // destructor removes the listener.
        id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view m) {
            std::lock_guard guard(lock_);
            if (level == engine::LogLevel::Error) errors_.emplace_back(m);
        });
    }
    ~ThreadSafeLog() { engine::Log::RemoveListener(id_); }
    std::vector<std::string> errors() const {
        std::lock_guard guard(lock_);
        return errors_;
    }
    bool HasErrorContaining(const std::string& part) const {
        // errors() takes the lock and returns a copy. Holding the non-recursive mutex here as well
        // would deadlock.
        for (const std::string& e : errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

  private:
    mutable std::mutex lock_;
    std::vector<std::string> errors_;
    int id_ = 0;
};

}  // namespace auralume::testing
