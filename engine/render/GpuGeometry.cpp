#include "engine/render/GpuGeometry.h"

#include <cstddef>

namespace engine {

namespace {

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

size_t Grown(size_t needed) {
    return needed + needed / 2 + 64;
}

void LineAttributes() {
    constexpr GLsizei stride = sizeof(LineVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_SHORT, GL_TRUE, stride, Offset(offsetof(LineVertex, dirIn)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(LineVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(LineVertex, t)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_SHORT, GL_TRUE, stride, Offset(offsetof(LineVertex, dirOut)));
}

void SceneAttributes() {
    constexpr GLsizei stride = sizeof(RenderVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(RenderVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderVertex, uv)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(RenderVertex, uv2)));
}

}  // namespace

GpuGeometry::GpuGeometry(Layout layout) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (layout == Layout::Line)
        LineAttributes();
    else
        SceneAttributes();
    glBindVertexArray(0);
}

GpuGeometry::~GpuGeometry() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuGeometry::UploadVertices(const void* data, size_t count, size_t stride) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (count > vertexCapacity_) {
        vertexCapacity_ = Grown(count);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * stride), nullptr,
                     GL_DYNAMIC_DRAW);
        ++reallocations_;
    }
    if (count > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * stride), data);
}

void GpuGeometry::Upload(std::span<const LineVertex> vertices) {
    UploadVertices(vertices.data(), vertices.size(), sizeof(LineVertex));
    glBindVertexArray(0);
}

void GpuGeometry::Upload(std::span<const RenderVertex> vertices,
                         std::span<const uint32_t> indices) {
    UploadVertices(vertices.data(), vertices.size(), sizeof(RenderVertex));
    if (indices.size() > indexCapacity_) {
        indexCapacity_ = Grown(indices.size());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexCapacity_ * sizeof(uint32_t)), nullptr,
                     GL_DYNAMIC_DRAW);
        ++reallocations_;
    }
    if (!indices.empty())
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size_bytes()),
                        indices.data());
    indexCount_ = indices.size();
    glBindVertexArray(0);
}

}  // namespace engine
