#pragma once

// What the UI system's parts (layout, input, draw list) share; not for use outside them.

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::detail {

inline const RectTransform& DefaultPlacement() {
    static const RectTransform* placement = [] {
        // A component needs no object to hold values; this one is never attached.
        static RectTransform r;
        return &r;
    }();
    return *placement;
}

inline Vec2 Apply(const Mat4& m, Vec2 p) {
    const Vec4 v = m * Vec4(p, 0.0f, 1.0f);
    return {v.x, v.y};
}

inline UiRect Bounds(const Mat4& m, const UiRect& r) {
    const Vec2 c[4] = {Apply(m, r.min), Apply(m, {r.max.x, r.min.y}), Apply(m, r.max),
                       Apply(m, {r.min.x, r.max.y})};
    UiRect b{c[0], c[0]};
    for (const Vec2& p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

inline bool HasCanvas(const GameObject& o) {
    return o.GetComponent<Canvas>() || o.GetComponent<CanvasScaler>();
}

template <typename T>
bool Alive(const T* component, const std::weak_ptr<const void>& token) {
    return component && !token.expired();
}

}  // namespace engine::ui::detail

namespace engine::ui {

// The pointer's current press: what it landed on and what it does.
struct UiSystem::Press {
    Vec2 start{0.0f}, last{0.0f};
    Selectable* selectable = nullptr;
    std::weak_ptr<const void> selectableToken{};
    ScrollView* scroll = nullptr;
    std::weak_ptr<const void> scrollToken{};
    bool dragging = false;
    bool slider = false;
    Selectable* hovered = nullptr;
    std::weak_ptr<const void> hoveredToken{};
    bool active = false;
};

}  // namespace engine::ui
