#pragma once

#include <span>
#include <vector>

namespace auralume {

// The band history of the line visualizers: `rows` rows of `width` values, newest first. A new
// row overwrites the oldest in place, so a frame neither shifts rows nor allocates; row r reads
// the same values a list with the newest row inserted at the front would hold.
class HistoryRing {
  public:
    // Every row zero, the count and width as given (negative counts read as 0).
    void Reset(int rows, int width);

    // Drops the oldest row and makes `values` (width of them; missing ones read 0) row 0.
    void Push(std::span<const float> values);

    // Row r, 0 the newest; r must be below rowCount().
    std::span<const float> Row(int r) const;

    int rowCount() const { return rows_; }
    int width() const { return width_; }

  private:
    std::vector<float> values_;
    int rows_ = 0;
    int width_ = 0;
    int newest_ = 0;  // slot of row 0
};

}  // namespace auralume
