/*
 * Builds the list of paths where the video module may lie, from the running executable's own
 * location, and keeps one module object for the whole process.
 */
#include "app/VideoCodecsPaths.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace auralume {

namespace {

std::vector<std::filesystem::path> Candidates() {
    namespace fs = std::filesystem;
    const fs::path name = AURALUME_VIDEO_MODULE_NAME;
    std::vector<fs::path> candidates;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) {
        candidates.push_back(exe.parent_path() / name);
        candidates.push_back(exe.parent_path() / AURALUME_VIDEO_MODULE_INSTALL_DIR / name);
    }
    // Added unconditionally, so the list is never empty even when the /proc link cannot be read.
    candidates.emplace_back(AURALUME_BUILD_VIDEO_MODULE);
    return candidates;
}

}  // namespace

engine::VideoCodecsModule& AppVideoCodecs() {
    // Built on the first call; the preload and the recorder then share this one instance.
    static engine::VideoCodecsModule module(Candidates());
    return module;
}

}  // namespace auralume
