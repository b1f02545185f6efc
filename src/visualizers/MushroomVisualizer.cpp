/*
 * Advances a timer by frame time and orbit speed, then places the camera on its orbit once both
 * camera and centre are set.
 */
#include "src/visualizers/MushroomVisualizer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "src/visualizers/CameraOrbit.h"

namespace auralume {

void MushroomVisualizer::Update() {
    _CameraTimer += scene().time().deltaTime * _CamOrbitSpeed;
    if (_Camera && _CamCenter)
        PlaceOnOrbit(_Camera->transform(), _CamCenter->position(), _CamOrbitDim, _CamOrbitCos,
                     _CameraTimer, _CamYLook);
}

}  // namespace auralume
