/*
 * Supplies the colour steps of a tween whose timing lies in ObjectAnimator: the renderer is looked
 * up first, then blends are written to its material.
 */
#include "src/toolkit/ColorAnimatorHandler.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace auralume {

void ColorAnimatorHandler::ColorAnimation(const engine::Color& pFrom, const engine::Color& pTo,
                                          const std::string& pPropertyName) {
    _From = pFrom;
    _To = pTo;
    _PropertyName = pPropertyName;
    renderer_ = gameObject().GetComponent<engine::Renderer>();
    StartTween();
}

void ColorAnimatorHandler::BeginCycle() {
    renderer_ = gameObject().GetComponent<engine::Renderer>();
}

void ColorAnimatorHandler::Write(const engine::Color& value) {
    // Without a renderer the colour is dropped silently.
    if (renderer_) renderer_->material.SetColor(_PropertyName, value);
}

void ColorAnimatorHandler::Blend(float e) {
    // 0 gives _From and 1 gives _To; a factor beyond them extrapolates.
    Write(_To * e + _From * (1.0f - e));
}

void ColorAnimatorHandler::WriteEnd() {
    // An abort before the first cycle has not looked the renderer up yet.
    if (!renderer_) renderer_ = gameObject().GetComponent<engine::Renderer>();
    // Writes _To itself, so the final colour does not depend on the last blend factor.
    Write(_To);
}

void ColorAnimatorHandler::SwapEnds() {
    std::swap(_From, _To);
}

}  // namespace auralume
