/*
 * Checks that the metrics a font reports for a character, scaled to a size of one, agree with the
 * glyph it draws at the same pixel size, and that a failed lookup leaves the caller's record
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

TEST(FontCharacter, GivesTheGlyphInUnitsOfItsSizeAndNothingForAMissingOne) {
    Font* font = DefaultFont();
    ASSERT_NE(font, nullptr) << "the bundled font is missing from " << AssetsDirectory();
    struct Case {
        char32_t c;
        int pixels;
    };
    for (const Case& k : {Case{U'A', 64}, Case{U'g', 64}, Case{U'Ж', 100}, Case{U'A', 20}}) {
        CharacterInfo info;
        ASSERT_TRUE(font->GetCharacterInfo(k.c, k.pixels, false, info));
        const Glyph& g = font->GetGlyph(k.c, k.pixels, false);
        EXPECT_EQ(info.atlas, g.uv) << "the atlas rectangle of the glyph drawn";
        // Multiplying by the pixel size undoes the scaling: a box 0.5 wide at 64 pixels means a
        // glyph 32 pixels wide.
        EXPECT_FLOAT_EQ(info.box.width() * static_cast<float>(k.pixels), g.size.x);
        EXPECT_FLOAT_EQ(info.box.height() * static_cast<float>(k.pixels), g.size.y);
        // Atlas rectangles are fractions of the texture, so its side length turns them into
        // pixels.
        EXPECT_NEAR(info.atlas.width() * Font::kAtlasSize, g.size.x, 1e-3f);
        EXPECT_GT(info.advance, info.box.max.x * 0.9f);
        EXPECT_LT(info.advance, 1.5f) << "about an em: one unit";
        EXPECT_FALSE(info.rotated);
    }
    CharacterInfo g;
    ASSERT_TRUE(font->GetCharacterInfo(U'g', 64, false, g));
    EXPECT_LT(g.box.min.y, 0.0f) << "a descender reaches below the baseline";

    // The 7 is a marker that a failed lookup must not overwrite.
    CharacterInfo untouched;
    untouched.advance = 7.0f;
    EXPECT_FALSE(font->GetCharacterInfo(U'\U0010FFFD', 64, false, untouched));
    EXPECT_EQ(untouched.advance, 7.0f);
}

}  // namespace
}  // namespace engine::ui
