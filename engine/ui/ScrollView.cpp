/*
 * Converts between a content rectangle's place in its viewport and a 0 to 1 position per axis, and
 * moves the content by changing its anchoredPosition. Positions set by code go through
 * SetNormalizedPosition, while drags, wheel steps and coasting go through MoveContent, which
 * clamps to the bounds. Both call onValueChanged last, once the content has moved. A position that
 * cannot be taken up yet stays in requested_ with pending_ set; ApplyPendingPosition retries it,
 * and a drag or wheel step drops it.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

UiRect ScrollView::viewportRect() const {
    if (viewport) return viewport->rect();
    if (auto* own = gameObject().GetComponent<RectTransform>()) return own->rect();
    return {};
}

UiRect ScrollView::contentRect() const {
    if (!content) return {};
    return content->RectIn(viewportRect());
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content) return requested_;
    const UiRect vp = viewportRect(), c = contentRect();
    Vec2 n = requested_;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = c.size()[axis] - vp.size()[axis];
        // With a viewport from 0 to 100 and a 300 unit content whose lower edge is at -50, the
        // range is 200 and the result 0.25. An axis without room reports the requested value,
        // which also avoids a division by zero.
        if (range > 0.01f) n[axis] = Clamp01((vp.min[axis] - c.min[axis]) / range);
    }
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    requested_ = {Clamp01(position.x), Clamp01(position.y)};
    pending_ = false;
    if (!content) {
        pending_ = true;
        return;
    }
    const UiRect vp = viewportRect(), c = contentRect();
    Vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = c.size()[axis] - vp.size()[axis];
        const float n = requested_[axis];
        // An enabled axis without room leaves the request open. A disabled axis is still
        // positioned below but does not keep the request waiting.
        if (range <= 0.01f && (axis == 0 ? horizontal : vertical)) pending_ = true;
        float targetMin;
        if (range > 0.0f)
            targetMin = vp.min[axis] - n * range;
        else
            targetMin = axis == 0 ? vp.min.x : vp.max.y - c.height();
        delta[axis] = targetMin - c.min[axis];
    }
    content->anchoredPosition += delta;
    if (onValueChanged && (delta.x != 0.0f || delta.y != 0.0f))
        onValueChanged(normalizedPosition());
}

void ScrollView::ApplyPendingPosition() {
    if (!pending_ || !content) return;
    const UiRect vp = viewportRect(), c = contentRect();
    for (int axis = 0; axis < 2; ++axis)
        if ((axis == 0 ? horizontal : vertical) && c.size()[axis] - vp.size()[axis] > 0.01f) {
            SetNormalizedPosition(requested_);
            return;
        }
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

Vec2 ScrollView::scrollOffset() const {
    const UiRect vp = viewportRect(), c = contentRect();
    return {vp.min.x - c.min.x, c.max.y - vp.max.y};
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
    if (!content) return delta;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    const UiRect vp = viewportRect(), c = contentRect();
    Vec2 refused(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float size = c.size()[axis], view = vp.size()[axis];
        // The allowed range of the content's lower edge.
        float lo, hi;
        // With a viewport from 0 to 100 and a 300 unit content, the lower edge may lie between
        // -200 and 0. From -190 a delta of -30 stops at -200, and -20 is returned as refused.
        if (size > view) {
            lo = vp.max[axis] - size;
            hi = vp.min[axis];
        } else {
            lo = hi = axis == 0 ? vp.min.x : vp.max.y - size;
        }
        const float wanted = c.min[axis] + delta[axis];
        const float got = Clamp(wanted, lo, hi);
        refused[axis] = wanted - got;
        delta[axis] = got - c.min[axis];
    }
    content->anchoredPosition += delta;
    if (onValueChanged && (delta.x != 0.0f || delta.y != 0.0f))
        onValueChanged(normalizedPosition());
    return refused;
}

void ScrollView::BeginDrag() {
    pending_ = false;
    dragging_ = true;
    velocity_ = Vec2(0.0f);
}

void ScrollView::Drag(Vec2 delta, float deltaTime) {
    MoveContent(delta);
    if (deltaTime > 0.0f) {
        const Vec2 v = delta / deltaTime;
        // Each new sample counts half, which evens out a jerky frame: from rest, 10 units in 0.02
        // s give 250, and a second such frame gives 375.
        velocity_ = velocity_ * 0.5f + v * 0.5f;
    }
}

void ScrollView::EndDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = Vec2(0.0f);
}

void ScrollView::Scroll(float wheelSteps) {
    // Otherwise the next ApplyPendingPosition could pull the content away from where the user
    // scrolled it.
    pending_ = false;
    velocity_ = Vec2(0.0f);
    // Wheel up shows what lies above (or, in a horizontal list, to the left).
    if (vertical)
        MoveContent({0.0f, -wheelSteps * scrollSensitivity});
    else
        MoveContent({wheelSteps * scrollSensitivity, 0.0f});
}

void ScrollView::StepInertia(float deltaTime) {
    if (dragging_ || deltaTime <= 0.0f) return;
    if (std::abs(velocity_.x) < 1.0f && std::abs(velocity_.y) < 1.0f) {
        velocity_ = Vec2(0.0f);
        return;
    }
    const Vec2 refused = MoveContent(velocity_ * deltaTime);
    // Hitting a bound stops that axis only; the other keeps coasting.
    for (int axis = 0; axis < 2; ++axis)
        if (refused[axis] != 0.0f) velocity_[axis] = 0.0f;
    // The power makes the slowdown independent of the frame rate: at 0.135, two half-second steps
    // leave the same share of the speed as one full second.
    velocity_ *= std::pow(decelerationRate, deltaTime);
}

void ScrollView::Dump(nlohmann::json& out) const {
    const Vec2 n = normalizedPosition();
    out["normalizedPosition"] = {n.x, n.y};
    out["horizontal"] = horizontal;
    out["vertical"] = vertical;
    out["velocity"] = {velocity_.x, velocity_.y};
}

}  // namespace engine::ui
