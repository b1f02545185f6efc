/*
 * Registers a shader that brightens a surface where it turns away from the viewer.
 */
#include "src/visualizers/FresnelShader.h"

#include "engine/render/ShaderSources.h"

namespace auralume {

void RegisterFresnelShader() {
    // A facing of 0.5 with power 2 gives a rim of 0.25. The exponent's floor avoids pow(0, 0),
    // which GLSL leaves undefined.
    engine::RegisterSceneShader({.name = kFresnelShader,
                                 .fragmentBody = R"(
uniform float _Fresnel;
void main() {
    float rim = pow(clamp(1.0 - ViewFacing(), 0.0, 1.0), max(_Fresnel, 0.001));
    vec4 c = _Color * v_Color;
    o_Color = vec4(c.rgb * rim, c.a * rim);
}
)",
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_Fresnel", engine::Vec4(1.0f), true}}});
}

}  // namespace auralume
