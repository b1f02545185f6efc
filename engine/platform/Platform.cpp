/*
 * Records usage events, reads on/off flags and works out the device language, falling back to
 * defaults where a flag or variable is absent. Send notes the name in memory and in the log before
 * it tries the file, so a file failure loses only that line. Load fills the map that Get consults,
 * where an unlisted name counts as on.
 */
#include "engine/platform/Platform.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

namespace engine {

void UsageEvents::Send(const std::string& name) {
    sent_.push_back(name);
    Log::Info("usage event: " + name);
    if (file_.empty()) return;
    std::string error;
    const int fd = OpenRegularFileForWriting(file_, true, error);
    if (fd < 0) {
        // Open and write failures share one flag, so a full disk does not bring a warning with
        // every event.
        if (!warned_) Log::Warning("usage events: " + error);
        warned_ = true;
        return;
    }
    const std::string line = name + '\n';
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) && !warned_) {
        Log::Warning("usage events: cannot write " + file_.string());
        warned_ = true;
    }
    ::close(fd);
}

void RemoteFlags::Load(const std::filesystem::path& file) {
    FileReadResult read = ReadRegularFile(file, kMaxFileBytes);
    if (!read.text) {
        if (!read.missing) Log::Warning("remote flags: " + read.error + "; using the defaults");
        return;
    }
    std::istringstream in(*read.text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            Log::Warning("remote flags: ignoring line without '=': " + line);
            continue;
        }
        std::string value = line.substr(eq + 1);
        for (auto& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Only false, 0 and no, in any letter case, turn a flag off; an empty value means on. A
        // repeated name takes its last line.
        Set(line.substr(0, eq), !(value == "false" || value == "0" || value == "no"));
    }
}

bool RemoteFlags::Get(const std::string& name) const {
    const auto it = flags_.find(name);
    return it == flags_.end() ? true : it->second;
}

void RemoteFlags::Set(const std::string& name, bool value) {
    flags_[name] = value;
}

std::string DeviceLanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An empty variable counts as unset, and the next one is tried.
        if (!value || !*value) continue;
        std::string v(value);
        if (v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0) return "en";
        std::string code;
        for (char c : v) {
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // "de_DE.UTF-8" stops at the underscore and gives "de"; fewer than two leading letters
        // moves on to the next variable.
        if (code.size() >= 2) return code.substr(0, 2);
    }
    return "en";
}

}  // namespace engine
