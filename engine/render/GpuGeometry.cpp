/*
 * Keeps vertices and indices in GPU buffers behind one vertex array. The constructor fixes the
 * attribute layout for one vertex type; each Upload then passes its vertices to UploadVertices,
 * which grows the storage if needed and leaves the vertex array bound, so that the index buffer
 * can be filled before it is unbound. Capacities are counted in elements, not bytes, so an object
 * has to stay with the vertex type of its layout.
 */
#include "engine/render/GpuGeometry.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

// With a vertex buffer bound, glVertexAttribPointer takes a byte offset in the form of a pointer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Half as much again plus 64, so slow growth does not reallocate on every upload: 100 becomes 214.
size_t Grown(size_t needed) {
    return needed + needed / 2 + 64;
}

void LineAttributes() {
    constexpr GLsizei stride = sizeof(LineVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    // Normalized: the shorts reach the shader as -1 to 1, and the colour bytes below as 0 to 1.
    glVertexAttribPointer(1, 4, GL_SHORT, GL_TRUE, stride, Offset(offsetof(LineVertex, dirIn)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(LineVertex, color)));
    glEnableVertexAttribArray(3);
    // Two floats starting at `t`, so the field stored right after it travels in the same
    // attribute.
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(LineVertex, t)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_SHORT, GL_TRUE, stride, Offset(offsetof(LineVertex, dirOut)));
}

// One square's corners (u, v) = (i & 1, i >> 1); two triangles that split it corner 0 to 3.
constexpr uint32_t kQuadCorners[6] = {0, 1, 3, 0, 3, 2};

// Location 1 stays unused; the numbers have to match the shader's inputs.
void SpriteAttributes() {
    constexpr GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, centre)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, life)));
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
    // Bound before the buffers, because the index buffer binding is recorded in the vertex array.
    // The vertex buffer is recorded by each glVertexAttribPointer call instead, so it must be
    // bound before those.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (layout == Layout::Line)
        LineAttributes();
    else if (layout == Layout::Sprite)
        SpriteAttributes();
    else
        SceneAttributes();
    // Unbound, so that a later index buffer binding elsewhere does not replace this one's.
    glBindVertexArray(0);
}

GpuGeometry::~GpuGeometry() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuGeometry::UploadVertices(const void* data, size_t count, size_t stride, size_t room) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (count > vertexCapacity_) {
        // `room` counts only when the storage grows: 100 vertices with a room of 400 get 400,
        // without it 214.
        vertexCapacity_ = std::max(Grown(count), room);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * stride), nullptr,
                     GL_DYNAMIC_DRAW);
        ++reallocations_;
    }
    // An empty upload writes nothing and leaves the old contents in the buffer.
    if (count > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * stride), data);
}

void GpuGeometry::Upload(std::span<const LineVertex> vertices) {
    UploadVertices(vertices.data(), vertices.size(), sizeof(LineVertex));
    glBindVertexArray(0);
}

void GpuGeometry::Upload(std::span<const SpriteVertex> vertices, size_t room) {
    UploadVertices(vertices.data(), vertices.size(), sizeof(SpriteVertex), room);
    // Four corners make six indices, so 8 corners give 12. Corners beyond the last full square are
    // left out by the division.
    indexCount_ = vertices.size() / 4 * 6;
    if (indexCount_ > indexCapacity_) {
        // Sized from the vertex capacity rather than this upload, so both buffers grow together.
        // From empty, 8 corners with no `room` reserve 76 vertices, which is 19 squares or 114
        // indices.
        indexCapacity_ = vertexCapacity_ / 4 * 6;
        std::vector<uint32_t> pattern(indexCapacity_);
        for (size_t i = 0; i < indexCapacity_; ++i)
            pattern[i] = static_cast<uint32_t>(i / 6 * 4) + kQuadCorners[i % 6];
        // The pattern does not depend on the vertices, so it stays valid for later uploads that
        // fit.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexCapacity_ * sizeof(uint32_t)), pattern.data(),
                     GL_STATIC_DRAW);
        ++reallocations_;
    }
    glBindVertexArray(0);
}

void GpuGeometry::Upload(std::span<const RenderVertex> vertices,
                         std::span<const uint32_t> indices) {
    UploadVertices(vertices.data(), vertices.size(), sizeof(RenderVertex));
    // The index buffer grows separately from the vertices, as a mesh has no fixed ratio between
    // the two.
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
    // Set on every upload, so one without indices resets the count to 0 while the storage stays.
    indexCount_ = indices.size();
    glBindVertexArray(0);
}

}  // namespace engine
