/*
 * Splits the longer array into consecutive ranges, one for each element of the shorter, then
 * averages each range or fills it with one value.
 */
#include "src/analysis/ResizeArray.h"

#include <algorithm>

namespace auralume {

const std::vector<float>& ResizeArray(const std::vector<float>& source, int newLength,
                                      std::vector<float>& storage) {
    const int length = static_cast<int>(source.size());
    if (newLength == length) return source;
    // This overwrites storage before source is read, so the two must be different vectors.
    storage.assign(static_cast<size_t>(std::max(0, newLength)), 0.0f);
    // An empty source gives newLength zeros; a length of 0 or less gives an empty result.
    if (newLength <= 0 || length == 0) return storage;
    if (newLength < length) {
        // Shrinking 5 to 2 gives ratio 2.5 and range ends 2 and 5, so the outputs are means of 2
        // and 3 inputs.
        const float ratio = static_cast<float>(length) / static_cast<float>(newLength);
        int start = 0;
        for (int i = 0; i < newLength; ++i) {
            int end = std::min(length, static_cast<int>(ratio * static_cast<float>(i + 1)));
            // Rounding must neither drop the last inputs nor leave a range empty.
            if (i == newLength - 1) end = length;
            end = std::max(end, start + 1);
            float sum = 0.0f;
            for (int j = start; j < end; ++j) sum += source[static_cast<size_t>(j)];
            storage[static_cast<size_t>(i)] = sum / static_cast<float>(end - start);
            start = end;
        }
    } else {
        // Growing 2 to 5 gives step 2.5: the first value fills slots 0 and 1, the second slots 2
        // to 4.
        const float step = static_cast<float>(newLength) / static_cast<float>(length);
        for (int i = 0; i < length; ++i) {
            const int from = static_cast<int>(step * static_cast<float>(i));
            int to = std::min(newLength, static_cast<int>(step * static_cast<float>(i + 1)));
            if (i == length - 1) to = newLength;
            for (int j = from; j < to; ++j)
                storage[static_cast<size_t>(j)] = source[static_cast<size_t>(i)];
        }
    }
    return storage;
}

std::vector<float> ResizeArray(const std::vector<float>& source, int newLength) {
    std::vector<float> storage;
    const std::vector<float>& result = ResizeArray(source, newLength, storage);
    // Equal lengths leave storage untouched, so the address tells which vector to copy.
    return &result == &source ? source : storage;
}

}  // namespace auralume
