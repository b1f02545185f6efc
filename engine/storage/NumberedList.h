#pragma once

#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// Lists kept as numbered keys prefix0, prefix1, … without gaps: read from 0 up to the first
// missing index; rewritten whole by deleting 0 up to the first gap, then writing from 0.
std::vector<std::string> ReadNumberedList(const KeyValueStore& store, const std::string& prefix);
void DeleteNumberedList(KeyValueStore& store, const std::string& prefix);
void WriteNumberedList(KeyValueStore& store, const std::string& prefix, const std::vector<std::string>& items);

}  // namespace engine
