#pragma once

#include <cstdio>
#include <string>

namespace auralume::testing {

// What a shell command prints on its standard output: the media tests' own ffmpeg and ffprobe
// lines, on files they made and quote themselves. Empty when it cannot run.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

}  // namespace auralume::testing
