#pragma once

#include <cstdint>

namespace engine {

// One voice's view of a clip's frames. Opened on the main thread, then used only by the thread
// that mixes, which must never block on it (except in headless runs, where waiting for a
// stream keeps playback exact).
class ClipReader {
  public:
    virtual ~ClipReader() = default;
    // Frame `index` (0 ≤ index < the clip's samples) as left and right; mono feeds both.
    virtual void Frame(int64_t index, float& left, float& right) = 0;
    // The clip can deliver nothing more (its file vanished or stopped decoding): the voice ends
    // as at the clip's end instead of playing silence, or waiting, for the rest of its length.
    virtual bool Ended() const { return false; }
};

}  // namespace engine
