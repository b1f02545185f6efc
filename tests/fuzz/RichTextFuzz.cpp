// Any bytes as a rich text: tags only ever remove characters, never add any, whether they are
// applied or stripped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto plain = engine::ui::ParseRichText(text, 20.0f, false);
    const auto styled = engine::ui::ParseRichText(text, 20.0f, true);
    if (styled.size() > plain.size()) std::abort();
    const std::string stripped = engine::ui::StripRichText(text);
    if (engine::ui::ParseRichText(stripped, 20.0f, false).size() > plain.size()) std::abort();
    engine::ui::ParseColorValue(text);
    return 0;
}
