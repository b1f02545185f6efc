/*
 * Paints a gradient as a small strip and converts custom colours to gradient keys and to stored
 * bytes and back. The painter samples whatever keys the gradient holds, so custom keys have to be
 * set on it beforehand.
 */
#include "src/looks/GradientPicture.h"

#include <cmath>

#include "engine/core/Math.h"

namespace auralume {

namespace {
// Doubling comes before clamping, so 0.2 gives 0.4 and byte 102, while 0.5 and above give 255.
uint8_t DoubledByte(float channel) {
    const float v = engine::Clamp01(channel * 2.0f);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

void PaintGradientPicture(const engine::Gradient& gradient, engine::Image& picture, int width) {
    picture.width = width;
    picture.height = kGradientPictureHeight;
    picture.rgba.assign(static_cast<size_t>(width) * kGradientPictureHeight * 4, 0);
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    for (int x = 0; x < width; ++x) {
        // Samples run from 0 to (width - 1) / width, so at width 128 the last one is 127 / 128 and
        // the closing key at 1 is approached but not reached.
        const engine::Color c =
            gradient.Evaluate(static_cast<float>(x) / static_cast<float>(width));
        const uint8_t px[4] = {DoubledByte(c.r), DoubledByte(c.g), DoubledByte(c.b),
                               DoubledByte(c.a)};
        // Rows are counted from the bottom of the picture; the stored image starts at the top.
        for (int row : {3, 4}) {
            const int y = kGradientPictureHeight - 1 - row;
            uint8_t* p =
                picture.rgba.data() +
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            for (int k = 0; k < 4; ++k) p[k] = px[k];
        }
    }
}

std::vector<engine::GradientColorKey> CustomGradientKeys(const std::vector<engine::Color>& colors) {
    std::vector<engine::GradientColorKey> keys;
    if (colors.empty()) return keys;
    const float n = static_cast<float>(colors.size());
    // Three colours land at 0, 1/3 and 2/3, which leaves the last third for the blend back to the
    // first.
    for (size_t i = 0; i < colors.size(); ++i)
        keys.push_back({colors[i], static_cast<float>(i) / n});
    keys.push_back({colors.front(), 1.0f});
    return keys;
}

int ColorChannelToByte(float channel) {
    // lrint rounds to nearest with ties to even under the default rounding mode: 127.5 → 128.
    return static_cast<int>(std::lrint(engine::Clamp01(channel) * 255.0f));
}

float ColorByteToChannel(int stored) {
    // Values above one byte wrap instead of clamping: 256 reads as 0 and 300 as 44.
    return static_cast<float>(stored & 0xFF) / 255.0f;
}

}  // namespace auralume
