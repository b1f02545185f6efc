/*
 * Holds the GLSL text of the scene shaders and the list in which materials find them by name.
 * Vertex and fragment stages are joined from shared heads, so any vertex stage here can feed any
 * fragment stage built on the fragment head. The renderer's own shaders sit in a fixed list;
 * applications add theirs through RegisterSceneShader, which completes the texts and stores them
 * for good. FindSceneShader searches both lists and hands out pointers that callers may hold on
 * to.
 */
#include "engine/render/ShaderSources.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

// What every vertex stage hands the material fragment stages (AURALUME_FRAGMENT_HEAD reads it).
#define AURALUME_VERTEX_OUTPUTS \
    "out vec3 v_WorldPos;\n"    \
    "out vec3 v_ObjectPos;\n"   \
    "out vec3 v_Normal;\n"      \
    "out vec4 v_Color;\n"       \
    "out vec2 v_Uv;\n"          \
    "out vec2 v_Uv2;\n"

// The attribute locations are written into the text, so a mesh's vertex layout has to use the same
// numbers. Being a macro of string literals, the head joins the raw string after it at compile
// time. It stops before main, which lets a registered vertexBody supply its own.
#define AURALUME_SCENE_VERTEX_HEAD               \
    AURALUME_VERTEX_OUTPUTS                      \
    "layout(location = 0) in vec3 a_Position;\n" \
    "layout(location = 1) in vec3 a_Normal;\n"   \
    "layout(location = 2) in vec4 a_Color;\n"    \
    "layout(location = 3) in vec2 a_Uv;\n"       \
    "layout(location = 4) in vec2 a_Uv2;\n"      \
    "uniform mat4 u_Model;\n"                    \
    "uniform mat4 u_View;\n"                     \
    "uniform mat4 u_Projection;\n"

// The normal is turned by the model matrix without being rescaled; the fragment code that needs
// unit length normalises it, which interpolation between vertices would call for anyway.
constexpr const char* kSceneVertex = AURALUME_SCENE_VERTEX_HEAD R"(
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_ObjectPos = a_Position;
    v_Normal = mat3(u_Model) * a_Normal;
    v_Color = a_Color;
    v_Uv = a_Uv;
    v_Uv2 = a_Uv2;
    gl_Position = u_Projection * u_View * world;
}
)";

// Lines widened per camera (LineVertex): the same strip as the CPU's widening, from the point,
// its directions and the camera, so both eyes of a split screen draw one upload.
constexpr const char* kLineVertex = AURALUME_VERTEX_OUTPUTS R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_DirIn;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Along;
layout(location = 4) in vec4 a_DirOut;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform vec3 u_CameraPosition;
const float kMaxMiter = 2.0;
vec3 SafeNormalize(vec3 v, vec3 fallback) {
    float len2 = dot(v, v);
    return len2 > 1e-20 ? v * inversesqrt(len2) : fallback;
}
void main() {
    vec3 p = a_Position;
    vec3 dirIn = a_DirIn.xyz;
    vec3 dirOut = a_DirOut.xyz;
    bool right = a_DirIn.w > 0.5;
    vec3 toEye = SafeNormalize(u_CameraPosition - p, vec3(0.0, 0.0, -1.0));
    vec3 tangent = dirIn + dirOut;
    if (dot(tangent, tangent) < 1e-8) tangent = dirOut;
    // A line pointing at the camera has no side of its own; any across the view will do.
    vec3 across = abs(toEye.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 side = SafeNormalize(cross(tangent, toEye), normalize(cross(across, toEye)));
    vec3 segSide = SafeNormalize(cross(dirIn, toEye), side);
    float miter = 1.0 / max(abs(dot(side, segSide)), 1e-3);
    float halfWidth = 0.5 * a_Along.y;
    vec3 world;
    if (miter <= kMaxMiter || a_DirOut.w < 0.25) {
        world = p + side * ((right ? -halfWidth : halfWidth) * min(miter, kMaxMiter));
    } else {
        // The bevel: the outer edge ends square to each segment, the inner corner is shared.
        vec3 outSide = SafeNormalize(cross(dirOut, toEye), side);
        bool leftIsInner = dot(dirOut, segSide) > 0.0;
        float s = leftIsInner ? -halfWidth : halfWidth;
        if (right == leftIsInner)
            world = p + (a_DirOut.w > 0.75 ? outSide : segSide) * s;
        else
            world = p - side * (s * kMaxMiter);
    }
    v_WorldPos = world;
    v_ObjectPos = world;
    v_Normal = toEye;
    v_Color = a_Color;
    v_Uv = vec2(a_Along.x, right ? 1.0 : 0.0);
    v_Uv2 = a_Along;
    gl_Position = u_Projection * u_View * vec4(world, 1.0);
}
)";

// Camera-facing squares (SpriteVertex): each corner placed where the CPU's facing put it, from
// the centre, the half side and the camera, so both eyes of a split screen draw one upload.
constexpr const char* kSpriteVertex = AURALUME_VERTEX_OUTPUTS R"(
layout(location = 0) in vec4 a_Centre;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in float a_Life;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform vec3 u_CameraPosition;
void main() {
    int corner = gl_VertexID & 3;
    vec2 uv = vec2(float(corner & 1), float(corner >> 1));
    vec3 centre = a_Centre.xyz;
    vec3 toEye = u_CameraPosition - centre;
    vec3 forward = dot(toEye, toEye) > 1e-12 ? normalize(toEye) : vec3(0.0, 0.0, -1.0);
    vec3 right = cross(vec3(0.0, 1.0, 0.0), forward);
    right = dot(right, right) > 1e-12 ? normalize(right) : vec3(1.0, 0.0, 0.0);
    vec3 up = cross(forward, right);
    vec3 world = centre + (right * (uv.x * 2.0 - 1.0) + up * (uv.y * 2.0 - 1.0)) * a_Centre.w;
    v_WorldPos = world;
    v_ObjectPos = world;
    v_Normal = forward;
    v_Color = a_Color;
    v_Uv = uv;
    v_Uv2 = vec2(a_Life, 0.0);
    gl_Position = u_Projection * u_View * vec4(world, 1.0);
}
)";

// The varyings must agree in name and type with AURALUME_VERTEX_OUTPUTS, or programs stop linking.
// The text ends after a complete function, so a body may go on with uniforms and helpers of its
// own before main. ViewFacing is 1 where the surface faces the camera and 0 at its silhouette; the
// abs makes back faces count like front ones.
#define AURALUME_FRAGMENT_HEAD                                 \
    "in vec3 v_WorldPos;\n"                                    \
    "in vec3 v_ObjectPos;\n"                                   \
    "in vec3 v_Normal;\n"                                      \
    "in vec4 v_Color;\n"                                       \
    "in vec2 v_Uv;\n"                                          \
    "in vec2 v_Uv2;\n"                                         \
    "uniform vec3 u_CameraPosition;\n"                         \
    "uniform vec4 _Color;\n"                                   \
    "layout(location = 0) out vec4 o_Color;\n"                 \
    "float ViewFacing() {\n"                                   \
    "    vec3 n = normalize(v_Normal);\n"                      \
    "    vec3 v = normalize(u_CameraPosition - v_WorldPos);\n" \
    "    return abs(dot(n, v));\n"                             \
    "}\n"

constexpr const char* kUnlitFragment = AURALUME_FRAGMENT_HEAD R"(
void main() { o_Color = _Color * v_Color; }
)";

// _LightDirection is the way the light travels, hence the minus sign: with the default (0, -1, 0)
// a normal pointing up gets a diffuse of 1, one pointing down is clamped to 0. The direction is
// not normalised here, so its length scales the diffuse part. With the default black light only
// the ambient 0.2 remains, and a white surface comes out as 0.2 grey. Alpha is left unlit.
constexpr const char* kLitFragment = AURALUME_FRAGMENT_HEAD R"(
uniform vec4 _LightColor;
uniform vec4 _LightDirection;
uniform vec4 _AmbientColor;
void main() {
    float diffuse = max(dot(normalize(v_Normal), -_LightDirection.xyz), 0.0);
    vec4 base = _Color * v_Color;
    o_Color = vec4(base.rgb * (_AmbientColor.rgb + _LightColor.rgb * diffuse), base.a);
}
)";

// Lines: full strength along the middle, soft towards both edges.
constexpr const char* kGlowFragment = AURALUME_FRAGMENT_HEAD R"(
void main() {
    float across = abs(v_Uv.y * 2.0 - 1.0);
    float edge = 1.0 - smoothstep(0.5, 1.0, across);
    vec4 c = _Color * v_Color;
    o_Color = vec4(c.rgb, c.a * edge);
}
)";

// Fades a square into a round spot: the alpha factor is 1 at the centre, 0.75 squared or about
// 0.56 halfway to a side, and 0 at the middle of a side. In the corners dot(p, p) reaches 2, so
// without the max the square of the negative value would light them up again.
constexpr const char* kParticleFragment = AURALUME_FRAGMENT_HEAD R"(
void main() {
    vec2 p = v_Uv * 2.0 - 1.0;
    float fall = max(1.0 - dot(p, p), 0.0);
    vec4 c = _Color * v_Color;
    o_Color = vec4(c.rgb, c.a * fall * fall);
}
)";

// The heads are kept as constants because the macros are undefined just below, while the functions
// further down still need the text.
constexpr const char* kFragmentHead = AURALUME_FRAGMENT_HEAD;
constexpr const char* kSceneVertexHead = AURALUME_SCENE_VERTEX_HEAD;

#undef AURALUME_FRAGMENT_HEAD
#undef AURALUME_SCENE_VERTEX_HEAD
#undef AURALUME_VERTEX_OUTPUTS

// White leaves the vertex colour as it is when a material sets no _Color.
const ShaderDefault kWhite{"_Color", Vec4(1.0f), false};

}  // namespace

const std::vector<ShaderSource>& SceneShaders() {
    // Built on the first call and constant afterwards, so pointers to its elements stay valid.
    static const std::vector<ShaderSource> list = {
        {shaders::kUnlitColor, kSceneVertex, kUnlitFragment, {kWhite}},
        {"Lit/Color",
         kSceneVertex,
         kLitFragment,
         {kWhite,
          {"_LightColor", Vec4(0.0f), false},
          {"_LightDirection", Vec4(0, -1, 0, 0), false},
          {"_AmbientColor", Vec4(0.2f, 0.2f, 0.2f, 1.0f), false}}},
        {shaders::kAdditiveGlow, kSceneVertex, kGlowFragment, {kWhite}},
        {shaders::kParticle, kSceneVertex, kParticleFragment, {kWhite}},
    };
    return list;
}

namespace {

// A shader an app added; the source points into the strings beside it, and entries are never
// moved or replaced (each lives in its own allocation), so what FindSceneShader returned stays
// valid.
struct RegisteredShader {
    std::string name;
    std::string vertex;
    std::string fragment;
    ShaderSource source;
};

// Built on the first call, so a registration made while globals are still being initialised finds
// a constructed list.
std::vector<std::unique_ptr<RegisteredShader>>& Registered() {
    static std::vector<std::unique_ptr<RegisteredShader>> list;
    return list;
}

}  // namespace

const char* SceneVertexSource() {
    return kSceneVertex;
}

const char* LineVertexSource() {
    return kLineVertex;
}

const char* SpriteVertexSource() {
    return kSpriteVertex;
}

// This is only a beginning: the caller has to append a body with a main before it compiles.
const char* SceneFragmentHead() {
    return kFragmentHead;
}

// The finished texts are put together before the search because they are what gets compared; the
// defaults take no part in the comparison. An empty vertexBody selects the shared stage with its
// main, any other text follows the head alone and must bring a main.
void RegisterSceneShader(SceneShaderDefinition definition) {
    std::string fragment = std::string(kFragmentHead) + definition.fragmentBody;
    std::string vertex = definition.vertexBody.empty()
                             ? std::string(kSceneVertex)
                             : std::string(kSceneVertexHead) + definition.vertexBody;
    for (const auto& existing : Registered())
        if (existing->name == definition.name) {
            // Every user of a shader registers it; the same definition again is the usual case.
            if (existing->fragment != fragment || existing->vertex != vertex)
                Log::Error("render: shader \"" + definition.name +
                           "\" registered twice with different sources; the first stays");
            return;
        }
    auto entry = std::make_unique<RegisteredShader>();
    // The name is moved only now, since the loop above still reads it for the comparison and the
    // message.
    entry->name = std::move(definition.name);
    entry->vertex = std::move(vertex);
    entry->fragment = std::move(fragment);
    // The pointers are taken once the strings have reached their final place. A short string keeps
    // its characters inside the string object itself, so moving one after this would leave its
    // pointer dangling.
    entry->source = {entry->name.c_str(), entry->vertex.c_str(), entry->fragment.c_str(),
                     std::move(definition.defaults)};
    Registered().push_back(std::move(entry));
}

// The renderer's own shaders are searched first and so win over a registered one of the same name.
// The comparison is by text, not by pointer, because one side is a std::string.
const ShaderSource* FindSceneShader(const std::string& name) {
    for (const ShaderSource& s : SceneShaders())
        if (name == s.name) return &s;
    for (const auto& entry : Registered())
        if (name == entry->name) return &entry->source;
    return nullptr;
}

}  // namespace engine
