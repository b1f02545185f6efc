#include "engine/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <mutex>

namespace engine {

namespace {
void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}
}  // namespace

Mp3Decoder::~Mp3Decoder() {
    if (handle_) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
}

bool Mp3Decoder::Open(const std::string& path, bool scan, std::string& error) {
    InitLibrary();
    int code = MPG123_OK;
    handle_ = mpg123_new(nullptr, &code);
    if (!handle_) {
        error = std::string("mp3 decoder: ") + mpg123_plain_strerror(code);
        return false;
    }
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0.0);
    // After a seek, VBR files decode to silence for a few frames unless enough frames before
    // the target are decoded first to refill the bit reservoir.
    mpg123_param(handle_, MPG123_PREFRAMES, 16, 0.0);
    // Search past a run of garbage (a block of zeros inside a song) instead of giving up after
    // a kilobyte: the scan then finds the real length and playback resumes after the damage.
    // Bounded, since the search is slow (about a second per MiB) and a file that is no MP3 at
    // all is searched to the limit before it fails.
    mpg123_param(handle_, MPG123_RESYNC_LIMIT, 256 * 1024, 0.0);
    // Only float output, whatever the rate and channel count, so no silent conversion happens.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

    if (mpg123_open(handle_, path.c_str()) != MPG123_OK) {
        error = "cannot open " + path + ": " + mpg123_strerror(handle_);
        return false;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        channels < 1 || channels > 2) {
        error = "not an MP3 file: " + path;
        return false;
    }
    // Keep the format fixed from here on; a stream that changes mid-way is read as the first.
    mpg123_format_none(handle_);
    mpg123_format(handle_, rate, channels, encoding);
    if (scan && mpg123_scan(handle_) != MPG123_OK) {
        error = "cannot read " + path + ": " + mpg123_strerror(handle_);
        return false;
    }
    scanned_ = scan;
    const off_t length = mpg123_length(handle_);
    if (length <= 0) {
        error = "no audio in " + path;
        return false;
    }
    rate_ = static_cast<int>(rate);
    channels_ = channels;
    frames_ = static_cast<int64_t>(length);
    return true;
}

bool Mp3Decoder::Scan() {
    if (!handle_ || mpg123_scan(handle_) != MPG123_OK) return false;
    scanned_ = true;
    if (const off_t length = mpg123_length(handle_); length > 0)
        frames_ = static_cast<int64_t>(length);
    return true;
}

bool Mp3Decoder::Seek(int64_t frame) {
    return handle_ && mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0;
}

int64_t Mp3Decoder::Read(std::span<float> out) {
    if (!handle_ || channels_ < 1) return 0;
    size_t bytes = 0;
    int code = MPG123_NEW_FORMAT;
    // A format notice may come with no data; the next call carries on.
    for (int attempt = 0; attempt < 4 && code == MPG123_NEW_FORMAT && bytes == 0; ++attempt)
        code = mpg123_read(handle_, out.data(), out.size() * sizeof(float), &bytes);
    if (code != MPG123_OK && code != MPG123_DONE && code != MPG123_NEW_FORMAT) return 0;
    return static_cast<int64_t>(bytes / sizeof(float)) / channels_;
}

}  // namespace engine
