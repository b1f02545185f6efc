#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace auralume {

// One mushroom of the field, in its own object space (standing on y = 0 at the origin).
struct MushroomShape {
    engine::Vec3 position{0.0f};  // on the ground
    float yaw = 0.0f;             // degrees
    float capRadius = 1.0f;
    engine::Color glow;                   // what the reactor lights up
    engine::Color body;                   // the unlit cap colour
    std::shared_ptr<engine::Mesh> cap;    // dome with its gills below
    std::shared_ptr<engine::Mesh> stem;   // tapered and slightly bent
    std::shared_ptr<engine::Mesh> spots;  // the glowing dots on the cap
};

// The forest floor: mushrooms in clusters placed by a seeded random (the same field every run),
// never overlapping, within `radius` of the centre.
std::vector<MushroomShape> MakeMushroomField(unsigned seed, int count, float radius);

// The ground: a dark mossy disc whose vertex colours carry soft pools of each mushroom's glow.
std::shared_ptr<engine::Mesh> MakeForestGround(const std::vector<MushroomShape>& field,
                                               float radius);

// Grass and moss blades around the mushrooms, one mesh.
std::shared_ptr<engine::Mesh> MakeForestGrass(const std::vector<MushroomShape>& field,
                                              unsigned seed, float radius);

}  // namespace auralume
