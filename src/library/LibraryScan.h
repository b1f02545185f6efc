#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "src/library/DirSearch.h"

namespace auralume {

class NameCollation;
class SongLibrary;

// What one scan reads, copied when it starts so the main thread may change its own fields
// while the worker runs.
struct ScanRequest {
    std::vector<std::string> directories;
    ScanLimits limits;
};

// The scan itself (on the worker thread): every existing directory in order sets hasSDCard and
// is searched; filesLoaded is set last, after the final sort, and only when the scan was not
// stopped.
void LoadAllMP3s(const ScanRequest& request, SongLibrary& library, const NameCollation& collation,
                 std::atomic<bool>& hasSDCard, std::atomic<bool>& filesLoaded,
                 const std::atomic<bool>& stop);

// One worker thread at a time. Stopping is cooperative: the action gets a stop flag to check,
// and Stop waits for it to return. The destructor stops, so a worker never outlives the data it
// was given.
class ScanWorker {
  public:
    using Action = std::function<void(const std::atomic<bool>& stop)>;

    ScanWorker() = default;
    ~ScanWorker() { Stop(); }
    ScanWorker(const ScanWorker&) = delete;
    ScanWorker& operator=(const ScanWorker&) = delete;

    // Stops a running action first.
    void Start(Action action);
    void Stop();
    bool running() const { return thread_.joinable() && !finished_.load(); }

  private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{true};
};

}  // namespace auralume
