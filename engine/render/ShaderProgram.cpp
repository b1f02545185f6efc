/*
 * Builds a GL program from two stage texts behind a common prelude, then filters uniform writes
 * through a CPU copy of each uniform's value. Find turns a name into a slot index; Write compares
 * the new bytes with what the slot holds and calls Send only when they differ. Stage merely
 * records a value in the slot, and Flush later passes the last one recorded through the same
 * Write. Send reaches whichever program is in use, so Use has to come before Set, SetSampler and
 * Flush.
 */
#include "engine/render/ShaderProgram.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Returns 0 after logging a failure, with the shader object already deleted, so the caller has
// nothing to free for a failed stage.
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
    // Deleting an attached shader only marks it, and the GL frees it together with the program. If
    // just one stage compiled, this frees it at once.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::Location(std::string_view name) {
    const Uniform u = Find(name);
    return u.active() ? slots_[static_cast<size_t>(u.slot)].location : -1;
}

ShaderProgram::Uniform ShaderProgram::Find(std::string_view name) {
    auto it = slotsByName_.find(name);
    if (it != slotsByName_.end()) return {it->second};
    // The GL needs a terminated string, which a view does not promise.
    std::string key(name);
    const GLint loc = program_ ? glGetUniformLocation(program_, key.c_str()) : -1;
    int slot = -1;
    if (loc >= 0) {
        slot = static_cast<int>(slots_.size());
        slots_.push_back({loc, {}, {}});
        staged_.reserve(slots_.size());
    }
    // A missing name is kept too, as slot -1, so asking for it again costs a hash lookup and no GL
    // call.
    slotsByName_.emplace(std::move(key), slot);
    return {slot};
}

void ShaderProgram::Write(Uniform u, Kind kind, const void* values, int size) {
    if (!u.active()) return;
    Slot& s = slots_[static_cast<size_t>(u.slot)];
    const size_t bytes = static_cast<size_t>(size) * sizeof(float);
    // The size is 0 until the first write, so a first value is sent even when it is all zeros.
    if (s.held.size == size && s.held.kind == kind &&
        std::memcmp(s.held.data.data(), values, bytes) == 0)
        return;
    s.held.kind = kind;
    s.held.size = static_cast<uint8_t>(size);
    std::memcpy(s.held.data.data(), values, bytes);
    Send(s);
}

void ShaderProgram::SetSampler(Uniform u, int unit) {
    static_assert(sizeof(int) == sizeof(float));
    // The int's bits travel in the float array unconverted; equal sizes make Write copy exactly
    // one int.
    Write(u, Kind::Int, &unit, 1);
}

void ShaderProgram::Stage(Uniform u, Kind kind, const void* values, int size) {
    if (!u.active()) return;
    Slot& s = slots_[static_cast<size_t>(u.slot)];
    s.staged.kind = kind;
    s.staged.size = static_cast<uint8_t>(size);
    std::memcpy(s.staged.data.data(), values, static_cast<size_t>(size) * sizeof(float));
    // One entry per slot at most, which is why the room reserved in Find suffices.
    if (!s.isStaged) {
        s.isStaged = true;
        staged_.push_back(u.slot);
    }
}

// Staging 1 and then 2 on a uniform that holds 2 sends nothing.
void ShaderProgram::Flush() {
    for (int i : staged_) {
        Slot& s = slots_[static_cast<size_t>(i)];
        s.isStaged = false;
        Write({i}, s.staged.kind, s.staged.data.data(), s.staged.size);
    }
    staged_.clear();
}

void ShaderProgram::Send(const Slot& s) {
    ++uniformCalls_;
    const float* v = s.held.data.data();
    if (s.held.kind == Kind::Matrix) {
        glUniformMatrix4fv(s.location, 1, GL_FALSE, v);
        return;
    }
    if (s.held.kind == Kind::Int) {
        GLint i = 0;
        std::memcpy(&i, v, sizeof i);
        glUniform1i(s.location, i);
        return;
    }
    switch (s.held.size) {
        case 1:
            glUniform1f(s.location, v[0]);
            break;
        case 2:
            glUniform2f(s.location, v[0], v[1]);
            break;
        case 3:
            glUniform3f(s.location, v[0], v[1], v[2]);
            break;
        default:
            glUniform4f(s.location, v[0], v[1], v[2], v[3]);
            break;
    }
}

}  // namespace engine
