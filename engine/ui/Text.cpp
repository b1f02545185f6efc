/*
 * Lays out a text element's string for a rectangle and screen scale and keeps the last result, so
 * an unchanged element costs only a comparison. Layout fills the cache and Dump reads the line
 * count and shown font size from it, while PreferredSize measures afresh on each call.
 */
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {
// A field that affects layout must be compared here, or Layout would return a stale result after
// it changes.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.alignment == b.alignment &&
           a.verticalAlignment == b.verticalAlignment && a.wrap == b.wrap &&
           a.richText == b.richText && a.bold == b.bold && a.lineSpacing == b.lineSpacing &&
           a.bestFit == b.bestFit && a.minFontSize == b.minFontSize;
}
const char* AlignmentName(TextAlignment a) {
    switch (a) {
        case TextAlignment::Left:
            return "left";
        case TextAlignment::Right:
            return "right";
        default:
            return "center";
    }
}
}  // namespace

TextSettings Text::settings() const {
    return *this;
}

const TextLayoutResult& Text::Layout(const UiRect& rect, float pixelsPerUnit) const {
    Font* font = DefaultFont();
    const uint64_t generation = font ? font->generation() : 0;
    const TextSettings s = settings();
    // Colour and shadow are not compared, because LayoutText does not receive them.
    if (cached_ && key_.generation == generation && key_.ppu == pixelsPerUnit &&
        key_.rect == rect && SameSettings(key_.settings, s) && key_.text == text)
        return layout_;
    LayoutText(font, text, s, rect, pixelsPerUnit, layout_);
    // Rasterizing may have filled and cleared the atlas; then the next frame lays out again.
    key_ = {text, s, rect, pixelsPerUnit, font ? font->generation() : 0};
    // Without a font nothing counts as cached, so each call lays out again and picks up a font
    // that has become available.
    cached_ = font && font->generation() == generation;
    return layout_;
}

Vec2 Text::PreferredSize(float pixelsPerUnit) const {
    return MeasureText(DefaultFont(), text, settings(), pixelsPerUnit);
}

void Text::Dump(nlohmann::json& out) const {
    out["text"] = text;
    out["color"] = {color.r, color.g, color.b, color.a};
    out["fontSize"] = fontSize;
    out["alignment"] = AlignmentName(alignment);
    if (cached_) {
        out["lines"] = layout_.lineCount;
        out["shownFontSize"] = layout_.fontSize;
    }
}

}  // namespace engine::ui
