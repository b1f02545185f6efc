/*
 * Checks a key-value store at three levels: the typed table in memory, the text format, and
 * loading, saving and recovery on disk. A typical round trip builds a difficult table, writes it
 * through the setters with Fill, saves, loads the file into a second store, reads it back with
 * Snapshot and compares with ExpectSameTable. EnginePrefs needs an explicit Load, while FilePrefs
 * reads its file at first use, and separate tests hold each to that. TempDir gives each disk test
 * its own directory and LogCapture records what was reported, so tests share no files or log
 * lines. Two tests fork a child whose save is cut short, then examine from the parent what is left
 * on disk.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Table = KeyValueStore::Table;

// A fresh directory per test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer.
        // The finished path can be taken from templ only after the call.
        std::string templ = (fs::temp_directory_path() / "auralume-kv-XXXXXX").string();
        if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path_ = templ;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing, which inside a destructor
        // would end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// Collects what the engine logs while alive.
class LogCapture {
  public:
    LogCapture() {
        // The listener holds a pointer to this object, so the object must stay where it is until
        // the destructor removes the listener. The mutex member helps here: it makes the class
        // neither copyable nor movable. The message arrives as a view and is copied, because
        // lines_ outlives the call.
        id_ = Log::AddListener([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() { Log::RemoveListener(id_); }
    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [level, text] : lines_)
            if (level == LogLevel::Error) out.push_back(text);
        return out;
    }
    // Counts lines of every level, unlike Errors(). A test that expects zero here also fails on a
    // mere warning or info line.
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }

  private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

// Returns the raw bytes without newline translation. A file that cannot be opened gives an empty
// string rather than an error, so a comparison with non-empty content still fails.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content. The stream closes when the function returns, so the bytes have been
// handed to the system before a store opens the same path.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sorted because directory iteration has no defined order and callers compare with literal lists.
// Subdirectories are listed by name but not entered.
std::vector<std::string> DirectoryNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Same types and same bytes; floats compared by bit pattern (so NaN, -0 count).
void ExpectSameTable(const Table& expected, const Table& actual) {
    // Equal sizes plus finding each expected key means that the two key sets are the same. The
    // ASSERT macros return from this helper alone, not from the calling test, so a caller that
    // must stop has to ask HasFatalFailure.
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [key, value] : expected) {
        const auto it = actual.find(key);
        ASSERT_NE(it, actual.end()) << "missing key of size " << key.size();
        // The alternatives must agree before the std::get<float> below, which throws when the
        // variant holds another type.
        ASSERT_EQ(value.index(), it->second.index());
        // Operator == would not do for floats: a NaN differs from itself, and -0 equals 0, so one
        // correct round trip would fail and one lost sign would pass.
        if (const auto* f = std::get_if<float>(&value))
            EXPECT_EQ(std::bit_cast<uint32_t>(*f),
                      std::bit_cast<uint32_t>(std::get<float>(it->second)));
        else
            EXPECT_TRUE(value == it->second) << "value differs for a key of size " << key.size();
    }
}

// Keys the store lacks are left out, so ExpectSameTable then sees a smaller table and fails. Keys
// the store has beyond keysOf do not show up here, so a test that must catch extras also compares
// size().
Table Snapshot(const KeyValueStore& store, const Table& keysOf) {
    // Reads back through the public getters, typed as in keysOf.
    Table out;
    for (const auto& [key, value] : keysOf) {
        if (!store.HasKey(key)) continue;
        if (std::holds_alternative<std::string>(value))
            out[key] = store.GetString(key, "");
        else if (std::holds_alternative<int32_t>(value))
            out[key] = store.GetInt(key, 0);
        else if (std::holds_alternative<float>(value))
            out[key] = store.GetFloat(key, 0);
        else
            out[key] = store.GetBool(key, false);
    }
    return out;
}

// Sets the given keys and leaves others in the store alone. To replace a whole table this way,
// both tables need the same keys, as those built by Generation have.
void Fill(KeyValueStore& store, const Table& table) {
    for (const auto& [key, value] : table) {
        if (const auto* s = std::get_if<std::string>(&value))
            store.SetString(key, *s);
        else if (const auto* i = std::get_if<int32_t>(&value))
            store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetBool(key, std::get<bool>(value));
    }
}

// Begins with a zero byte, so the result has to be handled by its length and not as a C string.
std::string AllBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
}

// Keys and strings that break naive formats.
Table HostileTable() {
    Table t;
    const std::string nasty[] = {
        "",
        "=",
        ":",
        "a=b:c",
        "\t",
        "\n",
        "\r",
        "\r\n",
        "\\",
        "\\n",
        "\\x41",
        std::string("\0", 1),
        std::string("a\0b\0", 4),
        "\xff\xfe\x80",
        "\xc3\x28",
        "Музыка/песня.mp3",
        " leading and trailing ",
        "end",
        "end\t0",
        "s\tkey\tvalue",
        "auralume-store 1",
        "\x7f\x1b[31m",
        AllBytes(),
    };
    int n = 0;
    // The number n keeps the generated keys apart, and it is also the value under the hostile key.
    // For "=" with n = 1 the entries are "k1" holding "=", "=" holding 1, and "k1=", newline, "="
    // holding "==".
    for (const auto& s : nasty) {
        t["k" + std::to_string(n)] = s;                     // hostile value
        t[s] = static_cast<int32_t>(n);                     // hostile key
        t["k" + std::to_string(n) + s + "\n" + s] = s + s;  // both
        ++n;
    }
    // One mebibyte covering all byte values. Since 131 is odd, 256 neighbouring positions give 256
    // different bytes, and i >> 9 shifts the pattern every 512 bytes: position 0 holds 0, position
    // 512 holds 1. A block lost or swapped would therefore tend to show.
    std::string longString(1 << 20, '\0');
    for (size_t i = 0; i < longString.size(); ++i)
        longString[i] = static_cast<char>((i * 131 + (i >> 9)) & 0xff);
    t["long"] = longString;
    t[std::string(100000, '\n')] = true;
    return t;
}

std::vector<float> HostileFloats() {
    std::vector<float> v = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.1f,
                            1.0f / 3.0f,
                            0.16f,
                            0.01f,
                            16777217.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            FLT_TRUE_MIN,
                            -FLT_TRUE_MIN,
                            std::nextafter(FLT_MIN, 0.0f),
                            std::nextafter(1.0f, 2.0f),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN(),
                            std::bit_cast<float>(0x7f800001u),  // signalling NaN, payload 1
                            std::bit_cast<float>(0xffc12345u)};
    // The fixed seed gives the same patterns in each run, so a failure can be repeated. Random
    // bits reach subnormals and NaN payloads that random decimal numbers would hardly produce.
    Random r(2);
    for (int i = 0; i < 5000; ++i)
        v.push_back(std::bit_cast<float>(static_cast<uint32_t>(r.NextU64())));
    return v;
}

// ---------------------------------------------------------------------------------------------
// Table semantics

TEST(KeyValueStoreTest, GetReturnsDefaultWhenAbsentAndSetIsVisibleAtOnce) {
    // The path is just a label here: without a call to Load or Save the test works on the table in
    // memory.
    EnginePrefs s("/nonexistent/never-written.kv");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 17), 17);
    EXPECT_EQ(s.GetFloat("a", 0.16f), 0.16f);
    EXPECT_EQ(s.GetString("a", "dflt"), "dflt");
    EXPECT_TRUE(s.GetBool("a", true));

    s.SetInt("i", -5);
    s.SetFloat("f", 0.5f);
    s.SetString("s", "text");
    s.SetBool("b", false);
    EXPECT_EQ(s.GetInt("i", 0), -5);
    EXPECT_EQ(s.GetFloat("f", 0), 0.5f);
    EXPECT_EQ(s.GetString("s", ""), "text");
    // The default is true on purpose. With false as the default, a stored false could not be told
    // from a missing key.
    EXPECT_FALSE(s.GetBool("b", true));
    EXPECT_EQ(s.size(), 4u);

    s.SetInt("i", 6);
    EXPECT_EQ(s.GetInt("i", 0), 6);
    s.DeleteKey("i");
    EXPECT_FALSE(s.HasKey("i"));
    EXPECT_EQ(s.GetInt("i", 99), 99);
    s.DeleteAll();
    EXPECT_EQ(s.size(), 0u);
    EXPECT_FALSE(s.HasKey("s"));
}

// Documented: no conversion between types; the default comes back, HasKey still says yes.
TEST(KeyValueStoreTest, GetOfAnotherTypeReturnsTheDefault) {
    EnginePrefs s("/nonexistent/never-written.kv");
    s.SetInt("k", 1);
    EXPECT_TRUE(s.HasKey("k"));
    // The defaults differ from what a conversion of the stored 1 would give: 2.5 is not 1.0, "d"
    // is not "1" and false is not true. A store that converted would fail each line.
    EXPECT_EQ(s.GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("k", "d"), "d");
    EXPECT_FALSE(s.GetBool("k", false));
    EXPECT_EQ(s.GetInt("k", 0), 1);

    s.SetFloat("k", 1.0f);  // a set replaces the type too
    EXPECT_EQ(s.GetInt("k", 7), 7);
    EXPECT_EQ(s.GetFloat("k", 0), 1.0f);
    s.SetString("k", "1");
    EXPECT_EQ(s.GetInt("k", 7), 7);
    s.SetBool("k", true);
    EXPECT_EQ(s.GetInt("k", 7), 7);
    EXPECT_TRUE(s.GetBool("k", false));
}

TEST(KeyValueStoreTest, DirtyUntilSaved) {
    TempDir dir;
    EnginePrefs s(dir / "p.kv");
    ASSERT_TRUE(s.Load());
    EXPECT_FALSE(s.dirty());
    s.SetInt("a", 1);
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(s.dirty());
    s.SetInt("a", 1);  // a set marks dirty even when nothing changed
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.Save());
    s.DeleteKey("absent");  // a delete only when it removed something
    EXPECT_FALSE(s.dirty());
    s.DeleteKey("a");
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.Save());
    // The table is already empty at this point, so nothing is removed and the store stays clean.
    s.DeleteAll();
    EXPECT_FALSE(s.dirty());
    s.SetString("x", "y");
    // The table is empty again, but the set before it has already marked the store. Becoming empty
    // is a change still to be saved and does not clear the flag.
    s.DeleteAll();
    EXPECT_TRUE(s.dirty());
}

// ---------------------------------------------------------------------------------------------
// Format

TEST(KeyValueStoreTest, FileRoundTripsHostileKeysAndStringsByteExactly) {
    TempDir dir;
    const Table table = HostileTable();
    {
        EnginePrefs s(dir / "p.kv");
        Fill(s, table);
        ASSERT_TRUE(s.Save());
    }
    // A second store, so that the values can come from nowhere but the file.
    EnginePrefs t(dir / "p.kv");
    ASSERT_TRUE(t.Load());
    EXPECT_EQ(t.size(), table.size());
    ExpectSameTable(table, Snapshot(t, table));
}

TEST(KeyValueStoreTest, FloatsRoundTripBitExactly) {
    const auto floats = HostileFloats();
    Table table;
    for (size_t i = 0; i < floats.size(); ++i) table["f" + std::to_string(i)] = floats[i];
    table["int_min"] = std::numeric_limits<int32_t>::min();
    table["int_max"] = std::numeric_limits<int32_t>::max();
    table["zero"] = int32_t{0};
    table["true"] = true;
    table["false"] = false;

    // First the text alone, where Parse returns the table itself and ExpectSameTable sees the real
    // types. The part below repeats the trip through the setters, the file and the getters.
    const auto parsed = KeyValueStore::Parse(KeyValueStore::Serialize(table));
    ASSERT_TRUE(parsed.has_value());
    ExpectSameTable(table, *parsed);

    TempDir dir;
    {
        EnginePrefs s(dir / "p.kv");
        Fill(s, table);
        ASSERT_TRUE(s.Save());
    }
    EnginePrefs t(dir / "p.kv");
    ASSERT_TRUE(t.Load());
    ExpectSameTable(table, Snapshot(t, table));
}

TEST(KeyValueStoreTest, SerializeIsDeterministicOneLinePerEntryWithHeader) {
    const Table table = HostileTable();
    const std::string text = KeyValueStore::Serialize(table);
    // Built in reverse order and saved: the same bytes.
    TempDir dir;
    EnginePrefs forward(dir / "a.kv"), backward(dir / "b.kv");
    Fill(forward, table);
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        // A table of one entry lets Fill do the typed set. Going through the entries backwards
        // gives the second store the opposite insertion order.
        Table one{{it->first, it->second}};
        Fill(backward, one);
    }
    ASSERT_TRUE(forward.Save());
    ASSERT_TRUE(backward.Save());
    EXPECT_TRUE(ReadFile(dir / "a.kv") == text);
    EXPECT_TRUE(ReadFile(dir / "b.kv") == text);
    ASSERT_TRUE(text.starts_with("auralume-store 1\n"));
    EXPECT_TRUE(text.ends_with("\nend\t" + std::to_string(table.size()) + "\n"));
    // One newline per entry plus one each for the header and the end line. Many keys and values
    // here contain newlines, so the count holds only if those are escaped.
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), table.size() + 2);
    // Only the separators we write are raw control bytes.
    for (const char c : text) {
        // Where char is signed, a byte such as 0xff is negative and would pass for a control
        // character below 0x20. High bytes are allowed to stand raw in the file.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            EXPECT_TRUE(c == '\n' || c == '\t') << int(u);
        }
    }
    EXPECT_EQ(KeyValueStore::Serialize({}), "auralume-store 1\nend\t0\n");
    // One entry of each type, in key order. The float is written as 0.16 and not with its full
    // binary expansion, "=" needs no escape, and the tab and newline inside "x\ty\n" become a
    // backslash with a letter. The end line counts 4 entries.
    EXPECT_EQ(KeyValueStore::Serialize(
                  {{"a=b", 0.16f}, {"n", int32_t{-3}}, {"s", std::string("x\ty\n")}, {"t", true}}),
              "auralume-store 1\nf\ta=b\t0.16\ni\tn\t-3\ns\ts\tx\\ty\\n\nb\tt\t1\nend\t4\n");
}

TEST(KeyValueStoreTest, ParseRejectsDamagedText) {
    const std::string h = "auralume-store 1\n";
    // In the texts with typed entry lines the end count matches those lines, except for the one
    // that says 2 after a single entry. The others therefore cannot be refused merely for a wrong
    // count: the duplicate key, for instance, comes with two lines and a count of 2.
    const std::string bad[] = {
        "",
        "garbage",
        "auralume-store 2\nend\t0\n",
        "auralume-store 1",
        "auralume-store 1\r\nend\t0\r\n",
        "Auralume-store 1\nend\t0\n",
        h,                    // no end line
        h + "end\t0",         // end line cut
        h + "end\t1\n",       // count mismatch
        h + "end\t0\nextra",  // data after the end
        h + "end\t0\n\n",
        h + "end\t-0\n",
        h + "end\t\n",
        h + "s\tk\tv\nend\t2\n",
        h + "s\tk\tv\ns\tk\tw\nend\t2\n",  // duplicate key
        h + "x\tk\tv\nend\t1\n",           // unknown type
        h + "s\tk\nend\t1\n",              // missing field
        h + "s\tk\tv\textra\nend\t1\n",    // extra field
        h + "\nend\t0\n",
        h + "s\tk\tv\\\nend\t1\n",   // dangling backslash
        h + "s\tk\tv\\q\nend\t1\n",  // unknown escape
        h + "s\tk\t\\x4\nend\t1\n",  // short hex escape
        h + "s\tk\t\\xzz\nend\t1\n",
        h + "s\tk\tv\r\nend\t1\n",        // raw CR
        h + "s\tk\xff\x01\tv\nend\t1\n",  // raw control byte in key
        h + "i\tk\t\nend\t1\n",
        h + "i\tk\t12a\nend\t1\n",
        h + "i\tk\t+1\nend\t1\n",
        h + "i\tk\t 1\nend\t1\n",
        h + "i\tk\t2147483648\nend\t1\n",
        h + "i\tk\t-2147483649\nend\t1\n",
        h + "i\tk\t1.5\nend\t1\n",
        h + "f\tk\t\nend\t1\n",
        h + "f\tk\t1.5x\nend\t1\n",
        h + "f\tk\tnan\nend\t1\n",           // NaN only with its bits
        h + "f\tk\tnan:3f800000\nend\t1\n",  // bits of 1.0, not a NaN
        h + "f\tk\tnan:7fc0000\nend\t1\n",
        h + "f\tk\t1e99\nend\t1\n",  // out of float range
        h + "b\tk\ttrue\nend\t1\n",
        h + "b\tk\t2\nend\t1\n",
        h + "b\tk\t\nend\t1\n",
    };
    for (const auto& text : bad) EXPECT_FALSE(KeyValueStore::Parse(text).has_value()) << text;

    // Sanity: the good twins parse.
    EXPECT_TRUE(KeyValueStore::Parse(h + "end\t0\n").has_value());
    EXPECT_TRUE(KeyValueStore::Parse(h + "s\t\t\nend\t1\n").has_value());  // empty key and value
    // The lowest int32_t value is accepted, one step from the rejected -2147483649, so the two
    // cases pin the limit exactly.
    EXPECT_TRUE(KeyValueStore::Parse(h + "i\tk\t-2147483648\nend\t1\n").has_value());
    EXPECT_TRUE(KeyValueStore::Parse(h + "f\tk\tnan:7fc00000\nend\t1\n").has_value());
    EXPECT_TRUE(KeyValueStore::Parse(h + "f\tk\t-inf\nend\t1\n").has_value());
    // Upper-case hex digits are accepted in an escape.
    EXPECT_TRUE(KeyValueStore::Parse(h + "s\tk\t\\x4A\nend\t1\n").has_value());
}

TEST(KeyValueStoreTest, EveryTruncationIsRecognised) {
    const Table table = {{"a", std::string("one\ntwo")},
                         {"b", int32_t{12345}},
                         {"c", 0.25f},
                         {"d", true},
                         {"e\te", std::string("")}};
    const std::string text = KeyValueStore::Serialize(table);
    // The full text must parse first, otherwise the loop would pass for the wrong reason.
    ASSERT_TRUE(KeyValueStore::Parse(text).has_value());
    // The longest prefix lacks just the final newline and must still be refused. A cut right after
    // an entry line leaves well-formed lines, and there the missing end line gives it away.
    for (size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(KeyValueStore::Parse(text.substr(0, n)).has_value())
            << "prefix of " << n << " bytes";
}

// ---------------------------------------------------------------------------------------------
// Load and Save

TEST(KeyValueStoreTest, MissingFileIsAnEmptyStoreWithoutError) {
    TempDir dir;
    LogCapture log;
    EnginePrefs s(dir / "absent.kv");
    EXPECT_TRUE(s.Load());
    EXPECT_TRUE(s.loaded());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_FALSE(s.dirty());
    EXPECT_FALSE(s.lastMovedAside().has_value());
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_TRUE(DirectoryNames(dir.path()).empty());  // loading creates nothing

    // Missing parent directories count as a missing file too, not as a read error.
    EnginePrefs deep(dir / "no" / "such" / "dir" / "p.kv");
    EXPECT_TRUE(deep.Load());
    EXPECT_EQ(log.Count(), 0u);
}

TEST(KeyValueStoreTest, SaveCreatesTheParentDirectoryAndLeavesOnlyTheFile) {
    TempDir dir;
    const fs::path file = dir / "a" / "b" / "c" / "p.kv";
    EnginePrefs s(file);
    ASSERT_TRUE(s.Load());
    // Twenty saves in a row, so that a temporary left behind by any of them shows in the listing
    // below.
    for (int i = 0; i < 20; ++i) {
        s.SetInt("n", i);
        ASSERT_TRUE(s.Save());
    }
    EXPECT_EQ(DirectoryNames(file.parent_path()), std::vector<std::string>{"p.kv"});
    EnginePrefs t(file);
    ASSERT_TRUE(t.Load());
    EXPECT_EQ(t.GetInt("n", -1), 19);
}

TEST(KeyValueStoreTest, SaveFailsAndLogsWhenTheDirectoryCannotBeMade) {
    TempDir dir;
    // A regular file stands where the store needs its parent directory, so the directory cannot be
    // made.
    WriteFile(dir / "notadir", "x");
    LogCapture log;
    EnginePrefs s(dir / "notadir" / "p.kv");
    s.SetInt("a", 1);
    EXPECT_FALSE(s.Save());
    // The change is still unsaved, so the flag has to stay set for a later Save to be known as
    // needed.
    EXPECT_TRUE(s.dirty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find((dir / "notadir" / "p.kv").string()), std::string::npos)
        << log.Errors()[0];
    EXPECT_EQ(ReadFile(dir / "notadir"), "x");
}

TEST(KeyValueStoreTest, FailedRenameLeavesTheTargetAndNoTemporary) {
    TempDir dir;
    // The target is a non-empty directory: the temporary is written, the rename fails.
    fs::create_directories(dir / "p.kv" / "inside");
    LogCapture log;
    EnginePrefs s(dir / "p.kv");  // not loaded: EnginePrefs loads only when asked
    s.SetString("a", "b");
    // The system refuses to rename a file over a directory. This failure comes after the temporary
    // has been written, so the listing below also proves that it was removed.
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir / "p.kv" / "inside"));
    EXPECT_EQ(DirectoryNames(dir.path()), std::vector<std::string>{"p.kv"});
}

// A write that fails half-way (here: the file size limit, as a full disk would) keeps the old
// file byte for byte and cleans up the temporary. Runs in a child so the limit stays there.
TEST(KeyValueStoreTest, FailedWriteLeavesTheOldFileIntact) {
    TempDir dir;
    const fs::path file = dir / "p.kv";
    {
        EnginePrefs s(file);
        s.SetString("old", "content");
        ASSERT_TRUE(s.Save());
    }
    const std::string before = ReadFile(file);

    // The child leaves through _exit on each path. A normal return would run the TempDir
    // destructor there and delete the directory that the parent still has to inspect.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of killing
        // the process, so Save gets to handle it. The limit of 4096 bytes leaves room for the old
        // small file but not for the 100000-byte value.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int errors = 0;
        const int id = Log::AddListener(
            [&errors](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
        EnginePrefs s(file);
        // The exit code tells the parent what happened: 10 if the load failed, 11 if the save
        // claimed success, 12 if the error count or the dirty flag was wrong, 0 if the save failed
        // as expected.
        if (!s.Load()) ::_exit(10);
        s.SetString("big", std::string(100000, 'x'));
        const bool saved = s.Save();
        Log::RemoveListener(id);
        ::_exit(saved ? 11 : (errors == 1 && s.dirty() ? 0 : 12));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child killed by a signal has no exit code, so this must hold before WEXITSTATUS means
    // anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(DirectoryNames(dir.path()), std::vector<std::string>{"p.kv"});
}

TEST(KeyValueStoreTest, LoadReplacesUnsavedChanges) {
    TempDir dir;
    EnginePrefs s(dir / "p.kv");
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    s.SetInt("a", 2);
    s.SetInt("b", 3);
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.GetInt("a", 0), 1);
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.dirty());
}

// ---------------------------------------------------------------------------------------------
// Corrupt files

std::string UtcStamp(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    // For t = 0 this gives 19700101T000000Z, 16 characters and a terminator, which fits the
    // buffer.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

TEST(KeyValueStoreTest, GarbageIsMovedAsideReportedAndTheStoreStartsEmpty) {
    TempDir dir;
    const fs::path file = dir / "p.kv";
    // The explicit length is needed because of the zero byte inside. It counts the 16 written
    // bytes and the literal's own terminating zero.
    const std::string garbage = std::string("PK\x03\x04 not ours\n\0\xff", 17);
    WriteFile(file, garbage);

    LogCapture log;
    EnginePrefs s(file);
    EXPECT_FALSE(s.Load());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_FALSE(s.HasKey("PK"));
    ASSERT_TRUE(s.lastMovedAside().has_value());
    const fs::path aside = *s.lastMovedAside();
    EXPECT_EQ(aside.parent_path(), dir.path());
    EXPECT_TRUE(aside.filename().string().starts_with("p.kv.corrupt-")) << aside;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(aside), garbage);

    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // One error line has to name both paths, so that the log alone tells where the damaged file
    // went.
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];

    // The store works on; the next save writes a fresh file beside the kept copy.
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadFile(aside), garbage);
    EnginePrefs t(file);
    EXPECT_TRUE(t.Load());
    EXPECT_EQ(t.GetInt("a", 0), 1);
}

TEST(KeyValueStoreTest, ASecondCorruptFileNeverOverwritesTheFirstCopy) {
    TempDir dir;
    const fs::path file = dir / "p.kv";
    // Names a move in this second or the next would pick first: taken already.
    const std::time_t now = std::time(nullptr);
    for (const std::time_t t : {now, now + 1})
        WriteFile(dir / ("p.kv.corrupt-" + UtcStamp(t)), "squatter");

    std::vector<fs::path> copies;
    // Three rounds run so quickly that they usually share a second, so the time stamp alone cannot
    // keep their copies apart.
    for (int i = 0; i < 3; ++i) {
        WriteFile(file, "garbage " + std::to_string(i));
        LogCapture log;
        EnginePrefs s(file);
        EXPECT_FALSE(s.Load());
        ASSERT_TRUE(s.lastMovedAside().has_value());
        EXPECT_EQ(log.Errors().size(), 1u);
        copies.push_back(*s.lastMovedAside());
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadFile(copies[static_cast<size_t>(i)]), "garbage " + std::to_string(i));
        for (int j = 0; j < i; ++j)
            EXPECT_NE(copies[static_cast<size_t>(i)], copies[static_cast<size_t>(j)]);
    }
    for (const std::time_t t : {now, now + 1})
        EXPECT_EQ(ReadFile(dir / ("p.kv.corrupt-" + UtcStamp(t))), "squatter");
    // Two squatters and three copies. The original name is gone, because each round's load moved
    // that file away.
    EXPECT_EQ(DirectoryNames(dir.path()).size(), 5u);
}

TEST(KeyValueStoreTest, TruncatedEmptyAndForeignVersionFilesAreMovedAside) {
    Table table;
    for (int i = 0; i < 100; ++i) table["key" + std::to_string(i)] = std::string(50, 'v');
    const std::string text = KeyValueStore::Serialize(table);
    // The empty file differs from a missing one: without a header it is damaged, whereas an absent
    // file loads as an empty store without error.
    const std::string cases[] = {
        text.substr(0, text.size() / 2),
        text.substr(0, text.rfind("end\t")),  // cut at a line boundary
        "",
        "auralume-store 2\nend\t0\n",
    };
    for (const auto& content : cases) {
        TempDir dir;
        WriteFile(dir / "p.kv", content);
        LogCapture log;
        EnginePrefs s(dir / "p.kv");
        EXPECT_FALSE(s.Load());
        EXPECT_EQ(s.size(), 0u);
        ASSERT_TRUE(s.lastMovedAside().has_value());
        EXPECT_EQ(ReadFile(*s.lastMovedAside()), content);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

TEST(KeyValueStoreTest, UnreadableFileIsMovedAside) {
    TempDir dir;
    // A directory where the file should be: it opens but cannot be read.
    fs::create_directories(dir / "p.kv" / "sub");
    LogCapture log;
    EnginePrefs s(dir / "p.kv");
    EXPECT_FALSE(s.Load());
    ASSERT_TRUE(s.lastMovedAside().has_value());
    // The directory is moved as a whole, contents included. That frees the name, which is why the
    // save below can succeed.
    EXPECT_TRUE(fs::is_directory(*s.lastMovedAside() / "sub"));
    EXPECT_EQ(log.Errors().size(), 1u);
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Save());
}

TEST(KeyValueStoreTest, LeftoverTemporaryFilesAreIgnoredAndRemoved) {
    TempDir dir;
    const fs::path file = dir / "p.kv";
    {
        EnginePrefs s(file);
        s.SetInt("good", 1);
        ASSERT_TRUE(s.Save());
    }
    // The leftover holds a newer value, 2, so reading 1 below shows that it was not taken for the
    // store. The other file has the same kind of suffix but belongs to a different store name, so
    // the clean-up must leave it.
    WriteFile(dir / "p.kv.tmp-AbC123", "auralume-store 1\ni\tgood\t2\ni\tnew");  // a save cut short
    WriteFile(dir / "other.kv.tmp-AbC123", "not ours to remove");

    LogCapture log;
    EnginePrefs s(file);
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.GetInt("good", 0), 1);
    EXPECT_FALSE(s.lastMovedAside().has_value());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(DirectoryNames(dir.path()),
              (std::vector<std::string>{"other.kv.tmp-AbC123", "p.kv"}));

    // Only a temporary, no store yet (the crash hit the first save): empty, no error.
    fs::remove(file);
    WriteFile(dir / "p.kv.tmp-XyZ789", "auralume-store 1\n");
    EnginePrefs t(file);
    EXPECT_TRUE(t.Load());
    EXPECT_EQ(t.size(), 0u);
    EXPECT_FALSE(t.lastMovedAside().has_value());
    EXPECT_FALSE(fs::exists(dir / "p.kv.tmp-XyZ789"));
}

// ---------------------------------------------------------------------------------------------
// Lazy and explicit loading

TEST(KeyValueStoreTest, FilePrefsLoadsOnFirstUseEvenThroughConstAccessors) {
    TempDir dir;
    const fs::path file = dir / "file_prefs.kv";
    EnginePrefs writer(file);
    writer.SetInt("v", 1);
    ASSERT_TRUE(writer.Save());

    // Construction must not read the file. The writer then changes 1 to 2, so the value seen later
    // tells when the load took place: 1 would mean at construction.
    FilePrefs prefs(file);
    EXPECT_FALSE(prefs.loaded());
    writer.SetInt("v", 2);  // changed after construction, before first use
    ASSERT_TRUE(writer.Save());

    const FilePrefs& view = prefs;
    EXPECT_TRUE(view.HasKey("v"));
    EXPECT_TRUE(prefs.loaded());
    EXPECT_EQ(view.GetInt("v", 0), 2);

    // Loaded once per run: later file changes are not seen.
    writer.SetInt("v", 3);
    ASSERT_TRUE(writer.Save());
    EXPECT_EQ(view.GetInt("v", 0), 2);

    // Each accessor gets a fresh store, since after one use the file is loaded and the next call
    // would prove nothing. The key is absent, so the load cannot depend on finding it.
    for (auto use : std::vector<std::function<void(const FilePrefs&)>>{
             [](const FilePrefs& p) { (void)p.GetFloat("x", 0); },
             [](const FilePrefs& p) { (void)p.GetString("x", ""); },
             [](const FilePrefs& p) { (void)p.GetBool("x", false); },
             [](const FilePrefs& p) { (void)p.GetInt("x", 0); },
             [](const FilePrefs& p) { (void)p.size(); },
         }) {
        FilePrefs fresh(file);
        use(fresh);
        EXPECT_TRUE(fresh.loaded());
        EXPECT_EQ(fresh.GetInt("v", 0), 3);
    }
}

TEST(KeyValueStoreTest, FilePrefsChangesBeforeAnyReadKeepTheFileContent) {
    TempDir dir;
    const fs::path file = dir / "file_prefs.kv";
    {
        EnginePrefs writer(file);
        writer.SetString("old", "kept");
        writer.SetInt("gone", 1);
        ASSERT_TRUE(writer.Save());
    }
    {
        FilePrefs prefs(file);
        // The load has to come before the set is applied. Otherwise a later load would discard the
        // new value, or the flush would write a file without the old entries.
        prefs.SetInt("new", 5);  // first use is a set
        EXPECT_EQ(prefs.GetString("old", ""), "kept");
        FilePrefs deleter(file);
        deleter.DeleteKey("gone");  // first use is a delete
        // A delete marks the store dirty only if it removed something, so this shows that the file
        // was loaded before the delete.
        EXPECT_TRUE(deleter.dirty());
        EXPECT_EQ(deleter.GetString("old", ""), "kept");
        EXPECT_TRUE(prefs.Flush());
    }
    {
        FilePrefs untouched(file);
        EXPECT_TRUE(untouched.Flush());  // a flush without any use rewrites the same table
    }
    EnginePrefs check(file);
    ASSERT_TRUE(check.Load());
    EXPECT_EQ(check.GetString("old", ""), "kept");
    EXPECT_EQ(check.GetInt("new", 0), 5);
    // The delete was made in a store that was not flushed, and the other store had loaded the
    // entry, so it is still in the file.
    EXPECT_EQ(check.GetInt("gone", 0), 1);
    EXPECT_EQ(check.size(), 3u);
}

TEST(KeyValueStoreTest, FilePrefsMovesACorruptFileAsideOnFirstUse) {
    TempDir dir;
    const fs::path file = dir / "file_prefs.kv";
    WriteFile(file, "corrupt");
    LogCapture log;
    FilePrefs prefs(file);
    EXPECT_EQ(prefs.GetInt("KARV_AV3_LANGUAGE", -1), -1);
    ASSERT_TRUE(prefs.lastMovedAside().has_value());
    EXPECT_EQ(log.Errors().size(), 1u);
    prefs.SetInt("KARV_AV3_LANGUAGE", 3);
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(ReadFile(*prefs.lastMovedAside()), "corrupt");
    // The count is still one: neither the set nor the flush loads again or reports the same damage
    // twice.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(KeyValueStoreTest, EnginePrefsLoadsOnlyWhenAsked) {
    TempDir dir;
    const fs::path file = dir / "engine_prefs.kv";
    {
        EnginePrefs writer(file);
        writer.SetInt("KARV_AV3_VISUALIZER_ID", 4);
        ASSERT_TRUE(writer.Save());
    }
    EnginePrefs prefs(file);
    // The key is in the file, yet this store does not see it and the question does not trigger a
    // load. A FilePrefs would answer yes here.
    EXPECT_FALSE(prefs.HasKey("KARV_AV3_VISUALIZER_ID"));
    EXPECT_FALSE(prefs.loaded());
    ASSERT_TRUE(prefs.Load());
    EXPECT_EQ(prefs.GetInt("KARV_AV3_VISUALIZER_ID", 1), 4);
}

// ---------------------------------------------------------------------------------------------
// Crash safety

// Generation g of a large store (about 250 kB): every value depends on g, so a mix of two
// generations is detected.
Table Generation(int g) {
    // Each generation has the same 502 keys, so filling one over another leaves no old entry
    // behind. For g = 1000 and i = 0 the value is 400 times "m", a tab and "1000"; for g = 1001 it
    // is 401 times "n", a tab and "1001". The number at the end keeps generations apart even where
    // length and letter repeat.
    Table t;
    t["gen"] = static_cast<int32_t>(g);
    for (int i = 0; i < 500; ++i)
        t["key\n" + std::to_string(i)] =
            std::string(400 + (i + g) % 100, static_cast<char>('a' + (i + g) % 26)) + "\t" +
            std::to_string(g);
    t["float"] = static_cast<float>(g) * 0.1f;
    return t;
}

TEST(KeyValueStoreTest, KillingAWriterMidSaveNeverLeavesACorruptStore) {
    TempDir dir;
    const fs::path file = dir / "p.kv";
    // One save's duration in this build (debug, sanitizers) scales the kill moments, so that they
    // land before, during and between saves.
    auto saveTime = std::chrono::steady_clock::duration::zero();
    {
        EnginePrefs s(file);
        Fill(s, Generation(0));
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(s.Save());
        saveTime = std::chrono::steady_clock::now() - start;
    }
    // The lower bound keeps the random delays from shrinking to almost nothing when a save is very
    // fast.
    const auto saveMicros = std::max<int64_t>(
        100, std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count());
    Random random(12345);
    // Generous: a loaded machine slows every fork and save, and too few rounds prove nothing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int iterations = 0, leftoverTemporaries = 0, changed = 0, lastGeneration = 0;
    for (; iterations < 30 && std::chrono::steady_clock::now() < deadline; ++iterations) {
        // The child reports through this pipe once it has loaded the store and built its tables,
        // so the kill falls into the saving loop and not into the preparation.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            EnginePrefs s(file);
            if (!s.Load()) ::_exit(1);
            // Built in advance, so that the loop spends its time on filling and saving. Round 0
            // uses 1000 and 1001, round 1 uses 2000 and 2001, so a generation number also tells
            // which round wrote it.
            const Table next[2] = {Generation(1000 * (iterations + 1)),
                                   Generation(1000 * (iterations + 1) + 1)};
            if (::write(ready[1], "r", 1) != 1) ::_exit(3);
            // Runs without end, alternating the two tables, so each save changes the content. The
            // child stops by the kill, or by an exit code if a save fails.
            for (int k = 0;; k ^= 1) {
                Fill(s, next[k]);
                if (!s.Save()) ::_exit(2);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end by now. If the child dies early, the read
        // returns 0 instead of waiting forever.
        const bool childReady = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (iterations % 2 == 0) {
            // Anywhere within three saves' time: before the first save completes, inside later
            // ones, between them.
            std::this_thread::sleep_for(
                std::chrono::microseconds(random.Range(0, static_cast<int>(3 * saveMicros))));
        } else {
            // Aimed at the window in which the temporary file exists (written, synced, renamed).
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            // Polls for the temporary and gives up after a second, so a round that misses the
            // window still goes on to the kill.
            while (std::chrono::steady_clock::now() < giveUp) {
                const auto names = DirectoryNames(dir.path());
                if (std::any_of(names.begin(), names.end(),
                                [](const std::string& n) { return n.starts_with("p.kv.tmp-"); }))
                    break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 2000)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Checked only after the kill and the wait, so that a failure here does not leave a child
        // running that keeps writing into the directory.
        ASSERT_TRUE(childReady);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        // Must come before the load below, which removes the temporaries. One found here means
        // that the kill landed inside a save.
        for (const auto& name : DirectoryNames(dir.path()))
            leftoverTemporaries += name.starts_with("p.kv.tmp-");
        LogCapture log;
        EnginePrefs check(file);
        ASSERT_TRUE(check.Load()) << "iteration " << iterations;
        ASSERT_FALSE(check.lastMovedAside().has_value());
        ASSERT_TRUE(log.Errors().empty());
        const int g = check.GetInt("gen", -1);
        // The old content or one the writer saved whole.
        ASSERT_TRUE(g == lastGeneration || g == 1000 * (iterations + 1) ||
                    g == 1000 * (iterations + 1) + 1)
            << g;
        changed += g != lastGeneration;
        lastGeneration = g;
        // The expected table is rebuilt from the number found in the file. If part of the content
        // came from another save, its values would not match this generation.
        const Table expected = Generation(g);
        ExpectSameTable(expected, Snapshot(check, expected));
        ASSERT_EQ(check.size(), expected.size());
        ASSERT_EQ(DirectoryNames(dir.path()),
                  std::vector<std::string>{"p.kv"});  // temporaries cleaned
        // A fatal failure inside ExpectSameTable does not end this function, so without this line
        // further rounds would run on a store already known to be wrong.
        if (HasFatalFailure()) return;
    }
    RecordProperty("iterations", iterations);
    RecordProperty("killed_mid_save", leftoverTemporaries);
    RecordProperty("saves_seen", changed);
    // The loop also ends at the deadline, so this rejects a run too slow to have tried enough
    // kills.
    EXPECT_GE(iterations, 10);
    // The kills did land during saves, and saves did complete in between.
    EXPECT_GT(leftoverTemporaries, 0);
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace engine
