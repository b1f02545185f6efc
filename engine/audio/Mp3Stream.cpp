#include "engine/audio/Mp3Stream.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/Mp3Decoder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBlockFrames = Mp3StreamContent::kBlockFrames;
constexpr size_t kBlocks = Mp3StreamContent::kBlocks;

struct Block {
    uint64_t generation = 0;
    int64_t start = 0;
    int64_t count = 0;
    std::array<float, static_cast<size_t>(kBlockFrames) * 2> frames{};  // always stereo
};

class Mp3StreamReader final : public ClipReader {
  public:
    Mp3StreamReader(std::string path, std::shared_ptr<const ClipLength> length, bool realtime)
        : path_(std::move(path)),
          length_(std::move(length)),
          realtime_(realtime),
          blocks_(kBlocks) {
        worker_ = std::thread([this] { Decode(); });
    }
    ~Mp3StreamReader() override {
        stop_.store(true, std::memory_order_relaxed);
        worker_.join();
    }
    Mp3StreamReader(const Mp3StreamReader&) = delete;
    Mp3StreamReader& operator=(const Mp3StreamReader&) = delete;

    void Frame(int64_t index, float& left, float& right) override {
        left = right = 0.0f;
        if (!Locate(index)) return;
        const Block& b = blocks_[tail_ % kBlocks];
        const auto i = static_cast<size_t>(index - b.start) * 2;
        left = b.frames[i];
        right = b.frames[i + 1];
    }

  private:
    bool Ended() const override { return failed_.load(std::memory_order_acquire); }

    bool HasCurrent() const {
        return holding_ && blocks_[tail_ % kBlocks].generation == generation_;
    }

    // Makes the block holding `index` the ring's tail; false when it is not decoded yet.
    bool Locate(int64_t index) {
        if (HasCurrent()) {
            const Block& b = blocks_[tail_ % kBlocks];
            if (index >= b.start && index < b.start + b.count) return true;
            // Behind, or far ahead of what the decoder is producing: restart it there.
            if (index < b.start || index >= b.start + b.count + 4 * kBlockFrames) Restart(index);
        } else if (!holding_ && !requested_) {
            Restart(index);
        } else if (requestedFrame_ > index ||
                   index >= requestedFrame_ + static_cast<int64_t>(kBlocks) * kBlockFrames) {
            Restart(index);
        }
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        for (;;) {
            if (holding_) {
                tail_++;
                tail_published_.store(tail_, std::memory_order_release);
                holding_ = false;
            }
            if (tail_ == head_.load(std::memory_order_acquire)) {
                if (realtime_ || failed_.load(std::memory_order_acquire)) return false;
                // Headless playback waits for the decoder to stay exact, but only for a decoder
                // that delivers: one that stalls this long is given up, never waited on again.
                if (Clock::now() > deadline) {
                    Log::Error("mp3 stream: " + path_ + " stopped delivering; the song ends");
                    failed_.store(true, std::memory_order_release);
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            holding_ = true;
            const Block& b = blocks_[tail_ % kBlocks];
            if (b.generation != generation_ || index >= b.start + b.count) continue;
            return index >= b.start;
        }
    }

    void Restart(int64_t index) {
        requested_ = true;
        requestedFrame_ = index;
        seekFrame_.store(index, std::memory_order_relaxed);
        generation_++;
        generationRequest_.store(generation_, std::memory_order_release);
    }

    // Worker thread.
    void Decode() {
        Mp3Decoder decoder;
        std::string error;
        // Not scanned: the first block is decoded at once. Seeks scan first, so that they land
        // on the exact frame in VBR files too.
        if (!decoder.Open(path_, false, error)) {
            Log::Error("mp3 stream: " + error);
            failed_.store(true, std::memory_order_release);
            return;
        }
        const int channels = decoder.channels();
        std::vector<float> scratch(static_cast<size_t>(kBlockFrames) * 2);
        uint64_t generation = 0;
        int64_t position = 0;
        // Where the decoder reads next: a restart there needs no seek.
        int64_t decodedUpTo = 0;
        size_t head = 0;
        while (!stop_.load(std::memory_order_relaxed)) {
            const int64_t frames = length_->frames.load(std::memory_order_relaxed);
            const uint64_t wanted = generationRequest_.load(std::memory_order_acquire);
            if (wanted != generation) {
                generation = wanted;
                position =
                    std::clamp<int64_t>(seekFrame_.load(std::memory_order_relaxed), 0, frames);
                if (position != decodedUpTo && !decoder.scanned()) decoder.Scan();
                if (position != decodedUpTo && !decoder.Seek(position)) {
                    // The file changed under us (truncated, replaced): nothing more can come.
                    Log::Error("mp3 stream: cannot seek in " + path_ + "; the song ends");
                    failed_.store(true, std::memory_order_release);
                    return;
                }
            }
            if (generation == 0 || position >= frames ||
                head - tail_published_.load(std::memory_order_acquire) == kBlocks) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            Block& b = blocks_[head % kBlocks];
            const int64_t want = std::min<int64_t>(kBlockFrames, frames - position);
            int64_t got = 0;
            while (got < want) {
                const int64_t n = decoder.Read(
                    std::span<float>(scratch.data(), static_cast<size_t>((want - got) * channels)));
                if (n <= 0) break;
                for (int64_t f = 0; f < n; ++f) {
                    const auto src = static_cast<size_t>(f * channels);
                    const auto dst = static_cast<size_t>((got + f) * 2);
                    b.frames[dst] = scratch[src];
                    b.frames[dst + 1] = scratch[src + static_cast<size_t>(channels - 1)];
                }
                got += n;
            }
            if (got == 0) {
                // Not one frame where the scan found audio: the file was cut or damaged after
                // it was opened. Ending beats playing minutes of silence.
                Log::Error("mp3 stream: " + path_ + " ends early; the song ends");
                failed_.store(true, std::memory_order_release);
                return;
            }
            // A file that decodes a little shorter than its scan still plays out its length.
            std::fill(b.frames.begin() + got * 2, b.frames.begin() + want * 2, 0.0f);
            b.generation = generation;
            b.start = position;
            b.count = want;
            position += want;
            decodedUpTo = position;
            head_.store(++head, std::memory_order_release);
        }
    }

    const std::string path_;
    const std::shared_ptr<const ClipLength> length_;
    const bool realtime_;
    std::vector<Block> blocks_;
    std::thread worker_;

    // Mixing thread only.
    size_t tail_ = 0;
    bool holding_ = false;  // the tail block is the current one, not yet released
    bool requested_ = false;
    int64_t requestedFrame_ = 0;
    uint64_t generation_ = 0;

    // Shared.
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_published_{0};
    std::atomic<uint64_t> generationRequest_{0};
    std::atomic<int64_t> seekFrame_{0};
    std::atomic<bool> failed_{false};
    std::atomic<bool> stop_{false};
};

}  // namespace

std::unique_ptr<ClipReader> Mp3StreamContent::OpenReader(bool realtime) const {
    return std::make_unique<Mp3StreamReader>(path_, length_, realtime);
}

}  // namespace engine
