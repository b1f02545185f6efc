#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace auralume {

// A palm tree standing on the origin, about 22 units tall: a leaning trunk of stacked, ringed
// segments and a crown of drooping fronds, each frond a creased leaf strip. Vertex colours
// carry bark and leaf tones (lighter along each frond's spine); normals are set for a lit
// material.
std::shared_ptr<engine::Mesh> MakePalmTreeMesh();

}  // namespace auralume
