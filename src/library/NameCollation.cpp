/*
 * Orders song names by ICU sort keys: a name becomes a byte string whose plain comparison gives
 * the language's order, and equal keys fall back to the names' own bytes. Compare does this for
 * two names, SortedOrder sorts indices by keys computed up front, and SortEntries applies that
 * order to library entries. ValidUtf8 needs no collation and only makes text displayable.
 */
#include "src/library/NameCollation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"

namespace auralume {

struct NameCollation::Impl {
    std::unique_ptr<icu::Collator> collator;
};

NameCollation::NameCollation(const std::string& language) : impl_(std::make_unique<Impl>()) {
    std::unique_ptr<icu::Collator>& collator = impl_->collator;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        language.empty() ? icu::Locale::getRoot() : icu::Locale(language.c_str());
    collator.reset(icu::Collator::createInstance(locale, status));
    // An unknown language gives a warning status, which U_FAILURE does not count, so it keeps the
    // collator ICU fell back to.
    if (U_FAILURE(status)) {
        engine::Log::Error(std::string("no collation for the song list, sorting by bytes: ") +
                           u_errorName(status));
        // An empty collator tells SortKey to use the name's own bytes as the key.
        collator.reset();
    }
}

// Defined here because deleting Impl through the unique_ptr needs the complete type.
NameCollation::~NameCollation() = default;

std::string NameCollation::SortKey(std::string_view name) const {
    const std::unique_ptr<icu::Collator>& collator = impl_->collator;
    if (!collator) return std::string(name);
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
    std::string key(64, '\0');
    // getSortKey returns the full length needed even when the buffer is too small: a key of 100
    // bytes returns 100 here, and the second call fills a buffer of that size.
    int32_t length = collator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()),
                                          static_cast<int32_t>(key.size()));
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(length));
        length = collator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()),
                                      static_cast<int32_t>(key.size()));
    }
    // The key ends in a NUL that must not take part in the comparison.
    key.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return key;
}

int NameCollation::Compare(std::string_view a, std::string_view b) const {
    // std::string compares chars as unsigned bytes, which is what sort keys require.
    const int byKey = SortKey(a).compare(SortKey(b));
    if (byKey != 0) return byKey < 0 ? -1 : 1;
    const int byBytes = a.compare(b);
    return byBytes < 0 ? -1 : (byBytes > 0 ? 1 : 0);
}

std::vector<size_t> NameCollation::SortedOrder(const std::vector<std::string>& names) const {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    // One key per name: building keys inside the comparison would repeat the costly collation many
    // times for each name.
    for (const std::string& n : names) keys.push_back(SortKey(n));
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const int c = keys[x].compare(keys[y]);
        if (c != 0) return c < 0;
        // std::sort is not stable, so without this tie-break names with equal keys could come out
        // in either order.
        return names[x] < names[y];
    });
    return order;
}

namespace {

// Well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int n = 0;
        // The number of continuation bytes is n, and lo to hi is the range allowed for the first
        // of them. The lead byte narrows it: E0 80 would be overlong, ED A0 a surrogate, and F4 90
        // above U+10FFFF.
        unsigned lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // Rejects a sequence cut off by the end before its bytes are read: for a final E2 82, end
        // - p and n are both 2.
        if (end - p <= n) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (int i = 2; i <= n; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += n + 1;
    }
    return true;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toUTF8String(out);
    return out;
}

void NameCollation::SortEntries(std::vector<LibraryEntry>& entries) const {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const LibraryEntry& e : entries) names.push_back(e.fileName);
    std::vector<LibraryEntry> sorted;
    sorted.reserve(entries.size());
    // The order holds each index once, so no entry is moved from twice.
    for (const size_t i : SortedOrder(names)) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

}  // namespace auralume
