#pragma once

#include <cstdint>

namespace engine {

struct VideoEncoderSettings {
    int width = 1280;  // rounded down to even sizes, as H.264 needs
    int height = 720;
    int framesPerSecond = 30;
    int64_t videoBitRate = 2000000;
    int sampleRate = 48000;
    int channels = 2;
};

}  // namespace engine
