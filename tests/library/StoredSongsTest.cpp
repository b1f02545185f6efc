/*
 * Checks how song names and ignore marks are read back from the keys of a preferences store. The
 * test writes well-formed and near-miss keys side by side, then compares the resulting sets, whose
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "src/library/StoredSongs.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using Names = std::unordered_set<std::string_view>;

TEST(StoredSongs, NamesEndAtTheFirstGapAndOnlyExactIndicesCount) {
    engine::FilePrefs file(testing::MakeTempDir("stored") / "f");
    file.SetString("mp3_file_0", "a.mp3");
    file.SetString("mp3_file_1", "b.mp3");
    file.SetString("mp3_file_3", "beyond the gap.mp3");
    file.SetString("mp3_file_01", "leading zero.mp3");
    file.SetString("mp3_file_x", "not an index.mp3");
    file.SetString("mp3_file_2x", "not an index either.mp3");
    file.SetString("mp3_full_0", "/m/a.mp3");
    // Reading stops at the missing index 2, so index 3 is not reached, and "01" does not count as
    // index 1.
    EXPECT_EQ(StoredSongNames(file), (Names{"a.mp3", "b.mp3"}));

    // An entry of another type still fills its place (and names nothing).
    file.SetInt("mp3_file_2", 7);
    // The integer closes the gap: index 2 now gives an empty name and index 3 is reached.
    EXPECT_EQ(StoredSongNames(file), (Names{"a.mp3", "b.mp3", "", "beyond the gap.mp3"}));

    file.SetBool("mp3_ignore_a.mp3", true);
    file.SetBool("mp3_ignore_b.mp3", false);
    file.SetString("mp3_ignore_c.mp3", "true");  // not a bool: not set
    file.SetBool("mp3_ignore_tab\tand\nline.mp3", true);
    // A mark counts when it is a bool and true. The name is the rest of the key, taken as it is,
    // tabs and line breaks included.
    EXPECT_EQ(IgnoredSongNames(file), (Names{"a.mp3", "tab\tand\nline.mp3"}));
}

}  // namespace
}  // namespace auralume
