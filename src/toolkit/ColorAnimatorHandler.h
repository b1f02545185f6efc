/*
 * Declares a colour tween that plugs into ObjectAnimator by overriding its cycle hooks.
 */
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "src/toolkit/ObjectAnimator.h"

namespace engine {
class Renderer;
}

namespace auralume {

// Tweens a colour property of the material of the object's renderer (its own instance).
class ColorAnimatorHandler : public ObjectAnimator {
  public:
    // Both ends are exchanged by SwapEnds, so after a swap _From holds the former target.
    engine::Color _From = engine::Color::White();
    engine::Color _To = engine::Color::White();
    std::string _PropertyName = "_Color";

    void ColorAnimation(const engine::Color& pFrom, const engine::Color& pTo,
                        const std::string& pPropertyName);
    const char* TypeName() const override { return "ColorAnimatorHandler"; }

  protected:
    void BeginCycle() override;
    void Blend(float e) override;
    void WriteEnd() override;
    void SwapEnds() override;

  private:
    void Write(const engine::Color& value);
    // Borrowed from the object, not owned; null before the first lookup or when the object has no
    // renderer.
    engine::Renderer* renderer_ = nullptr;
};

}  // namespace auralume
