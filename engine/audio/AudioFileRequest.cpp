#include "engine/audio/AudioFileRequest.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/Mp3Stream.h"

namespace engine {

struct AudioFileRequest::State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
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

std::shared_ptr<AudioClip> Load(const std::string& url, std::string& error) {
    constexpr std::string_view kScheme = "file://";
    if (url.rfind(kScheme, 0) != 0) {
        error = "not a file:// address: " + url;
        return nullptr;
    }
    const std::string path = AudioFileRequest::PathFromUrl(url);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file: " + path;
        return nullptr;
    }
    if (std::filesystem::file_size(path, ec) == 0) {
        error = "empty file: " + path;
        return nullptr;
    }
    Mp3Decoder decoder;
    if (!decoder.Open(path, true, error)) return nullptr;
    // Something that only looks like MPEG audio decodes to nothing; catch it here.
    std::vector<float> probe(static_cast<size_t>(4096 * decoder.channels()));
    if (decoder.Read(probe) <= 0) {
        error = "cannot decode " + path;
        return nullptr;
    }
    auto content = std::make_shared<const Mp3StreamContent>(path, decoder.channels(),
                                                            decoder.rate(), decoder.frames());
    return AudioClip::FromContent(std::filesystem::path(path).stem().string(), decoder.channels(),
                                  decoder.rate(), decoder.frames(), std::move(content));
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

AudioFileRequest::~AudioFileRequest() {
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<AudioFileRequest> AudioFileRequest::Start(std::string url) {
    std::shared_ptr<AudioFileRequest> request(new AudioFileRequest());
    request->worker_ = std::thread([state = request->state_, url = std::move(url)] {
        std::string error;
        auto clip = Load(url, error);
        if (!clip && error.empty()) error = "cannot load " + url;
        std::lock_guard lock(state->mutex);
        state->clip = std::move(clip);
        state->error = std::move(error);
        state->done = true;
        state->changed.notify_all();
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
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [this] { return state_->done; });
}

}  // namespace engine
