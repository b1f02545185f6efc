/*
 * Picks one scale from the shorter side and applies it to both, so 1280x720 gives 640x360 and
 * 800x600 gives 480x360.
 */
#include "engine/media/RecordedPictureSize.h"

#include <algorithm>
#include <cmath>

namespace engine {

PictureSize RecordedPictureSize(int windowWidth, int windowHeight) {
    const int w = std::max(windowWidth, 2), h = std::max(windowHeight, 2);
    const int shortSide = std::min(w, h);
    double scale = 0.5;
    if (shortSide * scale < kMinShortSide)
        scale = std::min(1.0, static_cast<double>(kMinShortSide) / shortSide);
    const auto even = [scale](int side) {
        const int scaled = static_cast<int>(std::lround(side * scale));
        // Clearing the low bit rounds down to even: 301 at scale 1 becomes 300.
        return std::max(2, std::min(scaled, side) & ~1);
    };
    return {even(w), even(h)};
}

}  // namespace engine
