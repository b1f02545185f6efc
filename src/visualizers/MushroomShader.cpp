#include "src/visualizers/MushroomShader.h"

#include <string>

#include "engine/render/ShaderSources.h"

namespace auralume {

namespace {

// A part's glow colour and its mushroom's power (the reactor's, looked up once a vertex) are the
// same at all its vertices, so they go unblended: a software renderer neither sets them up per
// triangle nor interpolates them per pixel.
std::string VertexBody() {
    return "uniform float _Fresnel[" + std::to_string(kMushroomReactors) + "];\n" + R"(
flat out vec4 v_Glow;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_ObjectPos = a_Position;
    v_Normal = mat3(u_Model) * a_Normal;
    v_Color = a_Color;
    v_Glow = vec4(a_Uv, a_Uv2.x, _Fresnel[int(a_Uv2.y + 0.5)]);
    gl_Position = u_Projection * u_View * world;
}
)";
}

}  // namespace

void RegisterMushroomShader() {
    engine::RegisterSceneShader(
        {.name = kMushroomShader,
         .fragmentBody = R"(
uniform float _Slider;
flat in vec4 v_Glow;
void main() {
    float rim = pow(clamp(1.0 - ViewFacing(), 0.0, 1.0), max(v_Glow.w, 0.001));
    vec3 body = _Color.rgb * v_Color.rgb;
    vec3 glow = v_Glow.rgb * rim * (2.0 - _Slider) * v_Color.a;
    o_Color = vec4(body + glow, 1.0);
}
)",
         .defaults = {{"_Color", engine::Vec4(1.0f), false}, {"_Slider", engine::Vec4(1.0f), true}},
         .vertexBody = VertexBody()});
}

}  // namespace auralume
