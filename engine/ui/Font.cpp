/*
 * Turns characters into positioned pictures for text drawing. Glyphs are rasterised with FreeType
 * on first request, packed in rows into one shared alpha texture, and then served from a cache.
 * When the texture runs full it is wiped and refilled on demand, which makes texture coordinates
 * handed out earlier stale. FreeType faces hold a current pixel size that all callers share, so
 * code that reads scaled values sets the size first. The end of the file finds the asset directory
 * and loads one font for the whole process.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::ui {

struct Font::Faces {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
    FT_Face Face(bool b) const { return b && bold ? bold : regular; }
    // Faces go before the library, because closing the library also destroys the faces still open
    // in it. The null checks let a half-finished Load clean up through the same path.
    ~Faces() {
        if (bold) FT_Done_Face(bold);
        if (regular) FT_Done_Face(regular);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font() : faces_(std::make_unique<Faces>()) {
    atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, TextureFormat::Alpha8, "ui_font");
}

// Defined here because destroying faces_ needs the complete Faces type.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& regular,
                                 const std::filesystem::path& bold) {
    std::unique_ptr<Font> font(new Font());
    Faces& f = *font->faces_;
    if (FT_Init_FreeType(&f.library) != 0) {
        Log::Error("ui: cannot start FreeType");
        return nullptr;
    }
    if (FT_New_Face(f.library, regular.c_str(), 0, &f.regular) != 0) {
        Log::Error("ui: cannot read the font " + regular.string());
        return nullptr;
    }
    if (FT_New_Face(f.library, bold.c_str(), 0, &f.bold) != 0) {
        Log::Warning("ui: cannot read the bold font " + bold.string() + ", using the regular one");
        // Null makes Face() answer bold requests with the regular face.
        f.bold = nullptr;
    }
    return font;
}

int Font::ClampPixels(float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels)), kMinPixels, kMaxPixels);
}

LineMetrics Font::Metrics(int pixels, bool bold) {
    // Size and weight share one key: 20 pixels bold gives 41, regular gives 40.
    const uint32_t key = static_cast<uint32_t>(pixels) * 2u + (bold ? 1u : 0u);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    FT_Face face = faces_->Face(bold);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    LineMetrics m;
    // FreeType measures in 1/64 pixel, so 1216 means 19 pixels. Its descender is negative below
    // the baseline; the sign is flipped to store a positive distance.
    m.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    m.descender = -static_cast<float>(face->size->metrics.descender) / 64.0f;
    m.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    metrics_[key] = m;
    return m;
}

float Font::Kerning(char32_t left, char32_t right, int pixels, bool bold) {
    FT_Face face = faces_->Face(bold);
    if (!FT_HAS_KERNING(face)) return 0.0f;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    FT_Vector k{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_DEFAULT, &k);
    return static_cast<float>(k.x) / 64.0f;
}

// Invalidates every cached glyph, including references returned by GetGlyph. The new generation_
// marks that earlier texture coordinates no longer hold.
void Font::ClearAtlas() {
    std::fill(atlas_->pixels().begin(), atlas_->pixels().end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    ++generation_;
    atlas_->MarkChanged();
}

// Fills the current shelf left to right and opens a new one above it when the width runs out. One
// texel stays free around each glyph: a width of 10 placed at x 1 moves the next position to 12.
// False means too big for even an empty atlas, or no height left.
bool Font::Place(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

bool Font::HasGlyph(char32_t codepoint, bool bold) const {
    return FT_Get_Char_Index(faces_->Face(bold), codepoint) != 0;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixels, bool bold) {
    // Bit 0 is the weight, bits 1 to 11 the size, the rest the codepoint, so sizes must stay below
    // 2048 to keep keys distinct. 'A' (65) at 20 pixels bold gives 266240 + 40 + 1 = 266281.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 12) |
                         (static_cast<uint64_t>(pixels) << 1) | (bold ? 1u : 0u);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    FT_Face face = faces_->Face(bold);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // The substitute is cached under the requested codepoint. If the replacement character is
    // missing too, index 0 draws the font's own missing-glyph shape.
    if (index == 0 && codepoint != U'?') index = FT_Get_Char_Index(face, U'\uFFFD');
    Glyph g;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        // A space has no bitmap but keeps its advance.
        if (w > 0 && h > 0) {
            int x = 0, y = 0;
            if (!Place(w, h, x, y)) {
                ClearAtlas();
                // After a clear, only a glyph larger than the atlas still fails; it is cached with
                // just its advance.
                if (!Place(w, h, x, y)) return glyphs_[key] = g;
            }
            // FreeType rows run top-down; the atlas is bottom-up.
            auto& px = atlas_->pixels();
            for (int row = 0; row < h; ++row) {
                const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                // With y 10 and h 3, source row 0 lands in atlas row 12 and row 2 in row 10.
                uint8_t* dst = px.data() + static_cast<size_t>(y + h - 1 - row) * kAtlasSize +
                               static_cast<size_t>(x);
                std::copy_n(src, w, dst);
            }
            // Into free space past a one-texel gap, which keeps every placed glyph's filtering.
            atlas_->MarkGrown();
            const float s = static_cast<float>(kAtlasSize);
            g.uv = {{static_cast<float>(x) / s, static_cast<float>(y) / s},
                    {static_cast<float>(x + w) / s, static_cast<float>(y + h) / s}};
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            // The offset runs from the pen position on the baseline to the lower left corner: a
            // top of 9 with height 12 gives -3, three pixels below the baseline.
            g.offset = {static_cast<float>(face->glyph->bitmap_left),
                        static_cast<float>(face->glyph->bitmap_top - h)};
        }
    }
    return glyphs_[key] = g;
}

// Reports sizes as fractions of the pixel size, so an advance of 10 at 20 pixels becomes 0.5.
// Characters the face lacks are refused before GetGlyph could substitute another. Clamping comes
// before the division so that the divisor matches the rasterised size.
bool Font::GetCharacterInfo(char32_t codepoint, int pixels, bool bold, CharacterInfo& out) {
    if (!HasGlyph(codepoint, bold)) return false;
    pixels = ClampPixels(static_cast<float>(pixels));
    const Glyph& g = GetGlyph(codepoint, pixels, bold);
    const float unit = 1.0f / static_cast<float>(pixels);
    out.box = {g.offset * unit, (g.offset + g.size) * unit};
    out.atlas = g.uv;
    out.rotated = false;
    out.advance = g.advance * unit;
    return true;
}

std::filesystem::path AssetsDirectory() {
    std::error_code ec;
    // The songs read AURALUME_ASSET_DIR (the documented name); both names point at one tree.
    for (const char* name : {"AURALUME_ASSET_DIR", "AURALUME_ASSETS_DIR"})
        if (const char* env = std::getenv(name); env && *env) return env;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's directory, stopping before the root, so a binary in a
        // nested build directory finds the tree above it. The error code overload makes an
        // unreadable directory count as absent instead of throwing.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            if (std::filesystem::exists(dir / "assets" / "fonts", ec)) return dir / "assets";
        // An installed tree: bin/auralume beside share/auralume.
        const auto installed = exe.parent_path().parent_path() / "share" / "auralume";
        if (std::filesystem::exists(installed / "fonts", ec)) return installed;
    }
#ifdef AURALUME_BUILD_ASSETS_DIR
    return AURALUME_BUILD_ASSETS_DIR;
#else
    return "assets";
#endif
}

Font* DefaultFont() {
    // Loaded once, on the first call. A failed load is kept as well, so callers then get null for
    // the rest of the process.
    static std::unique_ptr<Font> font = [] {
        const auto dir = AssetsDirectory() / "fonts";
        return Font::Load(dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf");
    }();
    return font.get();
}

}  // namespace engine::ui
