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

namespace engine::ui {

namespace {

const RectTransform& DefaultPlacement() {
    static const RectTransform* placement = [] {
        // A component needs no object to hold values; this one is never attached.
        static RectTransform r;
        return &r;
    }();
    return *placement;
}

Vec2 Apply(const Mat4& m, Vec2 p) {
    const Vec4 v = m * Vec4(p, 0.0f, 1.0f);
    return {v.x, v.y};
}

UiRect Bounds(const Mat4& m, const UiRect& r) {
    const Vec2 c[4] = {Apply(m, r.min), Apply(m, {r.max.x, r.min.y}), Apply(m, r.max),
                       Apply(m, {r.min.x, r.max.y})};
    UiRect b{c[0], c[0]};
    for (const Vec2& p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

bool HasCanvas(const GameObject& o) {
    return o.GetComponent<Canvas>() || o.GetComponent<CanvasScaler>();
}

template <typename T>
bool Alive(const T* component, const std::weak_ptr<const void>& token) {
    return component && !token.expired();
}

}  // namespace

// The pointer's current press: what it landed on and what it does.
struct UiSystem::Press {
    Vec2 start{0.0f}, last{0.0f};
    Selectable* selectable = nullptr;
    std::weak_ptr<const void> selectableToken;
    ScrollView* scroll = nullptr;
    std::weak_ptr<const void> scrollToken;
    bool dragging = false;
    bool slider = false;
    Selectable* hovered = nullptr;
    std::weak_ptr<const void> hoveredToken;
    bool active = false;
};

UiSystem::UiSystem() : press_(std::make_unique<Press>()) {}
UiSystem::~UiSystem() = default;

// ---- Layout -------------------------------------------------------------------------------

void UiSystem::Layout(Scene& scene) {
    nodes_.clear();
    clips_.clear();
    canvasScratch_.clear();
    // Canvases anywhere in the scene (a visualizer keeps its own under its root).
    std::vector<GameObject*>& stack = walkScratch_;
    stack.clear();
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        if (HasCanvas(*o)) {
            canvasScratch_.push_back(o);
            continue;
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    std::stable_sort(canvasScratch_.begin(), canvasScratch_.end(),
                     [](GameObject* a, GameObject* b) {
                         const Canvas* ca = a->GetComponent<Canvas>();
                         const Canvas* cb = b->GetComponent<Canvas>();
                         return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
                     });
    for (GameObject* canvas : canvasScratch_)
        if (canvas->activeInHierarchy()) VisitCanvas(*canvas);
}

void UiSystem::VisitCanvas(GameObject& root) {
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    const float scale = std::max(1e-3f, scaler ? scaler->ScaleFor(screen_) : 1.0f);
    Node n;
    n.object = &root;
    n.local = {{0.0f, 0.0f}, screen_ / scale};
    n.bounds = {{0.0f, 0.0f}, screen_};
    n.toScreen = glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f));
    n.pixelsPerUnit = scale;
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
    nodes_.push_back(n);
    const int index = static_cast<int>(nodes_.size()) - 1;
    currentPpu_ = scale;
    for (size_t i = 0; i < root.childCount(); ++i) Visit(*root.child(i), index, nullptr);
}

void UiSystem::Visit(GameObject& object, int parentIndex, const UiRect* driven) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (HasCanvas(object)) return;  // laid out as a canvas of its own

    Node n;
    n.object = &object;
    n.parent = parentIndex;
    LayoutGroup* group = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    ListView* list = nullptr;
    Slider* slider = nullptr;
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
                slider = dynamic_cast<Slider*>(s);
                continue;
            }
        if (!n.scroll)
            if (auto* s = dynamic_cast<ScrollView*>(comp)) {
                n.scroll = s;
                continue;
            }
        if (!canvasGroup)
            if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
                canvasGroup = g;
                continue;
            }
        if (!group)
            if (auto* g = dynamic_cast<LayoutGroup*>(comp)) {
                group = g;
                continue;
            }
        if (!list)
            if (auto* l = dynamic_cast<ListView*>(comp)) list = l;
    }

    const Node& parent = nodes_[static_cast<size_t>(parentIndex)];
    const RectTransform& placement = n.rect ? *n.rect : DefaultPlacement();
    if (group && group->fitContent && n.rect) {
        const int axis = group->axis == LayoutAxis::Horizontal ? 0 : 1;
        if (n.rect->anchorMin[axis] == n.rect->anchorMax[axis])
            n.rect->sizeDelta[axis] = PreferredSize(object)[axis];
    }
    Vec2 pivotAt(0.0f);
    UiRect inParent;
    if (driven) {
        inParent = *driven;
        pivotAt = driven->min + driven->size() * placement.pivot;
    } else {
        inParent = placement.RectIn(parent.local, &pivotAt);
    }
    Transform& t = object.transform();
    if (n.rect) {
        // A local position moved by hand since the last layout moves the element.
        const Vec2 local(t.localPosition.x, t.localPosition.y);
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
        pivotAt += Vec2(t.localPosition.x, t.localPosition.y);
    }
    const Vec2 size = inParent.size();
    n.local = {-size * placement.pivot, size * (Vec2(1.0f) - placement.pivot)};
    n.toScreen = parent.toScreen * glm::translate(Mat4(1.0f), Vec3(pivotAt, 0.0f)) *
                 glm::mat4_cast(t.localRotation) *
                 glm::scale(Mat4(1.0f), Vec3(t.localScale.x, t.localScale.y, 1.0f));
    n.bounds = Bounds(n.toScreen, n.local);
    n.pixelsPerUnit = currentPpu_;
    n.alpha = parent.alpha;
    n.blocks = parent.blocks;
    n.clip = parent.childClip;
    if (canvasGroup) {
        n.alpha *= canvasGroup->alpha;
        n.blocks = n.blocks && canvasGroup->blocksRaycasts;
    }
    n.target = n.selectable || n.scroll || (n.image && n.image->raycastTarget);
    if (n.rect) {
        n.rect->rect_ = n.local;
        n.rect->screenRect_ = n.bounds;
    }

    // A scroll view clips to its viewport: itself, or the child that is its viewport.
    bool clipsChildren = n.scroll && n.scroll->clipContent && !n.scroll->viewport;
    if (parent.scroll && parent.scroll->clipContent && parent.scroll->viewport == n.rect && n.rect)
        clipsChildren = true;

    if (slider) slider->UpdateVisuals();
    if (n.scroll) n.scroll->ApplyPendingPosition();
    if (list) list->Arrange();

    n.childClip = n.clip;
    if (clipsChildren) {
        UiRect c = n.bounds;
        if (n.clip >= 0) c = c.Intersect(clips_[static_cast<size_t>(n.clip)]);
        clips_.push_back(c);
        n.childClip = static_cast<int>(clips_.size()) - 1;
    }
    nodes_.push_back(n);
    const int index = static_cast<int>(nodes_.size()) - 1;

    if (group) {
        LayoutChildren(object, index, *group);
    } else {
        for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.child(i), index, nullptr);
    }
}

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
        size[axis] = along + (axis == 0 ? pad.x + pad.z : pad.y + pad.w);
        (void)acrossMax;
    }
    if (const auto* le = object.GetComponent<LayoutElement>()) {
        if (le->preferredWidth >= 0.0f) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0.0f) size.y = le->preferredHeight;
    }
    return size;
}

void UiSystem::LayoutChildren(GameObject& object, int index, const LayoutGroup& group) {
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
        for (size_t i = first; i < last; ++i)
            groupEntries_[i].size[axis] += leftover * groupEntries_[i].flex / flexTotal;
        leftover = 0.0f;
    }
    float offset = 0.0f;
    if (group.align == LayoutAlign::Center) offset = leftover * 0.5f;
    if (group.align == LayoutAlign::End) offset = leftover;

    for (size_t i = first; i < last; ++i) {
        const GroupEntry e = groupEntries_[i];
        const float acrossSize = group.stretchAcross ? inner.size()[across] : e.size[across];
        UiRect r;
        if (axis == 0) {
            r.min.x = inner.min.x + offset;
            r.max.x = r.min.x + e.size.x;
            r.min.y = inner.center().y - acrossSize * 0.5f;
            r.max.y = r.min.y + acrossSize;
        } else {
            r.max.y = inner.max.y - offset;
            r.min.y = r.max.y - e.size.y;
            r.min.x = inner.center().x - acrossSize * 0.5f;
            r.max.x = r.min.x + acrossSize;
        }
        offset += e.size[axis] + group.spacing;
        Visit(*e.child, index, &r);
    }
    groupEntries_.resize(first);
    // Children the group leaves alone (ignoreLayout) keep their own placement.
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& c = *object.child(i);
        if (auto* le = c.GetComponent<LayoutElement>(); le && le->ignoreLayout)
            Visit(c, index, nullptr);
    }
}

// ---- Queries ------------------------------------------------------------------------------

int UiSystem::HitIndex(Vec2 p) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const Node& n = nodes_[static_cast<size_t>(i)];
        if (!n.target || !n.blocks || !n.bounds.Contains(p)) continue;
        const int clip = n.clip;
        if (clip >= 0 && !clips_[static_cast<size_t>(clip)].Contains(p)) continue;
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
    return Apply(n->toScreen, n->local.min + n->local.size() * fraction);
}

// ---- Pointer ------------------------------------------------------------------------------

void UiSystem::DragSlider(Slider& slider, Vec2 pixel) {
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
    const Vec2 local = Apply(glm::inverse(n->toScreen), pixel);
    const int axis = slider.horizontal() ? 0 : 1;
    const float length = n->local.size()[axis];
    if (length <= 0.0f) return;
    float t = Clamp01((local[axis] - n->local.min[axis]) / length);
    if (slider.reversed()) t = 1.0f - t;
    slider.SetValueAsUser(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

void UiSystem::ProcessInput(Input& input, float deltaTime) {
    Press& p = *press_;
    const Vec2 pos = input.mousePosition();

    // Hover follows the mouse while nothing is pressed.
    if (!p.active) {
        Selectable* over = nullptr;
        for (int i = HitIndex(pos); i >= 0; i = nodes_[static_cast<size_t>(i)].parent)
            if (nodes_[static_cast<size_t>(i)].selectable) {
                over = nodes_[static_cast<size_t>(i)].selectable;
                break;
            }
        if (over != p.hovered) {
            if (Alive(p.hovered, p.hoveredToken)) p.hovered->hovered_ = false;
            p.hovered = over;
            p.hoveredToken = over ? over->LifetimeToken() : std::weak_ptr<const void>();
            if (over) over->hovered_ = true;
        }
    }

    if (input.RawButtonDown(Input::kPrimary)) {
        const int hit = HitIndex(pos);
        if (hit >= 0) {
            input.ClaimPrimaryPointer();
            p = Press{pos,   pos,       nullptr,        {},  nullptr, {}, false,
                      false, p.hovered, p.hoveredToken, true};
            for (int i = hit; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
                const Node& n = nodes_[static_cast<size_t>(i)];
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
                if (auto* s = dynamic_cast<Slider*>(p.selectable)) {
                    p.slider = true;
                    DragSlider(*s, pos);
                }
            }
            if (p.scroll) p.scroll->StopMovement();
        }
    }

    if (p.active && (input.RawButton(Input::kPrimary) || input.RawButtonUp(Input::kPrimary))) {
        const Vec2 delta = pos - p.last;
        if (p.slider && Alive(p.selectable, p.selectableToken)) {
            if (delta != Vec2(0.0f)) DragSlider(*static_cast<Slider*>(p.selectable), pos);
        } else if (Alive(p.scroll, p.scrollToken)) {
            if (!p.dragging && glm::length(pos - p.start) > kDragThreshold) {
                p.dragging = true;
                if (Alive(p.selectable, p.selectableToken)) p.selectable->pressed_ = false;
                p.selectable = nullptr;
                p.scroll->BeginDrag();
                // The drag starts from the press so the content follows the finger exactly.
                if (const Node* n = FindNode(p.scroll->viewport ? p.scroll->viewport->gameObject()
                                                                : p.scroll->gameObject())) {
                    const Mat4 inv = glm::inverse(n->toScreen);
                    const Vec4 d = inv * Vec4(pos - p.start, 0.0f, 0.0f);
                    p.scroll->Drag({d.x, d.y}, deltaTime);
                }
            } else if (p.dragging && delta != Vec2(0.0f)) {
                if (const Node* n = FindNode(p.scroll->viewport ? p.scroll->viewport->gameObject()
                                                                : p.scroll->gameObject())) {
                    const Mat4 inv = glm::inverse(n->toScreen);
                    const Vec4 d = inv * Vec4(delta, 0.0f, 0.0f);
                    p.scroll->Drag({d.x, d.y}, deltaTime);
                }
            } else if (p.dragging) {
                p.scroll->Drag({0.0f, 0.0f}, deltaTime);
            }
        }
        p.last = pos;
    }

    if (p.active && input.RawButtonUp(Input::kPrimary)) {
        if (Alive(p.selectable, p.selectableToken)) {
            p.selectable->pressed_ = false;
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
        const Selectable* hovered = p.hovered;
        const auto hoveredToken = p.hoveredToken;
        p = Press{};
        p.hovered = const_cast<Selectable*>(hovered);
        p.hoveredToken = hoveredToken;
    }

    if (const float wheel = input.rawWheelDelta(); wheel != 0.0f) {
        for (int i = HitIndex(pos); i >= 0; i = nodes_[static_cast<size_t>(i)].parent)
            if (ScrollView* s = nodes_[static_cast<size_t>(i)].scroll) {
                s->Scroll(wheel);
                input.ClaimWheel();
                break;
            }
    }
}

void UiSystem::Update(float deltaTime) {
    for (const Node& n : nodes_) {
        if (n.selectable) {
            n.selectable->StepTint(deltaTime);
            if (Image* g = n.selectable->graphic()) g->stateTint_ = n.selectable->tint();
        }
        if (n.scroll && n.scroll->isActiveAndEnabled()) n.scroll->StepInertia(deltaTime);
    }
    toasts_.Step(deltaTime);
}

// ---- Drawing ------------------------------------------------------------------------------

void UiSystem::EmitRect(const Node& node, const UiRect& r, const UiRect& uv, const Texture* texture,
                        const Color& color, bool font, float shear, bool snap) {
    Vec2 c[4] = {Apply(node.toScreen, r.min), Apply(node.toScreen, {r.max.x, r.min.y}),
                 Apply(node.toScreen, r.max), Apply(node.toScreen, {r.min.x, r.max.y})};
    if (snap) {
        const Vec2 d = glm::round(c[0]) - c[0];
        for (Vec2& v : c) v += d;
    }
    if (shear != 0.0f) {
        c[2].x += shear;
        c[3].x += shear;
    }
    const int clip = node.clip;
    drawList_.AddQuad(texture, c, uv, color, font,
                      clip >= 0 ? &clips_[static_cast<size_t>(clip)] : nullptr);
}

void UiSystem::EmitImage(const Node& node, const Image& image) {
    Color color = image.color * image.stateTint_;
    color.a *= node.alpha;
    if (color.a <= 0.001f) return;
    const Sprite* resolved = image.texture ? &SpriteLibrary::Get().white() : image.ResolvedSprite();
    if (!resolved) return;
    const Sprite& sprite = *resolved;
    const Texture* texture = image.texture ? image.texture.get() : sprite.texture.get();
    UiRect uv = image.texture ? UiRect{{0, 0}, {1, 1}} : sprite.uv;
    UiRect r = node.local;
    if (image.preserveAspect) {
        const Vec2 px = image.texture ? Vec2(static_cast<float>(image.texture->width()),
                                             static_cast<float>(image.texture->height()))
                                      : sprite.pixelSize;
        if (px.x > 0.0f && px.y > 0.0f && r.width() > 0.0f && r.height() > 0.0f) {
            const float aspect = px.x / px.y;
            Vec2 size = r.size();
            if (size.x / size.y > aspect)
                size.x = size.y * aspect;
            else
                size.y = size.x / aspect;
            const Vec2 c = r.center();
            r = {c - size * 0.5f, c + size * 0.5f};
        }
    }
    if (image.type == ImageType::Filled) {
        const float f = Clamp01(image.fillAmount);
        r.max.x = r.min.x + r.width() * f;
        uv.max.x = uv.min.x + uv.width() * f;
        if (f <= 0.0f) return;
    }
    if (image.type != ImageType::Sliced || image.texture || sprite.border == Vec4(0.0f)) {
        EmitRect(node, r, uv, texture, color, false);
        return;
    }
    // Nine slices: corners keep their size (shrunk together when the rectangle is smaller).
    const float ppu = std::max(1e-3f, sprite.pixelsPerUnit * image.pixelsPerUnitMultiplier);
    Vec4 b = sprite.border / ppu;
    const float sx = b.x + b.z > r.width() ? r.width() / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.height() ? r.height() / (b.y + b.w) : 1.0f;
    const float s = std::min(sx, sy);
    b *= s;
    const Vec4 ub =
        sprite.border / Vec4(sprite.pixelSize, sprite.pixelSize) * Vec4(uv.size(), uv.size());
    const float xs[4] = {r.min.x, r.min.x + b.x, r.max.x - b.z, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + b.y, r.max.y - b.w, r.max.y};
    const float us[4] = {uv.min.x, uv.min.x + ub.x, uv.max.x - ub.z, uv.max.x};
    const float vs[4] = {uv.min.y, uv.min.y + ub.y, uv.max.y - ub.w, uv.max.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (xs[x + 1] - xs[x] <= 1e-4f || ys[y + 1] - ys[y] <= 1e-4f) continue;
            EmitRect(node, {{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}},
                     {{us[x], vs[y]}, {us[x + 1], vs[y + 1]}}, texture, color, false);
        }
}

void UiSystem::EmitText(const Node& node, const Text& text) {
    if (text.text.empty()) return;
    const TextLayoutResult& layout = text.Layout(node.local, node.pixelsPerUnit);
    // Glyphs land on whole pixels when nothing rotates or scales the element.
    const Mat4& m = node.toScreen;
    const bool snap =
        m[0][1] == 0.0f && m[1][0] == 0.0f && std::abs(m[0][0] - node.pixelsPerUnit) < 1e-4f;
    const Texture* atlas = drawList_.fontTexture;
    auto emit = [&](Vec2 offset, const Color* forced) {
        for (const GlyphQuad& q : layout.quads) {
            Color c = forced ? *forced : (q.tinted ? q.color : text.color);
            if (forced && q.tinted) c.a *= q.color.a;
            c.a *= node.alpha;
            const float shear = q.italic ? q.position.height() * 0.2f * node.pixelsPerUnit : 0.0f;
            EmitRect(node, {q.position.min + offset, q.position.max + offset}, q.uv, atlas, c, true,
                     shear, snap);
        }
    };
    if (text.shadow) {
        Color sc = text.shadowColor;
        sc.a *= text.color.a;
        const float d = std::max(1.0f, text.fontSize * 0.06f);
        emit({d * 0.5f, -d}, &sc);
    }
    emit({0.0f, 0.0f}, nullptr);
}

void UiSystem::EmitToast() {
    if (!toasts_.showing()) return;
    const float opacity = toasts_.opacity();
    if (opacity <= 0.0f) return;
    const float scale = std::max(1e-3f, screen_.y / 640.0f);
    Node n;
    n.toScreen = glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f));
    n.pixelsPerUnit = scale;
    const Vec2 size = screen_ / scale;
    TextSettings s;
    s.fontSize = 20.0f;
    const float maxWidth = std::min(size.x * 0.8f, 640.0f);
    const Vec2 measured = MeasureText(DefaultFont(), toasts_.current(), s, scale);
    const float width = std::min(measured.x, maxWidth);
    LayoutText(DefaultFont(), toasts_.current(), s, {{0, 0}, {width, 1000.0f}}, scale,
               toastLayout_);
    const Vec2 textSize{width, toastLayout_.size.y};
    const Vec2 center{size.x * 0.5f, size.y * 0.25f};
    const Vec2 pad{22.0f, 12.0f};
    const UiRect box{center - textSize * 0.5f - pad, center + textSize * 0.5f + pad};
    const Sprite* rounded = SpriteLibrary::Get().Find("ui_rounded");
    Image background;
    background.sprite = "ui_rounded";
    background.type = ImageType::Sliced;
    background.color = {0.08f, 0.09f, 0.11f, 0.9f};
    n.local = box;
    n.alpha = opacity;
    if (rounded) EmitImage(n, background);
    LayoutText(DefaultFont(), toasts_.current(), s, {box.min + pad, box.max - pad}, scale,
               toastLayout_);
    for (const GlyphQuad& q : toastLayout_.quads) {
        Color c = q.tinted ? q.color : Color::White();
        c.a *= opacity;
        EmitRect(n, q.position, q.uv, drawList_.fontTexture, c, true, 0.0f, true);
    }
}

const DrawList& UiSystem::BuildDrawList() {
    drawList_.Clear();
    Font* font = DefaultFont();
    drawList_.fontTexture = font ? &font->atlas() : nullptr;
    for (const Node& n : nodes_) {
        if (n.alpha <= 0.001f) continue;
        if (n.image && n.image->enabled()) EmitImage(n, *n.image);
        if (n.text && n.text->enabled() && font) EmitText(n, *n.text);
    }
    if (font) EmitToast();
    return drawList_;
}

void UiSystem::Dump(nlohmann::json& out) const {
    out["screen"] = {screen_.x, screen_.y};
    out["toast"] = toasts_.current();
    out["toastsQueued"] = toasts_.queued();
    out["pointerPressed"] = press_->active;
    if (press_->active && Alive(press_->selectable, press_->selectableToken))
        out["pressed"] = press_->selectable->gameObject().Path();
    if (Alive(press_->hovered, press_->hoveredToken))
        out["hovered"] = press_->hovered->gameObject().Path();
}

}  // namespace engine::ui
