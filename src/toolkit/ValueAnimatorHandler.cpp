/*
 * Stores both ends and the callback before starting the inherited tween, whose eased fraction
 * Blend then turns into a number between them.
 */
#include "src/toolkit/ValueAnimatorHandler.h"

#include <utility>

namespace auralume {

void ValueAnimatorHandler::ValueAnimation(float pFrom, float pTo,
                                          std::function<void(float)> pOnValue) {
    _From = pFrom;
    _To = pTo;
    _OnValue = std::move(pOnValue);
    StartTween();
}

void ValueAnimatorHandler::Blend(float e) {
    if (_OnValue) _OnValue(_To * e + _From * (1.0f - e));
}

void ValueAnimatorHandler::WriteEnd() {
    // Hands over _To itself, free of any rounding from Blend's weighted sum.
    if (_OnValue) _OnValue(_To);
}

void ValueAnimatorHandler::SwapEnds() {
    std::swap(_From, _To);
}

}  // namespace auralume
