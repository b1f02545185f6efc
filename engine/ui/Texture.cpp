/*
 * Keeps tightly packed pixels for a UI picture and gives it an id from an atomic counter shared by
 * all textures. Fill goes through SetPixel, and neither raises the version, so call MarkChanged
 * once after a batch of writes.
 */
#include "engine/ui/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine::ui {
namespace {
std::atomic<uint64_t> nextTextureId{1};

// Clamps, then rounds to nearest: 0.5 gives 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. pixels_ is declared last because its
// size needs width_, height_ and format_ already set.
Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      name_(std::move(name)),
      id_(nextTextureId++),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) *
                  static_cast<size_t>(bytesPerPixel()),
              0) {}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
        static_cast<size_t>(bytesPerPixel());
    if (format_ == TextureFormat::Alpha8) {
        pixels_[i] = Byte(c.a);
        return;
    }
    pixels_[i] = Byte(c.r);
    pixels_[i + 1] = Byte(c.g);
    pixels_[i + 2] = Byte(c.b);
    pixels_[i + 3] = Byte(c.a);
}

void Texture::Fill(const Color& c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

}  // namespace engine::ui
