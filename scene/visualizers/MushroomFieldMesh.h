#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "scene/visualizers/MushroomField.h"

namespace auralume {

// The glowing colours of one part of a mushroom.
struct MushroomPartColors {
    engine::Color body, glow;
};

// The colours of a mushroom's cap, stem and spots.
struct MushroomColors {
    MushroomPartColors cap, stem, spots;
};
MushroomColors ColorsOf(const MushroomShape& shape);

// The caps, stems and spots of the whole field in one mesh for the mushroom shader, so the field
// is one draw: each part stands where its mushroom stands and turns with it, its vertex colour is
// its body colour times its shade (the alpha still masks the glow), its glow colour rides in
// uv.xy and uv2.x, and uv2.y numbers its mushroom, whose reactor is the shader's "_Fresnel[i]".
std::shared_ptr<engine::Mesh> MakeMushroomFieldMesh(const std::vector<MushroomShape>& field);

}  // namespace auralume
