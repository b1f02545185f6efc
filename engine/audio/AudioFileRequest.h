#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

// Loads an audio file named by a "file://" address on a worker thread. The clip streams from
// the file while it plays. Files up to exactScanBytes are walked for their exact length before
// the request is done; a longer one is done as soon as it decodes, with the length its header or
// bit rate gives, and the worker then walks it and refines the clip's length (a fraction of a
// second for a long song), so the first sound never waits for a walk of the whole file.
class AudioFileRequest {
  public:
    static constexpr uint64_t kExactScanBytes = 16u << 20;
    static std::shared_ptr<AudioFileRequest> Start(std::string url,
                                                   uint64_t exactScanBytes = kExactScanBytes);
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
