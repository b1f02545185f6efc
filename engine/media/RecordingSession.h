#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SampleRing.h"
#include "engine/media/VideoCodecs.h"
#include "engine/media/VideoEncoder.h"

namespace engine {

// One recording: pictures handed over by the main thread and the sound of a SampleRing are
// encoded into a file on a worker thread, so the frame loop never waits for the encoder. When
// the worker falls behind, pictures are dropped (the previous one shows longer), never queued
// without bound. An encoder or disk failure stops the worker; what was written stays playable.
class RecordingSession final : public VideoRecording {
  public:
    // Main thread. Creates the file and starts the worker; null with the reason in `error`.
    // `sound` (may be null) is opened now and read by the worker until Stop.
    static std::unique_ptr<RecordingSession> Start(const std::filesystem::path& file,
                                                   const VideoEncoderSettings& settings,
                                                   SampleRing* sound, std::string& error,
                                                   int64_t byteLimit = -1);
    ~RecordingSession() override;
    RecordingSession(const RecordingSession&) = delete;
    RecordingSession& operator=(const RecordingSession&) = delete;

    // --- main thread ---
    // A buffer to fill with the next picture, or null when every buffer waits for the worker.
    // With `wait`, waits for the worker to free one instead (null only once it has failed): for
    // the closing picture, which must not be left out.
    std::vector<uint8_t>* AcquireBuffer(bool wait = false) override;
    // Queues a filled buffer: rows of pixels in `order`, bottom first, shown from frameIndex on.
    void Submit(std::vector<uint8_t>* buffer, int width, int height, PixelOrder order,
                int64_t frameIndex) override;
    // True once the worker stopped on an error; the reason in failure().
    bool failed() const override { return failed_.load(std::memory_order_acquire); }
    std::string failure() const override;
    // No more sound is taken from now on, so the file ends where the user stopped even while
    // the worker still encodes what came before. Stop does it too.
    void EndSound() override;
    // Ends the recording: encodes what is queued, shows the last picture until endFrameIndex
    // (so picture and sound end together however sparse the pictures were) and completes the
    // file. False (with the reason) when the file holds only what was complete before a failure.
    bool Stop(std::string& error, int64_t endFrameIndex = -1) override;
    int64_t droppedPictures() const override { return dropped_.load(std::memory_order_relaxed); }
    // Sound frames handed to the encoder (valid after Stop).
    int64_t soundFrames() const override { return soundFrames_; }
    const std::filesystem::path& file() const override { return file_; }
    const VideoEncoderSettings& settings() const override { return settings_; }

  private:
    struct Picture {
        std::vector<uint8_t>* buffer = nullptr;
        int width = 0, height = 0;
        PixelOrder order = PixelOrder::Rgba;
        int64_t frameIndex = 0;
    };
    static constexpr int kBuffers = 4;

    RecordingSession() = default;
    void Run();
    void Fail(const std::string& why);
    // Worker: encodes the sound that has arrived; false on failure.
    bool DrainSound(std::vector<float>& scratch);

    std::filesystem::path file_;
    VideoEncoderSettings settings_;
    VideoEncoder encoder_;
    SampleRing* sound_ = nullptr;
    std::vector<std::vector<uint8_t>> buffers_{kBuffers};

    mutable std::mutex mutex_;  // guards free_, queue_, stopping_, failure_
    std::condition_variable wake_;
    std::condition_variable freed_;
    std::vector<std::vector<uint8_t>*> free_;
    std::deque<Picture> queue_;
    bool stopping_ = false;
    std::string failure_;
    std::atomic<bool> failed_{false};
    std::atomic<int64_t> dropped_{0};
    int64_t soundFrames_ = 0;  // worker, then read after the join
    std::thread worker_;
};

}  // namespace engine
