#pragma once

#include <epoxy/gl.h>

#include <string>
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
    GLint Location(const std::string& name);

    void Set(const std::string& name, float v);
    void Set(const std::string& name, const Vec2& v);
    void Set(const std::string& name, const Vec3& v);
    void Set(const std::string& name, const Vec4& v);
    void Set(const std::string& name, const Mat4& m);
    void SetSampler(const std::string& name, int unit);

  private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
