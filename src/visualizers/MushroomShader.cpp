/*
 * Registers an opaque shader that adds a glow at the edges to the body colour.
 */
#include "src/visualizers/MushroomShader.h"

#include "engine/render/ShaderSources.h"

namespace auralume {

void RegisterMushroomShader() {
    // Raising _Slider dims the glow: 0 doubles it, 1 leaves it as it is and 2 removes it. Vertex
    // alpha scales only the glow, as the output alpha is fixed at 1.
    engine::RegisterSceneShader({.name = kMushroomShader,
                                 .fragmentBody = R"(
uniform float _Fresnel;
uniform float _Slider;
uniform vec4 _GlowColor;
void main() {
    float rim = pow(clamp(1.0 - ViewFacing(), 0.0, 1.0), max(_Fresnel, 0.001));
    vec3 body = _Color.rgb * v_Color.rgb;
    vec3 glow = _GlowColor.rgb * rim * (2.0 - _Slider) * v_Color.a;
    o_Color = vec4(body + glow, 1.0);
}
)",
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_GlowColor", engine::Vec4(1.0f), false},
                                              {"_Fresnel", engine::Vec4(2.0f), true},
                                              {"_Slider", engine::Vec4(1.0f), true}}});
}

}  // namespace auralume
