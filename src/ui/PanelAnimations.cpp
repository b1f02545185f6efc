/*
 * Coroutines that change interface elements a little each frame: a group's alpha and scale, a
 * scroll position, a black overlay and a pulsing button. Each loop advances a progress value p by
 * the frame time, caps it at 1, applies the eased result and only then waits for the next frame,
 * so the end state is written exactly before the loop ends. Pointers are held across the waits, so
 * the objects must outlive the running sequence.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "src/core/MainController.h"
#include "src/toolkit/EaseType.h"

namespace auralume {

// At a pTimeScale of 1 the run takes a third of a second, at 2 half of that; at 0 it would never
// end. Alpha rises linearly while the scale is eased.
engine::Sequence MainController::AnimateCanvasGroup(engine::GameObject* pGroup,
                                                    engine::Vec3 pStartScale,
                                                    engine::Vec3 pEndScale, float pTimeScale) {
    if (!pGroup) co_return;
    auto* group = pGroup->GetComponent<engine::ui::CanvasGroup>();
    float p = 0.0f;
    while (true) {
        p = std::min(p + 3.0f * pTimeScale * scene().time().deltaTime, 1.0f);
        if (group) group->alpha = engine::Clamp01(p);
        // The clamp keeps an ease value above 1 from pushing the scale past pEndScale.
        const float e = engine::Clamp01(EaseType::easeOutBack(p));
        pGroup->transform().localScale = pStartScale + (pEndScale - pStartScale) * e;
        if (p >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Sequence MainController::AnimateScrollRectPosition(engine::ui::ScrollView* pSlider,
                                                           float pValue) {
    if (!pSlider) co_return;
    const engine::Vec2 start = pSlider->normalizedPosition();
    // The target's y is 0, so a vertical offset is eased away along with the horizontal move.
    const engine::Vec2 target{pValue, 0.0f};
    float p = 0.0f;
    while (p < 1.0f) {
        p = std::min(p + 2.0f * scene().time().deltaTime, 1.0f);
        pSlider->SetNormalizedPosition(start + (target - start) *
                                                   engine::Clamp01(EaseType::easeOutSine(p)));
        if (p >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

// Fades to black over pLength seconds, holds for pDarkTime and fades back over pLength: 0.5 and 1
// take about 2 seconds in all.
engine::Sequence MainController::FadeBlackOverlay(float pLength, float pDarkTime) {
    if (!_BlackFade) co_return;
    engine::GameObject& overlay = _BlackFade->gameObject();
    overlay.SetActive(true);
    // A zero length cuts at once instead of dividing by it.
    const auto step = [&](float p) {
        return pLength > 0.0f ? std::min(p + scene().time().deltaTime / pLength, 1.0f) : 1.0f;
    };
    float p = 0.0f;
    while (true) {
        p = step(p);
        _BlackFade->color = {0.0f, 0.0f, 0.0f, p};
        if (p >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    co_await engine::Seconds{pDarkTime};
    p = 0.0f;
    while (true) {
        p = step(p);
        _BlackFade->color = {0.0f, 0.0f, 0.0f, 1.0f - p};
        if (p >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    overlay.SetActive(false);
}

engine::Sequence MainController::HighlightListButton() {
    if (!_Btn_List) co_return;
    const engine::Vec3 rest{2.5f, 2.5f, 1.0f};
    const engine::Vec3 peak{3.0f, 3.0f, 1.2f};
    const float pi = std::numbers::pi_v<float>;
    // Seven pulses of two thirds of a second each. The break at p = 1 skips the wait, so the next
    // pulse's first step follows in the same frame.
    for (int pulse = 0; pulse < 7; ++pulse) {
        float p = 0.0f;
        while (true) {
            p = std::min(p + 1.5f * scene().time().deltaTime, 1.0f);
            // The quarter-turn shift makes d 0 at p = 0, 1 at p = 0.5 and 0 again at p = 1, so
            // pulses join at the rest scale without a jump.
            const float d = engine::Clamp01((std::sin(2.0f * pi * p - pi / 2.0f) + 1.0f) / 2.0f);
            _Btn_List->transform().localScale = rest + (peak - rest) * d;
            if (p >= 1.0f) break;
            co_await engine::NextFrame{};
        }
    }
}

}  // namespace auralume
