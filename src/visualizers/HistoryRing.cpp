/*
 * Stores all rows in one flat array and moves the index of the newest instead of the data.
 */
#include "src/visualizers/HistoryRing.h"

#include <algorithm>

namespace auralume {

void HistoryRing::Reset(int rows, int width) {
    rows_ = std::max(rows, 0);
    width_ = std::max(width, 0);
    values_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(width_), 0.0f);
    newest_ = 0;
}

void HistoryRing::Push(std::span<const float> values) {
    // Also keeps the wrap below from giving slot -1. With 4 rows, pushes after a reset fill slots
    // 3, 2, 1, 0.
    if (rows_ == 0) return;
    // The slot after the newest, going backwards, is the oldest.
    newest_ = newest_ == 0 ? rows_ - 1 : newest_ - 1;
    float* row = values_.data() + static_cast<size_t>(newest_) * static_cast<size_t>(width_);
    const size_t copied = std::min(values.size(), static_cast<size_t>(width_));
    std::copy_n(values.begin(), copied, row);
    std::fill(row + copied, row + width_, 0.0f);
}

std::span<const float> HistoryRing::Row(int r) const {
    // With 4 rows and newest_ at 3, row 2 is slot 1. The ring must not be empty here.
    const int slot = (newest_ + r) % rows_;
    return {values_.data() + static_cast<size_t>(slot) * static_cast<size_t>(width_),
            static_cast<size_t>(width_)};
}

}  // namespace auralume
