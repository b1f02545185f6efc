/*
 * Owns a vertex array with its vertex and index buffers. The constructor records the attribute
 * layout once, Upload rewrites the buffers from their start, and binding the array brings back
 * layout and index buffer together. Construction, uploads and destruction all need the GL context
 * to be current.
 */
#include "engine/render/GpuGeometry.h"

#include <cstddef>

namespace engine {

namespace {

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Half as much again plus 64, so slow growth does not reallocate on each upload: 100 elements
// reserve 214.
size_t Grown(size_t needed) {
    return needed + needed / 2 + 64;
}

}  // namespace

GpuGeometry::GpuGeometry() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array stores this binding, so it has to be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    constexpr GLsizei stride = sizeof(RenderVertex);
    // Locations 0 to 4 are a contract with the shaders' inputs; the offsets follow RenderVertex if
    // its fields move.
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
    glBindVertexArray(0);
}

GpuGeometry::~GpuGeometry() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuGeometry::Upload(std::span<const RenderVertex> vertices,
                         std::span<const uint32_t> indices) {
    // Bound first because the index buffer is reached through the array; otherwise the index
    // upload would go to whichever array was bound before.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertices.size() > vertexCapacity_) {
        vertexCapacity_ = Grown(vertices.size());
        // New storage drops the old contents, which is fine as the upload starts again at 0. The
        // buffer's name stays, so the recorded layout still holds.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(RenderVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
        ++reallocations_;
    }
    if (!vertices.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size_bytes()),
                        vertices.data());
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
    // Set even without indices, so a vertex-only upload resets the count to 0 while old indices
    // stay in the buffer.
    indexCount_ = indices.size();
    glBindVertexArray(0);
}

}  // namespace engine
