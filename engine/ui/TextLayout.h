#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class Font;

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Upper, Middle, Lower };

struct TextSettings {
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool wrap = true;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1.0f;
    // Shrinks the size (down to minFontSize) until the text fits its rectangle.
    bool bestFit = false;
    float minFontSize = 10.0f;
};

struct GlyphQuad {
    UiRect position;  // layout units, in the text rectangle's space
    UiRect uv;
    Color color;  // the tag's colour, or the text's colour
    bool italic = false;
    bool tinted = false;  // false: takes the text's colour at draw time
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    int lineCount = 0;
    Vec2 size{0.0f};        // the laid out block, layout units
    float fontSize = 0.0f;  // the size used (after best fit)
};

// Lays out a text in a rectangle: UTF-8, rich-text tags, explicit line breaks, word wrapping
// (a word longer than the line breaks between characters), alignment. pixelsPerUnit is the
// canvas scale: glyphs are rasterized at their size on screen so they stay sharp. Without a
// font the result is empty.
void LayoutText(Font* font, std::string_view text, const TextSettings& settings, const UiRect& rect,
                float pixelsPerUnit, TextLayoutResult& out);

// The unwrapped size of a text in layout units.
Vec2 MeasureText(Font* font, std::string_view text, const TextSettings& settings,
                 float pixelsPerUnit);

}  // namespace engine::ui
