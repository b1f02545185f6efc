/*
 * Keeps the song list that one thread fills while others read copies of it. entries_ holds the
 * order and names_ the file names already listed; adding or clearing changes both under lock_, so
 * finding a duplicate needs no walk through the list.
 */
#include "src/library/SongLibrary.h"

#include "src/library/NameCollation.h"

namespace auralume {

bool SongLibrary::AppendIfNew(const LibraryEntry& entry) {
    std::lock_guard guard(lock_);
    if (!names_.insert(entry.fileName).second) return false;
    entries_.push_back(entry);
    return true;
}

void SongLibrary::Sort(const NameCollation& collation) {
    std::vector<std::string> names;
    {
        std::lock_guard guard(lock_);
        names.reserve(entries_.size());
        for (const LibraryEntry& e : entries_) names.push_back(e.fileName);
    }
    const std::vector<size_t> order = collation.SortedOrder(names);
    std::lock_guard guard(lock_);
    // The indices fit only the list they were computed from; a changed size shows that it has
    // grown since.
    if (order.size() != entries_.size()) {
        // Someone appended meanwhile; sort under the lock rather than lose the new entries.
        collation.SortEntries(entries_);
        // SortEntries works on the plain vector and does not take lock_, which this thread already
        // holds.
        return;
    }
    std::vector<LibraryEntry> sorted;
    sorted.reserve(entries_.size());
    for (const size_t i : order) sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
}

void SongLibrary::Assign(std::vector<LibraryEntry> entries) {
    std::lock_guard guard(lock_);
    entries_.clear();
    names_.clear();
    // The first entry of a name wins; insert copies the name before the entry is moved.
    for (LibraryEntry& e : entries)
        if (names_.insert(e.fileName).second) entries_.push_back(std::move(e));
}

void SongLibrary::Clear() {
    std::lock_guard guard(lock_);
    entries_.clear();
    names_.clear();
}

std::vector<LibraryEntry> SongLibrary::Snapshot() const {
    std::lock_guard guard(lock_);
    return entries_;
}

size_t SongLibrary::Size() const {
    std::lock_guard guard(lock_);
    return entries_.size();
}

}  // namespace auralume
