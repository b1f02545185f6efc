/*
 * Assembles two shaders from one fragment main, kStarMain, which reads its star's values only
 * through the STAR_ macros. For a single star the macros name plain uniforms; for a group they
 * index arrays by the star number in uv2.x. Either set of declarations must stand before kStarMain
 * in the source, as the macros have to be defined before they are used.
 */
#include "src/visualizers/StarShader.h"

#include <string>

#include "engine/render/ShaderSources.h"

namespace auralume {

namespace {

constexpr const char* kSingleStar = R"(
uniform float _Slider;
uniform vec4 _RimColor;
uniform vec4 _Center;
#define STAR_FILL _Slider
#define STAR_COLOR _Color
#define STAR_RIM _RimColor
#define STAR_CENTER _Center
)";

// The array sizes come from kStarsPerGroupDraw, so shader and C++ agree on them. Adding 0.5 before
// the cut to int guards against interpolation: a star number arriving as 2.9999 still gives 3.
std::string ArraysOfStars() {
    const std::string n = std::to_string(kStarsPerGroupDraw);
    return "uniform float _StarFill[" + n + "];\nuniform vec4 _StarColor[" + n +
           "];\nuniform vec4 _StarRim[" + n + "];\nuniform vec4 _StarCenter[" + n +
           "];\n"
           "#define STAR_INDEX int(v_Uv2.x + 0.5)\n"
           "#define STAR_FILL _StarFill[STAR_INDEX]\n"
           "#define STAR_COLOR _StarColor[STAR_INDEX]\n"
           "#define STAR_RIM _StarRim[STAR_INDEX]\n"
           "#define STAR_CENTER _StarCenter[STAR_INDEX]\n";
}

// Each star of a group is placed by its own matrix; its object space stays the star's own, where
// the centre lies.
std::string GroupVertex() {
    // Star 3 reads its columns from elements 12 to 15. The star's matrix applies first, then
    // u_Model.
    return "uniform vec4 _StarPlace[" + std::to_string(4 * kStarsPerGroupDraw) + "];\n" + R"(
void main() {
    int k = 4 * int(a_Uv2.x + 0.5);
    mat4 model = u_Model * mat4(_StarPlace[k], _StarPlace[k + 1], _StarPlace[k + 2],
                                _StarPlace[k + 3]);
    vec4 world = model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_ObjectPos = a_Position;
    v_Normal = mat3(model) * a_Normal;
    v_Color = a_Color;
    v_Uv = a_Uv;
    v_Uv2 = a_Uv2;
    gl_Position = u_Projection * u_View * world;
}
)";
}

// At the centre the core is 12 for fill 1 and nears 24 for a huge fill; it halves where the
// squared distance reaches 1/8. At fill 0 only the rim term is left, at swell 0.4. The cut tests
// alpha before the colour is scaled down. With white vertices, a sum of (2, 1, 0.5) has peak 2 and
// over 1, so it becomes (1, 0.5, 0.25) plus 0.6 on each channel at the centre.
constexpr const char* kStarMain = R"(
void main() {
    vec4 centre = STAR_CENTER;
    vec3 d = v_ObjectPos - centre.xyz;
    float fill = max(STAR_FILL, 0.0);
    // The core grows with the fill up to twice its size at fill 1 and no further: a loud band
    // makes a brighter star, never a white disc that the glow blows up.
    float core = 24.0 * fill / (1.0 + fill) / (1.0 + 8.0 * dot(d, d));
    float body = 0.45 + 0.55 * (1.0 - ViewFacing());
    float swell = 0.4 + fill / (1.0 + fill);
    vec4 c = STAR_COLOR * core + STAR_RIM * (6.0 * body * swell);
    if (c.a < centre.w) discard;
    // Past full brightness a star keeps its hue, its brightest channel held at 1, with a hot
    // white centre where it overflows most: summed as they were, a loud star turned into a white
    // disc.
    vec3 rgb = c.rgb * v_Color.rgb;
    float peak = max(max(rgb.r, rgb.g), rgb.b);
    float over = clamp(peak - 1.0, 0.0, 1.0);
    rgb = rgb / max(peak, 1.0) + vec3(0.6 * over / (1.0 + 24.0 * dot(d, d)));
    o_Color = vec4(rgb, 1.0);
}
)";

}  // namespace

// The single star's defaults match the fallbacks StarGroup::Sync uses for fill, rim and centre, so
// a value left unset looks the same drawn either way.
void RegisterStarShader() {
    engine::RegisterSceneShader({.name = kStarShader,
                                 .fragmentBody = std::string(kSingleStar) + kStarMain,
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_Slider", engine::Vec4(1.0f), true},
                                              {"_RimColor", engine::Vec4(0.0f), false},
                                              {"_Center", engine::Vec4(0.0f), false}}});
    // Every draw of a group sets the place, fill, colours and centre of each star it holds.
    engine::RegisterSceneShader({.name = kStarGroupShader,
                                 .fragmentBody = ArraysOfStars() + kStarMain,
                                 .defaults = {},
                                 .vertexBody = GroupVertex()});
}

}  // namespace auralume
