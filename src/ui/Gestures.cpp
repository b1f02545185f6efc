#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "src/core/MainController.h"

namespace auralume {

namespace {
constexpr float kHoldSeconds = 0.5f;
// A movement beyond this share of the screen is a swipe.
constexpr float kSwipeShare = 0.1f;
// Frame times summed to half a second may fall short of it by rounding.
constexpr float kTimeSlack = 1e-4f;

int Wrap(int value, int count) {
    return ((value % count) + count) % count;
}
}  // namespace

engine::Sequence MainController::HoldMouseCheck() {
    if (_IsShowingIntro || IsInterfaceVisible()) co_return;
    const engine::Input& input = services().input;
    const engine::Vec2 start = input.mousePosition();
    float hold = 0.0f;
    while (input.GetMouseButton(engine::Input::kPrimary)) {
        if (IsInterfaceVisible()) co_return;
        hold += scene().time().deltaTime;
        if (hold + kTimeSlack >= kHoldSeconds) {
            ToggleUI(true, true);
            co_return;
        }
        co_await engine::NextFrame{};
    }
    if (IsInterfaceVisible()) co_return;
    const engine::Screen& screen = services().platform.screen;
    const engine::Vec2 now = input.mousePosition();
    const float dx = (now.x - start.x) / static_cast<float>(std::max(screen.width, 1));
    const float dy = (now.y - start.y) / static_cast<float>(std::max(screen.height, 1));
    if (dx > kSwipeShare) {
        StepTheme(-1);
    } else if (dx < -kSwipeShare) {
        StepTheme(+1);
    } else if (dy < -kSwipeShare) {
        StepGradient(+1);
    } else if (dy > kSwipeShare) {
        StepGradient(-1);
    }
}

void MainController::StartHoldCheck() {
    StartSequence(HoldMouseCheck());
}

void MainController::StepTheme(int pDirection) {
    const int count = static_cast<int>(_AllThemeData.size());
    if (count == 0) return;
    // Until a theme is picked in this run the cursor is unset; the swipe then steps from the
    // theme on screen rather than jumping to either end of the list.
    const int from = _CombinedButtonClickedId >= 0 ? _CombinedButtonClickedId : _CombinedThemeId;
    const int next = from < 0 && pDirection < 0 ? count - 1 : Wrap(from + pDirection, count);
    const auto [visualizer, preset] = _AllThemeData[static_cast<size_t>(next)];
    BtnClicked_ThemeCombined(visualizer, preset, next, true);
}

void MainController::StepGradient(int pDirection) {
    const int count = static_cast<int>(_GradientPresets.size());
    if (count == 0) return;
    BtnClicked_Gradient(Wrap(_CurrentGradientId + pDirection, count));
}

}  // namespace auralume
