#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A typed key-value table persisted to one file. Values keep their type; a get with a default
// returns the default when the key is absent or holds another type. Keys and strings are byte
// strings: any bytes (separators, line breaks, invalid UTF-8) round-trip unchanged.
class KeyValueStore {
public:
    using Value = std::variant<std::string, int32_t, float, bool>;

    explicit KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {}
    virtual ~KeyValueStore() = default;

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
    // Changed since the last successful save.
    bool dirty() const { return dirty_; }
    size_t size() const;

    // Reads the file. A missing file is an empty store. A file that cannot be read or parsed is
    // renamed aside (never overwritten), reported in the log, and the store starts empty.
    // Returns false in that case.
    bool Load();
    // Writes the whole table atomically: temporary file, sync, rename over the old one, sync of
    // the directory. Returns false (and logs) on failure; the old file is then left intact.
    bool Save();
    // Where the last corrupt file was moved, for the caller to report.
    const std::optional<std::filesystem::path>& lastMovedAside() const { return movedAside_; }

    // The file format, exposed for tests.
    static std::string Serialize(const std::map<std::string, Value>& table);
    static std::optional<std::map<std::string, Value>> Parse(const std::string& text);

protected:
    // Lets a lazily loaded store read its file on first use.
    virtual void EnsureLoaded() const {}
    void Set(const std::string& key, Value value);

private:
    std::filesystem::path file_;
    std::map<std::string, Value> table_;
    bool dirty_ = false;
    std::optional<std::filesystem::path> movedAside_;
};

// The engine's own settings: int, float and string values, written by the loop at the end of
// each frame that changed them and at quit.
class EnginePrefs : public KeyValueStore {
public:
    using KeyValueStore::KeyValueStore;
};

// The app's second store: loaded on first use, written only on Flush.
class FilePrefs : public KeyValueStore {
public:
    using KeyValueStore::KeyValueStore;
    bool Flush() { return Save(); }

protected:
    void EnsureLoaded() const override;

private:
    mutable bool loaded_ = false;
};

}  // namespace engine
