/*
 * Turns anchors, pivot, position and size into a rectangle and back into edge offsets. The offset
 * setters rewrite both sizeDelta and anchoredPosition, and they depend on the pivot, so the pivot
 * has to be set before them.
 */
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace engine::ui {

void RectTransform::SetAnchor(Vec2 anchor) {
    anchorMin = anchorMax = pivot = anchor;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Read before sizeDelta changes, so that the opposite edge stays where it was.
    const Vec2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + sizeDelta * pivot;
}

UiRect RectTransform::RectIn(const UiRect& parentRect, Vec2* pivotPosition) const {
    const Vec2 parentSize = parentRect.size();
    const Vec2 a0 = parentRect.min + anchorMin * parentSize;
    const Vec2 a1 = parentRect.min + anchorMax * parentSize;
    // In a parent from 0 to 200, insets of 10 on both sides with a centred pivot mean sizeDelta
    // -20 and position 0: the size is 180, the pivot lands at 100, and the rectangle runs from 10
    // to 190.
    const Vec2 size = (a1 - a0) + sizeDelta;
    const Vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
    if (pivotPosition) *pivotPosition = pivotAt;
    return {pivotAt - size * pivot, pivotAt + size * (Vec2(1.0f) - pivot)};
}

void RectTransform::Dump(nlohmann::json& out) const {
    out["anchorMin"] = {anchorMin.x, anchorMin.y};
    out["anchorMax"] = {anchorMax.x, anchorMax.y};
    out["pivot"] = {pivot.x, pivot.y};
    out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
    out["size"] = {rect_.width(), rect_.height()};
    out["screenRect"] = {screenRect_.min.x, screenRect_.min.y, screenRect_.max.x,
                         screenRect_.max.y};
}

}  // namespace engine::ui
