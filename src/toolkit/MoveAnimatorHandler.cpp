/*
 * Supplies the position part of a tween: it holds the two end points and writes blended or final
 * values to the transform whenever the base class's cycle asks for them.
 */
#include "src/toolkit/MoveAnimatorHandler.h"

#include <utility>

#include "engine/core/Transform.h"

namespace auralume {

void MoveAnimatorHandler::MoveAnimation(const engine::Vec3& pFrom, const engine::Vec3& pTo,
                                        bool pWorldSpace) {
    _From = pFrom;
    _To = pTo;
    _UseWorldSpace = pWorldSpace;
    // Comes last because, without a delay, this call already blends the first step from the fields
    // above.
    StartTween();
}

void MoveAnimatorHandler::Write(const engine::Vec3& value) {
    if (_UseWorldSpace)
        transform().SetPosition(value);
    else
        transform().localPosition = value;
}

void MoveAnimatorHandler::Blend(float e) {
    Write(_To * e + _From * (1.0f - e));
}

void MoveAnimatorHandler::WriteEnd() {
    Write(_To);
}

void MoveAnimatorHandler::SwapEnds() {
    std::swap(_From, _To);
}

}  // namespace auralume
