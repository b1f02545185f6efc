/*
 * Blends two stored Euler triples and sends the result through Write, which picks world or local
 * rotation by the flag RotateAnimation stored.
 */
#include "src/toolkit/RotateAnimatorHandler.h"

#include <utility>

#include "engine/core/Transform.h"

namespace auralume {

void RotateAnimatorHandler::RotateAnimation(const engine::Vec3& pFrom, const engine::Vec3& pTo,
                                            bool pWorldSpace) {
    _From = pFrom;
    _To = pTo;
    _UseWorldSpace = pWorldSpace;
    // Comes last because the start can take the first step at once, which reads the fields above.
    StartTween();
}

void RotateAnimatorHandler::Write(const engine::Vec3& degrees) {
    if (_UseWorldSpace)
        transform().SetEulerAngles(degrees);
    else
        transform().SetLocalEulerAngles(degrees);
}

void RotateAnimatorHandler::Blend(float e) {
    Write(_To * e + _From * (1.0f - e));
}

void RotateAnimatorHandler::WriteEnd() {
    Write(_To);
}

void RotateAnimatorHandler::SwapEnds() {
    std::swap(_From, _To);
}

}  // namespace auralume
