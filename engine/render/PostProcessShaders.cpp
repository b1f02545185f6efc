#include "engine/render/PostProcessShaders.h"

namespace engine {

namespace {

// One triangle covering the screen, no vertex buffer needed.
constexpr const char* kFullScreenVertex = R"(
out vec2 v_Uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Four bilinear taps at the corners of a source texel block: a 4x4 box on the source.
#define AURALUME_BOX4                                                 \
    "in vec2 v_Uv;\n"                                                 \
    "uniform sampler2D u_Source;\n"                                   \
    "uniform vec2 u_SourceTexel;\n"                                   \
    "layout(location = 0) out vec4 o_Color;\n"                        \
    "vec3 Box4(vec2 uv) {\n"                                          \
    "    vec4 o = u_SourceTexel.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);\n" \
    "    return 0.25 * (texture(u_Source, uv + o.xy).rgb +\n"         \
    "                   texture(u_Source, uv + o.zy).rgb +\n"         \
    "                   texture(u_Source, uv + o.xw).rgb +\n"         \
    "                   texture(u_Source, uv + o.zw).rgb);\n"         \
    "}\n"

constexpr const char* kPrefilterFragment = AURALUME_BOX4 R"(
uniform float u_Threshold;
uniform float u_Gain;
void main() {
    vec3 c = Box4(v_Uv);
    float brightness = max(c.r, max(c.g, c.b));
    float knee = max(u_Threshold * 0.5, 1e-4);
    float soft = clamp(brightness - u_Threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float contribution = max(soft, brightness - u_Threshold) / max(brightness, 1e-4);
    o_Color = vec4(c * (contribution * u_Gain), 1.0);
}
)";

constexpr const char* kDownsampleFragment = AURALUME_BOX4 R"(
uniform float u_Gain;
void main() { o_Color = vec4(Box4(v_Uv) * u_Gain, 1.0); }
)";

// The smaller level blurred by four bilinear taps, added onto the larger one by the blend state.
// Two taps 0.71 texels either side have the spread of a [1 2 1] tent, so four diagonal taps
// blur like the 3x3 tent at under half its lookups.
constexpr const char* kUpsampleFragment = R"(
in vec2 v_Uv;
uniform sampler2D u_Source;
uniform vec2 u_SourceTexel;
layout(location = 0) out vec4 o_Color;
void main() {
    vec4 d = u_SourceTexel.xyxy * vec4(0.7071, 0.7071, -0.7071, 0.7071);
    vec3 s = texture(u_Source, v_Uv + d.xy).rgb + texture(u_Source, v_Uv + d.zw).rgb +
             texture(u_Source, v_Uv - d.xy).rgb + texture(u_Source, v_Uv - d.zw).rgb;
    o_Color = vec4(s * 0.25, 1.0);
}
)";

// The last step up, into the largest level: the second level's tent blur is taken at its own
// size first, so at the largest size, the widest pass of the chain, one bilinear tap brings it up.
constexpr const char* kUpsampleLastFragment = R"(
in vec2 v_Uv;
uniform sampler2D u_Source;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(texture(u_Source, v_Uv).rgb, 1.0); }
)";

#define AURALUME_KEEP_HUE                                                                       \
    "vec3 KeepHue(vec3 c) {\n"                                                                  \
    "    c = max(c, 0.0);\n"                                                                    \
    "    float peak = max(c.r, max(c.g, c.b));\n"                                               \
    "    if (peak > 1.0) c = mix(c / peak, vec3(1.0), clamp((peak - 1.0) * 0.25, 0.0, 1.0));\n" \
    "    return c;\n"                                                                           \
    "}\n"

// The scene is read texel for texel (no filtering: the picture and the target have the same
// size), the glow filtered up from its smaller size.
constexpr const char* kCompositeFragment = AURALUME_KEEP_HUE R"(
in vec2 v_Uv;
uniform sampler2D u_Scene;
uniform sampler2D u_Bloom;
uniform vec4 u_BloomTint;  // tint times intensity
layout(location = 0) out vec4 o_Color;
void main() {
    vec3 scene = texelFetch(u_Scene, ivec2(gl_FragCoord.xy), 0).rgb;
    o_Color = vec4(KeepHue(scene + texture(u_Bloom, v_Uv).rgb * u_BloomTint.rgb), 1.0);
}
)";

#undef AURALUME_BOX4

}  // namespace

const char* const kKeepHueGlsl = AURALUME_KEEP_HUE;

const ShaderSource& BloomPrefilterShader() {
    static const ShaderSource s{"BloomPrefilter", kFullScreenVertex, kPrefilterFragment, {}};
    return s;
}
const ShaderSource& BloomDownsampleShader() {
    static const ShaderSource s{"BloomDownsample", kFullScreenVertex, kDownsampleFragment, {}};
    return s;
}
const ShaderSource& BloomUpsampleShader() {
    static const ShaderSource s{"BloomUpsample", kFullScreenVertex, kUpsampleFragment, {}};
    return s;
}
const ShaderSource& BloomUpsampleLastShader() {
    static const ShaderSource s{"BloomUpsampleLast", kFullScreenVertex, kUpsampleLastFragment, {}};
    return s;
}
const ShaderSource& CompositeShader() {
    static const ShaderSource s{"Composite", kFullScreenVertex, kCompositeFragment, {}};
    return s;
}

}  // namespace engine
