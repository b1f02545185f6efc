#include "engine/platform/Platform.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

void UsageEvents::Send(const std::string& name) {
    sent_.push_back(name);
    Log::Info("usage event: " + name);
    if (file_.empty()) return;
    std::ofstream out(file_, std::ios::app);
    if (out) out << name << '\n';
}

void RemoteFlags::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return;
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
        Set(line.substr(0, eq), !(value == "false" || value == "0" || value == "no"));
    }
}

bool RemoteFlags::Get(const std::string& name) const {
    for (auto& [n, v] : flags_)
        if (n == name) return v;
    return true;
}

void RemoteFlags::Set(const std::string& name, bool value) {
    for (auto& [n, v] : flags_) {
        if (n == name) {
            v = value;
            return;
        }
    }
    flags_.emplace_back(name, value);
}

std::string DeviceLanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string v(value);
        if (v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0) return "en";
        std::string code;
        for (char c : v) {
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (code.size() >= 2) return code.substr(0, 2);
    }
    return "en";
}

}  // namespace engine
