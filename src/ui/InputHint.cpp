/*
 * Measures the current audio input, passes the reading to _InputHealth and shows the problem it
 * reports as a text that fades in, holds and fades out. The sequences "InputHint" and
 * "InputHintEnding" both write the alpha of one canvas group, so each path stops the other
 * sequence before starting its own. A song that starts playing cuts a visible hint short.
 */
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

constexpr size_t kHintWindow = 1024;
constexpr float kFadeInSeconds = 0.3f;
constexpr float kHoldSeconds = 4.0f;
constexpr float kFadeOutSeconds = 1.0f;
// A song starting ends the hint at once: it fades out faster than it would by itself.
constexpr float kQuickFadeOutSeconds = 0.25f;

// Without a default label, compilers can warn when a new InputProblem has no case. NothingPlaying
// leaves the switch and shares the final return.
L_TAG TagOf(InputProblem p) {
    switch (p) {
        case InputProblem::MicrophoneSilent:
            return L_TAG::L_TAG_HINT_MICROPHONE_SILENT;
        case InputProblem::MicrophoneClipping:
            return L_TAG::L_TAG_HINT_MICROPHONE_CLIPPING;
        case InputProblem::CaptureAbsent:
            return L_TAG::L_TAG_HINT_CAPTURE_ABSENT;
        case InputProblem::CaptureBlocked:
            return L_TAG::L_TAG_HINT_CAPTURE_BLOCKED;
        case InputProblem::NothingPlaying:
            break;
    }
    return L_TAG::L_TAG_HINT_NOTHING_PLAYING;
}

// A refusal says so in its message (the sound server's "Access denied", a platform's
// "permission"); anything else is taken as no capture at all.
bool SaysRefused(const std::string& error) {
    std::string lower(error);
    // Lower case makes the search below ignore capitals. The lambda takes unsigned char because
    // std::tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("denied") != std::string::npos ||
           lower.find("permission") != std::string::npos;
}

}  // namespace

InputReading MainController::ReadInputHealth() {
    InputReading r;
    const bool sourcePlaying = _AudioSource && _AudioSource->isPlaying();
    // The microphone is heard through the same _AudioSource, so a playing source counts as a song
    // only while the microphone is off.
    r.songPlaying = sourcePlaying && !_IsMicrophoneActive;
    r.microphoneOn = _IsMicrophoneActive;
    if (_IsMicrophoneActive && sourcePlaying) {
        _InputHintSamples.resize(kHintWindow);
        _AudioSource->GetOutputData(std::span<float>(_InputHintSamples), 0);
        double sum = 0.0;
        for (float s : _InputHintSamples) {
            r.microphonePeak = std::max(r.microphonePeak, std::fabs(s));
            sum += static_cast<double>(s) * s;
        }
        // Root of the mean square: a steady 0.5 sums to 256 over 1024 samples, giving 0.25 and
        // then 0.5, the same as its peak.
        r.microphoneRms = static_cast<float>(std::sqrt(sum / kHintWindow));
    }
    r.captureFailed = !_NativeCaptureError.empty();
    // Blocked implies failed. Either the wording of the error or a missing record permission is
    // enough.
    r.captureBlocked = r.captureFailed &&
                       (SaysRefused(_NativeCaptureError) ||
                        !services().platform.permissions.IsGranted(engine::kPermissionRecordAudio));
    // The level is the plain average of the values; with no data it keeps its initial value.
    if (_NativeAudioData && !_NativeAudioData->empty()) {
        double sum = 0.0;
        for (float m : *_NativeAudioData) sum += m;
        r.captureLevel = static_cast<float>(sum / static_cast<double>(_NativeAudioData->size()));
    }
    return r;
}

void MainController::UpdateInputHint() {
    const InputReading reading = ReadInputHealth();
    if (const std::optional<InputProblem> due =
            _InputHealth.Step(reading, scene().time().deltaTime)) {
        ShowInputHint(*due);
        return;
    }
    // No hint while music drives the visuals.
    if (reading.songPlaying && _InputHintGroup && _InputHintGroup->gameObject().activeSelf() &&
        !IsSequenceRunning("InputHintEnding")) {
        // The running check above keeps this from restarting the ending on every update while the
        // song plays.
        StopSequence("InputHint");
        StartSequence("InputHintEnding", FadeInputHint(0.0f));
    }
}

void MainController::ShowInputHint(InputProblem problem) {
    if (!_Text_InputHint || !_InputHintGroup) return;
    _Text_InputHint->text = Localization::GetString(TagOf(problem));
    engine::Log::Info("input hint: " + _Text_InputHint->text);
    // An ending still under way would otherwise go on lowering the alpha and switch the object off
    // under the new hint.
    StopSequence("InputHintEnding");
    StartSequence("InputHint", FadeInputHint(kHoldSeconds));
}

engine::Sequence MainController::FadeInputHint(float holdSeconds) {
    // Used without a null check, so callers test _InputHintGroup before they start this sequence.
    engine::ui::CanvasGroup* group = _InputHintGroup;
    group->gameObject().SetActive(true);
    const bool quick = holdSeconds <= 0.0f;
    if (!quick) {
        for (float t = 0.0f; t < kFadeInSeconds; t += scene().time().deltaTime) {
            group->alpha = t / kFadeInSeconds;
            co_await engine::NextFrame{};
        }
        group->alpha = 1.0f;
        co_await engine::Seconds{holdSeconds};
    }
    const float out = quick ? kQuickFadeOutSeconds : kFadeOutSeconds;
    // Fading starts from the alpha reached so far, so an interrupted hint does not jump. Stopped
    // at 0.4, it is at 0.2 after half of the quick fade's 0.25 seconds.
    const float from = group->alpha;
    for (float t = 0.0f; t < out; t += scene().time().deltaTime) {
        group->alpha = from * (1.0f - t / out);
        co_await engine::NextFrame{};
    }
    group->alpha = 0.0f;
    group->gameObject().SetActive(false);
}

}  // namespace auralume
