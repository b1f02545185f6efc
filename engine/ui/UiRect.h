/*
 * Does the rectangle arithmetic behind clipping and hit testing. Points on an edge count as
 * inside, yet a rectangle with no width or height is empty.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

// An axis-aligned rectangle: min is the lower left corner (y up).
struct UiRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    UiRect Intersect(const UiRect& o) const {
        UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
        // Rectangles that don't meet leave max below min: 0..10 against 20..30 gives 20..10, which
        // becomes 20..20 instead of a negative width.
        if (r.max.x < r.min.x) r.max.x = r.min.x;
        if (r.max.y < r.min.y) r.max.y = r.min.y;
        return r;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine::ui
