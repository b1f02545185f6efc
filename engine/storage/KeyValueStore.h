#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A typed key-value table persisted to one file. Values keep their type (string, int32, float,
// bool). A get with a default returns the default when the key is absent *or* holds a value of
// another type (GetInt on a float entry returns the default; no conversion). HasKey is true for a
// key of any type. Keys and strings are byte strings: any bytes (separators, line breaks, NUL,
// invalid UTF-8) round-trip unchanged, and floats round-trip bit-exactly (NaN payloads included).
//
// A set is visible to every later get at once and marks the store dirty (even when the value is
// unchanged); a delete marks it dirty only when it removed something. A successful Save clears
// dirty. Not thread-safe: use a store from one thread.
class KeyValueStore {
  public:
    using Value = std::variant<std::string, int32_t, float, bool>;
    using Table = std::map<std::string, Value>;

    explicit KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {}
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;

    void SetInt(const std::string& key, int32_t value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, Value(value)); }
    void SetBool(const std::string& key, bool value) { Set(key, value); }

    const std::filesystem::path& file() const { return file_; }
    // Changed since the last successful save (or load).
    bool dirty() const { return dirty_; }
    size_t size() const;
    // Visits every entry whose key begins with prefix, in key order, without a lookup per key.
    void ForEachWithPrefix(
        const std::string& prefix,
        const std::function<void(const std::string& key, const Value& value)>& visit) const;

    // Reads the file, replacing the table (unsaved changes are dropped). A missing file is an
    // empty store (returns true, logs nothing). A file that cannot be read or parsed is renamed
    // aside to "<name>.corrupt-<UTC timestamp>[-n]" (never over an earlier copy), reported in the
    // log with both paths, and the store starts empty; returns false then. Leftover temporary
    // files of an interrupted save ("<name>.tmp-*") are removed and never read.
    // If the corrupt file cannot even be moved aside, later saves refuse to overwrite it (they
    // log and return false) until a Load succeeds.
    bool Load();
    // Writes the whole table atomically: temporary file in the same directory, fsync, rename over
    // the old one, fsync of the directory. Creates the parent directory when missing. Returns
    // false (and logs an error) on failure; the old file is then left intact and dirty stays set.
    bool Save();
    // Save in three steps, for a writer on another thread: the text (nullopt when saving is
    // refused; logged), the file written from it (any thread; the failure's cause, empty on
    // success), and the result back on the store's thread, with changes() as it was when the
    // text was taken, so that a change made meanwhile keeps the store dirty.
    std::optional<std::string> TextToSave();
    static std::string WriteFile(const std::filesystem::path& file, const std::string& text);
    bool SaveFinished(uint64_t changes, const std::string& failure);
    // Counts every change; compared by SaveFinished.
    uint64_t changes() const { return changes_; }
    // Why the last save failed, empty after a successful one. A failure is logged when its cause
    // differs from the previous failure's.
    const std::string& lastSaveFailure() const { return lastSaveFailure_; }
    // Where the last corrupt file was moved, for the caller to report. Reset by every Load.
    const std::optional<std::filesystem::path>& lastMovedAside() const { return movedAside_; }
    // Whether Load has run (explicitly or lazily).
    bool loaded() const { return loaded_; }

    // The file format, exposed for tests:
    //   auralume-store 1\n
    //   <type>\t<key>\t<value>\n      one line per entry, keys sorted bytewise; type s, i, f or b
    //   end\t<entry count>\n
    // Keys and string values escape '\\' as \\, tab as \t, LF as \n, CR as \r, and every other
    // byte below 0x20 or equal to 0x7f as \xHH; all other bytes (UTF-8 or not) are written as
    // they are. Ints are decimal; floats are the shortest decimal that reads back to the same
    // float ("inf", "-inf"), NaN is "nan:<8 hex digits of the bit pattern>"; bools are 1 or 0.
    // Parse accepts exactly this and nothing else (no trailing data, no duplicate keys, count
    // must match), so a truncated or damaged file is recognised.
    static std::string Serialize(const Table& table);
    static std::optional<Table> Parse(const std::string& text);

  protected:
    // Lets a lazily loaded store read its file on first use. Called by every accessor (const ones
    // included), by Set and the deletes, and by Save.
    virtual void EnsureLoaded() const {}
    void Set(const std::string& key, Value value);
    // Load for EnsureLoaded overrides, callable from const accessors.
    bool LoadLazily() const { return LoadTable(); }

  private:
    const Value* Find(const std::string& key) const;
    // Load's body. Const (with mutable state) so that a lazy store can load from a const
    // accessor: the file's content is logically part of the store from the start.
    bool LoadTable() const;
    bool MoveAside(const std::string& reason) const;
    bool SaveFailed(const std::string& what, const std::string& cause);
    std::string SaveFailurePrefix() const;
    void Changed();
    void RemoveLeftoverTemporaries() const;

    std::filesystem::path file_;
    mutable Table table_;
    mutable bool dirty_ = false;
    uint64_t changes_ = 0;
    mutable bool loaded_ = false;
    // Set when a corrupt file could not be moved aside: saving would destroy it.
    mutable bool saveBlocked_ = false;
    mutable std::optional<std::filesystem::path> movedAside_;
    std::string lastSaveFailure_;
};

// The engine's own settings: int, float and string values, loaded by the engine at start and
// written by the loop at the end of each frame that changed them and at quit.
class EnginePrefs : public KeyValueStore {
  public:
    using KeyValueStore::KeyValueStore;
};

// The app's second store: loaded on first use (any accessor, Set, delete or Flush), written only
// on Flush.
class FilePrefs : public KeyValueStore {
  public:
    using KeyValueStore::KeyValueStore;
    bool Flush() { return Save(); }

  protected:
    void EnsureLoaded() const override;
};

}  // namespace engine
