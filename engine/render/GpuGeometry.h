#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <span>

#include "engine/render/LineVertex.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/SpriteVertex.h"

namespace engine {

// A vertex array with its own vertex (and index) buffer. Uploads write into the existing
// storage while it is large enough and only grow it, never shrink, so a stable size never
// reallocates.
class GpuGeometry {
  public:
    enum class Layout { Scene, Line, Sprite };  // RenderVertex, LineVertex or SpriteVertex
    explicit GpuGeometry(Layout layout = Layout::Scene);
    ~GpuGeometry();
    GpuGeometry(const GpuGeometry&) = delete;
    GpuGeometry& operator=(const GpuGeometry&) = delete;

    void Upload(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices = {});
    void Upload(std::span<const LineVertex> vertices);
    // Squares of four corners each; their two triangles come from an index buffer that holds the
    // same pattern for every square, written only when it has to grow. When the storage grows it
    // makes room for at least `room` corners.
    void Upload(std::span<const SpriteVertex> vertices, size_t room = 0);
    void Bind() const { glBindVertexArray(vao_); }
    GLuint vertexArray() const { return vao_; }

    size_t vertexCapacity() const { return vertexCapacity_; }
    size_t indexCount() const { return indexCount_; }
    // Times the storage had to grow; tests read it to prove steady frames do not reallocate.
    int reallocations() const { return reallocations_; }

  private:
    void UploadVertices(const void* data, size_t count, size_t stride, size_t room = 0);

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0, indexCount_ = 0;
    int reallocations_ = 0;
};

}  // namespace engine
