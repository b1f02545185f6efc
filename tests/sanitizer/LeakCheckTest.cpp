#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using SlotFunction = void** (*)();

uintptr_t Address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// Takes 8-byte chunks (the size of the module's thread-local block) until the allocator, handing
// them out a fixed step apart, would give the next one 16 bytes past a page start. Returns the
// chunks taken, for the caller to free.
std::vector<void*> LeadNextSmallChunkToAPageStart() {
    std::vector<void*> taken;
    taken.reserve(1 << 16);
    for (size_t i = 0; i < taken.capacity(); ++i) {
        taken.push_back(std::malloc(8));
        if (i == 0) continue;
        const auto step = static_cast<intptr_t>(Address(taken[i]) - Address(taken[i - 1]));
        if ((step == 32 || step == -32) && (Address(taken[i]) + step) % 4096 == 16) break;
    }
    return taken;
}

// A thread whose block of the module's thread-local data starts 16 bytes past a page, holding a
// heap block only through that data, parked until released.
class SlotHolder {
  public:
    explicit SlotHolder(SlotFunction slotOf) : thread_([this, slotOf] { Run(slotOf); }) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return placed_; });
    }
    ~SlotHolder() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    bool atPageStartPlus16() const { return slotAddress_ % 4096 == 16; }

  private:
    void Run(SlotFunction slotOf) {
        std::vector<void*> taken = LeadNextSmallChunkToAPageStart();
        void** slot = slotOf();
        *slot = std::malloc(64);
        for (void* p : taken) std::free(p);
        std::unique_lock lock(mutex_);
        slotAddress_ = Address(slot);
        placed_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
        std::free(*slot);
        *slot = nullptr;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool placed_ = false, released_ = false;
    uintptr_t slotAddress_ = 0;
    std::thread thread_;
};

// The checker stops every thread and scans each one's thread-local blocks. One that starts 16
// bytes past a page must be scanned for what it is, not from bounds guessed out of the bytes
// before it (the tracer then read from near address zero and the whole test process died after
// its tests had passed); and what only such a block points to is no leak.
TEST(LeakCheck, SurvivesAndHonoursAThreadLocalBlockJustPastAPageStart) {
    void* module = dlopen(AURALUME_TLS_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto slotOf = reinterpret_cast<SlotFunction>(dlsym(module, "auralume_thread_local_slot"));
    ASSERT_NE(slotOf, nullptr) << dlerror();

    // Other allocations can come between; a fresh thread tries again.
    bool placed = false;
    for (int attempt = 0; attempt < 8 && !placed; ++attempt) {
        SlotHolder holder(slotOf);
        if (!holder.atPageStartPlus16()) continue;
        placed = true;
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    }
    EXPECT_TRUE(placed) << "no thread-local block landed 16 bytes past a page start";
    dlclose(module);
}

// The check still finds a real leak: a block whose only trace is an address the checker cannot
// read as one, left by a thread that has ended.
TEST(LeakCheck, ReportsABlockNothingPointsTo) {
    constexpr uintptr_t kMask = 0xa5a5a5a5a5a5a5a5u;
    std::atomic<uintptr_t> hidden{0};
    std::thread([&] {
        void* block = std::malloc(48);
        hidden = reinterpret_cast<uintptr_t>(block) ^ kMask;
    }).join();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 1);
    std::free(reinterpret_cast<void*>(hidden ^ kMask));
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "freed, it is no leak any more";
}

}  // namespace
