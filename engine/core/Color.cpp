/*
 * Writes a colour as hex text, rounding each channel: 0.5 gives 127.5, then 128, printed as 80.
 */
#include "engine/core/Color.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string Color::ToHex() const {
    auto byte = [](float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<unsigned>(std::lround(v * 255.0f));
    };
    // A '#', eight digits and the terminating null.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

}  // namespace engine
