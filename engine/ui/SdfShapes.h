#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

// Signed distances (negative inside) of the shapes the built-in sprites and icons are drawn from.
namespace engine::ui::sdf {

inline float Circle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

inline float Box(Vec2 p, Vec2 c, Vec2 halfSize, float radius = 0.0f) {
    const Vec2 q = glm::abs(p - c) - halfSize + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A thick line with round caps.
inline float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

// Any simple polygon.
inline float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A ring of radius r and half thickness t, kept between the angles a0 and a1 (radians,
// counter-clockwise from +x), with round ends.
inline float Arc(Vec2 p, Vec2 c, float r, float t, float a0, float a1) {
    const Vec2 q = p - c;
    float a = std::atan2(q.y, q.x);
    const float twoPi = 6.2831853f;
    while (a < a0) a += twoPi;
    while (a > a0 + twoPi) a -= twoPi;
    if (a <= a1) return std::abs(glm::length(q) - r) - t;
    const Vec2 e0 = c + r * Vec2(std::cos(a0), std::sin(a0));
    const Vec2 e1 = c + r * Vec2(std::cos(a1), std::sin(a1));
    return std::min(glm::length(p - e0), glm::length(p - e1)) - t;
}

inline float Union(std::initializer_list<float> ds) {
    return *std::min_element(ds.begin(), ds.end());
}
inline float Subtract(float d, float cut) {
    return std::max(d, -cut);
}

}  // namespace engine::ui::sdf
