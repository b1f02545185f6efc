#include "engine/render/Image.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool Image::SavePng(const std::filesystem::path& path) const {
    if (width <= 0 || height <= 0) {
        Log::Error("screenshot: nothing rendered yet, " + path.string() + " not written");
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves a broken
    // file where an earlier picture was.
    std::filesystem::path partial = path;
    partial += ".partial";
    std::error_code ec;
    if (!stbi_write_png(partial.c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::filesystem::remove(partial, ec);
        Log::Error("screenshot: cannot write " + path.string());
        return false;
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        Log::Error("screenshot: cannot write " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
