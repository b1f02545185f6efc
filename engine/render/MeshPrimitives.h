#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

// Unit-sized primitives centred on the origin with normals and uvs. The quad faces -z (towards
// a camera looking along +z); uv.y runs 0 at the bottom to 1 at the top on every primitive, so
// the bar shader's fill level reads the same on all of them.
std::shared_ptr<Mesh> MakeQuadMesh();
std::shared_ptr<Mesh> MakeBoxMesh();
std::shared_ptr<Mesh> MakeSphereMesh(int longitudeSegments = 24, int latitudeSegments = 16);
std::shared_ptr<Mesh> MakeCylinderMesh(int segments = 24);
std::shared_ptr<Mesh> MakeConeMesh(int segments = 24);

}  // namespace engine
