#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

// Loads an audio file named by a "file://" address on a worker thread. The clip streams from
// the file while it plays; its exact length is known once the request is done.
class AudioFileRequest {
  public:
    static std::shared_ptr<AudioFileRequest> Start(std::string url);
    ~AudioFileRequest();
    AudioFileRequest(const AudioFileRequest&) = delete;
    AudioFileRequest& operator=(const AudioFileRequest&) = delete;

    bool isDone() const;
    bool failed() const;
    std::string error() const;
    // The clip once done and not failed; null otherwise or when already taken.
    std::shared_ptr<AudioClip> TakeClip();

    // Blocks until done (tests and tools; the app polls isDone from a sequence).
    void Wait();

    // The path a "file://" address names: percent escapes decoded unless the raw path exists.
    static std::string PathFromUrl(const std::string& url);

  private:
    struct State;
    AudioFileRequest();

    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace engine
