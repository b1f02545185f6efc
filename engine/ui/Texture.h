#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine::ui {

enum class TextureFormat { Rgba8, Alpha8 };

// A picture in memory for the UI: rows bottom-up, as GL samples them. The renderer uploads it
// again whenever its version changes, so a picture generated or repainted at run time (a
// gradient preview) only needs MarkChanged.
class Texture {
  public:
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8,
            std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }
    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    bool linearFilter = true;

    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    void MarkChanged() {
        ++version_;
        ++repaints_;
    }
    // New pixels only where nothing was shown yet (a glyph added to an atlas): what was drawn from
    // the picture before stays right, only the upload is due.
    void MarkGrown() { ++version_; }
    // Counts the changes that may alter what earlier draws showed.
    uint64_t repaints() const { return repaints_; }

  private:
    int width_, height_;
    TextureFormat format_;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
    uint64_t repaints_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine::ui
