#include "engine/audio/AudioFileRequest.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/Mp3Stream.h"
#include "engine/core/BackgroundWork.h"

namespace engine {

struct AudioFileRequest::State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    // Dropped before done, or waited for: the worker need not wait for an offline turn.
    std::atomic<bool> runNow{false};
    std::string error;
    std::shared_ptr<AudioClip> clip;
};

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Loaded {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<ClipLength> length;
    std::string path;
};

Loaded Load(const std::string& url, uint64_t exactScanBytes, std::string& error) {
    constexpr std::string_view kScheme = "file://";
    if (url.rfind(kScheme, 0) != 0) {
        error = "not a file:// address: " + url;
        return {};
    }
    const std::string path = AudioFileRequest::PathFromUrl(url);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file: " + path;
        return {};
    }
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (size == 0) {
        error = "empty file: " + path;
        return {};
    }
    const bool scan = size <= exactScanBytes;
    Mp3Decoder decoder;
    if (!decoder.Open(path, scan, error)) return {};
    // Something that only looks like MPEG audio decodes to nothing; catch it here.
    std::vector<float> probe(static_cast<size_t>(4096 * decoder.channels()));
    if (decoder.Read(probe) <= 0) {
        error = "cannot decode " + path;
        return {};
    }
    auto length = std::make_shared<ClipLength>(decoder.frames(), scan);
    auto content =
        std::make_shared<const Mp3StreamContent>(path, decoder.channels(), decoder.rate(), length);
    auto clip =
        AudioClip::FromContent(std::filesystem::path(path).stem().string(), decoder.channels(),
                               decoder.rate(), length, std::move(content));
    return {std::move(clip), std::move(length), path};
}

// The estimate a header or the first frame's bit rate gives becomes the counted length. A file
// that cannot be walked keeps its estimate, which the stream plays out either way.
void RefineLength(const std::string& path, ClipLength& length) {
    Mp3Decoder decoder;
    std::string error;
    if (decoder.Open(path, true, error))
        length.Refine(decoder.frames());
    else
        length.Refine(length.frames.load(std::memory_order_relaxed));
}

}  // namespace

std::string AudioFileRequest::PathFromUrl(const std::string& url) {
    std::string raw = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    std::error_code ec;
    if (raw.find('%') == std::string::npos || std::filesystem::exists(raw, ec)) return raw;
    std::string decoded;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size()) {
            const int hi = HexDigit(raw[i + 1]);
            const int lo = HexDigit(raw[i + 2]);
            if (hi >= 0 && lo >= 0) {
                decoded += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        decoded += raw[i];
    }
    return decoded;
}

AudioFileRequest::AudioFileRequest() : state_(std::make_shared<State>()) {}

// Once done, the worker only refines a length that the clip shares, so it is let go on its own
// rather than holding up whoever drops the request.
AudioFileRequest::~AudioFileRequest() {
    if (!worker_.joinable()) return;
    if (isDone()) {
        worker_.detach();
    } else {
        state_->runNow.store(true);
        BackgroundWork::Nudge();
        worker_.join();
    }
}

std::shared_ptr<AudioFileRequest> AudioFileRequest::Start(std::string url,
                                                          uint64_t exactScanBytes) {
    std::shared_ptr<AudioFileRequest> request(new AudioFileRequest());
    // The token covers the length walk too: it changes the clip's length that a frame reads.
    request->worker_ = std::thread([state = request->state_, url = std::move(url), exactScanBytes,
                                    work = BackgroundWork::Begin()]() mutable {
        work.AwaitTurn(&state->runNow);
        std::string error;
        Loaded loaded = Load(url, exactScanBytes, error);
        if (!loaded.clip && error.empty()) error = "cannot load " + url;
        {
            std::lock_guard lock(state->mutex);
            state->clip = loaded.clip;
            state->error = std::move(error);
            state->done = true;
            state->changed.notify_all();
        }
        if (loaded.length && !loaded.length->exact.load(std::memory_order_acquire))
            RefineLength(loaded.path, *loaded.length);
        work.Release();
    });
    return request;
}

bool AudioFileRequest::isDone() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

bool AudioFileRequest::failed() const {
    std::lock_guard lock(state_->mutex);
    return state_->done && !state_->error.empty();
}

std::string AudioFileRequest::error() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
}

std::shared_ptr<AudioClip> AudioFileRequest::TakeClip() {
    std::lock_guard lock(state_->mutex);
    return state_->done ? std::move(state_->clip) : nullptr;
}

void AudioFileRequest::Wait() {
    state_->runNow.store(true);
    BackgroundWork::Nudge();
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [this] { return state_->done; });
}

}  // namespace engine
