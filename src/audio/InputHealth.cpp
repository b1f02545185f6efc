/*
 * Classify picks at most one problem from a reading; Step fills that problem's timer, drains the
 * others and reports it once when its timer is full.
 */
#include "src/audio/InputHealth.h"

#include <algorithm>

namespace auralume {

std::optional<InputProblem> InputHealthWatch::Classify(const InputReading& r) {
    if (r.songPlaying) return std::nullopt;
    if (r.microphoneOn) {
        // Tested before silence, so a window with one very loud sample and a low RMS counts as
        // clipping.
        if (r.microphonePeak >= kClippingPeak) return InputProblem::MicrophoneClipping;
        if (r.microphoneRms < kSilentRms) return InputProblem::MicrophoneSilent;
        return std::nullopt;
    }
    if (r.captureFailed)
        return r.captureBlocked ? InputProblem::CaptureBlocked : InputProblem::CaptureAbsent;
    if (r.captureLevel < kSilentCapture) return InputProblem::NothingPlaying;
    return std::nullopt;
}

std::optional<InputProblem> InputHealthWatch::Step(const InputReading& reading, float deltaTime) {
    const std::optional<InputProblem> now = Classify(reading);
    if (reading.songPlaying) {
        held_.fill(0.0f);
        shown_.fill(false);
        return std::nullopt;
    }
    // A long frame counts as 0.25 s at most, so a stall cannot fill the 2 s hold in one step.
    const float dt = std::clamp(deltaTime, 0.0f, 0.25f);
    std::optional<InputProblem> due;
    for (int i = 0; i < kInputProblemCount; ++i) {
        const bool present = now && static_cast<int>(*now) == i;
        // One second present and one absent leave 0.5 s. Because of the cap, a full timer drains
        // in 4 s.
        held_[i] =
            present ? std::min(held_[i] + dt, kHoldSeconds) : std::max(held_[i] - dt / 2, 0.0f);
        // Cleared: the next spell of it may be named again.
        if (held_[i] == 0.0f) shown_[i] = false;
        if (present && held_[i] >= kHoldSeconds && !shown_[i]) {
            shown_[i] = true;
            due = static_cast<InputProblem>(i);
        }
    }
    return due;
}

}  // namespace auralume
