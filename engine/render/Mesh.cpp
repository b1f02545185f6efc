/*
 * Gives each newly constructed mesh an id, rebuilds its normals and checks its arrays for
 * consistency. Clear and RecalculateNormals bump the version themselves, so callers need
 * MarkChanged only after direct edits.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {
// Atomic so that meshes constructed on different threads still get distinct ids.
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    uv2.clear();
    colors.clear();
    triangles.clear();
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles weigh more in a shared vertex's normal.
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // Unused vertices and zero-area triangles leave a sum near zero, which cannot be
        // normalised.
        n = len > 1e-12f ? n / len : kUp;
    }
    MarkChanged();
}

bool Mesh::IsValid() const {
    const size_t n = vertices.size();
    auto sizeOk = [n](size_t s) { return s == 0 || s == n; };
    if (!sizeOk(normals.size()) || !sizeOk(uv.size()) || !sizeOk(uv2.size()) ||
        !sizeOk(colors.size()))
        return false;
    if (triangles.size() % 3 != 0) return false;
    for (uint32_t index : triangles)
        if (index >= n) return false;
    return true;
}

}  // namespace engine
