#pragma once

#include <cstdint>
#include <functional>

#include "engine/media/PixelOrder.h"

namespace engine {

class RenderTarget;

// Copies rendered pictures to the CPU without stalling the frame: each request starts an
// asynchronous read into one of a few pixel buffer objects, and a later frame collects it once
// the GPU has signalled that the copy is done. GL thread only; GLES 3.0 has all it uses.
class FrameReadback {
  public:
    FrameReadback() = default;
    FrameReadback(const FrameReadback&) = delete;
    FrameReadback& operator=(const FrameReadback&) = delete;

    // Starts reading the target's picture; `tag` comes back with it. False (and nothing read)
    // when every buffer still waits to be collected.
    bool Request(const RenderTarget& target, int64_t tag);
    // The same for a framebuffer's read buffer: 0 is the window's back buffer, which holds the
    // frame only until it is presented.
    bool Request(unsigned framebuffer, int width, int height, int64_t tag);
    // The same, scaled on the GPU to outWidth x outHeight first (linear filtering: at half the
    // size each picture pixel is the mean of a 2x2 block), so far less is read and handed on.
    bool Request(unsigned framebuffer, int width, int height, int outWidth, int outHeight,
                 int64_t tag);
    // Reads a framebuffer's picture into `pixels` (width x height rows of pixels in `order`,
    // bottom row first) before returning, waiting for the frame. On a software renderer that
    // costs less than an asynchronous read, whose copy the same CPU makes anyway and which leaves
    // a buffer to copy out of later; on a GPU it stalls the frame. BGRA only where CanReadBgra.
    static void ReadNow(unsigned framebuffer, int width, int height, PixelOrder order,
                        uint8_t* pixels);
    // Whether pictures can be read in BGRA order: always on desktop GL, on GLES with
    // EXT_read_format_bgra. A software renderer keeps the window so (when it has alpha), and
    // then a BGRA read is a plain copy where an RGBA one swaps every pixel, at four times the cost.
    static bool CanReadBgra();
    // Hands every finished read, oldest first, to `take` (RGBA rows, bottom row first). The
    // pointer is valid only during the call.
    using Take = std::function<void(const uint8_t* rgba, int width, int height, int64_t tag)>;
    void Collect(const Take& take);
    // Waits for and collects every read still under way.
    void Finish(const Take& take);
    // Frees the buffers (the GL context must be current); pending reads are dropped.
    void Release();

  private:
    static constexpr int kSlots = 3;
    struct Slot {
        unsigned buffer = 0;
        void* fence = nullptr;
        int width = 0, height = 0;
        int64_t tag = 0;
        uint64_t order = 0;
        bool pending = false;
    };
    bool CollectSlot(Slot& slot, bool wait, const Take& take);
    Slot* FreeSlot();
    // Starts the read of the bound read framebuffer into `slot`.
    void StartRead(Slot& slot, int width, int height, int64_t tag);
    Slot slots_[kSlots];
    // Where scaled reads are drawn first; like the buffers, freed only by Release.
    struct Scaled {
        unsigned framebuffer = 0, texture = 0;
        int width = 0, height = 0;
    };
    void EnsureScaled(int width, int height);
    Scaled scaled_;
    uint64_t next_ = 1;
};

}  // namespace engine
