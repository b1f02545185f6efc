#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace auralume {

// A sky wall in the XY plane from dark violet at the top to a warm glow along y 0, for a
// landscape seen from +z; wide enough for the dual-camera mode's wider view.
std::shared_ptr<engine::Mesh> MakeSkyMesh();

// A setting sun of the given radius in the XY plane, centred on the origin: bright yellow at the
// top to pink at the bottom, its lower half cut into bars that thicken towards the bottom.
std::shared_ptr<engine::Mesh> MakeStripedSunMesh(float radius);

// A road along +z from z 0 to `length`, `width` wide about x 0: the asphalt with a solid edge line
// on each side, lying in y 0.
std::shared_ptr<engine::Mesh> MakeRoadMesh(float width, float length);

// The road's centre dashes from z 0 to `length` plus one period: `dash` long, one every `period`.
std::shared_ptr<engine::Mesh> MakeRoadDashesMesh(float dash, float period, float length);

// Slides its object along +z by `speed` each frame, wrapping every `period`, so dashes drawn
// with that period seem to run on without end.
class RoadScroll : public engine::Component {
  public:
    float speed = 1.0f;
    float period = 16.0f;

    void Update() override;
    const char* TypeName() const override { return "RoadScroll"; }
};

}  // namespace auralume
