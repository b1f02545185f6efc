/*
 * Checks lists kept in a preference store as one entry per item, each key being a prefix plus the
 * item's index, and read from index 0 up to the first missing one. The first six cases put a store
 * on a path that does not exist and neither load nor save, so they test the key handling in memory
 * alone. The last two work on real files in a TempDir: one store object writes, and another on the
 * same path reads, so the compared values have been through the file.
 */
#include "engine/storage/NumberedList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Owns a fresh directory for one test and deletes it with its contents at the end. Declare it
// before the stores that use it, so that it is destroyed after them.
class TempDir {
  public:
    TempDir() {
        std::string templ = (fs::temp_directory_path() / "auralume-list-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and templ holds the
        // real name only after the call. If this throws, the destructor does not run, and there is
        // no directory to remove.
        if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path_ = templ;
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing; an exception
        // leaving a destructor would end the whole test program.
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// Entries 0, 1 and 3 stored: the gap ends the list.
TEST(NumberedListTest, AGapEndsTheList) {
    EnginePrefs s("/nonexistent/p.kv");
    s.SetString("mp3_file_0", "a.mp3");
    s.SetString("mp3_file_1", "b.mp3");
    s.SetString("mp3_file_3", "d.mp3");
    EXPECT_EQ(ReadNumberedList(s, "mp3_file_"), (Strings{"a.mp3", "b.mp3"}));
}

TEST(NumberedListTest, ARewriteOfFewerThanFourEntriesLeavesTheEntryBeyondTheGap) {
    EnginePrefs s("/nonexistent/p.kv");
    s.SetString("mp3_file_0", "a.mp3");
    s.SetString("mp3_file_1", "b.mp3");
    s.SetString("mp3_file_3", "d.mp3");

    // The old list counts as two long, since index 2 is missing. Writing one item therefore
    // replaces entry 0 and deletes entry 1, but does not reach entry 3.
    WriteNumberedList(s, "mp3_file_", {"x.mp3"});
    EXPECT_EQ(s.GetString("mp3_file_0", ""), "x.mp3");
    EXPECT_FALSE(s.HasKey("mp3_file_1"));
    EXPECT_FALSE(s.HasKey("mp3_file_2"));
    EXPECT_EQ(s.GetString("mp3_file_3", ""), "d.mp3");
    EXPECT_EQ(ReadNumberedList(s, "mp3_file_"), (Strings{"x.mp3"}));

    // Three entries close the gap: the stale entry 3 joins the list (as the rule implies).
    WriteNumberedList(s, "mp3_file_", {"p", "q", "r"});
    EXPECT_EQ(ReadNumberedList(s, "mp3_file_"), (Strings{"p", "q", "r", "d.mp3"}));
    // And a rewrite now deletes it, as it is no longer beyond a gap.
    WriteNumberedList(s, "mp3_file_", {"p"});
    EXPECT_FALSE(s.HasKey("mp3_file_3"));
    EXPECT_EQ(s.size(), 1u);
}

TEST(NumberedListTest, ARewriteDeletesTheOldTailAndDeleteClearsTheList) {
    EnginePrefs s("/nonexistent/p.kv");
    WriteNumberedList(s, "found_folder_", {"/a", "/b", "/c", "/d", "/e"});
    EXPECT_EQ(s.size(), 5u);
    WriteNumberedList(s, "found_folder_", {"/z", "/y"});
    EXPECT_EQ(ReadNumberedList(s, "found_folder_"), (Strings{"/z", "/y"}));
    // The size proves that entries 2 to 4 are really gone. Reading alone could not tell, because a
    // missing index 2 would already hide 3 and 4.
    EXPECT_EQ(s.size(), 2u);

    WriteNumberedList(s, "found_folder_", {});
    EXPECT_TRUE(ReadNumberedList(s, "found_folder_").empty());
    EXPECT_EQ(s.size(), 0u);

    WriteNumberedList(s, "found_folder_", {"/a", "/b"});
    DeleteNumberedList(s, "found_folder_");
    EXPECT_EQ(s.size(), 0u);
    DeleteNumberedList(s, "found_folder_");  // on an empty list: nothing happens
    EXPECT_TRUE(ReadNumberedList(s, "nothing_").empty());
}

TEST(NumberedListTest, KeysAreDecimalWithoutLeadingZerosAndOrderIsKept) {
    EnginePrefs s("/nonexistent/p.kv");
    Strings items;
    // Twelve items take the index past 9. Sorted as text, mp3_file_10 comes before mp3_file_2, so
    // a reader that followed key order would return item10 right after item1.
    for (int i = 0; i < 12; ++i) items.push_back("item" + std::to_string(i));
    WriteNumberedList(s, "mp3_file_", items);
    EXPECT_TRUE(s.HasKey("mp3_file_0"));
    EXPECT_TRUE(s.HasKey("mp3_file_10"));
    EXPECT_EQ(s.GetString("mp3_file_11", ""), "item11");
    EXPECT_FALSE(s.HasKey("mp3_file_00"));
    EXPECT_FALSE(s.HasKey("mp3_file_010"));
    EXPECT_EQ(ReadNumberedList(s, "mp3_file_"), items);  // by index, not by key order
}

TEST(NumberedListTest, OtherKeysAreNotTouched) {
    EnginePrefs s("/nonexistent/p.kv");
    s.SetString("mp3_full_0", "/music/a.mp3");
    // Near misses of the list's keys: the bare prefix, and the prefix with something other than a
    // number after it. Clearing the list by prefix alone would delete both.
    s.SetString("mp3_file_", "no index");
    s.SetString("mp3_file_x", "not a number");
    s.SetBool("mp3_ignore_a.mp3", true);
    WriteNumberedList(s, "mp3_file_", {"a.mp3", "b.mp3"});
    WriteNumberedList(s, "mp3_file_", {});
    EXPECT_EQ(s.GetString("mp3_full_0", ""), "/music/a.mp3");
    EXPECT_EQ(s.GetString("mp3_file_", ""), "no index");
    EXPECT_EQ(s.GetString("mp3_file_x", ""), "not a number");
    EXPECT_TRUE(s.GetBool("mp3_ignore_a.mp3", false));
    EXPECT_EQ(s.size(), 4u);
}

TEST(NumberedListTest, AnEntryOfAnotherTypeCountsAsPresentAndReadsEmpty) {
    EnginePrefs s("/nonexistent/p.kv");
    s.SetString("l0", "a");
    // The integer holds index 1, so the list goes on past it and "c" keeps its position 2. The
    // empty write below must delete this entry too, whatever its type.
    s.SetInt("l1", 5);
    s.SetString("l2", "c");
    EXPECT_EQ(ReadNumberedList(s, "l"), (Strings{"a", "", "c"}));
    WriteNumberedList(s, "l", {});
    EXPECT_EQ(s.size(), 0u);
}

TEST(NumberedListTest, WritingMarksDirtyAndHostilePathsSurviveSaveAndLoad) {
    TempDir dir;
    // Each value holds something a line-based text file could garble: separators, control
    // characters, a backslash, bytes that are not UTF-8. The empty string in the middle must count
    // as present, or the list would end after four items. The explicit length 9 keeps the bytes
    // after the NUL, where a plain literal would be cut to "/nul".
    const Strings paths = {"/home/u/Музыка",
                           "/with\nnewline",
                           "/tab\there",
                           "C:\\x=y:z",
                           "",
                           std::string("/nul\0byte", 9),
                           "/\xff\xfe"};
    {
        EnginePrefs s(dir / "engine_prefs.kv");
        // The file does not exist yet; loading must still succeed and leave an empty store.
        ASSERT_TRUE(s.Load());
        WriteNumberedList(s, "found_folder_", paths);
        EXPECT_TRUE(s.dirty());
        ASSERT_TRUE(s.Save());
    }
    EnginePrefs t(dir / "engine_prefs.kv");
    ASSERT_TRUE(t.Load());
    EXPECT_EQ(ReadNumberedList(t, "found_folder_"), paths);
}

// The file store loads lazily: a list operation as the first use must see the stored entries.
TEST(NumberedListTest, WorksOnLazilyLoadedFilePrefs) {
    TempDir dir;
    const fs::path file = dir / "file_prefs.kv";
    {
        FilePrefs s(file);
        WriteNumberedList(s, "mp3_file_", {"a", "b", "c"});
        ASSERT_TRUE(s.Flush());
    }
    {
        // The reader is const and gets no explicit load, so a read through a const store must be
        // enough to bring in the file.
        const FilePrefs reader(file);
        EXPECT_EQ(ReadNumberedList(reader, "mp3_file_"), (Strings{"a", "b", "c"}));
    }
    {
        FilePrefs writer(file);
        // The write comes first here. Without the stored entries in view it could not know that
        // indexes 1 and 2 need deleting, and "b" and "c" would survive in the file.
        WriteNumberedList(writer, "mp3_file_", {"z"});
        EXPECT_EQ(writer.size(), 1u);
        ASSERT_TRUE(writer.Flush());
    }
    FilePrefs check(file);
    EXPECT_EQ(ReadNumberedList(check, "mp3_file_"), (Strings{"z"}));
    EXPECT_EQ(check.size(), 1u);
}

}  // namespace
}  // namespace engine
