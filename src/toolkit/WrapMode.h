#pragma once

namespace auralume {

// What a tween does when one cycle has reached its end value. The values are part of the
// contract (0 … 5).
enum class WRAPMODE : int {
    ONCE = 0,
    LOOP,
    LOOPFOREVER,
    PINGPONG,
    PINGPONGFOREVER,
    // End marker; as a mode it finishes like ONCE.
    END,
};

}  // namespace auralume
