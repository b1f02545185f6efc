/*
 * Passes values from one pushing thread to one popping thread through a ring. Both counters only
 * grow, and their difference is the fill level: with Capacity 8, head 10 and tail 2 mean full, and
 * head 10 maps to slot 2.
 */
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace engine {

// Bounded single-producer single-consumer queue: no locks, no allocation after construction, so
// the audio thread may pop from it.
template <typename T, size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

  public:
    bool TryPush(const T& value) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) == Capacity) return false;
        items_[head & (Capacity - 1)] = value;
        // Release makes the item visible before the new head; the acquire load in TryPop pairs
        // with it.
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    std::optional<T> TryPop() {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return std::nullopt;
        T value = items_[tail & (Capacity - 1)];
        // The slot is handed back only after the copy, or the producer could overwrite it
        // mid-read.
        tail_.store(tail + 1, std::memory_order_release);
        return value;
    }

  private:
    std::array<T, Capacity> items_{};
    // Separate cache lines keep the two threads from slowing each other down.
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine
