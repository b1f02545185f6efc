/*
 * Registers the star's fragment code and uniform defaults under kStarShader.
 */
#include "src/visualizers/StarShader.h"

#include "engine/render/ShaderSources.h"

namespace auralume {

void RegisterStarShader() {
    // At fill 1 the core term is 12 at the centre and about 1.33 one unit away. The swell runs
    // from 0.4 at fill 0 towards 1.4, so the rim light never fades out entirely. With the default
    // _Center.w of 0, no pixel of non-negative alpha is cut.
    engine::RegisterSceneShader({.name = kStarShader,
                                 .fragmentBody = R"(
uniform float _Slider;
uniform vec4 _RimColor;
uniform vec4 _Center;
void main() {
    vec3 d = v_ObjectPos - _Center.xyz;
    float fill = max(_Slider, 0.0);
    float core = 12.0 * fill / (1.0 + 8.0 * dot(d, d));
    float body = 0.45 + 0.55 * (1.0 - ViewFacing());
    float swell = 0.4 + fill / (1.0 + fill);
    vec4 c = _Color * core + _RimColor * (6.0 * body * swell);
    if (c.a < _Center.w) discard;
    o_Color = vec4(c.rgb * v_Color.rgb, 1.0);
}
)",
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_Slider", engine::Vec4(1.0f), true},
                                              {"_RimColor", engine::Vec4(0.0f), false},
                                              {"_Center", engine::Vec4(0.0f), false}}});
}

}  // namespace auralume
