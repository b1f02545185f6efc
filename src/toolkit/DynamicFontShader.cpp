/*
 * Registers the text shader, whose fragment code tells glyphs from their copies by the second
 * texture coordinate and blurs only the copies.
 */
#include "src/toolkit/DynamicFontShader.h"

#include "engine/render/ShaderSources.h"

namespace auralume {

void RegisterDynamicFontShader() {
    // The blur averages 3 × 3 samples spaced _Softness texels apart: at 1.5 on an atlas 512 texels
    // wide, the step is 1.5 / 512, about 0.0029. Colour comes from _Color times the vertex colour;
    // the atlas scales only alpha.
    engine::RegisterSceneShader({.name = kDynamicFontShader,
                                 .fragmentBody = R"(
uniform sampler2D _MainTex;
uniform float _Softness;
void main() {
    // The plain glyph quads carry second coordinates in 0..1, every copy (100, 100).
    bool glyph = v_Uv2.x < 50.0;
    float a;
    if (glyph) {
        a = texture(_MainTex, v_Uv).r;
    } else {
        vec2 d = vec2(_Softness / float(textureSize(_MainTex, 0).x));
        a = 0.0;
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) a += texture(_MainTex, v_Uv + vec2(x, y) * d).r;
        a /= 9.0;
    }
    vec4 c = _Color * v_Color;
    o_Color = vec4(c.rgb, c.a * a);
}
)",
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_Softness", engine::Vec4(1.5f), true}}});
}

}  // namespace auralume
