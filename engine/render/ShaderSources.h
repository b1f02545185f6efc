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

// Scene shaders by material shader name, the renderer's own and those registered; null when
// unknown.
const ShaderSource* FindSceneShader(const std::string& name);
// The renderer's own scene shaders.
const std::vector<ShaderSource>& SceneShaders();

// The vertex stage every scene shader shares, and the start of every scene fragment stage: the
// varyings (v_WorldPos, v_ObjectPos, v_Normal, v_Color, v_Uv, v_Uv2), u_CameraPosition, _Color,
// the output o_Color and ViewFacing() (|cos| of the angle between normal and view).
const char* SceneVertexSource();
// The vertex stage of lines widened per camera (LineVertex), with the same varyings.
const char* LineVertexSource();
// The vertex stage of camera-facing squares (SpriteVertex), with the same varyings.
const char* SpriteVertexSource();
const char* SceneFragmentHead();

// A shader of the application: its fragment stage is SceneFragmentHead() followed by
// fragmentBody, over the shared vertex stage; materials name it by `name`. A vertexBody replaces
// the shared stage's main (its inputs, u_Model, u_View, u_Projection and the varyings stay
// declared), for shaders that move their geometry, e.g. to leave out what would be discarded.
struct SceneShaderDefinition {
    std::string name;
    std::string fragmentBody;
    std::vector<ShaderDefault> defaults;
    std::string vertexBody = {};
};
// Makes a shader known to every renderer, before the first material that names it is drawn. A
// name registers once: every user may register what it uses, and a second, different source
// under the same name is an error in the log (the first stays). Main thread only.
void RegisterSceneShader(SceneShaderDefinition definition);

}  // namespace engine
