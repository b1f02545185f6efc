#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace auralume::testing {

// Runs a program found on PATH with an argument vector (never a shell string) and waits for it;
// quiet throws its standard output and error away. Returns the exit status, -1 when killed.
int RunProgram(const std::vector<std::string>& args, bool quiet = true);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

#ifdef AURALUME_APP_PATH
// Runs the built app with these arguments, its output thrown away (it logs to its file too).
inline int RunApp(const std::vector<std::string>& args) {
    std::vector<std::string> all{AURALUME_APP_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(all);
}
#endif

}  // namespace auralume::testing
