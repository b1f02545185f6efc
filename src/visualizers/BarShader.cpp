#include "src/visualizers/BarShader.h"

#include <string>

#include "engine/render/ShaderSources.h"

namespace auralume {

namespace {

// The knee maps a level x to x (1 + k) / (x + k).
constexpr const char* kFillLevel = R"(
uniform float _FillKnee;
float FillLevel(float fill) {
    float level = max(fill, 0.0);
    if (_FillKnee > 0.0) level = level * (1.0 + _FillKnee) / (level + _FillKnee);
    return level;
}
)";

constexpr const char* kSingleBar = R"(
uniform float _Slider;
#define BAR_FILL _Slider
#define BAR_COLOR vec4(1.0)
)";

std::string RowOfBars() {
    const std::string n = std::to_string(kBarsPerRowDraw);
    return "uniform float _BarFill[" + n + "];\nuniform vec4 _BarColor[" + n +
           "];\n"
           "#define BAR_FILL _BarFill[int(a_Uv2.x + 0.5)]\n"
           "#define BAR_COLOR _BarColor[int(a_Uv2.x + 0.5)]\n";
}

// Most of a bar stands above its fill, so with "_CutAtFill" the sides end at the fill instead
// of being drawn whole and discarded there, and the top shows only on a full bar. That needs a
// box whose uv.y runs up the walls, whose top has an upright normal and whose uv2.y says how far
// the object's y moves per unit of uv.y (negative on a reflection). The fragment stage gets the
// level in v_Uv2.x.
constexpr const char* kVertexMain = R"(
uniform float _CutAtFill;
void main() {
    float level = FillLevel(BAR_FILL);
    float top = min(level, 1.0);
    vec3 p = a_Position;
    float up = a_Uv.y;
    bool cut = _CutAtFill > 0.5 && up > top;
    if (cut) {
        p.y -= (up - top) * a_Uv2.y;
        up = top;
    }
    vec4 world = u_Model * vec4(p, 1.0);
    v_WorldPos = world.xyz;
    v_ObjectPos = p;
    v_Normal = mat3(u_Model) * a_Normal;
    v_Color = a_Color * BAR_COLOR;
    v_Uv = vec2(a_Uv.x, up);
    v_Uv2 = vec2(level, a_Uv2.y);
    // A top above the fill lies wholly beyond the far plane, so it is clipped away.
    gl_Position = cut && abs(a_Normal.y) > 0.5 ? vec4(0.0, 0.0, 2.0, 1.0)
                                               : u_Projection * u_View * world;
}
)";

// The dark floor a reflection is seen through: black, covering most in its middle and nothing
// from its rim on, 1 - d^2 over the distance d from the middle as a share of the radius. Laid
// over in the shader, it costs only the reflections' pixels instead of a blended disc over the
// whole floor.
constexpr const char* kFragmentMain = R"(
uniform vec4 _FloorFade;
float FloorCover() {
    float above = u_CameraPosition.y;
    if (_FloorFade.z <= 0.0 || above <= 0.0) return 0.0;
    vec3 ray = v_WorldPos - u_CameraPosition;
    vec2 onFloor = u_CameraPosition.xz + ray.xz * (above / max(above - v_WorldPos.y, 1e-6));
    vec2 d = (onFloor - _FloorFade.xy) / _FloorFade.z;
    return _FloorFade.w * max(1.0 - dot(d, d), 0.0);
}
void main() {
    float level = v_Uv2.x;
    if (v_Uv.y > level) discard;
    float shade = 0.7 + 0.3 * clamp(v_Uv.y / max(min(level, 1.0), 0.001), 0.0, 1.0);
    vec4 c = _Color * v_Color;
    // A reflection fades to black away from the floor, and under the floor's cover.
    if (v_Uv2.y < 0.0) shade *= (1.0 - v_Uv.y) * (1.0 - FloorCover());
    o_Color = vec4(c.rgb * shade, c.a);
}
)";

}  // namespace

void RegisterBarShader() {
    engine::RegisterSceneShader({.name = kBarShader,
                                 .fragmentBody = kFragmentMain,
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_Slider", engine::Vec4(1.0f), true},
                                              {"_FillKnee", engine::Vec4(0.0f), true},
                                              {"_CutAtFill", engine::Vec4(0.0f), true},
                                              {"_FloorFade", engine::Vec4(0.0f), false}},
                                 .vertexBody = std::string(kSingleBar) + kFillLevel + kVertexMain});
    // Every draw of a row sets the fill and colour of each bar it holds.
    engine::RegisterSceneShader({.name = kBarRowShader,
                                 .fragmentBody = kFragmentMain,
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false},
                                              {"_FillKnee", engine::Vec4(0.0f), true},
                                              {"_CutAtFill", engine::Vec4(0.0f), true},
                                              {"_FloorFade", engine::Vec4(0.0f), false}},
                                 .vertexBody = RowOfBars() + kFillLevel + kVertexMain});
}

}  // namespace auralume
