/*
 * Turns a string into positioned glyph quads in three passes over a per-thread scratch: characters
 * are placed on lines, the lines are measured, then quads are emitted against the rectangle.
 * LayoutText parses the markup once and, for best fit, repeats the passes at smaller scales.
 * Placed entries point into the parsed characters, so that vector must stay unchanged until the
 * last pass ends. Glyphs are fetched at pixel sizes and divided by ppu, which keeps positions in
 * layout units.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

struct Placed {
    const StyledChar* c;
    float x;        // pen position in the line, units
    float advance;  // units
    int pixels;
};

struct Line {
    size_t begin = 0, end = 0;  // into placed
    float width = 0.0f;
    float ascender = 0.0f, descender = 0.0f, height = 0.0f;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

// Where a line may end: after a breaking space, or after the hyphen of a compound word
// ("MP3-Dateien"); never at a no-break space, which holds "Auralume !" together.
bool BreaksAfter(char32_t c, char32_t previous) {
    if (c == U' ' || c == U'\t') return true;
    // Setting bit 0x20 folds ASCII capitals onto small letters ('M' 0x4D becomes 'm' 0x6D), and
    // everything above 0x7F counts as a letter. The hyphen of " -5" follows a space, so the minus
    // stays with its number.
    const bool letterBefore = previous > 0x7F || (previous >= U'0' && previous <= U'9') ||
                              ((previous | 0x20) >= U'a' && (previous | 0x20) <= U'z');
    return c == U'-' && letterBefore;
}

struct Scratch {
    std::vector<StyledChar> chars;
    std::vector<Placed> placed;
    std::vector<Line> lines;
};

// Keeps the vectors' capacity between layouts. The contents last only until the next layout on the
// same thread.
Scratch& ThreadScratch() {
    thread_local Scratch s;
    return s;
}

// Places the characters on lines: explicit breaks, then word wrapping at the last space (a word
// longer than the line breaks between characters).
void BreakLines(Font& font, const std::vector<StyledChar>& chars, const TextSettings& settings,
                float scaleToBase, float maxWidth, float ppu, Scratch& s) {
    s.placed.clear();
    s.lines.clear();
    Line line;
    float x = 0.0f;
    size_t lastSpace = SIZE_MAX;  // index in placed of the last break opportunity on this line
    // Closes the line at end (exclusive) and starts the next one there. The width is the right
    // edge of the last non-space character, so spaces hanging at a wrap do not push centred or
    // right-aligned text aside.
    auto finishLine = [&](size_t end) {
        line.end = end;
        float w = 0.0f;
        for (size_t i = line.begin; i < end; ++i)
            if (!IsSpace(s.placed[i].c->codepoint)) w = s.placed[i].x + s.placed[i].advance;
        line.width = w;
        s.lines.push_back(line);
        line = Line{};
        line.begin = end;
    };

    for (const StyledChar& c : chars) {
        // Dropped so that a CR LF pair breaks once.
        if (c.codepoint == U'\r') continue;
        const float size = c.size * scaleToBase;
        const int pixels = Font::ClampPixels(size * ppu);
        const bool bold = c.bold || settings.bold;
        if (c.codepoint == U'\n') {
            // The break stays as a zero-width entry on the line it ends, so a blank line between
            // two breaks takes its height from the text size at that point.
            s.placed.push_back({&c, x, 0.0f, pixels});
            finishLine(s.placed.size());
            x = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        const Glyph& g = font.GetGlyph(c.codepoint, pixels, bold);
        const float advance = g.advance / ppu;
        // With maxWidth 100, x 95 and advance 10, 105 passes the limit and the line breaks. The
        // small tolerance absorbs rounding. A line that is still empty takes the character
        // whatever its width, and spaces may run over the edge instead of starting a line.
        if (x + advance > maxWidth + 1e-3f && s.placed.size() > line.begin &&
            !IsSpace(c.codepoint)) {
            size_t breakAt = s.placed.size();
            // Breaking one past the opportunity leaves the space or hyphen on the old line.
            // Without an opportunity the break falls right before the current character and
            // nothing is carried over.
            if (lastSpace != SIZE_MAX && lastSpace >= line.begin) breakAt = lastSpace + 1;
            finishLine(breakAt);
            // Re-place the carried-over characters at the start of the new line.
            const float shift = breakAt < s.placed.size() ? s.placed[breakAt].x : 0.0f;
            for (size_t i = breakAt; i < s.placed.size(); ++i) s.placed[i].x -= shift;
            x = s.placed.empty() || breakAt >= s.placed.size()
                    ? 0.0f
                    : s.placed.back().x + s.placed.back().advance;
            lastSpace = SIZE_MAX;
        }
        // Zero at the start of a line, so a leading hyphen is no break opportunity.
        const char32_t previous = s.placed.size() > line.begin ? s.placed.back().c->codepoint : 0;
        // Taken before the push, so it is this character's own index.
        if (BreaksAfter(c.codepoint, previous)) lastSpace = s.placed.size();
        s.placed.push_back({&c, x, advance, pixels});
        x += advance;
    }
    // Runs even when nothing follows the last break: "a\n" gives two lines, the second one empty.
    finishLine(s.placed.size());
    if (!s.lines.empty() && s.lines.back().begin == s.lines.back().end && s.lines.size() > 1 &&
        chars.empty())
        s.lines.pop_back();
}

// Line heights from the largest size on each line (an empty line keeps the base size); the
// block's size goes to out.
void MeasureLines(Font& font, const TextSettings& settings, float scaleToBase, float ppu,
                  Scratch& s, TextLayoutResult& out) {
    const float basePixels = settings.fontSize * scaleToBase * ppu;
    for (Line& l : s.lines) {
        int px = Font::ClampPixels(basePixels);
        bool any = false;
        for (size_t i = l.begin; i < l.end; ++i) {
            // The first character replaces the base size instead of competing with it, so a line
            // set wholly in small text is lower than a base-size line.
            px = any ? std::max(px, s.placed[i].pixels) : s.placed[i].pixels;
            any = true;
        }
        const LineMetrics m = font.Metrics(px, settings.bold);
        l.ascender = m.ascender / ppu;
        l.descender = m.descender / ppu;
        l.height = m.lineHeight / ppu * settings.lineSpacing;
    }
    float total = 0.0f, widest = 0.0f;
    for (const Line& l : s.lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    out.lineCount = static_cast<int>(s.lines.size());
    out.size = {widest, total};
}

// One quad per visible glyph, the lines aligned in the rectangle.
void EmitGlyphs(Font& font, const TextSettings& settings, const UiRect& rect, float ppu,
                const Scratch& s, TextLayoutResult& out) {
    const float total = out.size.y;
    // y points up: top is the upper edge of the block and moves down by one line height per line.
    float top = rect.max.y;
    if (settings.verticalAlignment == VerticalAlignment::Middle)
        top = rect.center().y + total * 0.5f;
    else if (settings.verticalAlignment == VerticalAlignment::Lower)
        top = rect.min.y + total;

    for (const Line& l : s.lines) {
        // Splits the line's extra height evenly above and below the text. With ascender 15,
        // descender 5, height 24 and spacing 1, the spare 4 units put the baseline at top - 15 -
        // 2.
        const float baseline =
            top - l.ascender -
            (l.height - (l.ascender + l.descender) * settings.lineSpacing) * 0.5f;
        float x0 = rect.min.x;
        if (settings.alignment == TextAlignment::Center)
            x0 = rect.center().x - l.width * 0.5f;
        else if (settings.alignment == TextAlignment::Right)
            x0 = rect.max.x - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Placed& p = s.placed[i];
            if (p.c->codepoint == U'\n' || IsSpace(p.c->codepoint)) continue;
            // Must use the same pixel size and boldness as BreakLines, or the glyph would not
            // match the advance it was placed with.
            const Glyph& g = font.GetGlyph(p.c->codepoint, p.pixels, p.c->bold || settings.bold);
            if (g.size.x <= 0.0f) continue;
            GlyphQuad q;
            const Vec2 origin(x0 + p.x + g.offset.x / ppu, baseline + g.offset.y / ppu);
            q.position = {origin, origin + g.size / ppu};
            q.uv = g.uv;
            q.italic = p.c->italic;
            // Without a tag colour the quad stays untinted and the text's colour is chosen when it
            // is drawn.
            if (p.c->color) {
                q.color = *p.c->color;
                q.tinted = true;
            }
            out.quads.push_back(q);
        }
        top -= l.height;
    }
}

// The order matters: measuring needs the line ranges, and emitting reads the block height that
// measuring stored in out.size.
void LayoutOnce(Font& font, const std::vector<StyledChar>& chars, const TextSettings& settings,
                float scaleToBase, const UiRect& rect, float ppu, TextLayoutResult& out,
                Scratch& s) {
    out.quads.clear();
    // The huge width keeps the wrapping test from firing, so only explicit breaks end lines.
    const float maxWidth = settings.wrap ? rect.width() : 1e30f;
    BreakLines(font, chars, settings, scaleToBase, maxWidth, ppu, s);
    MeasureLines(font, settings, scaleToBase, ppu, s, out);
    EmitGlyphs(font, settings, rect, ppu, s, out);
}

}  // namespace

void LayoutText(Font* font, std::string_view text, const TextSettings& settings, const UiRect& rect,
                float pixelsPerUnit, TextLayoutResult& out) {
    // Reset before the early return, so a reused result holds no glyphs of an earlier text.
    out.quads.clear();
    out.lineCount = 0;
    out.size = Vec2(0.0f);
    out.fontSize = settings.fontSize;
    if (!font || text.empty() || pixelsPerUnit <= 0.0f) return;
    Scratch& s = ThreadScratch();
    // Parsed with the unscaled size; BreakLines applies the scale, so shrinking needs no second
    // parse.
    ParseRichText(text, settings.fontSize, settings.richText, s.chars);
    float scale = 1.0f;
    LayoutOnce(*font, s.chars, settings, scale, rect, pixelsPerUnit, out, s);
    if (!settings.bestFit || settings.fontSize <= 0.0f) return;
    // Size 24 with minimum 10 gives about 0.417. The cap at 1 keeps a minimum above the font size
    // from enlarging the text.
    const float minScale = std::min(1.0f, settings.minFontSize / settings.fontSize);
    // Allows half a unit of overflow. Width counts only without wrapping, as wrapped lines are
    // already broken to the rectangle.
    auto fits = [&] {
        return out.size.y <= rect.height() + 0.5f &&
               (settings.wrap || out.size.x <= rect.width() + 0.5f);
    };
    // Goes down by a tenth per step: 24, 21.6, 19.44. Twelve steps reach about 0.28 of the size at
    // the lowest, and the last attempt is kept even if it still does not fit.
    for (int step = 0; step < 12 && !fits() && scale > minScale; ++step) {
        scale = std::max(minScale, scale * 0.9f);
        LayoutOnce(*font, s.chars, settings, scale, rect, pixelsPerUnit, out, s);
    }
    out.fontSize = settings.fontSize * scale;
}

Vec2 MeasureText(Font* font, std::string_view text, const TextSettings& settings,
                 float pixelsPerUnit) {
    TextSettings unwrapped = settings;
    unwrapped.wrap = false;
    unwrapped.bestFit = false;
    TextLayoutResult r;
    // The rectangle only has to exist: with wrapping and best fit off, the size does not depend on
    // it, and the quads are thrown away.
    LayoutText(font, text, unwrapped, UiRect{{0, 0}, {1e6f, 1e6f}}, pixelsPerUnit, r);
    return r.size;
}

}  // namespace engine::ui
