#pragma once

#include "engine/core/Math.h"

namespace auralume {

// What a row of bars occupies: x from minX to maxX, y from bottom to top, z within ±halfDepth.
struct RowExtent {
    float minX = 0.0f, maxX = 0.0f;
    float bottom = 0.0f, top = 0.0f;
    float halfDepth = 0.0f;
};

// Where a camera pitched down by pitchDegrees, with this vertical field of view and aspect,
// stands so the whole row shows, the bars' feet a little above the lower quarter of the picture
// (which the interface bar covers at its largest zoom step). Its distance is the one at which
// the row would just fill the picture (with a small margin) at fitFovDegrees or at the field of
// view, whichever is narrower: zooming out past the fit shows the row smaller, zooming in only
// moves the camera back, so no zoom cuts the row.
engine::Vec3 RowCameraPosition(const RowExtent& row, float fovDegrees, float fitFovDegrees,
                               float aspect, float pitchDegrees);

}  // namespace auralume
