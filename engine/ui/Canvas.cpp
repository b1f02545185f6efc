/*
 * Reports the state of canvases, scalers and groups as JSON, and works out what nested groups do
 * to an element by walking the parent chain up to the root.
 */
#include "engine/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Canvas::Dump(nlohmann::json& out) const {
    out["sortingOrder"] = sortingOrder;
    out["scaleFactor"] = scaleFactor_;
    out["size"] = {size_.x, size_.y};
}

void CanvasScaler::Dump(nlohmann::json& out) const {
    out["referenceResolution"] = {referenceWidth, referenceHeight};
}

// Starts from its own alpha and multiplies in the ancestors': 0.5 inside a group of 0.8 gives 0.4.
float CanvasGroup::EffectiveAlpha() const {
    float a = alpha;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

void CanvasGroup::Dump(nlohmann::json& out) const {
    out["alpha"] = alpha;
    out["effectiveAlpha"] = EffectiveAlpha();
    out["interactable"] = interactable;
    out["blocksRaycasts"] = blocksRaycasts;
}

// The walk begins at the object itself, so a group on the same object counts; disabled groups are
// passed over.
bool GroupsAllowInteraction(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
                if (g->enabled() && (!g->interactable || !g->blocksRaycasts)) return false;
    return true;
}

}  // namespace engine::ui
