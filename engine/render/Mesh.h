#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// Geometry in object space. Edit the arrays, then call MarkChanged so the renderer re-uploads;
// an unchanged vertex count reuses the GPU buffers. Missing normals, uvs or colours default to
// up, zero and white.
class Mesh {
  public:
    Mesh();

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Vec2> uv2;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;

    void MarkChanged() { ++version_; }
    void Clear();
    void RecalculateNormals();
    // False when a triangle index points past the vertices or an attribute array has a size
    // other than zero or the vertex count.
    bool IsValid() const;

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

  private:
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
