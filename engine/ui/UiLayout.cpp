/*
 * Rebuilds the flat node list: Layout collects and sorts canvases, VisitCanvas adds each root, and
 * Visit recurses below it. Visit gathers components, places the element, sets its clip and pushes
 * its node before the children, which read transform, alpha, blocking and clip from it. A layout
 * group takes over its children through LayoutChildren, which hands Visit a ready rectangle. The
 * node, clip and group buffers are members reused between layouts, and the recursion may grow
 * them, so references into them must not be held across a visit.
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

// Layout: every canvas and its tree for the screen, into the flat list of nodes.

using detail::Alive;
using detail::Apply;
using detail::Bounds;
using detail::DefaultPlacement;
using detail::HasCanvas;

void UiSystem::Layout(Scene& scene) {
    nodes_.clear();
    clips_.clear();
    canvasScratch_.clear();
    // Canvases anywhere in the scene (a visualizer keeps its own under its root).
    std::vector<GameObject*>& stack = walkScratch_;
    stack.clear();
    // Pushed in reverse so they pop in scene order, which the sort below then keeps for canvases
    // of equal order.
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Leaves out the whole subtree, as its children are never pushed.
        if (!o->activeSelf() || o->destroyed()) continue;
        if (HasCanvas(*o)) {
            canvasScratch_.push_back(o);
            continue;
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    // A stable insertion sort: a scene holds a handful of canvases, and std::stable_sort
    // would allocate its buffer on each of the frame's layouts.
    auto order = [](const GameObject* o) {
        const Canvas* c = o->GetComponent<Canvas>();
        return c ? c->sortingOrder : 0;
    };
    // The strict comparison leaves equal orders in place: 0, 2, 1 becomes 0, 1, 2, and two
    // canvases of order 0 do not swap.
    for (size_t i = 1; i < canvasScratch_.size(); ++i)
        for (size_t j = i; j > 0 && order(canvasScratch_[j]) < order(canvasScratch_[j - 1]); --j)
            std::swap(canvasScratch_[j], canvasScratch_[j - 1]);
    for (GameObject* canvas : canvasScratch_)
        if (canvas->activeInHierarchy()) VisitCanvas(*canvas);
}

void UiSystem::VisitCanvas(GameObject& root) {
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    // Floored because the screen is divided by it: 1920 x 1080 pixels at scale 1.5 make a canvas
    // of 1280 x 720 units.
    const float scale = std::max(1e-3f, scaler ? scaler->ScaleFor(screen_) : 1.0f);
    Node n;
    n.object = &root;
    n.local = {{0.0f, 0.0f}, screen_ / scale};
    n.bounds = {{0.0f, 0.0f}, screen_};
    n.toScreen = glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f));
    n.pixelsPerUnit = scale;
    // Taken even when disabled; the draw list checks that before drawing.
    n.image = root.GetComponent<Image>();
    if (auto* g = root.GetComponent<CanvasGroup>(); g && g->enabled()) {
        n.alpha = g->alpha;
        n.blocks = g->blocksRaycasts;
    }
    if (auto* c = root.GetComponent<Canvas>()) {
        c->scaleFactor_ = scale;
        c->size_ = n.local.size();
    }
    if (auto* rt = root.GetComponent<RectTransform>()) {
        rt->rect_ = n.local;
        rt->screenRect_ = n.bounds;
    }
    // Pushed before the children, which look their parent up by index.
    nodes_.push_back(n);
    const int index = static_cast<int>(nodes_.size()) - 1;
    // Shared by the whole canvas: Visit copies it into each node below.
    currentPpu_ = scale;
    for (size_t i = 0; i < root.childCount(); ++i) Visit(*root.child(i), index, nullptr);
}

// The components of an element that layout cares about, the first enabled one of each kind.
struct UiSystem::NodeParts {
    LayoutGroup* group = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    ListView* list = nullptr;
    Slider* slider = nullptr;
};

// One pass over the components. A slot that is filled is not tested again, which saves casts and
// makes the first enabled one win; later ones of that kind are passed over.
void UiSystem::FindParts(GameObject& object, Node& n, NodeParts& parts) {
    for (auto& c : object.components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (!n.rect)
            if (auto* r = dynamic_cast<RectTransform*>(comp)) {
                n.rect = r;
                continue;
            }
        if (!n.image)
            if (auto* i = dynamic_cast<Image*>(comp)) {
                n.image = i;
                continue;
            }
        if (!n.text)
            if (auto* t = dynamic_cast<Text*>(comp)) {
                n.text = t;
                continue;
            }
        if (!n.selectable)
            if (auto* s = dynamic_cast<Selectable*>(comp)) {
                n.selectable = s;
                // Null unless the chosen selectable is itself a slider.
                parts.slider = dynamic_cast<Slider*>(s);
                continue;
            }
        if (!n.scroll)
            if (auto* s = dynamic_cast<ScrollView*>(comp)) {
                n.scroll = s;
                continue;
            }
        if (!parts.canvasGroup)
            if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
                parts.canvasGroup = g;
                continue;
            }
        if (!parts.group)
            if (auto* g = dynamic_cast<LayoutGroup*>(comp)) {
                parts.group = g;
                continue;
            }
        if (!parts.list)
            if (auto* l = dynamic_cast<ListView*>(comp)) parts.list = l;
    }
}

void UiSystem::PlaceNode(GameObject& object, Node& n, const Node& parent, const UiRect* driven) {
    const RectTransform& placement = n.rect ? *n.rect : DefaultPlacement();
    Vec2 pivotAt(0.0f);
    UiRect inParent;
    if (driven) {
        // A rectangle from a group replaces the anchors, but the pivot still counts: starting at
        // 20 and 100 wide with pivot 0.5, the pivot lands at 70.
        inParent = *driven;
        pivotAt = driven->min + driven->size() * placement.pivot;
    } else {
        inParent = placement.RectIn(parent.local, &pivotAt);
    }
    Transform& t = object.transform();
    if (n.rect) {
        // A local position moved by hand since the last layout moves the element.
        const Vec2 local(t.localPosition.x, t.localPosition.y);
        // Compares with what the last layout wrote: written at x 10 and now at 15, the element
        // shifts by 5 and keeps that in anchoredPosition. The first layout has nothing to compare
        // and overwrites the position, and a driven element's position belongs to its group.
        if (n.rect->positionWritten_ && local != n.rect->writtenPosition_ && !driven) {
            const Vec2 moved = local - n.rect->writtenPosition_;
            n.rect->anchoredPosition += moved;
            pivotAt += moved;
            inParent.min += moved;
            inParent.max += moved;
        }
        t.localPosition.x = pivotAt.x;
        t.localPosition.y = pivotAt.y;
        n.rect->writtenPosition_ = pivotAt;
        n.rect->positionWritten_ = true;
    } else if (!driven) {
        // Without a RectTransform the local position is a plain offset. It is not written back, so
        // it does not build up from layout to layout.
        pivotAt += Vec2(t.localPosition.x, t.localPosition.y);
    }
    const Vec2 size = inParent.size();
    // The pivot is the origin of local space: width 100 with pivot 0.25 runs from -25 to 75.
    // Rotation and scale therefore turn about the pivot.
    n.local = {-size * placement.pivot, size * (Vec2(1.0f) - placement.pivot)};
    // Read from the right: scale, rotate, move to the pivot, then the parent's transform.
    n.toScreen = parent.toScreen * glm::translate(Mat4(1.0f), Vec3(pivotAt, 0.0f)) *
                 glm::mat4_cast(t.localRotation) *
                 glm::scale(Mat4(1.0f), Vec3(t.localScale.x, t.localScale.y, 1.0f));
    n.bounds = Bounds(n.toScreen, n.local);
}

void UiSystem::Visit(GameObject& object, int parentIndex, const UiRect* driven) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (HasCanvas(object)) return;  // laid out as a canvas of its own

    Node n;
    n.object = &object;
    n.parent = parentIndex;
    NodeParts parts;
    FindParts(object, n, parts);

    // Refers into nodes_, so it must not be used after the push below, which may move the storage.
    const Node& parent = nodes_[static_cast<size_t>(parentIndex)];
    // Done before placing so the fitted size counts in this layout. An axis whose anchors lie
    // apart keeps its sizeDelta.
    if (parts.group && parts.group->fitContent && n.rect) {
        const int axis = parts.group->axis == LayoutAxis::Horizontal ? 0 : 1;
        if (n.rect->anchorMin[axis] == n.rect->anchorMax[axis])
            n.rect->sizeDelta[axis] = PreferredSize(object)[axis];
    }
    PlaceNode(object, n, parent, driven);
    n.pixelsPerUnit = currentPpu_;
    n.alpha = parent.alpha;
    n.blocks = parent.blocks;
    // The parent's childClip, not its clip: a viewport is not cut by its own rectangle, its
    // children are.
    n.clip = parent.childClip;
    if (parts.canvasGroup) {
        // Nested groups multiply, 0.5 within 0.5 giving 0.25, and blocking switched off stays off
        // for everything below.
        n.alpha *= parts.canvasGroup->alpha;
        n.blocks = n.blocks && parts.canvasGroup->blocksRaycasts;
    }
    // Text alone does not make a node a target.
    n.target = n.selectable || n.scroll || (n.image && n.image->raycastTarget);
    if (n.rect) {
        n.rect->rect_ = n.local;
        n.rect->screenRect_ = n.bounds;
    }

    // A scroll view clips to its viewport: itself, or the child that is its viewport.
    bool clipsChildren = n.scroll && n.scroll->clipContent && !n.scroll->viewport;
    // Applies to direct children of the scroll view. The last test keeps a null viewport from
    // matching a child without a RectTransform, which is null as well.
    if (parent.scroll && parent.scroll->clipContent && parent.scroll->viewport == n.rect && n.rect)
        clipsChildren = true;

    // These run once the element's own rectangle is written and before its children are visited,
    // so what they change below it counts in this same layout.
    if (parts.slider) parts.slider->UpdateVisuals();
    if (n.scroll) n.scroll->ApplyPendingPosition();
    if (parts.list) parts.list->Arrange();

    n.childClip = n.clip;
    if (clipsChildren) {
        UiRect c = n.bounds;
        // Intersecting with the inherited clip means a nested view can only narrow it: 0 to 100
        // with 50 to 200 leaves 50 to 100.
        if (n.clip >= 0) c = c.Intersect(clips_[static_cast<size_t>(n.clip)]);
        clips_.push_back(c);
        n.childClip = static_cast<int>(clips_.size()) - 1;
    }
    nodes_.push_back(n);
    const int index = static_cast<int>(nodes_.size()) - 1;

    if (parts.group) {
        LayoutChildren(object, index, *parts.group);
    } else {
        for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.child(i), index, nullptr);
    }
}

// Works from the leaves up. The base is sizeDelta, a fitting group replaces its main axis with the
// sum of its children, and a LayoutElement has the last word.
Vec2 UiSystem::PreferredSize(GameObject& object) const {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    Vec2 size = rt ? rt->sizeDelta : DefaultPlacement().sizeDelta;
    if (const auto* g = object.GetComponent<LayoutGroup>(); g && g->enabled() && g->fitContent) {
        const int axis = g->axis == LayoutAxis::Horizontal ? 0 : 1;
        const int across = 1 - axis;
        float along = 0.0f, acrossMax = 0.0f;
        int count = 0;
        for (size_t i = 0; i < object.childCount(); ++i) {
            GameObject& c = *object.child(i);
            if (!c.activeSelf()) continue;
            if (auto* le = c.GetComponent<LayoutElement>(); le && le->ignoreLayout) continue;
            const Vec2 p = PreferredSize(c);
            along += p[axis];
            acrossMax = std::max(acrossMax, p[across]);
            ++count;
        }
        if (count > 1) along += g->spacing * static_cast<float>(count - 1);
        const Vec4& pad = g->padding;
        // Three children of 50 with spacing 10 and padding 5 at both ends need 150 + 20 + 10 =
        // 180. Across the axis the size stays as it was.
        size[axis] = along + (axis == 0 ? pad.x + pad.z : pad.y + pad.w);
        (void)acrossMax;
    }
    if (const auto* le = object.GetComponent<LayoutElement>()) {
        // A negative preferred size means unset; zero is a real size.
        if (le->preferredWidth >= 0.0f) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0.0f) size.y = le->preferredHeight;
    }
    return size;
}

void UiSystem::LayoutChildren(GameObject& object, int index, const LayoutGroup& group) {
    // Copied, because visiting the children may move nodes_.
    const UiRect own = nodes_[static_cast<size_t>(index)].local;
    const Vec4& pad = group.padding;
    const UiRect inner{{own.min.x + pad.x, own.min.y + pad.y},
                       {own.max.x - pad.z, own.max.y - pad.w}};
    const int axis = group.axis == LayoutAxis::Horizontal ? 0 : 1;
    const int across = 1 - axis;

    // Entries of nested groups stack up in one reused buffer, addressed by index as the
    // recursion may grow it.
    const size_t first = groupEntries_.size();
    float total = 0.0f, flexTotal = 0.0f;
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& c = *object.child(i);
        if (!c.activeSelf()) continue;
        const auto* le = c.GetComponent<LayoutElement>();
        if (le && le->ignoreLayout) continue;
        GroupEntry e{&c, PreferredSize(c), 0.0f};
        if (le) e.flex = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        total += e.size[axis];
        flexTotal += e.flex;
        groupEntries_.push_back(e);
    }
    const size_t last = groupEntries_.size();
    if (last - first > 1) total += group.spacing * static_cast<float>(last - first - 1);
    float leftover = inner.size()[axis] - total;
    if (leftover > 0.0f && flexTotal > 0.0f) {
        // Shares the spare room by weight: 60 units with weights 1 and 2 add 20 and 40. Nothing is
        // then left for the alignment to move.
        for (size_t i = first; i < last; ++i)
            groupEntries_[i].size[axis] += leftover * groupEntries_[i].flex / flexTotal;
        leftover = 0.0f;
    }
    float offset = 0.0f;
    // A negative leftover means the children overflow: centred they stick out at both ends, and
    // with End they stick out at the start.
    if (group.align == LayoutAlign::Center) offset = leftover * 0.5f;
    if (group.align == LayoutAlign::End) offset = leftover;

    for (size_t i = first; i < last; ++i) {
        // A copy, since a nested group may grow the buffer during the visit.
        const GroupEntry e = groupEntries_[i];
        const float acrossSize = group.stretchAcross ? inner.size()[across] : e.size[across];
        UiRect r;
        if (axis == 0) {
            r.min.x = inner.min.x + offset;
            r.max.x = r.min.x + e.size.x;
            r.min.y = inner.center().y - acrossSize * 0.5f;
            r.max.y = r.min.y + acrossSize;
        } else {
            // y points up, so a vertical group fills from the top down.
            r.max.y = inner.max.y - offset;
            r.min.y = r.max.y - e.size.y;
            r.min.x = inner.center().x - acrossSize * 0.5f;
            r.max.x = r.min.x + acrossSize;
        }
        offset += e.size[axis] + group.spacing;
        Visit(*e.child, index, &r);
    }
    // Drops this group's entries, leaving those of the group around it as they were.
    groupEntries_.resize(first);
    // Children the group leaves alone (ignoreLayout) keep their own placement.
    for (size_t i = 0; i < object.childCount(); ++i) {
        // Visited after the driven children, so they come later in nodes_ whatever their place
        // among the siblings.
        GameObject& c = *object.child(i);
        if (auto* le = c.GetComponent<LayoutElement>(); le && le->ignoreLayout)
            Visit(c, index, nullptr);
    }
}

}  // namespace engine::ui
