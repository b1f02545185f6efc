#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// The one vertex layout every draw uses, so meshes, lines and particles share shaders.
struct RenderVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Color color = Color::White();
    Vec2 uv{0.0f};
    Vec2 uv2{0.0f};
};

}  // namespace engine
