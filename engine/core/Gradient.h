#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // only r, g and b are used; alpha comes from the alpha keys
    float time = 0.0f;

    friend constexpr bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    friend constexpr bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode {
    Blend,  // linear interpolation between neighbouring keys
    Fixed,  // the value of the first key at or after t
};

// A colour gradient evaluated the way common game engines do: colour (r, g, b) and alpha are
// two separate key lists, each kept sorted by time. Before the first key a list gives the first
// key's value, after the last key the last key's value. An empty list gives white / alpha 1.
class Gradient {
  public:
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode gradientMode = GradientMode::Blend);

    // The two-key gradient lines use: colour c at 0 and 1, startAlpha at 0, endAlpha at 1.
    static Gradient TwoKey(const Color& c, float startAlpha, float endAlpha);
    // Makes this gradient that two-key one in place, reusing the key storage: lines recoloured
    // every frame do not allocate.
    void SetTwoKey(const Color& c, float startAlpha, float endAlpha);

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    // Setters keep the lists sorted by time (stable: keys at equal times keep their order).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetColorKeys(std::vector<GradientColorKey> colorKeys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys);
    // Start colour and alpha at 0, end at 1, reusing the key storage: cheap to call every frame.
    void SetTwoKeys(const Color& start, const Color& end);

    // RGBA at t; t is clamped to [0, 1] (NaN reads as 0).
    Color Evaluate(float t) const;

    friend bool operator==(const Gradient&, const Gradient&) = default;

  private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
