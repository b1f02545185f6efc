#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderSources.h"

namespace engine {

// A linked GL program with its uniform locations looked up once per name. It remembers what each
// uniform holds and calls the GL only for a value that differs, so a value set again each draw (a
// default under a material's own) never changes between draws: a software driver copies its whole
// fragment state for the next draw after each change. Values sent through the GL directly (with
// Location) bypass that record, so a program is set either one way or the other.
class ShaderProgram {
  public:
    // A uniform looked up once; the handle of a name the program does not use sets nothing.
    struct Uniform {
        int slot = -1;
        bool active() const { return slot >= 0; }
    };

    // Logs the compiler's message and leaves the program invalid on failure.
    ShaderProgram(const ShaderSource& source, GlApi api);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    GLint Location(std::string_view name);
    Uniform Find(std::string_view name);

    // Sent at once (the program must be in use) unless the uniform already holds the value.
    void Set(Uniform u, float v) { Write(u, Kind::Float, &v, 1); }
    void Set(Uniform u, const Vec2& v) { Write(u, Kind::Float, &v.x, 2); }
    void Set(Uniform u, const Vec3& v) { Write(u, Kind::Float, &v.x, 3); }
    void Set(Uniform u, const Vec4& v) { Write(u, Kind::Float, &v.x, 4); }
    void Set(Uniform u, const Mat4& m) { Write(u, Kind::Matrix, &m[0][0], 16); }
    void SetSampler(Uniform u, int unit);
    template <typename T>
    void Set(std::string_view name, const T& v) {
        Set(Find(name), v);
    }
    void SetSampler(std::string_view name, int unit) { SetSampler(Find(name), unit); }

    // Values laid over each other for one draw (defaults, then a material's own): only the last one
    // staged for a uniform is sent, by Flush, and only if it differs from what it holds.
    void Stage(Uniform u, float v) { Stage(u, Kind::Float, &v, 1); }
    void Stage(Uniform u, const Vec4& v) { Stage(u, Kind::Float, &v.x, 4); }
    template <typename T>
    void Stage(std::string_view name, const T& v) {
        Stage(Find(name), v);
    }
    void Flush();

    // GL calls made for uniforms since the program was made; tests read it.
    int64_t uniformCalls() const { return uniformCalls_; }

  private:
    enum class Kind : uint8_t { Float, Int, Matrix };
    struct Value {
        Kind kind = Kind::Float;
        uint8_t size = 0;  // floats (or ints) in use; 0 before the first value
        std::array<float, 16> data{};
    };
    struct Slot {
        GLint location;
        Value held, staged;
        bool isStaged = false;
    };
    void Write(Uniform u, Kind kind, const void* values, int size);
    void Stage(Uniform u, Kind kind, const void* values, int size);
    void Send(const Slot& slot);

    GLuint program_ = 0;
    // Looked up by view so per-draw uniform names never build a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> slotsByName_;
    std::vector<Slot> slots_;
    std::vector<int> staged_;  // room for every slot, so staging never allocates
    int64_t uniformCalls_ = 0;
};

}  // namespace engine
