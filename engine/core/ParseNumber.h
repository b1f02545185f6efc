#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// The one parser for numbers from outside (command line, scripts): the whole text must be the
// number, with no spaces, no leading '+' and nothing after it. Out-of-range values (including
// floats too small to hold as a normal number) and non-finite floats are refused rather than
// clamped, so a caller never acts on a value the user did not write.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    static_assert(std::is_arithmetic_v<T>);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(first, last, value, std::chars_format::general);
    } else {
        r = std::from_chars(first, last, value);
    }
    if (r.ec != std::errc{} || r.ptr != last) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
        if (value != T(0) && !std::isnormal(value)) return std::nullopt;
    }
    return value;
}

}  // namespace engine
