#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/BackgroundWork.h"

namespace engine {

// Writes store files on a worker thread, so that a frame never waits for the disk: an fsync on
// a busy disk takes tens to hundreds of milliseconds. The owner hands over a store's text and
// later takes the results back on its own thread. Each write holds a BackgroundWork token, so an
// offline run still sees every result at the same frame.
class StoreWriter {
  public:
    struct Result {
        std::filesystem::path file;
        uint64_t changes = 0;
        std::string failure;  // empty when written
    };

    StoreWriter();
    // Writes what waits, then stops.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void Submit(std::filesystem::path file, std::string text, uint64_t changes);
    // Results of the writes finished so far, oldest first.
    std::vector<Result> TakeResults();
    // Blocks until every submitted write has finished.
    void Drain();

  private:
    struct Job {
        std::filesystem::path file;
        std::string text;
        uint64_t changes = 0;
        BackgroundWork::Token work;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    bool busy_ = false;
    bool stopping_ = false;
    // Lets a worker waiting for its offline turn go when the writer stops.
    std::atomic<bool> stopFlag_{false};
    std::thread worker_;
};

}  // namespace engine
