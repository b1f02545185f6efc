#pragma once

#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// Lists kept as numbered string keys prefix0, prefix1, … (decimal, no leading zeros) without
// gaps. Read from 0 up to the first missing index; an entry that holds a non-string value counts
// as present and reads as "". Rewritten whole: every entry from 0 up to the first gap is deleted,
// then the new entries are written from 0. Entries beyond a gap are never touched.
std::vector<std::string> ReadNumberedList(const KeyValueStore& store, const std::string& prefix);
void DeleteNumberedList(KeyValueStore& store, const std::string& prefix);
void WriteNumberedList(KeyValueStore& store, const std::string& prefix,
                       const std::vector<std::string>& items);

}  // namespace engine
