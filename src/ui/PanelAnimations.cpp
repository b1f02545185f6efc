#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "src/core/MainController.h"
#include "src/toolkit/EaseType.h"

namespace auralume {

engine::Sequence MainController::AnimateCanvasGroup(engine::GameObject* pGroup,
                                                    engine::Vec3 pStartScale,
                                                    engine::Vec3 pEndScale, float pTimeScale) {
    if (!pGroup) co_return;
    auto* group = pGroup->GetComponent<engine::ui::CanvasGroup>();
    float p = 0.0f;
    while (true) {
        p = std::min(p + 3.0f * pTimeScale * scene().time().deltaTime, 1.0f);
        if (group) group->alpha = engine::Clamp01(p);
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

}  // namespace auralume
