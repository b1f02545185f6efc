/*
 * Compiles and links a vertex and fragment pair, then sets uniforms by name through a cache of
 * locations. The constructor either ends with a linked program or leaves program_ at 0. The
 * setters go through Location and skip names that have no location. They write to the program
 * currently in use, so call Use first.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Returns 0 after logging the message, so the caller can test the handle and has nothing to
// delete.
GLuint Compile(GLenum stage, const std::string& text, const char* name) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("shader ") + name +
                   (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const ShaderSource& source, GlApi api) {
    const std::string prelude = ShaderPrelude(api);
    GLuint vs = Compile(GL_VERTEX_SHADER, prelude + source.vertex, source.name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude + source.fragment, source.name);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(program_, sizeof log, nullptr, log);
            Log::Error(std::string("shader ") + source.name + " (link): " + log);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A shader attached to a linked program is just marked for deletion and goes with the program.
    // If one stage failed, this releases the one that compiled.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::Location(std::string_view name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    std::string key(name);
    // A missing name is cached as -1 like any other result, so a uniform the linker dropped costs
    // one GL query and not one per draw. A program that failed to link gives -1 for every name.
    const GLint loc = program_ ? glGetUniformLocation(program_, key.c_str()) : -1;
    locations_.emplace(std::move(key), loc);
    return loc;
}

void ShaderProgram::Set(std::string_view name, float v) {
    if (GLint l = Location(name); l >= 0) glUniform1f(l, v);
}
void ShaderProgram::Set(std::string_view name, const Vec2& v) {
    if (GLint l = Location(name); l >= 0) glUniform2f(l, v.x, v.y);
}
void ShaderProgram::Set(std::string_view name, const Vec3& v) {
    if (GLint l = Location(name); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void ShaderProgram::Set(std::string_view name, const Vec4& v) {
    if (GLint l = Location(name); l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(std::string_view name, const Mat4& m) {
    // glm stores matrices by column, as GL expects, so no transpose is asked for.
    if (GLint l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::SetSampler(std::string_view name, int unit) {
    if (GLint l = Location(name); l >= 0) glUniform1i(l, unit);
}

}  // namespace engine
