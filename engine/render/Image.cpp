#include "engine/render/Image.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool Image::SavePng(const std::filesystem::path& path) const {
    if (width <= 0 || height <= 0) {
        Log::Error("screenshot: nothing rendered yet, " + path.string() + " not written");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("screenshot: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
