#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/Settings.h"

namespace auralume {

// The culture-sensitive order of song file names: the language's collation (case and accents
// are secondary to the letters, so "apple", "Banana" and "Éclair" sort as a reader expects),
// with ties broken by the bytes so that the order is total and the same on every machine.
// Names that are not UTF-8 are read with their bad bytes as U+FFFD. The language is passed in
// (never taken from the process locale), so a given language always gives the same order.
class NameCollation {
  public:
    // An ISO 639-1 code; empty or unknown falls back to the root collation.
    explicit NameCollation(const std::string& language = "");
    ~NameCollation();
    NameCollation(const NameCollation&) = delete;
    NameCollation& operator=(const NameCollation&) = delete;

    // < 0, 0 or > 0; 0 only for identical bytes.
    int Compare(std::string_view a, std::string_view b) const;
    // Indices of names in ascending order.
    std::vector<size_t> SortedOrder(const std::vector<std::string>& names) const;
    void SortEntries(std::vector<LibraryEntry>& entries) const;

  private:
    std::string SortKey(std::string_view name) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD, for display.
std::string ValidUtf8(std::string_view text);

}  // namespace auralume
