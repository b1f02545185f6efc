#pragma once

#include <algorithm>
#include <cstddef>

namespace engine {

// A triangle strip of `count` vertices drawn as pieces of at most `most` vertices (at least
// four): each piece starts two vertices before the last one ended, so every triangle is drawn
// exactly once, and at an even offset, so no piece flips the strip's winding. Calls
// draw(first, count) per piece, relative to the strip's start.
template <typename Draw>
void ForEachStripPiece(size_t count, size_t most, Draw&& draw) {
    if (count < 3) return;
    // Even, so each next piece starts at an even vertex.
    const size_t step = std::max<size_t>(2, (std::max<size_t>(most, 4) - 2) & ~size_t{1});
    for (size_t first = 0; first + 2 < count; first += step)
        draw(first, std::min(count - first, step + 2));
}

}  // namespace engine
