/*
 * Blends two stored scales into the transform's localScale, with both ends set before StartTween.
 */
#include "src/toolkit/ScaleAnimatorHandler.h"

#include <utility>

#include "engine/core/Transform.h"

namespace auralume {

void ScaleAnimatorHandler::ScaleAnimation(const engine::Vec3& pFrom, const engine::Vec3& pTo) {
    _From = pFrom;
    _To = pTo;
    StartTween();
}

void ScaleAnimatorHandler::Blend(float e) {
    // From 1 to 3 at e = 0.25 this gives 0.75 + 0.75 = 1.5.
    transform().localScale = _To * e + _From * (1.0f - e);
}

void ScaleAnimatorHandler::WriteEnd() {
    transform().localScale = _To;
}

void ScaleAnimatorHandler::SwapEnds() {
    std::swap(_From, _To);
}

}  // namespace auralume
