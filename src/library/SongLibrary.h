#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "src/core/Settings.h"

namespace auralume {

class NameCollation;

// The library list shared by the scan's worker thread and the main thread: [file name, full
// path] entries, unique by file name (exact bytes). Every access takes the library lock; readers
// get copies, so nothing outside can hold a reference into a list that another thread changes.
class SongLibrary {
  public:
    // Appends unless an entry with the same file name is already listed; true when appended.
    bool AppendIfNew(const LibraryEntry& entry);
    // Sorts by the collation. Only the writing thread may call it: the keys are computed outside
    // the lock on a copy, so readers are held up only for the copy and the final reorder.
    void Sort(const NameCollation& collation);
    void Assign(std::vector<LibraryEntry> entries);
    void Clear();

    std::vector<LibraryEntry> Snapshot() const;
    size_t Size() const;
    bool Empty() const { return Size() == 0; }

  private:
    mutable std::mutex lock_;
    std::vector<LibraryEntry> entries_;
    std::unordered_set<std::string> names_;
};

}  // namespace auralume
