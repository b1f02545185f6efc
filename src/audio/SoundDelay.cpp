/*
 * Converts between the delay slider's 0 to 1 position and a delay from -500 to 500 ms, and applies
 * the delay. A slider change is rounded to a step, stored and passed to ApplySoundDelay, which
 * start-up also calls with the stored value.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"

namespace auralume {
namespace {

constexpr int kRangeMs = 500;
constexpr int kStepMs = 10;

}  // namespace

int MainController::SoundDelayFromSlider(float pValue) {
    // NaN or infinity counts as no delay, because rounding it to an integer would give no usable
    // result.
    if (!std::isfinite(pValue)) return 0;
    // The middle of the slider means no delay: 0.5 gives 0 and 0.75 gives 250. A position of 0.623
    // gives about 123, which is rounded to 120.
    const float ms = (std::clamp(pValue, 0.0f, 1.0f) * 2.0f - 1.0f) * kRangeMs;
    return static_cast<int>(std::lround(ms / kStepMs)) * kStepMs;
}

float MainController::SliderFromSoundDelay(int pMilliseconds) {
    // The inverse mapping: 250 / 500 + 1 is 1.5, and half of that is 0.75.
    return (static_cast<float>(std::clamp(pMilliseconds, -kRangeMs, kRangeMs)) / kRangeMs + 1.0f) *
           0.5f;
}

void MainController::Slider_SoundDelay_Changed(float pValue) {
    const int ms = SoundDelayFromSlider(pValue);
    settings().SetSoundDelayMs(ms);
    ApplySoundDelay(ms);
}

void MainController::ApplySoundDelay(int pMilliseconds) {
    // A stored value from elsewhere (an edited file) is kept within the slider's range.
    const int ms = std::clamp(pMilliseconds, -kRangeMs, kRangeMs);
    // The audio system takes seconds, so 250 ms is passed as 0.25.
    if (auto* audio = scene().GetService<engine::AudioSystem>()) audio->SetManualDelay(ms / 1000.0);
    // Set without notifying, so that showing a value does not store it again through the slider's
    // change handler.
    if (_Slider_SoundDelay)
        _Slider_SoundDelay->SetNormalizedValueWithoutNotify(SliderFromSoundDelay(ms));
    if (_Text_SoundDelay) _Text_SoundDelay->text = (ms > 0 ? "+" : "") + std::to_string(ms) + " ms";
}

}  // namespace auralume
