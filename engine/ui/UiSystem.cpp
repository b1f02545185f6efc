/*
 * Answers queries on the node list left by the last layout and steps what changes with time:
 * tints, scroll inertia and toasts. Hit tests and lookups by object search the same nodes_.
 * NodeIndex and FindNode hand out positions in that list, good only until it changes.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystemDetail.h"

namespace engine::ui {

using detail::Alive;
using detail::Apply;

UiSystem::UiSystem() : press_(std::make_unique<Press>()) {}
UiSystem::~UiSystem() = default;

// ---- Queries ------------------------------------------------------------------------------

int UiSystem::HitIndex(Vec2 p) const {
    // Backwards, so where elements overlap, the one later in the list takes the press.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const Node& n = nodes_[static_cast<size_t>(i)];
        if (!n.target || !n.blocks || !n.bounds.Contains(p)) continue;
        const int clip = n.clip;
        if (clip >= 0 && !clips_[static_cast<size_t>(clip)].Contains(p)) continue;
        // The screen box around a rotated element also covers points outside it, so the last test
        // takes the pixel back into the element's own units. The inverse is worked out only for
        // nodes that passed the cheaper tests.
        const Vec2 local = Apply(glm::inverse(n.toScreen), p);
        if (n.local.Contains(local)) return i;
    }
    return -1;
}

GameObject* UiSystem::HitTest(Vec2 pixel) const {
    const int i = HitIndex(pixel);
    return i < 0 ? nullptr : nodes_[static_cast<size_t>(i)].object;
}

int UiSystem::NodeIndex(const GameObject* object) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].object == object) return static_cast<int>(i);
    return -1;
}

const UiSystem::Node* UiSystem::FindNode(const GameObject& object) const {
    const int i = NodeIndex(&object);
    return i < 0 ? nullptr : &nodes_[static_cast<size_t>(i)];
}

std::optional<Vec2> UiSystem::ScreenPoint(const GameObject& object, Vec2 fraction) const {
    const Node* n = FindNode(object);
    if (!n) return std::nullopt;
    // With local.min.x at -50 and a width of 100, a fraction of 0.5 gives 0 and 1 gives 50, before
    // toScreen makes it pixels.
    return Apply(n->toScreen, n->local.min + n->local.size() * fraction);
}

void UiSystem::Update(float deltaTime) {
    for (const Node& n : nodes_) {
        if (n.selectable) {
            n.selectable->StepTint(deltaTime);
            // Copied after the step, so the image gets this frame's tint; graphic() may be null.
            if (Image* g = n.selectable->graphic()) g->stateTint_ = n.selectable->tint();
        }
        if (n.scroll && n.scroll->isActiveAndEnabled()) n.scroll->StepInertia(deltaTime);
    }
    toasts_.Step(deltaTime);
}

void UiSystem::Dump(nlohmann::json& out) const {
    out["screen"] = {screen_.x, screen_.y};
    out["toast"] = toasts_.current();
    out["toastsQueued"] = toasts_.queued();
    out["pointerPressed"] = press_->active;
    // An expired token means the component is gone and its pointer must not be followed.
    if (press_->active && Alive(press_->selectable, press_->selectableToken))
        out["pressed"] = press_->selectable->gameObject().Path();
    if (Alive(press_->hovered, press_->hoveredToken))
        out["hovered"] = press_->hovered->gameObject().Path();
}

}  // namespace engine::ui
