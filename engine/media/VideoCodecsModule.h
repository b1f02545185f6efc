#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/VideoCodecs.h"

namespace engine {

// Loads the video module (a shared library that holds the encoders and everything they link)
// from fixed places the program names, never from a path that input could choose. Loading it
// costs tens of milliseconds and many mapped libraries, so a program loads it when it is about
// to be needed: in the background ahead of time, or at the first use, which waits for it. A
// module that is missing or broken is a reason to show, not a crash. Once loaded it stays for
// the life of the process (its objects' code lives in it). Main thread, but the load itself may
// run on a worker.
class VideoCodecsModule {
  public:
    // The first candidate that exists is loaded; the others are not tried after it.
    explicit VideoCodecsModule(std::vector<std::filesystem::path> candidates);
    ~VideoCodecsModule();
    VideoCodecsModule(const VideoCodecsModule&) = delete;
    VideoCodecsModule& operator=(const VideoCodecsModule&) = delete;

    // Starts the load on a worker thread, unless it has started already.
    void LoadInBackground();
    // The module's codecs, loaded now or waited for; null with the reason in `error`, the same
    // reason at every call.
    VideoCodecs* Get(std::string& error);

  private:
    void Load();

    const std::vector<std::filesystem::path> candidates_;
    std::mutex mutex_;  // guards started_ and worker_
    bool started_ = false;
    std::thread worker_;
    // Written by the load, read after it is joined.
    VideoCodecs* codecs_ = nullptr;
    std::string failure_;
};

}  // namespace engine
