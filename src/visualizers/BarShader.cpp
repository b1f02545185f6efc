#include "src/visualizers/BarShader.h"

#include "engine/render/ShaderSources.h"

namespace auralume {

void RegisterBarShader() {
    // uv.y runs up the bar. The knee maps a level x to x (1 + k) / (x + k).
    engine::RegisterSceneShader({.name = kBarShader,
                                 .fragmentBody = R"(
uniform float _Slider;
uniform float _FillKnee;
void main() {
    float level = max(_Slider, 0.0);
    if (_FillKnee > 0.0) level = level * (1.0 + _FillKnee) / (level + _FillKnee);
    if (v_Uv.y > level) discard;
    float shade = 0.7 + 0.3 * clamp(v_Uv.y / max(min(level, 1.0), 0.001), 0.0, 1.0);
    vec4 c = _Color * v_Color;
    o_Color = vec4(c.rgb * shade, c.a);
}
)",
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_Slider", engine::Vec4(1.0f), true},
                                              {"_FillKnee", engine::Vec4(0.0f), true}}});
}

}  // namespace auralume
