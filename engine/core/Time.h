#pragma once

#include <cstdint>

namespace engine {

struct Time {
    // Scaled by timeScale, as game logic wants it.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    // Frames begun so far; the first frame is frame 1.
    int64_t frameCount = 0;
    // Frames per second the loop aims for; -1 means the platform default.
    int targetFrameRate = -1;
};

}  // namespace engine
