#include "scene/visualizers/PalmTreeMesh.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace auralume {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTrunkHeight = 20.0f;
constexpr int kTrunkSegments = 9;
constexpr int kTrunkSides = 7;
constexpr int kFronds = 9;
constexpr int kFrondSteps = 9;

void Vertex(engine::Mesh& m, engine::Vec3 p, engine::Vec3 n, engine::Color c) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(c);
}

// The trunk's centre at height fraction t: it leans out in +x, more towards the top.
engine::Vec3 TrunkCentre(float t) {
    return {3.2f * std::pow(t, 1.7f), kTrunkHeight * t, 0.0f};
}

// Each segment is its own ring pair, wide at its foot and narrower at its head, so the trunk
// reads as stacked rings; the bark darkens towards the ground.
void AddTrunk(engine::Mesh& m) {
    for (int s = 0; s < kTrunkSegments; ++s) {
        const float t0 = static_cast<float>(s) / kTrunkSegments;
        const float t1 = static_cast<float>(s + 1) / kTrunkSegments;
        const float r0 = (1.05f - 0.45f * t0) * 1.12f;
        const float r1 = (1.05f - 0.45f * t1) * 0.9f;
        const engine::Vec3 c0 = TrunkCentre(t0), c1 = TrunkCentre(t1);
        const float shade = 0.55f + 0.45f * t0;
        const engine::Color foot(0.30f * shade, 0.19f * shade, 0.13f * shade);
        const engine::Color head(0.42f * shade, 0.29f * shade, 0.19f * shade);
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (int k = 0; k <= kTrunkSides; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / kTrunkSides;
            const engine::Vec3 radial{std::cos(a), 0.0f, std::sin(a)};
            Vertex(m, c0 + radial * r0, radial, foot);
            Vertex(m, c1 + radial * r1, radial, head);
        }
        for (uint32_t k = 0; k < kTrunkSides; ++k) {
            const uint32_t a = base + 2 * k;
            m.triangles.insert(m.triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
}

// A frond leaves the crown rising, arches out and droops; its leaf is widest past the middle and
// creased along the spine, the edges hanging below it.
void AddFrond(engine::Mesh& m, engine::Vec3 crown, float azimuth, float length, float lift) {
    const engine::Vec3 out{std::cos(azimuth), 0.0f, std::sin(azimuth)};
    const engine::Vec3 side{-out.z, 0.0f, out.x};
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i <= kFrondSteps; ++i) {
        const float s = static_cast<float>(i) / kFrondSteps;
        const engine::Vec3 spine = crown + out * (length * s) +
                                   engine::Vec3(0.0f, length * (lift * s - 1.15f * s * s), 0.0f);
        const float width =
            2.4f * std::pow(std::sin(kPi * std::min(s * 1.15f, 1.0f)), 0.6f) + 0.15f;
        const float droop = 0.45f * width;
        // The slope of the spine here, to tilt the normals with it.
        const float slope = lift - 2.3f * s;
        const engine::Vec3 along = glm::normalize(out + engine::Vec3(0.0f, slope, 0.0f));
        const engine::Vec3 up = glm::normalize(glm::cross(side, along)) * -1.0f;
        const engine::Vec3 n = up.y < 0.0f ? -up : up;
        const engine::Color spineColor(0.20f + 0.10f * s, 0.50f, 0.36f);
        const engine::Color edgeColor(0.05f, 0.22f, 0.18f);
        Vertex(m, spine + side * width + engine::Vec3(0.0f, -droop, 0.0f),
               glm::normalize(n + side * 0.6f), edgeColor);
        Vertex(m, spine, n, spineColor);
        Vertex(m, spine - side * width + engine::Vec3(0.0f, -droop, 0.0f),
               glm::normalize(n - side * 0.6f), edgeColor);
    }
    for (uint32_t i = 0; i < kFrondSteps; ++i) {
        const uint32_t a = base + 3 * i, b = a + 3;
        m.triangles.insert(m.triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        m.triangles.insert(m.triangles.end(), {a + 1, b + 1, a + 2, a + 2, b + 1, b + 2});
    }
}

}  // namespace

std::shared_ptr<engine::Mesh> MakePalmTreeMesh() {
    auto m = std::make_shared<engine::Mesh>();
    AddTrunk(*m);
    const engine::Vec3 crown = TrunkCentre(1.0f);
    for (int k = 0; k < kFronds; ++k) {
        // Uneven spacing, lengths and lifts so the crown does not look turned on a lathe.
        const float jitter = 0.35f * std::sin(static_cast<float>(k) * 2.7f);
        const float azimuth = 2.0f * kPi * (static_cast<float>(k) + jitter) / kFronds;
        const float length = 10.5f + 2.0f * std::sin(static_cast<float>(k) * 1.9f + 0.4f);
        const float lift = 0.75f + 0.25f * std::cos(static_cast<float>(k) * 2.3f);
        AddFrond(*m, crown, azimuth, length, lift);
    }
    m->MarkChanged();
    return m;
}

}  // namespace auralume
