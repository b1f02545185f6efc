/*
 * Scales _Speed by the frame's delta time, so the turn per second does not depend on the frame
 * rate.
 */
#include "src/visualizers/SimpleRotate.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

namespace auralume {

void SimpleRotate::Update() {
    transform().Rotate(_Speed * scene().time().deltaTime);
}

void SimpleRotate::Dump(nlohmann::json& out) const {
    Component::Dump(out);
    out["_Speed"] = {_Speed.x, _Speed.y, _Speed.z};
}

}  // namespace auralume
