/*
 * Keeps a table of typed values in a text file and makes sure a crash or a damaged file does not
 * silently cost the user their data. Accessors call EnsureLoaded first, and changes go through
 * Changed, which sets dirty_ and counts up changes_. Loading parses strictly and accepts a file
 * whole or not at all; a rejected one is renamed out of the way, or, failing that, saving is
 * blocked. Saving turns the table into text, writes it to a temporary file, renames that over the
 * store, and clears dirty_ only if nothing changed meanwhile.
 */
#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

#ifndef RENAME_NOREPLACE
// For system headers that lack the flag; the value is the one the Linux kernel expects.
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace engine {
namespace {

// The newline belongs to the header, so the check at the start of ParseWithError covers the full
// line and also rejects a version such as "11".
constexpr std::string_view kHeader = "auralume-store 1\n";
// Stands where an entry has its type, so no value type may use this word. A table of two entries
// closes with "end", a tab, "2" and a newline.
constexpr std::string_view kEnd = "end";
// A store of ours is far below this; anything larger is not ours and would only eat memory.
constexpr off_t kMaxFileSize = off_t{256} << 20;
// WriteFile builds names with it and RemoveLeftoverTemporaries searches for it; the two must
// agree, or interrupted saves would pile up.
constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::string_view kCorruptInfix = ".corrupt-";

// ---------------------------------------------------------------------------------------------
// Format

void AppendEscaped(std::string& out, std::string_view bytes) {
    // Tabs and newlines structure the file, so neither may appear raw in a key or value. Bytes
    // from 0x80 up pass through unchanged, which keeps UTF-8 text readable.
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : bytes) {
        // Where char is signed, a byte such as 0xc3 would be negative, fall under 0x20 and index
        // kHex out of range.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\':
                out += "\\\\";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            default:
                break;
        }
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // The byte 0x1f becomes "\x1f": the high half gives '1', the low half 'f'.
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += ch;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses AppendEscaped and returns nothing for a field it cannot read in full, so that damage is
// noticed and not passed on as a shortened value.
std::optional<std::string> Unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        // A raw control byte is never written: seeing one (a CR of a CRLF conversion, say) means
        // damage.
        if (c < 0x20 || c == 0x7f) return std::nullopt;
        if (c != '\\') {
            out += field[i];
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (++i >= field.size()) return std::nullopt;
        switch (field[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                // i stands on the 'x', so three characters must remain, itself included. In "\x1f"
                // that is 4 - 1 = 3; the cut-off "\x1" leaves 2 and is refused.
                if (field.size() - i < 3) return std::nullopt;
                const int hi = HexDigit(field[i + 1]);
                const int lo = HexDigit(field[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>((hi << 4) | lo);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

void AppendFloat(std::string& out, float value) {
    char buf[64];
    // to_chars would not keep the exact bits of a NaN, so they are written in hex, for example
    // "nan:7fc00000".
    if (std::isnan(value)) {
        std::snprintf(buf, sizeof buf, "nan:%08x",
                      static_cast<unsigned>(std::bit_cast<uint32_t>(value)));
        out += buf;
        return;
    }
    // Shortest decimal that reads back to the same float; locale-independent.
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

// The whole of text must be the number (from_chars takes no '+', no spaces).
template <typename T, typename Arg>
bool ParseWhole(std::string_view text, T& value, Arg formatOrBase) {
    if (text.empty()) return false;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, formatOrBase);
    // Success alone is not enough: for "12x" from_chars reads 12 and stops at the 'x', which the
    // pointer comparison catches.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::optional<float> ParseFloat(std::string_view text) {
    if (text.starts_with("nan:")) {
        const std::string_view hex = text.substr(4);
        uint32_t bits = 0;
        // The length test comes on top of ParseWhole, which would also take fewer digits.
        if (hex.size() != 8 || !ParseWhole(hex, bits, 16)) return std::nullopt;
        const auto value = std::bit_cast<float>(bits);
        // Bits that form an ordinary number, such as 3f800000 for 1.0, are refused, since a number
        // is written in decimal.
        if (!std::isnan(value)) return std::nullopt;
        return value;
    }
    float value = 0;
    if (!ParseWhole(text, value, std::chars_format::general)) return std::nullopt;
    if (std::isnan(value)) return std::nullopt;  // NaN is only written with its bits
    return value;
}

// Reads what Serialize writes. The table is returned only from the end line; every other way out
// sets `error` and returns nothing, so a caller does not see half a file.
std::optional<KeyValueStore::Table> ParseWithError(const std::string& text, std::string& error) {
    if (!std::string_view(text).starts_with(kHeader)) {
        const auto firstLine = text.substr(0, std::min(text.find('\n'), size_t{40}));
        error = text.empty() ? "the file is empty" : "bad header \"" + firstLine + "\"";
        return std::nullopt;
    }
    KeyValueStore::Table table;
    size_t pos = kHeader.size();
    size_t lineNumber = 1;
    while (true) {
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) {
            // Every line, the last included, ends in a newline. Text left over without one means
            // the file was cut within a line, while none left over means it was cut between lines.
            error = where + (pos == text.size() ? "the file ends without its end line"
                                                : "the file ends inside a line (truncated)");
            return std::nullopt;
        }
        const std::string_view line(text.data() + pos, eol - pos);
        pos = eol + 1;

        const size_t tab1 = line.find('\t');
        if (tab1 == std::string_view::npos) {
            error = where + "no tab separator";
            return std::nullopt;
        }
        const std::string_view type = line.substr(0, tab1);
        if (type == kEnd) {
            uint64_t count = 0;
            if (!ParseWhole(line.substr(tab1 + 1), count, 10)) {
                error = where + "bad entry count";
                return std::nullopt;
            }
            // Catches entries lost or added as whole lines, which would otherwise parse without
            // complaint.
            if (count != table.size()) {
                error = where + "the end line counts " + std::to_string(count) +
                        " entries, the file holds " + std::to_string(table.size());
                return std::nullopt;
            }
            if (pos != text.size()) {
                error = where + "data after the end line";
                return std::nullopt;
            }
            return table;
        }
        const size_t tab2 = line.find('\t', tab1 + 1);
        // Tabs inside a key or value are escaped, so a sound entry holds exactly two. For "i",
        // tab, "volume", tab, "7" they sit at 1 and 8: the key is the 8 - 1 - 1 = 6 characters
        // from 2 on, the value starts at 9.
        if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) {
            error = where + "an entry needs exactly three tab-separated fields";
            return std::nullopt;
        }
        auto key = Unescape(line.substr(tab1 + 1, tab2 - tab1 - 1));
        if (!key) {
            error = where + "bad escape or raw control byte in the key";
            return std::nullopt;
        }
        const std::string_view raw = line.substr(tab2 + 1);
        KeyValueStore::Value value;
        if (type == "s") {
            auto s = Unescape(raw);
            if (!s) {
                error = where + "bad escape or raw control byte in the string value";
                return std::nullopt;
            }
            value = std::move(*s);
        } else if (type == "i") {
            int32_t i = 0;
            // A number outside the int32_t range fails here too; it is not clamped.
            if (!ParseWhole(raw, i, 10)) {
                error = where + "bad int value";
                return std::nullopt;
            }
            value = i;
        } else if (type == "f") {
            const auto f = ParseFloat(raw);
            if (!f) {
                error = where + "bad float value";
                return std::nullopt;
            }
            value = *f;
        } else if (type == "b") {
            if (raw != "0" && raw != "1") {
                error = where + "bad bool value";
                return std::nullopt;
            }
            value = raw == "1";
        } else {
            error = where + "unknown value type";
            return std::nullopt;
        }
        // Serialize writes a key once, so a second one means damage, and picking either value
        // would be a guess.
        if (!table.emplace(std::move(*key), std::move(value)).second) {
            error = where + "duplicate key";
            return std::nullopt;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Files

std::string ErrnoText(int err) {
    // The message comes back as a string of its own, unlike strerror, whose buffer may be shared
    // between threads.
    return std::error_code(err, std::generic_category()).message();
}

std::filesystem::path DirOf(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which open would reject; "." names the same
    // directory.
    auto dir = file.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// 0 or an errno value.
int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write may take only part of the data, as when a disk fills up, so the loop goes on with
        // the rest until an error or the end.
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// 0 or an errno value. EINVAL: the file system does not sync directories, nothing to do.
int SyncDirectory(const std::filesystem::path& dir) {
    // A rename lives in the directory, not in the file, so it takes a sync of the directory to
    // make it last through a power loss.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) err = errno;
    ::close(fd);
    return err;
}

// Renames without ever replacing an existing target. 0 or an errno value (EEXIST when taken).
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef SYS_renameat2
    // EEXIST from here goes straight back to MoveAside, which then tries the next name.
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (errno != ENOSYS && errno != EINVAL) return errno;
#endif
    // Kernel or file system without RENAME_NOREPLACE: check, then rename (the data directory is
    // ours, nobody races us for a fresh ".corrupt-" name).
    struct stat st {};
    // lstat does not follow links, so even a link to nowhere counts as a taken name.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    // Fixed width with the largest unit first, so files moved aside sort by age when sorted by
    // name.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Table access

const KeyValueStore::Value* KeyValueStore::Find(const std::string& key) const {
    EnsureLoaded();
    const auto it = table_.find(key);
    return it == table_.end() ? nullptr : &it->second;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    EnsureLoaded();
    // Deleting a key that is absent leaves the store clean, so it causes no needless save.
    if (table_.erase(key) > 0) Changed();
}

void KeyValueStore::DeleteAll() {
    EnsureLoaded();
    // Asked before clear, since afterwards the table would look empty in any case.
    if (!table_.empty()) Changed();
    table_.clear();
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const Value* v = Find(key);
    // Types are not converted: a value stored as a float gives the default here, just as a missing
    // key does. The other getters work the same way.
    const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    const Value* v = Find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    const Value* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

bool KeyValueStore::GetBool(const std::string& key, bool defaultValue) const {
    const Value* v = Find(key);
    const auto* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : defaultValue;
}

void KeyValueStore::Set(const std::string& key, Value value) {
    EnsureLoaded();
    table_.insert_or_assign(key, std::move(value));
    // Storing an equal value counts as a change too, as old and new are not compared.
    Changed();
}

void KeyValueStore::Changed() {
    dirty_ = true;
    // The count tells SaveFinished whether the table moved on after its text was made, which
    // dirty_ alone cannot show.
    ++changes_;
}

size_t KeyValueStore::size() const {
    EnsureLoaded();
    return table_.size();
}

void KeyValueStore::ForEachWithPrefix(
    const std::string& prefix,
    const std::function<void(const std::string& key, const Value& value)>& visit) const {
    EnsureLoaded();
    // The table is ordered, so keys with a common prefix stand together: the walk starts at the
    // first key not below the prefix and ends at the first one without it. `visit` must not delete
    // the entry it is given, because the iterator still has to step on from it.
    for (auto it = table_.lower_bound(prefix);
         it != table_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        visit(it->first, it->second);
}

// ---------------------------------------------------------------------------------------------
// Format

std::string KeyValueStore::Serialize(const Table& table) {
    std::string out(kHeader);
    for (const auto& [key, value] : table) {
        std::visit(
            [&out]<typename T>(const T&) {
                // Must match the letters ParseWithError knows. The last branch takes what is left
                // as bool, here and for the value below, so a new value type needs a branch in
                // both places.
                if constexpr (std::is_same_v<T, std::string>)
                    out += 's';
                else if constexpr (std::is_same_v<T, int32_t>)
                    out += 'i';
                else if constexpr (std::is_same_v<T, float>)
                    out += 'f';
                else
                    out += 'b';
            },
            value);
        out += '\t';
        AppendEscaped(out, key);
        out += '\t';
        if (const auto* s = std::get_if<std::string>(&value))
            AppendEscaped(out, *s);
        else if (const auto* i = std::get_if<int32_t>(&value))
            out += std::to_string(*i);
        else if (const auto* f = std::get_if<float>(&value))
            AppendFloat(out, *f);
        else
            out += std::get<bool>(value) ? '1' : '0';
        out += '\n';
    }
    out += kEnd;
    out += '\t';
    // The parser compares this count with the number of entries it has read.
    out += std::to_string(table.size());
    out += '\n';
    return out;
}

std::optional<KeyValueStore::Table> KeyValueStore::Parse(const std::string& text) {
    std::string error;
    return ParseWithError(text, error);
}

// ---------------------------------------------------------------------------------------------
// Files

bool KeyValueStore::Load() {
    // Reads the file again even if it was loaded before, which drops unsaved changes.
    return LoadTable();
}

bool KeyValueStore::LoadTable() const {
    // First, so that nothing below can re-enter through EnsureLoaded.
    loaded_ = true;
    // Everything is reset before the file is touched, so the failure paths below leave an empty
    // table behind, and an earlier block on saving is lifted if this load succeeds.
    table_.clear();
    dirty_ = false;
    saveBlocked_ = false;
    movedAside_.reset();
    RemoveLeftoverTemporaries();

    // Non-blocking: a FIFO in the store's place must not hang the start.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        // Missing (or a parent that is not a directory: there is no file to keep either).
        if (err == ENOENT || err == ENOTDIR) return true;
        return MoveAside("cannot be opened (" + ErrnoText(err) + ")");
    }
    std::string text;
    int readError = 0;
    bool tooLarge = false;
    struct stat st {};
    // The question goes to the open descriptor, not the path, so the answer holds for the very
    // file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return MoveAside("is not a regular file");
    }
    if (st.st_size > kMaxFileSize) {
        tooLarge = true;
    } else {
        if (st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
        char buf[1 << 16];
        while (true) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                // Copied at once, because the close below may overwrite errno.
                readError = errno;
                break;
            }
            if (n == 0) break;
            text.append(buf, static_cast<size_t>(n));
            // The file can grow after fstat, so the limit is also checked against what has really
            // been read.
            if (static_cast<off_t>(text.size()) > kMaxFileSize) {
                tooLarge = true;
                break;
            }
        }
    }
    ::close(fd);
    if (tooLarge) return MoveAside("is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB");
    if (readError) return MoveAside("cannot be read (" + ErrnoText(readError) + ")");

    std::string error;
    auto table = ParseWithError(text, error);
    if (!table) return MoveAside("does not parse (" + error + ")");
    table_ = std::move(*table);
    return true;
}

// Gets an unusable file out of the way so that the next save cannot destroy it. Returns false in
// every case, which lets LoadTable return the call directly; the table is already empty by then.
bool KeyValueStore::MoveAside(const std::string& reason) const {
    const std::filesystem::path dir = file_.parent_path();
    const std::string base =
        file_.filename().string() + std::string(kCorruptInfix) + UtcTimestamp();
    int err = 0;
    for (int n = 0; n < 1000; ++n) {
        // Two files moved aside within one second would share a name, so the later one gets "-1",
        // then "-2", up to "-999".
        const std::filesystem::path target = dir / (n == 0 ? base : base + "-" + std::to_string(n));
        err = RenameNoReplace(file_, target);
        // Only a taken name is worth another try; any other error would meet the next name as
        // well.
        if (err == EEXIST) continue;
        if (err != 0) break;
        movedAside_ = target;
        SyncDirectory(DirOf(file_));
        Log::Error("settings store " + file_.string() + " " + reason + "; moved it aside to " +
                   target.string() + " and started with an empty store");
        return false;
    }
    // With the file still in place, a save would rename the empty store over it. TextToSave
    // refuses while this is set, and LoadTable clears it.
    saveBlocked_ = true;
    Log::Error("settings store " + file_.string() + " " + reason + " and cannot be moved aside (" +
               (err == EEXIST ? std::string("no free name") : ErrnoText(err)) +
               "); started with an empty store that will not be saved over it");
    return false;
}

void KeyValueStore::RemoveLeftoverTemporaries() const {
    // A save that ran to its end leaves no such file, as WriteFile either renames it or unlinks
    // it. The prefix holds the store's own name, so temporaries of other stores in the directory
    // stay.
    const std::string prefix = file_.filename().string() + std::string(kTempInfix);
    std::error_code ec;
    std::filesystem::directory_iterator it(DirOf(file_), ec);
    if (ec) return;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError))
            Log::Warning("removed " + entry.path().string() +
                         ", left over from an interrupted save");
    }
}

bool KeyValueStore::Save() {
    // Taken before the text is made. Read later, it could include a change the text lacks, and
    // SaveFinished would then clear dirty_ too early.
    const uint64_t changes = changes_;
    const std::optional<std::string> text = TextToSave();
    // Without text the failure has been logged by TextToSave, so SaveFinished is skipped.
    return text && SaveFinished(changes, WriteFile(file_, *text));
}

std::optional<std::string> KeyValueStore::TextToSave() {
    EnsureLoaded();
    if (saveBlocked_) {
        SaveFailed(SaveFailurePrefix(),
                   "the unreadable file there could not be moved aside and is kept");
        return std::nullopt;
    }
    return Serialize(table_);
}

std::string KeyValueStore::SaveFailurePrefix() const {
    return "cannot save settings store " + file_.string() + ": ";
}

// Returns an empty string on success and the cause otherwise. It works from its arguments alone
// and touches no member, so the table may change while it runs.
std::string KeyValueStore::WriteFile(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path dir = DirOf(file);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create the directory " + dir.string() + " (" + ec.message() + ")";
    // Placed beside the store because rename replaces a file in one step only within a single file
    // system.
    std::string temp =
        (dir / (file.filename().string() + std::string(kTempInfix) + "XXXXXX")).string();
    // Replaces the X's in `temp` itself, so from here on `temp` names the real file. It is created
    // readable and writable by its owner only, and the store inherits that through the rename.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return "cannot create a temporary file in " + dir.string() + " (" + ErrnoText(errno) + ")";
    // The temporary's random name stays out of the cause, so a repeated failure logs once.
    auto fail = [&](const std::string& step, int err) {
        ::unlink(temp.c_str());
        // The promise about the previous file holds because the callers of `fail` all stop before
        // the rename has succeeded.
        return step + " (" + ErrnoText(err) + "); the previous file is unchanged";
    };
    if (const int err = WriteAll(fd, text)) {
        ::close(fd);
        return fail("cannot write the temporary file", err);
    }
    // Must come before the rename; otherwise a power loss could leave the new name pointing at a
    // file whose contents never reached the disk.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("cannot sync the temporary file", err);
    }
    // Some file systems, network ones above all, report a failed write only on close.
    if (::close(fd) != 0) return fail("cannot close the temporary file", errno);
    if (::rename(temp.c_str(), file.c_str()) != 0)
        return fail("cannot rename the temporary file over it", errno);
    // The new file is in place but may not survive a power loss; the store stays dirty so that
    // the next save tries again.
    if (const int err = SyncDirectory(dir))
        return "cannot sync the directory " + dir.string() + " (" + ErrnoText(err) + ")";
    return {};
}

bool KeyValueStore::SaveFinished(uint64_t changes, const std::string& failure) {
    // Returns before dirty_ is touched, so a failed save stays due.
    if (!failure.empty()) return SaveFailed(SaveFailurePrefix(), failure);
    // A change made while the text was being written is still to be saved.
    if (changes == changes_) dirty_ = false;
    if (!lastSaveFailure_.empty()) {
        Log::Info("settings store " + file_.string() + " saved again");
        // Forgetting the cause lets the same failure be logged again if it returns after a good
        // save.
        lastSaveFailure_.clear();
    }
    return true;
}

bool KeyValueStore::SaveFailed(const std::string& what, const std::string& cause) {
    // A cause that persists (full disk, read-only folder) is logged once, not on every retry.
    if (cause != lastSaveFailure_) Log::Error(what + cause);
    // Only the latest cause is remembered, so two that alternate are logged each time.
    lastSaveFailure_ = cause;
    return false;
}

void FilePrefs::EnsureLoaded() const {
    // Runs ahead of the accessors above, so the file is not read until something asks for the
    // table.
    if (!loaded()) LoadLazily();
}

}  // namespace engine
