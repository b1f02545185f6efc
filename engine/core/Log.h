#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Process-wide log: every line goes to stderr, to the log file once one is open, and to any
// listeners (tests use a listener to read what the app said).
class Log {
  public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Appends to the file; returns false (and keeps logging to stderr) when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();
    static void SetEchoToStderr(bool echo);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

const char* ToString(LogLevel level);

}  // namespace engine
