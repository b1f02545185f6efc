// Any bytes as a store file: parsing never crashes, and whatever parses writes back to text
// that parses to the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/storage/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto table = engine::KeyValueStore::Parse(text);
    if (!table) return 0;
    const std::string again = engine::KeyValueStore::Serialize(*table);
    const auto reread = engine::KeyValueStore::Parse(again);
    if (!reread || engine::KeyValueStore::Serialize(*reread) != again) std::abort();
    return 0;
}
