#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderSources.h"

namespace engine {

// A linked GL program with its uniform locations looked up once per name.
class ShaderProgram {
  public:
    // Logs the compiler's message and leaves the program invalid on failure.
    ShaderProgram(const ShaderSource& source, GlApi api);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    GLint Location(std::string_view name);

    void Set(std::string_view name, float v);
    void Set(std::string_view name, const Vec2& v);
    void Set(std::string_view name, const Vec3& v);
    void Set(std::string_view name, const Vec4& v);
    void Set(std::string_view name, const Mat4& m);
    void SetSampler(std::string_view name, int unit);

  private:
    GLuint program_ = 0;
    // Looked up by view so per-draw uniform names never build a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace engine
