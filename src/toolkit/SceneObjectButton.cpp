/*
 * Turns a primary press into a ray from the camera and, when it hits this object's collider,
 * starts a scale pulse and then calls the subscribers in the same frame. Start has to run first,
 * as it records the rest scale that the pulse works from and returns to.
 */
#include "src/toolkit/SceneObjectButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Colliders.h"

namespace auralume {

namespace {
constexpr float kPi = 3.14159265f;
constexpr const char* kPulse = "ScaleAnimation";
}  // namespace

int SceneObjectButton::AddOnClicked(OnObjectClickedHandler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    // Ids count upwards and are not handed out again, so removing an old id twice cannot drop a
    // newer handler.
    return nextId_++;
}

void SceneObjectButton::RemoveOnClicked(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void SceneObjectButton::Start() {
    _NormalScale = transform().localScale;
    if (!_Collider) _Collider = gameObject().GetComponent<engine::Collider>();
}

void SceneObjectButton::Update() {
    const auto* input = scene().GetService<engine::Input>();
    if (!input || !_Camera || !_Collider || !input->GetMouseButtonDown(engine::Input::kPrimary))
        return;
    const auto* platform = scene().GetService<engine::Platform>();
    const engine::Vec2 screen = platform ? engine::Vec2(static_cast<float>(platform->screen.width),
                                                        static_cast<float>(platform->screen.height))
                                         : engine::Vec2(1280.0f, 720.0f);
    engine::RaycastHit hit;
    if (!engine::Raycast(scene(), _Camera->ScreenPointToRay(input->mousePosition(), screen), hit))
        return;
    // The ray yields a single hit, so another collider in front of the button blocks the click.
    if (hit.collider != _Collider) return;
    StartSequence(kPulse, ScaleAnimation());
    RaiseClicked();
}

void SceneObjectButton::RaiseClicked() {
    // A copy: a handler may subscribe or unsubscribe while the event runs.
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers)
        if (handler) handler();
}

engine::Sequence SceneObjectButton::ScaleAnimation() {
    float phase = 0.0f;
    for (;;) {
        // At 60 frames per second and speed 10 the phase grows by about 0.167 a frame: the 18th
        // step reaches 3.0 and still scales, the 19th passes pi and ends the pulse.
        phase += _ScaleAnimSpeed * scene().time().deltaTime;
        if (phase >= kPi) break;
        transform().localScale = _NormalScale * (1.0f + std::sin(phase) * _ScaleAnimPercentage);
        co_await engine::NextFrame{};
    }
    transform().localScale = _NormalScale;
}

}  // namespace auralume
