/*
 * Builds the GLSL text of a material's two stages by editing the sources line by line. The
 * fragment stage is always wrapped in a new main that can tone map its output. When values are to
 * travel through the vertex stage, eligible uniform lines in the fragment text become flat inputs,
 * and the vertex text gains the uniforms, the outputs and a main that copies one to the other.
 * Uniform names stay the same, so callers still set values by their usual names.
 */
#include "engine/render/SceneDrawerSources.h"

#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/render/PostProcessShaders.h"

namespace engine {

namespace {

// Beside the six varyings every scene vertex stage hands on, within the fifteen vectors GLES 3.0
// guarantees.
constexpr int kMostMovedValues = 8;

struct Uniform {
    std::string type, name;
};

// The views point into the given line and are valid only as long as its text is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// "uniform [precision] type name;" alone on its line; anything else (arrays, lists, samplers,
// structs) is left as it is.
bool ParseUniform(std::string_view line, Uniform& out) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.empty() || line.back() != ';') return false;
    line.remove_suffix(1);
    if (line.find_first_of(",[]()=") != std::string_view::npos) return false;
    auto words = Words(line);
    // Drops the precision word: "uniform mediump vec4 _Tint;" goes from four words to three,
    // leaving type vec4 and name _Tint.
    if (words.size() == 4 && (words[1] == "lowp" || words[1] == "mediump" || words[1] == "highp"))
        words.erase(words.begin() + 1);
    if (words.size() != 3 || words[0] != "uniform") return false;
    out.type = std::string(words[1]);
    out.name = std::string(words[2]);
    return true;
}

// A sampler or matrix declaration also passes ParseUniform, so the type test here is what keeps it
// a uniform. The rfind calls test for a prefix.
bool Movable(const Uniform& u) {
    const bool plain =
        u.type == "float" || u.type == "vec2" || u.type == "vec3" || u.type == "vec4";
    return plain && u.name.rfind("u_", 0) != 0 && u.name.rfind("gl_", 0) != 0;
}

std::string Wrapped(const char* fragment) {
    // Renaming main lets the shader's own body run first as SceneMain. Each fragment source must
    // write its colour to o_Color, which the added main reads back.
    return std::string("#define main SceneMain\n") + fragment + "\n#undef main\n" + kKeepHueGlsl +
           "uniform float u_ToneMapOutput;\n"
           "void main() {\n"
           "    SceneMain();\n"
           "    if (u_ToneMapOutput > 0.5) o_Color.rgb = KeepHue(o_Color.rgb);\n"
           "}\n";
}

}  // namespace

SceneDrawerSources MakeSceneDrawerSources(const char* vertex, const char* fragment,
                                          bool valuesThroughVertexStage) {
    SceneDrawerSources out{vertex, Wrapped(fragment)};
    if (!valuesThroughVertexStage) return out;

    // Uniforms the vertex source already declares, so that they are not declared a second time
    // below.
    std::set<std::string> inVertex;
    {
        std::istringstream lines(out.vertex);
        Uniform u;
        for (std::string line; std::getline(lines, line);)
            if (ParseUniform(line, u)) inVertex.insert(u.name);
    }
    std::vector<Uniform> moved;
    std::string fs;
    std::istringstream lines(out.fragment);
    for (std::string line; std::getline(lines, line);) {
        Uniform u;
        if (static_cast<int>(moved.size()) < kMostMovedValues && ParseUniform(line, u) &&
            Movable(u)) {
            // The define redirects later uses: "uniform float _Width;" becomes an input av_Width,
            // and _Width in the code below it then reads av_Width. Once the limit is reached,
            // further declarations are copied unchanged.
            fs += "flat in " + u.type + " av" + u.name + ";\n#define " + u.name + " av" + u.name +
                  "\n";
            moved.push_back(std::move(u));
            continue;
        }
        fs += line + "\n";
    }
    if (moved.empty()) return out;

    // The same renaming as in the fragment stage, so the copies can follow the original vertex
    // work.
    std::string vs = "#define main SceneVertexMain\n" + out.vertex + "\n#undef main\n";
    for (const Uniform& u : moved) {
        if (!inVertex.count(u.name)) vs += "uniform " + u.type + " " + u.name + ";\n";
        vs += "flat out " + u.type + " av" + u.name + ";\n";
    }
    vs += "void main() {\n    SceneVertexMain();\n";
    for (const Uniform& u : moved) vs += "    av" + u.name + " = " + u.name + ";\n";
    vs += "}\n";
    out.vertex = std::move(vs);
    out.fragment = std::move(fs);
    out.valuesMoved = static_cast<int>(moved.size());
    return out;
}

}  // namespace engine
