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
    // Alpha tells the composite whether the block holds any picture at all; scaled up so that
    // a faint pixel still counts in an 8-bit level.
    o_Color = vec4(c * (contribution * u_Gain), brightness * 64.0);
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

// The scene is read texel for texel (it has the target's size), the glow filtered up from its
// smaller size. The scene's lookup is meant for a nearest-texel sampler: at pixel centres it
// then reads each texel as it is, and a software renderer does such a lookup in three quarters
// of the time of a texelFetch.
constexpr const char* kCompositeFragment = AURALUME_KEEP_HUE R"(
in vec2 v_Uv;
uniform sampler2D u_Scene;
uniform sampler2D u_Bloom;
uniform vec4 u_BloomTint;  // tint times intensity
layout(location = 0) out vec4 o_Color;
void main() {
    vec3 scene = texture(u_Scene, v_Uv).rgb;
    o_Color = vec4(KeepHue(scene + texture(u_Bloom, v_Uv).rgb * u_BloomTint.rgb), 1.0);
}
)";

// The composite in screen tiles: for each tile, a bound on the largest glow and picture any of
// its pixels reads from the glow's first level. Each bilinear tap at a texel corner averages
// four texels, so four times the largest tap bounds them; u_Taps taps each way cover every texel
// the tile's own bilinear lookups touch. Tile rows start from u_Grid.z, where a row may begin
// below the screen.
constexpr const char* kTileReduceFragment = R"(
uniform sampler2D u_Glow;
uniform vec2 u_Screen;
uniform vec3 u_Grid;  // tiles across, tile side in pixels, first row's y
uniform vec2 u_Taps;
layout(location = 0) out vec4 o_Color;
void main() {
    vec2 size = vec2(textureSize(u_Glow, 0));
    vec2 from = clamp(floor(gl_FragCoord.xy) * u_Grid.y + vec2(0.0, u_Grid.z), vec2(0.0), u_Screen);
    vec2 firstCorner = floor((from + 0.5) * size / u_Screen - 0.5) + 1.0;
    vec4 m = vec4(0.0);
    int across = int(u_Taps.x), down = int(u_Taps.y);
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x)
            m = max(m, abs(textureLod(u_Glow, (firstCorner + 2.0 * vec2(x, y)) / size, 0.0)));
    o_Color = 4.0 * m;
}
)";

// One quad per screen tile; a tile whose kind is not this draw's collapses to a point.
// Kinds: 0 nothing to draw (no glow, no picture), 1 picture without glow, 2 glowing picture,
// 3 glow without picture (around a sparse picture's bright parts, most of the glow), 4 glow
// without picture that stays within range all over the tile (most of the glow-only tiles).
constexpr const char* kTileVertex = R"(
uniform sampler2D u_TileGlow;
uniform vec2 u_Screen;
uniform vec3 u_Grid;
uniform vec4 u_BloomTint;
uniform float u_Kind;
out vec2 v_Uv;
// Half a colour step of glow, and a picture whose every texel is darker than that: the first
// level's alpha is 64 times the brightest channel of a 16-texel average.
const float kGlowCutoff = 0.5 / 255.0;
const float kPictureCutoff = 64.0 * 0.5 / 255.0 / 16.0;
void main() {
    int across = int(u_Grid.x);
    int tile = gl_VertexID / 6;
    int corner = gl_VertexID - tile * 6;
    ivec2 t = ivec2(tile - (tile / across) * across, tile / across);
    vec2 c = vec2(corner == 1 || corner == 4 || corner == 5 ? 1.0 : 0.0,
                  corner == 2 || corner == 3 || corner == 5 ? 1.0 : 0.0);
    vec2 p = clamp((vec2(t) + c) * u_Grid.y + vec2(0.0, u_Grid.z), vec2(0.0), u_Screen);
    vec4 m = texelFetch(u_TileGlow, t, 0);
    vec3 glow = m.rgb * abs(u_BloomTint.rgb);
    bool glowing = max(glow.r, max(glow.g, glow.b)) >= kGlowCutoff;
    bool picture = m.a >= kPictureCutoff;
    bool inRange = max(glow.r, max(glow.g, glow.b)) <= 1.0;
    float kind = glowing ? (picture ? 2.0 : (inRange ? 4.0 : 3.0)) : (picture ? 1.0 : 0.0);
    v_Uv = p / u_Screen;
    gl_Position = kind == u_Kind ? vec4(v_Uv * 2.0 - 1.0, 0.0, 1.0) : vec4(-2.0, -2.0, 0.0, 1.0);
}
)";

constexpr const char* kPlainTileFragment = AURALUME_KEEP_HUE R"(
in vec2 v_Uv;
uniform sampler2D u_Scene;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(KeepHue(texture(u_Scene, v_Uv).rgb), 1.0); }
)";

// Glow alone: the picture is darker than half a colour step all over the tile.
constexpr const char* kGlowOnlyTileFragment = AURALUME_KEEP_HUE R"(
in vec2 v_Uv;
uniform sampler2D u_Bloom;
uniform vec4 u_BloomTint;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(KeepHue(texture(u_Bloom, v_Uv).rgb * u_BloomTint.rgb), 1.0); }
)";

// Glow alone that nowhere exceeds 1: bringing it into range changes nothing, so the tile skips
// the tone map's arithmetic.
constexpr const char* kGlowInRangeTileFragment = R"(
in vec2 v_Uv;
uniform sampler2D u_Bloom;
uniform vec4 u_BloomTint;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(max(texture(u_Bloom, v_Uv).rgb * u_BloomTint.rgb, 0.0), 1.0); }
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
const ShaderSource& GlowTileReduceShader() {
    static const ShaderSource s{"GlowTileReduce", kFullScreenVertex, kTileReduceFragment, {}};
    return s;
}
const ShaderSource& CompositeTileShader(TileKind kind) {
    static const ShaderSource plain{"CompositePlainTiles", kTileVertex, kPlainTileFragment, {}};
    static const ShaderSource glowing{"CompositeGlowTiles", kTileVertex, kCompositeFragment, {}};
    static const ShaderSource glowOnly{
        "CompositeGlowOnlyTiles", kTileVertex, kGlowOnlyTileFragment, {}};
    static const ShaderSource glowInRange{
        "CompositeGlowInRangeTiles", kTileVertex, kGlowInRangeTileFragment, {}};
    switch (kind) {
        case TileKind::Plain:
            return plain;
        case TileKind::GlowOnly:
            return glowOnly;
        case TileKind::GlowInRange:
            return glowInRange;
        case TileKind::Glowing:
            break;
    }
    return glowing;
}

}  // namespace engine
