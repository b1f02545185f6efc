#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

// A bounded single-producer single-consumer ring of float samples for bulk transfer: the mixing
// thread writes blocks, one reader takes them. No locks; nothing allocated after construction.
// While closed the writer drops everything, so a ring can stay attached to the mixer for life.
class SampleRing {
  public:
    // Capacity is rounded up to a power of two.
    explicit SampleRing(size_t capacity) {
        size_t c = 1;
        while (c < capacity) c <<= 1;
        buffer_.resize(c);
    }

    // --- reader's thread ---
    // Opening empties the ring; samples written from then on are kept.
    void Open() {
        const size_t head = head_.load(std::memory_order_acquire);
        tail_.store(head, std::memory_order_release);
        openedAt_.store(head, std::memory_order_relaxed);
        dropped_.store(0, std::memory_order_relaxed);
        open_.store(true, std::memory_order_release);
    }
    void Close() { open_.store(false, std::memory_order_release); }
    // Copies up to out.size() samples; returns how many.
    size_t Read(float* out, size_t count) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        const size_t n = std::min(count, head_.load(std::memory_order_acquire) - tail);
        CopyOut(tail, out, n);
        tail_.store(tail + n, std::memory_order_release);
        return n;
    }
    // Samples the writer had to drop because the reader fell behind.
    size_t dropped() const { return dropped_.load(std::memory_order_relaxed); }
    // Samples written since Open, dropped ones included: the clock of the sound (any thread).
    size_t writtenSinceOpen() const {
        return head_.load(std::memory_order_acquire) - openedAt_.load(std::memory_order_relaxed) +
               dropped();
    }

    // --- writer's (mixing) thread ---
    void Write(const float* samples, size_t count) {
        if (!open_.load(std::memory_order_acquire)) return;
        const size_t head = head_.load(std::memory_order_relaxed);
        const size_t space = buffer_.size() - (head - tail_.load(std::memory_order_acquire));
        const size_t n = std::min(count, space);
        if (n < count) dropped_.fetch_add(count - n, std::memory_order_relaxed);
        CopyIn(head, samples, n);
        head_.store(head + n, std::memory_order_release);
    }

  private:
    void CopyIn(size_t at, const float* from, size_t n) {
        const size_t mask = buffer_.size() - 1;
        const size_t first = std::min(n, buffer_.size() - (at & mask));
        std::memcpy(&buffer_[at & mask], from, first * sizeof(float));
        if (n > first) std::memcpy(&buffer_[0], from + first, (n - first) * sizeof(float));
    }
    void CopyOut(size_t at, float* to, size_t n) const {
        const size_t mask = buffer_.size() - 1;
        const size_t first = std::min(n, buffer_.size() - (at & mask));
        std::memcpy(to, &buffer_[at & mask], first * sizeof(float));
        if (n > first) std::memcpy(to + first, &buffer_[0], (n - first) * sizeof(float));
    }

    std::vector<float> buffer_;
    std::atomic<bool> open_{false};
    std::atomic<size_t> dropped_{0};
    std::atomic<size_t> openedAt_{0};
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine
