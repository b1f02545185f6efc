#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShaderDefault {
    const char* name;
    Vec4 value;  // floats use x
    bool isFloat;
};

// GLSL bodies without a version line; ShaderPrelude supplies it for the chosen API. The
// defaults are uploaded before each draw, so a material without a property never inherits the
// previous draw's value.
struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
    std::vector<ShaderDefault> defaults;
};

// Scene shaders by material shader name; null when unknown.
const ShaderSource* FindSceneShader(const std::string& name);
const std::vector<ShaderSource>& SceneShaders();

// Full-screen passes of the post-process chain.
const ShaderSource& BloomPrefilterShader();
const ShaderSource& BloomDownsampleShader();
const ShaderSource& BloomUpsampleShader();
const ShaderSource& CompositeShader();

}  // namespace engine
