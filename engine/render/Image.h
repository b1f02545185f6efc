#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the top, as image files store them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const {
        return rgba.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
    bool SavePng(const std::filesystem::path& path) const;
};

}  // namespace engine
