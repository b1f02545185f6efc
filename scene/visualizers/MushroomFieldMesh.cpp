/*
 * Bakes separate mushroom meshes into one mesh in field space. For each shape the part colours are
 * worked out once, then its cap, stem and spots are appended with placement and colours already
 * applied to the vertices. The order of the field matters: a shape's index is written into its
 * vertices and must match the element its reactor drives.
 */
#include "scene/visualizers/MushroomFieldMesh.h"

#include <cstdint>

namespace auralume {

namespace {

engine::Color Scaled(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1.0f};
}

void AppendPart(engine::Mesh& out, const engine::Mesh& part, const engine::Mat4& place,
                const MushroomPartColors& colors, int mushroom) {
    // Taken before any vertex is added, so the part's indices can be shifted past those already
    // there: after a 163-vertex cap, the stem's index 0 becomes 163.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    // The placement only turns and moves, so its upper 3x3 serves for normals; an uneven scale
    // would need the inverse transpose.
    const glm::mat3 turn(place);
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        out.vertices.push_back(engine::Vec3(place * engine::Vec4(part.vertices[i], 1.0f)));
        out.normals.push_back(turn * (i < part.normals.size() ? part.normals[i] : engine::kUp));
        const engine::Color shade =
            i < part.colors.size() ? part.colors[i] : engine::Color::White();
        out.colors.push_back(
            {colors.body.r * shade.r, colors.body.g * shade.g, colors.body.b * shade.b, shade.a});
        out.uv.push_back({colors.glow.r, colors.glow.g});
        out.uv2.push_back({colors.glow.b, static_cast<float>(mushroom)});
    }
    for (uint32_t t : part.triangles) out.triangles.push_back(base + t);
}

}  // namespace

MushroomColors ColorsOf(const MushroomShape& shape) {
    const engine::Color& body = shape.body;
    const engine::Color& glow = shape.glow;
    return {
        .cap = {body, Scaled(glow, 0.36f)},
        .stem = {{0.07f + body.r * 0.5f, 0.07f + body.g * 0.5f, 0.08f + body.b * 0.5f, 1.0f},
                 Scaled(glow, 0.3f)},
        // Solid pale dots that brighten past the bloom threshold with the music.
        .spots = {{0.25f + 0.2f * glow.r, 0.25f + 0.2f * glow.g, 0.25f + 0.2f * glow.b, 1.0f},
                  Scaled(glow, 0.35f)},
    };
}

std::shared_ptr<engine::Mesh> MakeMushroomFieldMesh(const std::vector<MushroomShape>& field) {
    auto m = std::make_shared<engine::Mesh>();
    for (size_t i = 0; i < field.size(); ++i) {
        const MushroomShape& shape = field[i];
        // Turns first, then moves; the other order would swing the mushroom around the field's
        // centre.
        const engine::Mat4 place = glm::translate(engine::Mat4(1.0f), shape.position) *
                                   glm::mat4_cast(engine::QuatFromEuler({0.0f, shape.yaw, 0.0f}));
        const MushroomColors colors = ColorsOf(shape);
        const int mushroom = static_cast<int>(i);
        if (shape.cap) AppendPart(*m, *shape.cap, place, colors.cap, mushroom);
        if (shape.stem) AppendPart(*m, *shape.stem, place, colors.stem, mushroom);
        if (shape.spots) AppendPart(*m, *shape.spots, place, colors.spots, mushroom);
    }
    return m;
}

}  // namespace auralume
