/*
 * Builds box meshes for bars and wraps a finished mesh in a template that creates bar objects.
 * AddBox appends six quads to whatever the mesh already holds, so a reflected bar is two calls on
 * one mesh: the upright box, then its mirror. The fill level and the signed height travel with
 * each vertex in the two uv sets, ready for the bar shader's cut.
 */
#include "scene/visualizers/BarMesh.h"

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "src/visualizers/BarShader.h"

namespace auralume {

namespace {

// Adds the box from `bottom` to `top`; with `mirror` the copy below y = 0, darkening downwards.
void AddBox(engine::Mesh& mesh, float bottom, float top, bool mirror, float reflection) {
    engine::Mesh* m = &mesh;
    const float height = top - bottom;
    auto face = [&](engine::Vec3 corner, engine::Vec3 u, engine::Vec3 v, engine::Vec3 normal,
                    float shade) {
        // Indices count from the vertices already present: the mirrored box starts at 24, after
        // six faces of four corners.
        const auto base = static_cast<uint32_t>(m->vertices.size());
        const engine::Vec3 corners[4] = {corner, corner + u, corner + u + v, corner + v};
        if (mirror) normal.y = -normal.y;
        for (engine::Vec3 p : corners) {
            // Taken before y is flipped, so a corner and its mirror share a level: a box from -0.7
            // to 0.7 gives 0 and 1, and a mirrored corner at y = -1 still has 1. Top must differ
            // from bottom, or this divides by zero.
            const float level = (p.y - bottom) / height;
            float s = shade;
            if (mirror) {
                // The shader darkens it further towards black away from the floor.
                s *= reflection;
                p.y = -p.y;
            }
            m->vertices.push_back(p);
            m->normals.push_back(normal);
            m->uv.push_back({p.x + 0.5f, level});
            // How far y moves per unit of level: the shader cuts the walls at the fill by it,
            // and its sign tells a reflection.
            m->uv2.push_back({p.z + 0.5f, mirror ? -height : height});
            m->colors.push_back({s, s, s, 1.0f});
        }
        m->triangles.insert(m->triangles.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const float h = 0.5f;
    const engine::Vec3 up{0.0f, height, 0.0f};
    face({-h, bottom, -h}, {1, 0, 0}, up, {0, 0, -1}, 1.0f);
    face({h, bottom, h}, {-1, 0, 0}, up, {0, 0, 1}, 0.8f);
    face({-h, bottom, h}, {0, 0, -1}, up, {-1, 0, 0}, 0.65f);
    face({h, bottom, -h}, {0, 0, 1}, up, {1, 0, 0}, 0.65f);
    face({-h, top, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1.0f);
    face({-h, bottom, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 0.4f);
}

}  // namespace

std::shared_ptr<engine::Mesh> MakeBarMesh(float bottom, float top) {
    auto m = std::make_shared<engine::Mesh>();
    AddBox(*m, bottom, top, false, 0.0f);
    return m;
}

std::shared_ptr<engine::Mesh> MakeReflectedBarMesh(float reflection) {
    auto m = std::make_shared<engine::Mesh>();
    AddBox(*m, 0.0f, 1.0f, false, 0.0f);
    AddBox(*m, 0.0f, 1.0f, true, reflection);
    return m;
}

engine::Template BarTemplate(std::shared_ptr<engine::Mesh> mesh, engine::Vec3 localScale) {
    // Captured by value because the template outlives this call; its bars share one mesh, while
    // each gets a material of its own.
    return [mesh, localScale](engine::Scene& s, engine::GameObject* p) -> engine::GameObject& {
        engine::GameObject& bar = s.CreateObject("Bar", p);
        bar.transform().localScale = localScale;
        auto& renderer = bar.AddComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.material = engine::Material(kBarShader);
        renderer.material.SetFloat("_Slider", 0.0f);
        renderer.material.SetFloat("_FillKnee", 0.5f);
        renderer.material.SetFloat("_CutAtFill", 1.0f);
        return bar;
    };
}

}  // namespace auralume
