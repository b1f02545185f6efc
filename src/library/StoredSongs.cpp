/*
 * Both functions filter the keys under a prefix into sets of names without copying the text. Song
 * names come from the values, ignored names from the keys themselves. The songs need a second
 * step, because their numbers must be collected and sorted before the unbroken run from 0 can be
 * measured.
 */
#include "src/library/StoredSongs.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "src/core/Settings.h"

namespace auralume {

std::unordered_set<std::string_view> StoredSongNames(const engine::KeyValueStore& filePrefs) {
    const std::string prefix = keys::kMp3FilePrefix;
    std::vector<std::pair<size_t, const std::string*>> numbered;
    // Takes the place of a value of another type, so that its index does not become a gap. Static,
    // because the returned view outlives this call.
    static const std::string kNotAString;
    filePrefs.ForEachWithPrefix(prefix, [&](const std::string& key,
                                            const engine::KeyValueStore::Value& value) {
        // Only the exact decimal spelling of an index counts (no sign, no leading zero).
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size();
        // If "01" counted beside "1", index 1 would appear twice and end the run below too early.
        if (first == last || (*first == '0' && last - first > 1) || *first < '0' || *first > '9')
            return;
        size_t index = 0;
        const auto r = std::from_chars(first, last, index);
        // An index too large for size_t also ends here.
        if (r.ec != std::errc() || r.ptr != last) return;
        const auto* s = std::get_if<std::string>(&value);
        numbered.emplace_back(index, s ? s : &kNotAString);
    });
    std::sort(numbered.begin(), numbered.end());
    std::unordered_set<std::string_view> names;
    names.reserve(numbered.size());
    for (size_t i = 0; i < numbered.size() && numbered[i].first == i; ++i)
        names.insert(*numbered[i].second);
    return names;
}

std::unordered_set<std::string_view> IgnoredSongNames(const engine::KeyValueStore& filePrefs) {
    const std::string prefix = keys::kMp3IgnorePrefix;
    std::unordered_set<std::string_view> names;
    filePrefs.ForEachWithPrefix(
        prefix, [&](const std::string& key, const engine::KeyValueStore::Value& value) {
            const auto* b = std::get_if<bool>(&value);
            // The name is the rest of the key, viewed in place.
            if (b && *b) names.insert(std::string_view(key).substr(prefix.size()));
        });
    return names;
}

}  // namespace auralume
