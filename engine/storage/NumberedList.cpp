/*
 * Stores a list of strings as consecutive entries of a KeyValueStore. No length is stored, so the
 * first absent index marks the end for reading and deleting alike.
 */
#include "engine/storage/NumberedList.h"

namespace engine {
namespace {

std::string Key(const std::string& prefix, size_t index) {
    return prefix + std::to_string(index);
}

}  // namespace

std::vector<std::string> ReadNumberedList(const KeyValueStore& store, const std::string& prefix) {
    std::vector<std::string> items;
    for (size_t i = 0;; ++i) {
        const std::string key = Key(prefix, i);
        // Presence is tested on its own because an empty string is a valid item and must not end
        // the list.
        if (!store.HasKey(key)) break;
        items.push_back(store.GetString(key, ""));
    }
    return items;
}

void DeleteNumberedList(KeyValueStore& store, const std::string& prefix) {
    for (size_t i = 0;; ++i) {
        const std::string key = Key(prefix, i);
        if (!store.HasKey(key)) break;
        store.DeleteKey(key);
    }
}

void WriteNumberedList(KeyValueStore& store, const std::string& prefix,
                       const std::vector<std::string>& items) {
    // Without this, three items written over five would read back as five, the old 3 and 4 still
    // following.
    DeleteNumberedList(store, prefix);
    for (size_t i = 0; i < items.size(); ++i) store.SetString(Key(prefix, i), items[i]);
}

}  // namespace engine
