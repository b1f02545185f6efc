#include "src/visualizers/StarShader.h"

#include "engine/render/ShaderSources.h"

namespace auralume {

void RegisterStarShader() {
    engine::RegisterSceneShader({.name = kStarShader,
                                 .fragmentBody = R"(
uniform float _Slider;
uniform vec4 _RimColor;
uniform vec4 _Center;
void main() {
    vec3 d = v_ObjectPos - _Center.xyz;
    float glow = clamp(_Slider, 0.0, 100.0) / (1.0 + 16.0 * dot(d, d));
    float rim = 1.0 - ViewFacing();
    vec4 c = _Color * glow + _RimColor * rim;
    float alpha = clamp(c.a, 0.0, 1.0);
    if (alpha < _Center.w) discard;
    o_Color = vec4(c.rgb * v_Color.rgb, alpha * v_Color.a);
}
)",
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_Slider", engine::Vec4(1.0f), true},
                                              {"_RimColor", engine::Vec4(0.0f), false},
                                              {"_Center", engine::Vec4(0.0f), false}}});
}

}  // namespace auralume
