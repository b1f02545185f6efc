/*
 * Moves on to another flagged theme, and gradient, after a set time with the interface hidden. The
 * mode (off, sequential or random) is kept in settings: the setters store it, restart the timer
 * and let CheckTransitionState read it back and redraw the controls. AutoTransitionSequence is an
 * endless coroutine that shares _AutoTransitionState and _AutoTransitionTimer with them, so their
 * changes reach a count already under way.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "src/core/MainController.h"

namespace auralume {

namespace {

// These numbers go into settings and come back as the mode, so renumbering them would change what
// a stored choice means.
enum AUTOTRANSITIONSTATE { OFF = 0, SEQUENTIAL = 1, RANDOM = 2 };

// The interval between transitions: 3 s at 0, 60 s at 1.
float TransitionSeconds(float setting) {
    // A setting of 0.5 gives 31.5 s. The clamp keeps the interval at 3 s or more, so each round of
    // AutoTransitionSequence waits at least one frame.
    return 3.0f + 57.0f * engine::Clamp01(setting);
}

void ShowPicture(engine::ui::Image* button, const std::string& sprite) {
    if (button) button->sprite = sprite;
}

}  // namespace

void MainController::RestoreTransitionState() {
    CheckTransitionState();
}

void MainController::SetOffTransitionState() {
    _AutoTransitionState = OFF;
    // Must be stored before CheckTransitionState, which overwrites _AutoTransitionState with the
    // stored value.
    settings().SetTransitionState(OFF);
    _AutoTransitionTimer = 0.0f;
    CheckTransitionState();
}

void MainController::SetSequentialTransitionState() {
    _AutoTransitionState = SEQUENTIAL;
    settings().SetTransitionState(SEQUENTIAL);
    _AutoTransitionTimer = 0.0f;
    CheckTransitionState();
}

void MainController::SetRandomTransitionState() {
    _AutoTransitionState = RANDOM;
    settings().SetTransitionState(RANDOM);
    _AutoTransitionTimer = 0.0f;
    CheckTransitionState();
}

void MainController::SetTransitionDuration(float pValue) {
    settings().SetTransitionTime(pValue);
    // Without the restart, a shortened interval could already be over and switch at once.
    _AutoTransitionTimer = 0.0f;
}

void MainController::CheckTransitionState() {
    _AutoTransitionState = settings().TransitionState();
    if (_Slider_Settings_TransitionTime)
        _Slider_Settings_TransitionTime->SetNormalizedValueWithoutNotify(
            settings().TransitionTimeForSlider());
    // Lights one button and dims the other two; a null widget is skipped.
    const auto show = [this](bool sliderOn, bool off, bool repeat, bool shuffle) {
        if (_Slider_Settings_TransitionTime)
            _Slider_Settings_TransitionTime->interactable = sliderOn;
        ShowPicture(_Btn_Settings_Transition_Off, off ? _Btn_Settings_Transition_Off_Active
                                                      : _Btn_Settings_Transition_Off_Inactive);
        ShowPicture(_Btn_Settings_Transition_Repeat,
                    repeat ? _Btn_Settings_Transition_Repeat_Active
                           : _Btn_Settings_Transition_Repeat_Inactive);
        ShowPicture(_Btn_Settings_Transition_Shuffle,
                    shuffle ? _Btn_Settings_Transition_Shuffle_Active
                            : _Btn_Settings_Transition_Shuffle_Inactive);
    };
    switch (_AutoTransitionState) {
        case RANDOM:
            show(true, false, false, true);
            break;
        case SEQUENTIAL:
            show(true, false, true, false);
            break;
        case OFF:
            show(false, true, false, false);
            break;
        // Another stored number leaves the buttons and the slider's lock as they were, and the
        // sequence switches nothing, as with off.
        default:
            break;
    }
}

engine::Sequence MainController::AutoTransitionSequence() {
    _AutoTransitionState = settings().TransitionState();
    engine::Random& random = services().random;
    while (true) {
        // Hold: the interval counts from the moment the interface was hidden.
        while (IsInterfaceVisible()) co_await engine::NextFrame{};
        _AutoTransitionTimer = 0.0f;
        // Count.
        while (true) {
            // Read anew each frame, so a moved slider counts at once.
            const float interval = TransitionSeconds(settings().TransitionTimeForSequence());
            if (_AutoTransitionTimer >= interval) break;
            _AutoTransitionTimer += scene().time().deltaTime;
            co_await engine::NextFrame{};
        }
        // Decide.
        if (_AutoTransitionState != SEQUENTIAL && _AutoTransitionState != RANDOM) continue;
        int flaggedThemes = 0;
        for (size_t i = 0; i < _ThemeButtons.size(); ++i)
            if (settings().ThemeSlide(static_cast<int>(i))) ++flaggedThemes;
        int flaggedGradients = 0;
        for (size_t i = 0; i < _GradientImages.size(); ++i)
            if (settings().GradientSlide(static_cast<int>(i))) ++flaggedGradients;
        // Position of the current theme in the transition list, or -1 when it is not listed.
        int prev = -1;
        for (size_t i = 0; i < _TransitionVisualizerIds.size(); ++i)
            if (_TransitionVisualizerIds[i][2] == _CombinedButtonClickedId) {
                prev = static_cast<int>(i);
                break;
            }
        engine::Log::Error("active slides: " + std::to_string(flaggedThemes) + "; " +
                           std::to_string(flaggedGradients));
        if (flaggedThemes <= 0) continue;
        // Holds positions in the transition list. It can be empty although themes are flagged,
        // because the count above runs over the buttons, not over this list.
        std::vector<int> candidates;
        for (size_t i = 0; i < _TransitionVisualizerIds.size(); ++i)
            if (settings().ThemeSlide(static_cast<int>(i)))
                candidates.push_back(static_cast<int>(i));
        engine::Log::Error("active visualizer ids: " + std::to_string(candidates.size()));
        if (candidates.empty()) continue;
        int next = prev;
        const auto at = std::find(candidates.begin(), candidates.end(), prev);
        const int count = static_cast<int>(candidates.size());
        // The current theme is unflagged or unlisted, so there is no place to go on from: start at
        // the first candidate.
        if (at == candidates.end()) {
            next = candidates.front();
        } else if (count > 1 && _AutoTransitionState == RANDOM) {
            // Draws until the theme differs from the current one, which needs the second candidate
            // checked for above.
            do {
                next = candidates[static_cast<size_t>(random.Range(0, count))];
            } while (next == prev);
        } else if (count > 1) {
            size_t pos = static_cast<size_t>(at - candidates.begin());
            do {
                // Wraps around: with candidates 1, 4 and 6, position 4 leads to 6, and 6 back to
                // 1.
                pos = (pos + 1) % candidates.size();
                next = candidates[pos];
            } while (next == prev);
        }
        engine::Log::Error("prev/next: " + std::to_string(prev) + "; " + std::to_string(next));
        // A single candidate that is already showing ends here, without a fade.
        if (next < 0 || next == prev) continue;
        StartSequence("FadeBlackOverlay", FadeBlackOverlay(0.5f, 0.02f));
        co_await engine::Seconds{0.5f};
        // Switch, while the screen is black.
        const std::array<int, 3> entry = _TransitionVisualizerIds[static_cast<size_t>(next)];
        BtnClicked_ThemeCombined(entry[0], entry[1], entry[2], false);
        const int gradientCount = static_cast<int>(_GradientImages.size());
        // With fewer than two flagged gradients there is nothing to alternate between, so the
        // theme changes alone.
        if (flaggedGradients >= 2 && gradientCount > 0) {
            const int before = _CurrentGradientId;
            int id = _CurrentGradientId;
            // Sequential mode steps to the next flagged gradient: with 0, 2 and 5 flagged out of 6
            // and 2 current, it passes 3 and 4 and stops at 5. Random mode may draw the current
            // one, which is then left alone.
            do {
                id = _AutoTransitionState == RANDOM ? random.Range(0, gradientCount)
                                                    : (id + 1) % gradientCount;
            } while (!settings().GradientSlide(id));
            if (id != before) BtnClicked_Gradient(id);
        }
    }
}

}  // namespace auralume
