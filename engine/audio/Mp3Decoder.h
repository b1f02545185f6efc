#pragma once

#include <cstdint>
#include <span>
#include <string>

struct mpg123_handle_struct;

namespace engine {

// One open MP3 file decoding to float frames at its own rate, mono or stereo. Not thread safe;
// each user opens its own.
class Mp3Decoder {
  public:
    Mp3Decoder() = default;
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Opens and reads the format; with `scan`, also walks the whole file for the exact length.
    // Returns false with `error` set when the file is missing or holds no MPEG audio.
    bool Open(const std::string& path, bool scan, std::string& error);

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    // Frames per channel (after a scan exact, as decoding yields them).
    int64_t frames() const { return frames_; }

    // Walks the whole file for the exact length and seek points (a later Open-time scan); the
    // read position stays where it was.
    bool Scan();
    bool scanned() const { return scanned_; }

    bool Seek(int64_t frame);
    // Decodes up to out.size() / channels() frames into `out` (interleaved); returns the frames
    // written, 0 at the end or on a decode error.
    int64_t Read(std::span<float> out);

  private:
    mpg123_handle_struct* handle_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    bool scanned_ = false;
};

}  // namespace engine
