#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/storage/KeyValueStore.h"

namespace auralume {

// Read in one pass over the store rather than one lookup per entry. The views point into the
// store and hold only until it next changes.

// The file names of the stored library ("mp3_file_" + n from 0 up to the first gap).
std::unordered_set<std::string_view> StoredSongNames(const engine::KeyValueStore& filePrefs);
// The file names whose "mp3_ignore_" flag is set to true.
std::unordered_set<std::string_view> IgnoredSongNames(const engine::KeyValueStore& filePrefs);

}  // namespace auralume
