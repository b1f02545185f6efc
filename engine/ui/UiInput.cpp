/*
 * Follows one pointer through hover, press, drag and release, with its state in press_.
 * ProcessInput runs the steps in a fixed order, and each finds elements by taking the hit node and
 * climbing parent indices in nodes_, so it depends on the last layout. Elements remembered between
 * frames are stored with a lifetime token and checked with Alive before use, since they may be
 * gone by then.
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

// The pointer: hover, presses on buttons, sliders and lists, drags, clicks and the wheel.

using detail::Alive;
using detail::Apply;
using detail::Bounds;
using detail::DefaultPlacement;
using detail::HasCanvas;

void UiSystem::DragSlider(Slider& slider, Vec2 pixel) {
    // The track is the parent of the handle, else of the fill, else the slider itself; its length
    // is what the value range spans.
    GameObject* area = nullptr;
    if (slider.handleRect && slider.handleRect->gameObject().parent())
        area = slider.handleRect->gameObject().parent();
    else if (slider.fillRect && slider.fillRect->gameObject().parent())
        area = slider.fillRect->gameObject().parent();
    else
        area = &slider.gameObject();
    const Node* n = FindNode(*area);
    if (!n) n = FindNode(slider.gameObject());
    if (!n) return;
    // Working in the track's own units keeps the drag right on scaled or rotated sliders.
    const Vec2 local = Apply(glm::inverse(n->toScreen), pixel);
    const int axis = slider.horizontal() ? 0 : 1;
    const float length = n->local.size()[axis];
    if (length <= 0.0f) return;
    // On a track from -50 to 50, a pointer at 25 gives 0.75, or 0.25 when reversed; with values 0
    // to 10 that sets 7.5 or 2.5.
    float t = Clamp01((local[axis] - n->local.min[axis]) / length);
    if (slider.reversed()) t = 1.0f - t;
    slider.SetValueAsUser(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

// Hover follows the mouse while nothing is pressed.
void UiSystem::UpdateHover(Vec2 pos) {
    Press& p = *press_;
    if (p.active) return;
    Selectable* over = nullptr;
    // Climbing from the hit node lets a label inside a button hover the button.
    for (int i = HitIndex(pos); i >= 0; i = nodes_[static_cast<size_t>(i)].parent)
        if (nodes_[static_cast<size_t>(i)].selectable) {
            over = nodes_[static_cast<size_t>(i)].selectable;
            break;
        }
    if (over != p.hovered) {
        // The element hovered last may have been destroyed since, so its flag is touched only
        // while its token holds.
        if (Alive(p.hovered, p.hoveredToken)) p.hovered->hovered_ = false;
        p.hovered = over;
        p.hoveredToken = over ? over->LifetimeToken() : std::weak_ptr<const void>();
        if (over) over->hovered_ = true;
    }
}

// A press on an element is the UI's: the innermost interactable selectable takes it, unless a
// list lies between (then the list decides on the first move whether it is a drag).
void UiSystem::BeginPress(Input& input, Vec2 pos) {
    const int hit = HitIndex(pos);
    // Off the UI the pointer is left unclaimed.
    if (hit < 0) return;
    input.ClaimPrimaryPointer();
    Press& p = *press_;
    // Clears what the last press left but keeps the hover, which still has to be switched off
    // later.
    p = Press{.start = pos,
              .last = pos,
              .hovered = p.hovered,
              .hoveredToken = p.hoveredToken,
              .active = true};
    for (int i = hit; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
        const Node& n = nodes_[static_cast<size_t>(i)];
        // Tested before the scroll of the same node, so a node with both gives both. Once a list
        // is found, selectables further out are ignored: a button in a list is taken, a button
        // around the list is not.
        if (!p.selectable && !p.scroll && n.selectable && n.selectable->IsInteractable()) {
            p.selectable = n.selectable;
            p.selectableToken = n.selectable->LifetimeToken();
        }
        if (!p.scroll && n.scroll && n.scroll->isActiveAndEnabled()) {
            p.scroll = n.scroll;
            p.scrollToken = n.scroll->LifetimeToken();
        }
    }
    if (p.selectable) {
        p.selectable->pressed_ = true;
        // A slider jumps to the pointer at once, before any movement.
        if (auto* s = dynamic_cast<Slider*>(p.selectable)) {
            p.slider = true;
            DragSlider(*s, pos);
        }
    }
    if (p.scroll) p.scroll->StopMovement();
}

// A pointer movement in screen pixels, as a drag of the pressed list in its viewport's units.
void UiSystem::DragScroll(Vec2 screenDelta, float deltaTime) {
    ScrollView& scroll = *press_->scroll;
    const Node* n = FindNode(scroll.viewport ? scroll.viewport->gameObject() : scroll.gameObject());
    if (!n) return;
    // The zero w drops the translation, as this is a difference and not a point: at scale 2, 10
    // pixels become 5 units.
    const Vec4 d = glm::inverse(n->toScreen) * Vec4(screenDelta, 0.0f, 0.0f);
    scroll.Drag({d.x, d.y}, deltaTime);
}

void UiSystem::MovePress(Vec2 pos, float deltaTime) {
    Press& p = *press_;
    const Vec2 delta = pos - p.last;
    // A pressed slider wins over the list around it, which then does not scroll during this press.
    if (p.slider && Alive(p.selectable, p.selectableToken)) {
        if (delta != Vec2(0.0f)) DragSlider(*static_cast<Slider*>(p.selectable), pos);
    } else if (Alive(p.scroll, p.scrollToken)) {
        // Measured from the start of the press, so slow movement adds up across frames until it
        // counts as a drag.
        if (!p.dragging && glm::length(pos - p.start) > kDragThreshold) {
            p.dragging = true;
            if (Alive(p.selectable, p.selectableToken)) p.selectable->pressed_ = false;
            // Forgetting the selectable is what keeps the release of a drag from clicking the
            // button.
            p.selectable = nullptr;
            p.scroll->BeginDrag();
            // The drag starts from the press so the content follows the finger exactly.
            DragScroll(pos - p.start, deltaTime);
        } else if (p.dragging && delta != Vec2(0.0f)) {
            DragScroll(delta, deltaTime);
        } else if (p.dragging) {
            // While the pointer rests, the list still receives the frame's time with no movement.
            p.scroll->Drag({0.0f, 0.0f}, deltaTime);
        }
    }
    p.last = pos;
}

void UiSystem::EndPress(Vec2 pos) {
    Press& p = *press_;
    if (Alive(p.selectable, p.selectableToken)) {
        p.selectable->pressed_ = false;
        // Only buttons act on release; a slider has already taken its value during the press.
        if (auto* b = dynamic_cast<Button*>(p.selectable)) {
            // A click needs the release over the same button.
            for (int i = HitIndex(pos); i >= 0; i = nodes_[static_cast<size_t>(i)].parent)
                if (nodes_[static_cast<size_t>(i)].selectable == b) {
                    b->Click();
                    break;
                }
        }
    }
    if (p.dragging && Alive(p.scroll, p.scrollToken)) p.scroll->EndDrag();
    Selectable* hovered = p.hovered;
    const auto hoveredToken = p.hoveredToken;
    // Clears active along with the rest, so hover updates resume on the next frame.
    p = Press{.hovered = hovered, .hoveredToken = hoveredToken};
}

// The wheel scrolls the innermost list under the pointer.
void UiSystem::RouteWheel(Input& input, Vec2 pos) {
    const float wheel = input.rawWheelDelta();
    if (wheel == 0.0f) return;
    // The wheel is claimed only if a list is found; otherwise it stays available to others.
    for (int i = HitIndex(pos); i >= 0; i = nodes_[static_cast<size_t>(i)].parent)
        if (ScrollView* s = nodes_[static_cast<size_t>(i)].scroll) {
            s->Scroll(wheel);
            input.ClaimWheel();
            break;
        }
}

void UiSystem::ProcessInput(Input& input, float deltaTime) {
    const Vec2 pos = input.mousePosition();
    UpdateHover(pos);
    if (input.RawButtonDown(Input::kPrimary)) BeginPress(input, pos);
    // The release frame counts as held, so the final movement is applied before EndPress. A press
    // and release within one frame still passes through begin, move and end.
    const bool held = input.RawButton(Input::kPrimary) || input.RawButtonUp(Input::kPrimary);
    if (press_->active && held) MovePress(pos, deltaTime);
    if (press_->active && input.RawButtonUp(Input::kPrimary)) EndPress(pos);
    RouteWheel(input, pos);
}

}  // namespace engine::ui
