/*
 * Turns tagged UTF-8 text into one styled character per code point. ParseRichText walks the text
 * once, and ApplyTag updates a Style holding the tags open at that point; each character takes a
 * copy of the values in force. A tag that ApplyTag refuses is left in the text as ordinary
 * characters. StripRichText runs the same parser and encodes the characters again, so both agree
 * on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstring>

namespace engine::ui {
namespace {

struct NamedColor {
    const char* name;
    Color color;
};

// Names are compared exactly, so they match in lower case only.
constexpr NamedColor kNamedColors[] = {
    {"aqua", Color::FromBytes(0, 255, 255)},        {"black", Color::FromBytes(0, 0, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},          {"brown", Color::FromBytes(165, 42, 42)},
    {"cyan", Color::FromBytes(0, 255, 255)},        {"darkblue", Color::FromBytes(0, 0, 160)},
    {"fuchsia", Color::FromBytes(255, 0, 255)},     {"green", Color::FromBytes(0, 128, 0)},
    {"grey", Color::FromBytes(128, 128, 128)},      {"gray", Color::FromBytes(128, 128, 128)},
    {"lightblue", Color::FromBytes(173, 216, 230)}, {"lime", Color::FromBytes(0, 255, 0)},
    {"magenta", Color::FromBytes(255, 0, 255)},     {"maroon", Color::FromBytes(128, 0, 0)},
    {"navy", Color::FromBytes(0, 0, 128)},          {"olive", Color::FromBytes(128, 128, 0)},
    {"orange", Color::FromBytes(255, 165, 0)},      {"purple", Color::FromBytes(128, 0, 128)},
    {"red", Color::FromBytes(255, 0, 0)},           {"silver", Color::FromBytes(192, 192, 192)},
    {"teal", Color::FromBytes(0, 128, 128)},        {"white", Color::FromBytes(255, 255, 255)},
    {"yellow", Color::FromBytes(255, 255, 0)},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Removes one pair of equal quotes; a single or mismatched quote stays and makes the value
// unreadable later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input yields U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is decoded on its own next: E2 followed by 41
        // gives U+FFFD and then the letter A.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return U'\uFFFD';
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // The smallest value that needs each length, indexed by the number of extra bytes. It rejects
    // overlong forms: C0 80 decodes to 0, below 0x80, and becomes U+FFFD.
    const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return U'\uFFFD';
    return cp;
}

struct Style {
    // A colour tag that could not be read leaves an empty entry, so that its own closing tag
    // shows as written too instead of closing an outer colour.
    std::vector<std::optional<Color>> colors;
    std::vector<float> sizes;
    // Counts rather than flags, so after two nested bold tags the first closing tag leaves the
    // text bold.
    int bold = 0;
    int italic = 0;
};

// Applies the tag (the text between '<' and '>') to the style; false when it is not a tag
// this text understands, which then shows as written.
bool ApplyTag(std::string_view tag, Style& style) {
    if (tag == "b") return ++style.bold, true;
    if (tag == "i") return ++style.italic, true;
    // A closing tag with nothing open is refused, which keeps the count from going below zero and
    // shows the tag as text.
    if (tag == "/b") return style.bold > 0 ? (--style.bold, true) : false;
    if (tag == "/i") return style.italic > 0 ? (--style.italic, true) : false;
    if (tag == "/color") {
        if (style.colors.empty()) return false;
        const bool readable = style.colors.back().has_value();
        style.colors.pop_back();
        return readable;
    }
    if (tag == "/size") {
        if (style.sizes.empty()) return false;
        style.sizes.pop_back();
        return true;
    }
    if (tag.starts_with("color=")) {
        auto c = ParseColorValue(Unquote(tag.substr(6)));
        style.colors.push_back(c);
        return c.has_value();
    }
    if (tag.starts_with("size=")) {
        const std::string_view v = Unquote(tag.substr(5));
        float size = 0.0f;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The whole value must be a number, so 12px is refused. Writing the test as a negated
        // comparison also refuses NaN, and 1000 itself is still accepted.
        if (ec != std::errc() || end != v.data() + v.size() || !(size > 0.0f) || size > 1000.0f)
            return false;
        style.sizes.push_back(size);
        return true;
    }
    return false;
}

}  // namespace

// Accepts a name from the table or a # with 3, 4, 6 or 8 hex digits, where the fourth component is
// alpha and defaults to 1. Anything else, an empty value included, gives no colour.
std::optional<Color> ParseColorValue(std::string_view v) {
    if (v.empty()) return std::nullopt;
    if (v.front() != '#') {
        for (const NamedColor& n : kNamedColors)
            if (v == n.name) return n.color;
        return std::nullopt;
    }
    const std::string_view hex = v.substr(1);
    for (char c : hex)
        if (HexDigit(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    // Multiplying by 17 doubles the digit, as in the long form: f becomes 255 and 8 becomes 136,
    // so #f80 equals #ff8800.
    auto single = [&](size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
    switch (hex.size()) {
        case 3:
            return Color(single(0), single(1), single(2), 1.0f);
        case 4:
            return Color(single(0), single(1), single(2), single(3));
        case 6:
            return Color(pair(0), pair(2), pair(4), 1.0f);
        case 8:
            return Color(pair(0), pair(2), pair(4), pair(6));
        default:
            return std::nullopt;
    }
}

void ParseRichText(std::string_view text, float baseSize, bool rich, std::vector<StyledChar>& out) {
    out.clear();
    Style style;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            // A tag must close within 64 bytes and before another opening bracket, so a lone
            // less-than sign in a sentence stays text. ApplyTag comes last because it changes the
            // style and may only see a complete candidate.
            if (close != std::string_view::npos && close - i <= 64 &&
                (nextOpen == std::string_view::npos || nextOpen > close) &&
                ApplyTag(text.substr(i + 1, close - i - 1), style)) {
                i = close + 1;
                continue;
            }
        }
        StyledChar c;
        c.codepoint = DecodeUtf8(text, i);
        // Searches from the innermost colour outward and skips the empty entries, so text after an
        // unreadable colour tag keeps the outer colour. With none found, the character keeps its
        // default colour.
        for (auto it = style.colors.rbegin(); it != style.colors.rend(); ++it)
            if (*it) {
                c.color = *it;
                break;
            }
        c.size = style.sizes.empty() ? baseSize : style.sizes.back();
        c.bold = style.bold > 0;
        c.italic = style.italic > 0;
        out.push_back(c);
    }
}

std::vector<StyledChar> ParseRichText(std::string_view text, float baseSize, bool rich) {
    std::vector<StyledChar> out;
    ParseRichText(text, baseSize, rich, out);
    return out;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The base size is a dummy, since only code points are used here. Malformed bytes come out as
    // an encoded U+FFFD, so the result can differ from the input even without tags.
    for (const StyledChar& c : ParseRichText(text, 1.0f, true)) {
        char32_t cp = c.codepoint;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace engine::ui
