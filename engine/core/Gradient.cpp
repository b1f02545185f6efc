/*
 * Stores colour keys and alpha keys as two separate sorted lists and samples both at a given time.
 * Evaluate finds its keys by binary search, so every way of filling the lists must leave them in
 * time order: the general setters sort, while the two-key ones write the keys already ordered.
 */
#include "engine/core/Gradient.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Equal times are legal and make a hard step, so their order matters: with two keys at 0.5,
// sampling at 0.5 gives the first, and just after it blending starts from the second.
template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Index of the first key whose time is at or after t (keys.size() when none is).
template <typename Key>
size_t FirstAtOrAfter(const std::vector<Key>& keys, float t) {
    const auto it = std::lower_bound(keys.begin(), keys.end(), t,
                                     [](const Key& key, float value) { return key.time < value; });
    return static_cast<size_t>(it - keys.begin());
}

// Blend factor of t between two keys; next.time > prev.time holds because next is the first key
// at or after t and prev lies strictly before t.
template <typename Key>
float Factor(const Key& prev, const Key& next, float t) {
    return (t - prev.time) / (next.time - prev.time);
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode gradientMode)
    : mode(gradientMode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::TwoKey(const Color& c, float startAlpha, float endAlpha) {
    return Gradient({{c, 0.0f}, {c, 1.0f}}, {{startAlpha, 0.0f}, {endAlpha, 1.0f}});
}

// Once the lists have room for two keys, resize allocates nothing. The mode is left as it was.
void Gradient::SetTwoKey(const Color& c, float startAlpha, float endAlpha) {
    colorKeys_.resize(2);
    colorKeys_[0] = {c, 0.0f};
    colorKeys_[1] = {c, 1.0f};
    alphaKeys_.resize(2);
    alphaKeys_[0] = {startAlpha, 0.0f};
    alphaKeys_[1] = {endAlpha, 1.0f};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colorKeys) {
    colorKeys_ = std::move(colorKeys);
    SortByTime(colorKeys_);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys) {
    alphaKeys_ = std::move(alphaKeys);
    SortByTime(alphaKeys_);
}

void Gradient::SetTwoKeys(const Color& start, const Color& end) {
    colorKeys_.resize(2);
    colorKeys_[0] = {start, 0.0f};
    colorKeys_[1] = {end, 1.0f};
    alphaKeys_.resize(2);
    // Alpha is copied into its own list because Evaluate ignores the alpha inside colour keys.
    alphaKeys_[0] = {start.a, 0.0f};
    alphaKeys_[1] = {end.a, 1.0f};
}

Color Gradient::Evaluate(float t) const {
    t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;  // also maps NaN to 0

    // White with alpha 1 is what remains for a list without keys.
    Color result = Color::White();

    if (!colorKeys_.empty()) {
        const size_t j = FirstAtOrAfter(colorKeys_, t);
        // Past the last key j equals the size, so it is pulled back to the last key; the list is
        // not empty here, so size() - 1 cannot wrap.
        const GradientColorKey& next = colorKeys_[std::min(j, colorKeys_.size() - 1)];
        Color c = next.color;
        // Blending needs a key on both sides; at either end, and in Fixed mode, next's value
        // stands alone. With keys at 0.2 and 0.6, t = 0.3 gives j = 1 and f = 0.25: a quarter of
        // next plus three quarters of prev.
        if (mode == GradientMode::Blend && j > 0 && j < colorKeys_.size()) {
            const GradientColorKey& prev = colorKeys_[j - 1];
            const float f = Factor(prev, next, t);
            c = next.color * f + prev.color * (1.0f - f);
        }
        result.r = c.r;
        result.g = c.g;
        result.b = c.b;
    }

    if (!alphaKeys_.empty()) {
        // Searched afresh, since alpha keys may differ from colour keys in number and times.
        const size_t j = FirstAtOrAfter(alphaKeys_, t);
        const GradientAlphaKey& next = alphaKeys_[std::min(j, alphaKeys_.size() - 1)];
        float a = next.alpha;
        if (mode == GradientMode::Blend && j > 0 && j < alphaKeys_.size()) {
            const GradientAlphaKey& prev = alphaKeys_[j - 1];
            const float f = Factor(prev, next, t);
            a = next.alpha * f + prev.alpha * (1.0f - f);
        }
        result.a = a;
    }

    return result;
}

}  // namespace engine
