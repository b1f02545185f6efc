/*
 * Shows a long list through a small pool of cells. SetItemCount and Refresh only note that cells
 * must be bound again; the work happens in the next Arrange, which sizes the content, reads the
 * scroll offset, grows the pool, and then places and binds the cells. ScrollToRow moves the scroll
 * view only, so cells follow at the next Arrange as well.
 */
#include "engine/ui/ListView.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

ScrollView* ListView::scroll() const {
    return gameObject().GetComponent<ScrollView>();
}

// Horizontal only when the scroll view scrolls sideways and not vertically; no scroll view, both
// directions or neither count as vertical.
bool ListView::verticalList() const {
    ScrollView* s = scroll();
    return !s || s->vertical || !s->horizontal;
}

float ListView::ContentLength() const {
    // Handled apart because count_ - 1 is unsigned and would wrap round at zero.
    if (count_ == 0) return 2.0f * padding;
    return 2.0f * padding + static_cast<float>(count_) * itemExtent +
           static_cast<float>(count_ - 1) * spacing;
}

void ListView::SetItemCount(size_t count) {
    count_ = count;
    rebindAll_ = true;
}

void ListView::Refresh() {
    rebindAll_ = true;
}

void ListView::ScrollToRow(size_t row, float alignment) {
    ScrollView* s = scroll();
    if (!s || !s->content) return;
    const bool v = verticalList();
    const UiRect vp = s->viewportRect();
    const float view = v ? vp.height() : vp.width();
    const float range = ContentLength() - view;
    if (range <= 0.0f) return;
    // With 100 rows, the default sizes and a view of 400, the range is 4404 - 400 = 4004. Row 50
    // starts at 2204, and alignment 0.5 takes off half of 360, giving an offset of 2024.
    const float rowStart = padding + static_cast<float>(row) * (itemExtent + spacing);
    const float offset = Clamp(rowStart - alignment * (view - itemExtent), 0.0f, range);
    s->StopMovement();
    // The vertical position is 1 at the top and 0 at the bottom, so the offset is turned round.
    if (v)
        s->SetVerticalNormalizedPosition(1.0f - offset / range);
    else
        s->SetHorizontalNormalizedPosition(offset / range);
}

GameObject* ListView::CellForRow(size_t row) const {
    for (const Cell& c : cells_)
        if (c.row == static_cast<long>(row)) return c.object;
    return nullptr;
}

long ListView::RowOfCell(const GameObject& cell) const {
    for (const Cell& c : cells_)
        if (c.object == &cell) return c.row;
    // Also the answer for a pooled cell that shows no row at present.
    return -1;
}

void ListView::Arrange() {
    ScrollView* s = scroll();
    if (!s || !s->content) return;
    RectTransform& content = *s->content;
    const bool v = verticalList();
    const UiRect vp = s->viewportRect();
    // The content runs from the top (or the left) and spans the viewport across.
    if (v) {
        content.anchorMin = {0.0f, 1.0f};
        content.anchorMax = {1.0f, 1.0f};
        content.pivot = {0.5f, 1.0f};
        content.sizeDelta = {0.0f, ContentLength()};
        content.anchoredPosition.x = 0.0f;
    } else {
        content.anchorMin = {0.0f, 0.0f};
        content.anchorMax = {0.0f, 1.0f};
        content.pivot = {0.0f, 0.5f};
        content.sizeDelta = {ContentLength(), 0.0f};
        content.anchoredPosition.y = 0.0f;
    }
    // Keep the content inside its bounds after the row count shrank.
    s->SetNormalizedPosition(s->normalizedPosition());

    const float view = v ? vp.height() : vp.width();
    const float stride = itemExtent + spacing;
    const Vec2 offset2 = s->scrollOffset();
    const float offset = std::max(0.0f, v ? offset2.y : offset2.x);
    // One more than fits, as a row may be cut off at both ends: a view of 400 with a stride of 44
    // gives 10 + 1 = 11.
    const size_t needed = count_ == 0 || view <= 0.0f
                              ? 0
                              : std::min(count_, static_cast<size_t>(std::ceil(view / stride)) + 1);
    // The pool only grows. A new cell starts at row -1, so it is bound below as soon as it is
    // used.
    while (cells_.size() < needed && createCell) {
        GameObject& cell = createCell(content.gameObject());
        if (!cell.GetComponent<RectTransform>()) cell.AddComponent<RectTransform>();
        cells_.push_back({&cell, -1});
    }
    const float firstF = std::floor(std::max(0.0f, offset - padding) / stride);
    first_ = std::min(static_cast<size_t>(firstF), count_ > needed ? count_ - needed : 0);

    // Cleared before the loop, so that a Refresh called from bindCell is kept for the next
    // Arrange.
    const bool rebind = rebindAll_;
    rebindAll_ = false;
    const size_t n = cells_.size();
    for (size_t k = 0; k < n; ++k) {
        // Row r always lands in cell r % n, so a one-row scroll rebinds a single cell.
        const size_t row = first_ + ((k + n - first_ % n) % n);
        Cell& cell = cells_[k];
        const bool used = row < first_ + needed && row < count_;
        if (!used) {
            if (cell.object->activeSelf()) cell.object->SetActive(false);
            cell.row = -1;
            continue;
        }
        if (!cell.object->activeSelf()) cell.object->SetActive(true);
        auto* rt = cell.object->GetComponent<RectTransform>();
        const float start = padding + static_cast<float>(row) * stride;
        if (v) {
            rt->anchorMin = {0.0f, 1.0f};
            rt->anchorMax = {1.0f, 1.0f};
            rt->pivot = {0.5f, 1.0f};
            // A positive width would stick out of the content, so it becomes 0; a negative one is
            // kept as an inset.
            rt->sizeDelta = {rt->sizeDelta.x > 0.0f ? 0.0f : rt->sizeDelta.x, itemExtent};
            rt->anchoredPosition = {0.0f, -start};
        } else {
            rt->anchorMin = {0.0f, 0.0f};
            rt->anchorMax = {0.0f, 1.0f};
            rt->pivot = {0.0f, 0.5f};
            rt->sizeDelta = {itemExtent, rt->sizeDelta.y > 0.0f ? 0.0f : rt->sizeDelta.y};
            rt->anchoredPosition = {start, 0.0f};
        }
        if (rebind || cell.row != static_cast<long>(row)) {
            cell.row = static_cast<long>(row);
            if (bindCell) bindCell(*cell.object, row);
        }
    }
}

void ListView::Dump(nlohmann::json& out) const {
    out["itemCount"] = count_;
    out["firstVisibleRow"] = first_;
    out["cellCount"] = cells_.size();
}

}  // namespace engine::ui
