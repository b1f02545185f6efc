#pragma once

#include <vector>

namespace auralume {

// Resampling of a float array to a new length: shrinking takes the mean of consecutive ranges,
// growing repeats each value, equal lengths give the input itself. Used by the native capture
// listener (any count to 1024) and by visualizers that spread band values over their objects.
//
// The result is either `source` or `storage`, which is resized to newLength; a caller that keeps
// `storage` between calls allocates nothing once it has reached its size.
const std::vector<float>& ResizeArray(const std::vector<float>& source, int newLength,
                                      std::vector<float>& storage);
std::vector<float> ResizeArray(const std::vector<float>& source, int newLength);

}  // namespace auralume
