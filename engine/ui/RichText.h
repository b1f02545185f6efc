#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine::ui {

// One character with the style the tags around it give it.
struct StyledChar {
    char32_t codepoint = 0;
    std::optional<Color> color;  // unset: the text's own colour
    float size = 0.0f;           // layout units
    bool bold = false;
    bool italic = false;
};

// Decodes UTF-8 (invalid bytes become U+FFFD) and, when rich is set, applies the tags
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>, <b> and <i> with their closing
// tags. A tag that cannot be read (a colour with nine hex digits, an unknown name, a closing tag
// with nothing open) stays in the text as written, so a typo never swallows or recolours the
// rest.
std::vector<StyledChar> ParseRichText(std::string_view text, float baseSize, bool rich);
void ParseRichText(std::string_view text, float baseSize, bool rich, std::vector<StyledChar>& out);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, yellow, white, black, …).
std::optional<Color> ParseColorValue(std::string_view value);

// The text without its readable tags.
std::string StripRichText(std::string_view text);

}  // namespace engine::ui
