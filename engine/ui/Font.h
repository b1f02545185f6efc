#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/ui/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

// One rasterized glyph: where it sits in the atlas and its metrics in pixels at its size.
struct Glyph {
    UiRect uv;
    Vec2 offset{0.0f};  // lower left corner from the pen position on the baseline
    Vec2 size{0.0f};
    float advance = 0.0f;
};

// A character as a mesh of one's own needs it, in units of the rasterized size (1 = `pixels`).
struct CharacterInfo {
    UiRect box;    // the glyph's rectangle from the pen position on the baseline
    UiRect atlas;  // its texture coordinates in atlas()
    // Whether the atlas holds the glyph turned by 90 degrees; this packer never turns one.
    bool rotated = false;
    float advance = 0.0f;
};

struct LineMetrics {
    float ascender = 0.0f;   // above the baseline, pixels
    float descender = 0.0f;  // below it, positive
    float lineHeight = 0.0f;
};

// A regular and a bold face read with FreeType, rasterized on demand into one shared alpha
// atlas. When the atlas is full it is cleared and generation() changes, so every text lays
// itself out again.
class Font {
  public:
    static constexpr int kAtlasSize = 1024;
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 160;

    // Null, with the reason logged, when the regular face cannot be read. A missing bold face
    // falls back to the regular one.
    static std::unique_ptr<Font> Load(const std::filesystem::path& regular,
                                      const std::filesystem::path& bold);
    ~Font();

    const Glyph& GetGlyph(char32_t codepoint, int pixels, bool bold);
    // Whether the face draws this character itself (GetGlyph shows a stand-in otherwise).
    bool HasGlyph(char32_t codepoint, bool bold) const;
    // False, leaving `out` alone, when the face has no glyph of its own for the character (no
    // stand-in is given). Rasterizes like GetGlyph, so a full atlas may start a new generation.
    bool GetCharacterInfo(char32_t codepoint, int pixels, bool bold, CharacterInfo& out);
    LineMetrics Metrics(int pixels, bool bold);
    float Kerning(char32_t left, char32_t right, int pixels, bool bold);
    static int ClampPixels(float pixels);

    Texture& atlas() { return *atlas_; }
    const std::shared_ptr<Texture>& atlasTexture() const { return atlas_; }
    uint64_t generation() const { return generation_; }

  private:
    struct Faces;
    Font();
    bool Place(int w, int h, int& x, int& y);
    void ClearAtlas();

    std::unique_ptr<Faces> faces_;
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint32_t, LineMetrics> metrics_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    uint64_t generation_ = 1;
};

// The process's UI font from the bundled assets (null when the font files are missing).
Font* DefaultFont();
// Where the bundled assets are: $AURALUME_ASSET_DIR, then "assets" beside or above the
// executable, then the build tree's copy.
std::filesystem::path AssetsDirectory();

}  // namespace engine::ui
