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
    float fill = max(_Slider, 0.0);
    // The core grows with the fill up to twice its size at fill 1 and no further: a loud band
    // makes a brighter star, never a white disc that the glow blows up.
    float core = 24.0 * fill / (1.0 + fill) / (1.0 + 8.0 * dot(d, d));
    float body = 0.45 + 0.55 * (1.0 - ViewFacing());
    float swell = 0.4 + fill / (1.0 + fill);
    vec4 c = _Color * core + _RimColor * (6.0 * body * swell);
    if (c.a < _Center.w) discard;
    // Past full brightness a star keeps its hue, its brightest channel held at 1, with a hot
    // white centre where it overflows most: summed as they were, a loud star turned into a white
    // disc.
    vec3 rgb = c.rgb * v_Color.rgb;
    float peak = max(max(rgb.r, rgb.g), rgb.b);
    float over = clamp(peak - 1.0, 0.0, 1.0);
    rgb = rgb / max(peak, 1.0) + vec3(0.6 * over / (1.0 + 24.0 * dot(d, d)));
    o_Color = vec4(rgb, 1.0);
}
)",
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_Slider", engine::Vec4(1.0f), true},
                                              {"_RimColor", engine::Vec4(0.0f), false},
                                              {"_Center", engine::Vec4(0.0f), false}}});
}

}  // namespace auralume
