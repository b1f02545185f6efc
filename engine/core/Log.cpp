#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    int nextListenerId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

// Messages quote outside bytes (file names, store headers, script lines): a NUL would cut the
// line short and a line break or escape sequence could forge lines or drive the terminal, so
// every control byte is written as an escape.
std::string PrintableLine(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7f) {
            out.push_back(c);
            continue;
        }
        switch (b) {
            case '\0':
                out += "\\0";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                static const char* kHex = "0123456789abcdef";
                out += "\\x";
                out.push_back(kHex[b >> 4]);
                out.push_back(kHex[b & 0xf]);
            }
        }
    }
    return out;
}

// A failed write (a closed pipe, a full disk) loses that line and nothing else.
void WriteLine(std::FILE* to, LogLevel level, const std::string& line) {
    std::fprintf(to, "[%s] ", ToString(level));
    std::fwrite(line.data(), 1, line.size(), to);
    std::fputc('\n', to);
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Listener> listeners;
    const std::string line = PrintableLine(message);
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) WriteLine(stderr, level, line);
        if (s.file) {
            WriteLine(s.file, level, line);
            std::fflush(s.file);
        }
        listeners.reserve(s.listeners.size());
        for (auto& entry : s.listeners) listeners.push_back(entry.second);
    }
    // Called outside the lock so a listener may log or remove itself.
    for (auto& listener : listeners) listener(level, line);
}

bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    // Not fopen: a FIFO in the log's place would block the start until someone read it.
    std::string error;
    const int fd = OpenRegularFileForWriting(path, true, error);
    if (fd < 0) return false;
    s.file = ::fdopen(fd, "a");
    if (!s.file) ::close(fd);
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextListenerId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
