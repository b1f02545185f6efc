/*
 * Encodes pictures and sound into a file on a background thread. The caller takes a buffer from
 * the pool, fills it and submits it; the worker encodes it, puts it back and drains the sound ring
 * along the way. One mutex guards the pool, the queue, the stop flag and the failure text, while
 * the encoder is left to the worker until Stop has joined it. Stop then closes the file and
 * reports the failure, if there was one.
 */
#include "engine/media/RecordingSession.h"

#include <chrono>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

void LowerThisThreadsPriority() {
#ifdef __linux__
    // On Linux a nice value belongs to the thread that sets it.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

}  // namespace

std::unique_ptr<RecordingSession> RecordingSession::Start(const std::filesystem::path& file,
                                                          const VideoEncoderSettings& settings,
                                                          SampleRing* sound, std::string& error,
                                                          int64_t byteLimit) {
    std::unique_ptr<RecordingSession> s(new RecordingSession());
    s->file_ = file;
    s->settings_ = settings;
    s->encoder_.SetByteLimit(byteLimit);
    // When this fails no thread exists yet, so the destructor finds nothing to join and skips
    // Stop.
    if (!s->encoder_.Open(file, settings, error)) return nullptr;
    for (auto& b : s->buffers_) s->free_.push_back(&b);
    s->sound_ = sound;
    if (sound) sound->Open();
    // Started last, because Run uses the encoder, the pool and sound_ from its first pass.
    s->worker_ = std::thread([raw = s.get()] { raw->Run(); });
    return s;
}

RecordingSession::~RecordingSession() {
    if (worker_.joinable()) {
        std::string ignored;
        Stop(ignored);
    }
}

std::vector<uint8_t>* RecordingSession::AcquireBuffer(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) freed_.wait(lock, [&] { return !free_.empty() || stopping_ || failed(); });
    // A caller that does not wait loses this picture when the pool is empty; once stopping, even a
    // free buffer is refused. Both count as dropped.
    if (free_.empty() || stopping_) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return nullptr;
    }
    std::vector<uint8_t>* b = free_.back();
    free_.pop_back();
    return b;
}

void RecordingSession::Submit(std::vector<uint8_t>* buffer, int width, int height, PixelOrder order,
                              int64_t frameIndex) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({buffer, width, height, order, frameIndex});
    }
    wake_.notify_one();
}

std::string RecordingSession::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

void RecordingSession::Fail(const std::string& why) {
    {
        std::lock_guard lock(mutex_);
        failure_ = why;
        // Set under the mutex, so a waiter in AcquireBuffer cannot test its condition just before
        // the change and then sleep through the notify.
        failed_.store(true, std::memory_order_release);
    }
    freed_.notify_all();
}

void RecordingSession::EndSound() {
    if (sound_) sound_->Close();
}

bool RecordingSession::DrainSound(std::vector<float>& scratch) {
    if (!sound_) return true;
    while (true) {
        const size_t n = sound_->Read(scratch.data(), scratch.size());
        // A frame holds one sample per channel: 9600 floats in stereo are 4800 frames.
        const int frames = static_cast<int>(n) / settings_.channels;
        if (frames == 0) return true;
        soundFrames_ += frames;
        std::string error;
        if (!encoder_.WriteAudio(scratch.data(), frames, error)) {
            Fail(error);
            return false;
        }
    }
}

void RecordingSession::Run() {
    // The frames come first: the worker mostly runs in the time they leave idle, and the picture
    // pool and four seconds of sound ring carry it over the busy stretches.
    LowerThisThreadsPriority();
    // Room for a tenth of a second: 48000 Hz stereo gives 4800 * 2 = 9600 floats.
    std::vector<float> scratch(static_cast<size_t>(settings_.sampleRate / 10) *
                               static_cast<size_t>(settings_.channels));
    bool ok = true;
    int64_t picturesWritten = 0;
    while (true) {
        Picture picture;
        bool stop = false;
        {
            std::unique_lock lock(mutex_);
            // The sound keeps coming while no picture does: look at it every 20 ms.
            wake_.wait_for(lock, std::chrono::milliseconds(20),
                           [&] { return stopping_ || !queue_.empty(); });
            if (!queue_.empty()) {
                picture = queue_.front();
                queue_.pop_front();
            } else {
                // Looked at only when the queue is empty, so pictures submitted before Stop are
                // still encoded.
                stop = stopping_;
            }
        }
        // The sound waits in its ring until the first picture is in: the file's first fragment
        // must start with a picture, or players misplace the sound that came before it.
        if (ok && picturesWritten > 0) ok = DrainSound(scratch);
        if (picture.buffer) {
            std::string error;
            if (ok && !encoder_.WriteVideo(picture.buffer->data(), picture.width, picture.height,
                                           picture.order, picture.frameIndex, error)) {
                Fail(error);
                ok = false;
            }
            ++picturesWritten;
            {
                // The buffer goes back even after an error, so the pool does not run dry while the
                // queue empties.
                std::lock_guard lock(mutex_);
                free_.push_back(picture.buffer);
            }
            freed_.notify_all();
        }
        if (stop) break;
    }
    // Picks up sound that reached the ring after the loop's last drain.
    if (ok) DrainSound(scratch);
}

bool RecordingSession::Stop(std::string& error, int64_t endFrameIndex) {
    EndSound();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Releases a caller blocked in AcquireBuffer, which then gets null.
    freed_.notify_all();
    // With the worker gone, the encoder calls below need no lock.
    if (worker_.joinable()) worker_.join();
    std::string closing;
    if (!failed() && encoder_.isOpen() && !encoder_.RepeatLastPicture(endFrameIndex, closing))
        Fail(closing);
    // Close runs after a failure too, but the stored failure is then what the caller sees.
    const bool complete = encoder_.Close(closing) && !failed();
    if (failed())
        error = failure();
    else if (!complete)
        error = closing;
    return complete;
}

}  // namespace engine
