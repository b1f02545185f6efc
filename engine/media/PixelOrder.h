#pragma once

#include <cstdint>

namespace engine {

// The order of the four bytes of a read picture's pixels. GL's usual is RGBA; a software
// renderer keeps the window as BGRA, which it hands out as a plain copy.
enum class PixelOrder : uint8_t { Rgba, Bgra };

}  // namespace engine
