/*
 * Generates the primitive meshes from a few shared builders that append vertices and indices to a
 * mesh. Each builder notes the current vertex count before adding its own, so its indices stay
 * right whatever was appended earlier; that is how a cylinder combines a wall and two caps.
 * Vertices are duplicated wherever a normal or uv has to differ at the same position.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Grows the four arrays together, keeping their sizes equal as Mesh::IsValid requires.
void AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    m.uv2.push_back(uv);
}

// Corners go in order around the quad, which is split along the a-c diagonal.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
}

// One face of a box: corner + u * s + v * t for s, t in [0, 1].
void AddFace(Mesh& m, Vec3 corner, Vec3 u, Vec3 v, Vec3 normal) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    AddVertex(m, corner, normal, {0, 0});
    AddVertex(m, corner + u, normal, {1, 0});
    AddVertex(m, corner + u + v, normal, {1, 1});
    AddVertex(m, corner + v, normal, {0, 1});
    AddQuad(m, base, base + 1, base + 2, base + 3);
}

// Side wall from radius r0 at y = -0.5 to r1 at y = 0.5.
void AddWall(Mesh& m, int segments, float r0, float r1) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    // The wall is 1 high, so the radius difference is the normal's upward tilt: 0 for a cylinder,
    // 0.5 for a cone going from 0.5 to 0.
    const float slope = r0 - r1;
    // Runs one past the last segment so the seam has two vertex pairs, one with u = 0 and one with
    // u = 1; sharing them would squeeze the whole texture backwards into the last quad.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float a = u * kTau;
        const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
        const Vec3 n = glm::normalize(Vec3(dir.x, slope, dir.z));
        AddVertex(m, dir * r0 + Vec3(0, -0.5f, 0), n, {u, 0});
        AddVertex(m, dir * r1 + Vec3(0, 0.5f, 0), n, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Each step added a bottom and a top vertex, so segment i starts at 2 * i and its far edge
        // is k + 2 and k + 3.
        const auto k = base + static_cast<uint32_t>(2 * i);
        AddQuad(m, k, k + 1, k + 3, k + 2);
    }
}

void AddCap(Mesh& m, int segments, float y, float r, Vec3 normal) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    // The whole cap shares one uv, with v = 1 at y = 0.5 and v = 0 at y = -0.5, matching the wall
    // edge it meets.
    AddVertex(m, {0, y, 0}, normal, {0.5f, y + 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * kTau;
        AddVertex(m, {std::cos(a) * r, y, std::sin(a) * r}, normal, {0.5f, y + 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        // The rim's first point is repeated at its end, so k + 1 needs no wrap-around on the last
        // segment.
        const auto k = centre + 1 + static_cast<uint32_t>(i);
        m.triangles.insert(m.triangles.end(), {centre, k, k + 1});
    }
}

}  // namespace

std::shared_ptr<Mesh> MakeQuadMesh() {
    auto m = std::make_shared<Mesh>();
    AddFace(*m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

std::shared_ptr<Mesh> MakeBoxMesh() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    // Faces share no vertices, which keeps the edges hard: 6 faces give 24 vertices and 36
    // indices.
    AddFace(*m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    AddFace(*m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    AddFace(*m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
    AddFace(*m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    AddFace(*m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddFace(*m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
    return m;
}

std::shared_ptr<Mesh> MakeSphereMesh(int longitudeSegments, int latitudeSegments) {
    auto m = std::make_shared<Mesh>();
    // Fewer than 3 segments around or 2 from pole to pole would enclose no volume.
    const int lon = longitudeSegments < 3 ? 3 : longitudeSegments;
    const int lat = latitudeSegments < 2 ? 2 : latitudeSegments;
    for (int j = 0; j <= lat; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(lat);
        // Runs from pi at v = 0 to 0 at v = 1, so row 0 is the bottom pole at y = -0.5.
        const float polar = (1.0f - v) * std::numbers::pi_v<float>;
        for (int i = 0; i <= lon; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(lon);
            const float a = u * kTau;
            const Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar),
                         std::sin(polar) * std::sin(a)};
            AddVertex(*m, n * 0.5f, n, {u, v});
        }
    }
    // Vertices per ring including the repeated seam: 25 for 24 segments.
    const auto row = static_cast<uint32_t>(lon + 1);
    for (int j = 0; j < lat; ++j)
        for (int i = 0; i < lon; ++i) {
            const auto k = static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
            AddQuad(*m, k, k + 1, k + 1 + row, k + row);
        }
    return m;
}

std::shared_ptr<Mesh> MakeCylinderMesh(int segments) {
    auto m = std::make_shared<Mesh>();
    const int s = segments < 3 ? 3 : segments;
    AddWall(*m, s, 0.5f, 0.5f);
    AddCap(*m, s, 0.5f, 0.5f, kUp);
    AddCap(*m, s, -0.5f, 0.5f, -kUp);
    return m;
}

std::shared_ptr<Mesh> MakeConeMesh(int segments) {
    auto m = std::make_shared<Mesh>();
    const int s = segments < 3 ? 3 : segments;
    // A top radius of 0 puts all the upper vertices at the tip, where they still keep separate
    // normals for smooth shading around the cone.
    AddWall(*m, s, 0.5f, 0.0f);
    AddCap(*m, s, -0.5f, 0.5f, -kUp);
    return m;
}

}  // namespace engine
